#include "ShiftedDrawingEffect.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

ShiftedDrawingEffect::ShiftedDrawingEffect(QWidget *view)
    : QGraphicsEffect(view)
    , m_view(view)
{
}

void ShiftedDrawingEffect::setShift(const QPointF &shift)
{
    if (shift == m_shift)
        return;
    m_shift = shift;
    updateBoundingRect();
    update();
}

void ShiftedDrawingEffect::setOpacity(qreal opacity)
{
    opacity = qBound<qreal>(0, opacity, 1);
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    update();
}

QRectF ShiftedDrawingEffect::boundingRectFor(const QRectF &rect) const
{
    return rect.united(rect.translated(m_shift));
}

void ShiftedDrawingEffect::draw(QPainter *painter)
{
    if (m_opacity <= 0)
        return;
    const qreal opacityBefore = painter->opacity();
    painter->setOpacity(opacityBefore * m_opacity);
    drawShifted(painter);
    painter->setOpacity(opacityBefore);
}

void ShiftedDrawingEffect::drawShifted(QPainter *painter)
{
    if (m_shift.isNull()) {
        drawSource(painter);
        return;
    }
    // The picture is taken at the painter's pixel ratio: a half point moves it by a whole device pixel,
    // with nothing smoothed.
    QPoint offset;
    const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (picture.isNull())
        return;
    const QRectF source(QPointF(offset), picture.deviceIndependentSize());
    const QRectF shifted = source.translated(m_shift);
    if (m_view->autoFillBackground()) {
        const QBrush background = m_view->palette().brush(m_view->backgroundRole());
        // The strips the shifted picture leaves (a shift is at most half a point either way): before it
        // when it moved right or down, after it when it moved left or up.
        const qreal dx = m_shift.x();
        const qreal dy = m_shift.y();
        painter->fillRect(QRectF(dx >= 0 ? source.left() : source.right() + dx, source.top(), std::abs(dx), source.height()),
                          background);
        painter->fillRect(QRectF(source.left(), dy >= 0 ? source.top() : source.bottom() + dy, source.width(), std::abs(dy)),
                          background);
    }
    painter->drawPixmap(shifted.topLeft(), picture);
}
