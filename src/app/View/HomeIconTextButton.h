#pragma once

#include <QPixmap>
#include <QPushButton>

class ExactImageView;
class PlacedLabel;

// A white row button of the score home: an icon at the left, its title, and an arrow after the
// title. The owner sets the title and the icon, places the button and then calls loadSubviews; the
// title's width is measured there once, so a longer title set later keeps that width. The accessible
// name is always the current title.
class HomeIconTextButton : public QPushButton
{
    Q_OBJECT

public:
    explicit HomeIconTextButton(QWidget *parent = nullptr);

    QString labelTitle() const { return m_labelTitle; }
    void setLabelTitle(const QString &title);
    QPixmap icon() const { return m_icon; }
    void setIcon(const QPixmap &icon);

    void loadSubviews();

    ExactImageView *iconView() const { return m_iconView; }
    PlacedLabel *textLabel() const { return m_textLabel; }
    ExactImageView *arrowView() const { return m_arrowView; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutSubviews();

    QString m_labelTitle;
    QPixmap m_icon;
    ExactImageView *m_iconView = nullptr;
    PlacedLabel *m_textLabel = nullptr;
    ExactImageView *m_arrowView = nullptr;
    qreal m_labelWidth = 0;
};
