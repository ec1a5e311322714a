#include "SplitRectangleView.h"

#include "ui/ExactPlacement.h"

#include <QPainter>

#include <algorithm>

SplitRectangleView::SplitRectangleView(QWidget *parent) : QWidget(parent) {}

void SplitRectangleView::paintEvent(QPaintEvent *)
{
    // Placed on quarter points (ExactPlacement): it draws in its exact frame.
    const QRectF r = ExactPlacement::drawnRect(this);
    QPainter p(this);
    p.setClipRect(r);
    p.translate(r.topLeft());
    const qreal w = r.width(), h = r.height();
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
    // The view's border lies over the drawing (a white one ends the blocks inside the edges).
    if (borderWidth <= 0)
        return;
    const QColor border = borderColor;
    p.fillRect(QRectF(0, 0, w, borderWidth), border);
    p.fillRect(QRectF(0, h - borderWidth, w, borderWidth), border);
    p.fillRect(QRectF(0, 0, borderWidth, h), border);
    p.fillRect(QRectF(w - borderWidth, 0, borderWidth, h), border);
}
