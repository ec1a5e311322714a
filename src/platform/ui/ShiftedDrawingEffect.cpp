#include "ShiftedDrawingEffect.h"

#include <QPaintEngine>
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
    // The shift in whole device pixels, rounded as a picture put down there would be: a half point is
    // a whole device pixel at ratio 2, so the drawing lands on the pixels it would, with nothing smoothed.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    const QPointF shift(std::floor(m_shift.x() * ratio + 0.5) / ratio, std::floor(m_shift.y() * ratio + 0.5) / ratio);
    const QRectF source(m_view->rect());
    if (m_view->autoFillBackground()) {
        const QBrush background = m_view->palette().brush(m_view->backgroundRole());
        // The strips the shifted drawing leaves (a shift is at most half a point either way): before it
        // when it moved right or down, after it when it moved left or up.
        const qreal dx = shift.x();
        const qreal dy = shift.y();
        painter->fillRect(QRectF(dx >= 0 ? source.left() : source.right() + dx, source.top(), std::abs(dx), source.height()),
                          background);
        painter->fillRect(QRectF(source.left(), dy >= 0 ? source.top() : source.bottom() + dy, source.width(), std::abs(dy)),
                          background);
    }
    // Only the part this paint covers: the system clip is what the window asked for, in device pixels.
    QRegion asked(m_view->rect());
    if (const QPaintEngine *engine = painter->paintEngine(); engine && !engine->systemClip().isEmpty()) {
        const QRectF inView = painter->deviceTransform().inverted().mapRect(QRectF(engine->systemClip().boundingRect()));
        asked &= inView.toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    if (asked.isEmpty())
        return;
    // The view and its children draw straight through the painter, moved: no picture of them is taken.
    // (Within this effect's paint, Qt draws the view itself rather than through the effect again.)
    painter->save();
    painter->translate(shift);
    m_view->render(painter, asked.boundingRect().topLeft(), asked, QWidget::DrawChildren);
    painter->restore();
}
