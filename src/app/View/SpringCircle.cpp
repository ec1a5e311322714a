/*
 * Strokes a dashed circle whose radius follows the height of the view's exact frame.
 */
#include "SpringCircle.h"

#include "ui/ExactPlacement.h"

#include <QPainter>

SpringCircle::SpringCircle(QWidget *parent) : BaseCustomView(parent) {}

QColor SpringCircle::bgColor() const
{
    return m_bgColor;
}

void SpringCircle::setBgColor(const QColor &color)
{
    m_bgColor = color;
    update();
}

qreal SpringCircle::circleRadius() const
{
    // A height of 30 gives 13; at 4 or less nothing is painted.
    return ExactPlacement::drawnRect(this).height() / 2.0 - 2;
}

void SpringCircle::paintEvent(QPaintEvent *)
{
    const qreal r = circleRadius();
    if (r <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_bgColor, 1);
    // The default square cap would lengthen each dash by 1 and halve the gaps.
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern({2, 2}); // in pen widths: 2 points on, 2 off
    pen.setDashOffset(0);
    p.setPen(pen);
    p.drawEllipse(ExactPlacement::drawnRect(this).center(), r, r);
}
