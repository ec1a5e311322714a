#pragma once

#include "ui/RefusableTextField.h"

#include <QColor>
#include <QPixmap>
#include <QRectF>

// The text field of the account screens: text, placeholder and cursor start 48 in from the left,
// where a square left view as high as the field (an icon) sits. It paints its own white face and
// hairline border (it draws no frame of its own), so that stacked fields can overlap by half a point: the widget covers the points
// around its frame and paints the face where the frame lies.
class CustomUITextField : public RefusableTextField
{
    Q_OBJECT

public:
    static constexpr int kTextInset = 48;
    static const QColor kBorderColor;

    explicit CustomUITextField(QWidget *parent = nullptr);

    // The face's place in the parent, in points (kept by ExactPlacement).
    void setPlace(const QRectF &place);
    QRectF place() const;
    // The face, in points of the field.
    QRectF faceRect() const;

    void setCornerRadius(qreal radius);
    qreal cornerRadius() const { return m_cornerRadius; }
    // The icon of the square left view, 16 from the field's left edge and centred on its height. The
    // field paints it: a view and a label in a layout for it cost their making, layout and paint.
    void setLeftIcon(const QPixmap &icon);
    QPixmap leftIcon() const { return m_leftIcon; }
    QRect leftIconRect() const;
    // The hairline rim's colour (kBorderColor unless told; none while invalid).
    void setRimColor(const QColor &color);
    QColor rimColor() const { return m_rimColor; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_cornerRadius = 0;
    QColor m_rimColor = kBorderColor;
    QPixmap m_leftIcon;
};
