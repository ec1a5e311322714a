#pragma once

#include "BaseCustomView.h"
#include "ui/KeptTextLine.h"

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QSize>

class QPainter;

// A bordered two-state chip (the science and arts choices): a centred text and, left of it, an icon
// shown only while the chip is selected. A plain view: the owner attaches a tap recogniser. The chip
// paints its text and icon itself (a label for each cost their making and polish at every open);
// screen readers read it by its name, the text.
class SelectItemButton : public BaseCustomView
{
    Q_OBJECT

public:
    static const QColor kSelectedColor;
    static const QColor kIdleColor;

    explicit SelectItemButton(QWidget *parent = nullptr);

    QString text() const;
    // The first text also gives the chip its border.
    void setText(const QString &text);
    QString iconName() const;
    // An icon of that image left of the text, shown while selected; set the text first.
    void setIconName(const QString &name);
    bool isSelected() const;
    // The flag and the look: blue border, text and icon when selected, grey and no icon when not.
    void setSelected(bool selected);

    // What the chip shows, in the points of its face (its frame, which may lie between pixels inside
    // the whole points it covers): the text's colour and box (sized to the text and centred), and the
    // icon's box (null while it is hidden).
    QColor textColor() const { return m_textColor; }
    QRect textRect() const;
    QRect iconRect() const;
    QColor borderColor() const;
    qreal borderWidth() const;
    void setCornerRadius(qreal radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QFont textFont();
    QSize faceSize() const;
    QPointF faceShift(const QPainter &painter) const;

    QString m_text;
    // Shaped once, not at every paint (the chips repaint at each selection and every open).
    KeptTextLine m_textLine;
    // The text's size as a label of it measures it, measured when set.
    QSize m_textSize;
    bool m_hasText = false;
    QString m_iconName;
    QPixmap m_icon;
    QColor m_textColor = kIdleColor;
    bool m_selected = false;
    QColor m_borderColor = kIdleColor;
    qreal m_borderWidth = 0;
    qreal m_cornerRadius = 0;
};
