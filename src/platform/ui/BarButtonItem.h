#pragma once

#include <QPushButton>

// A button for the navigation bar: a title or an image, drawn flat in the bar's tint colour.
class BarButtonItem : public QPushButton
{
    Q_OBJECT

public:
    explicit BarButtonItem(const QString &title, QWidget *parent = nullptr);
    // imageName: an image of the app's resources (see Images::named); accessibleName names it.
    BarButtonItem(const QString &imageName, const QString &accessibleName, QWidget *parent = nullptr);

    void setTintColor(const QColor &color);

private:
    void applyStyle();
    QColor m_tint;
};
