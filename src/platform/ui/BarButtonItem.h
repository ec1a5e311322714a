#pragma once

#include <QPushButton>

// A button for the navigation bar: a title or an image, drawn flat in the bar's tint colour.
// It paints itself rather than through a style sheet: a sheet is parsed again for every button,
// and every page's bar makes one. A caller that gives it a sheet of its own gets that sheet's look.
class BarButtonItem : public QPushButton
{
    Q_OBJECT

public:
    explicit BarButtonItem(const QString &title, QWidget *parent = nullptr);
    // imageName: an image of the app's resources (see Images::named); accessibleName names it.
    BarButtonItem(const QString &imageName, const QString &accessibleName, QWidget *parent = nullptr);

    void setTintColor(const QColor &color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyStyle();
    bool drawsItself() const { return styleSheet().isEmpty(); }
    QColor m_tint;
};
