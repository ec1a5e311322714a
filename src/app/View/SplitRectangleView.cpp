#include "SplitRectangleView.h"

#include <QPainter>

#include <algorithm>

SplitRectangleView::SplitRectangleView(QWidget *parent) : QWidget(parent) {}

void SplitRectangleView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setClipRect(rect());
    const qreal w = width(), h = height();
    const double left = std::clamp(leftPercent, 0.0, 1.0);
    const double right = std::clamp(rightPercent, 0.0, 1.0);
    if (left > 0)
        p.fillRect(QRectF(0, 14, w * left, h - 28), leftColor);
    if (right > 0) {
        p.fillRect(QRectF(w * left + 14, 14, w * right, h - 28), rightColor);
        // The divider belongs to the right block: without one there is nothing to divide.
        QPen pen(rightColor, 1);
        pen.setDashPattern({5, 3});
        p.setPen(pen);
        p.drawLine(QPointF(w * left + 5, 0), QPointF(w * left + 5, h));
    }
}
