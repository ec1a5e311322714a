#include "ShiftedDrawingEffect.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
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
    if (holdsAnotherMovedDrawing()) {
        // Drawn straight through, a drawing so moved inside this one would be clipped where this one's
        // whole points are, not where its drawing went: this one is put down as a picture of itself.
        QPoint offset;
        const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (!picture.isNull())
            painter->drawPixmap(QPointF(offset) + shift, picture);
        return;
    }
    // The view and its children draw straight through the painter, moved: no picture of them is taken.
    // (Within this effect's paint, Qt draws the view itself rather than through the effect again; the
    // window's clip keeps the drawing to the part being painted.)
    painter->save();
    painter->translate(shift);
    m_view->render(painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter->restore();
}

bool ShiftedDrawingEffect::holdsAnotherMovedDrawing() const
{
    const QList<QWidget *> inside = m_view->findChildren<QWidget *>();
    return std::any_of(inside.cbegin(), inside.cend(),
                       [](const QWidget *w) { return qobject_cast<const ShiftedDrawingEffect *>(w->graphicsEffect()) != nullptr; });
}
