#include "ShiftedDrawingEffect.h"

#include <QPainter>
#include <QWidget>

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

QRectF ShiftedDrawingEffect::boundingRectFor(const QRectF &rect) const
{
    return rect.united(rect.translated(m_shift));
}

void ShiftedDrawingEffect::draw(QPainter *painter)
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
        // The strips before the shifted picture (a shift is less than a point, and not negative).
        painter->fillRect(QRectF(source.left(), source.top(), m_shift.x(), source.height()), background);
        painter->fillRect(QRectF(source.left(), source.top(), source.width(), m_shift.y()), background);
    }
    painter->drawPixmap(shifted.topLeft(), picture);
}
