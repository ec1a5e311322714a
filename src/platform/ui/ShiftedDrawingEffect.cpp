#include "ShiftedDrawingEffect.h"

#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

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
    // window's clip keeps the drawing to the part being painted.) When the window repaints a part of
    // the view, only the children under that part are painted again, not every one of them.
    QRect part = m_view->rect();
    QRectF asked;
    if (partAsked(painter, shift, part, asked)) {
        repaintWhereTheMoveLands(asked, shift);
        if (part.isEmpty())
            return;
    }
    painter->save();
    painter->translate(shift);
    m_view->render(painter, part.topLeft(), QRegion(part), QWidget::DrawChildren);
    painter->restore();
}

bool ShiftedDrawingEffect::partAsked(const QPainter *painter, const QPointF &shift, QRect &part, QRectF &asked) const
{
    // The window paints the view with a painter of the view's own, moved to where the view lies in the
    // window, and clips it to the part being repainted (in device pixels). A painter moved otherwise
    // (a picture taken of the window or of a view holding this one) says nothing of the part.
    const QPaintEngine *engine = painter->paintEngine();
    if (!engine || engine->systemClip().isEmpty())
        return false;
    const QPoint inWindow = m_view->mapTo(m_view->window(), QPoint());
    if (painter->worldTransform() != QTransform::fromTranslate(inWindow.x(), inWindow.y()))
        return false;
    asked = painter->deviceTransform().inverted().mapRect(QRectF(engine->systemClip().boundingRect()));
    // What the move brings into that part: the part moved back, with the pixels its edges cut into.
    part = asked.translated(-shift).toAlignedRect().adjusted(-1, -1, 1, 1) & m_view->rect();
    return true;
}

void ShiftedDrawingEffect::repaintWhereTheMoveLands(const QRectF &asked, const QPointF &shift)
{
    // A view inside this one that changes has the window repaint its own whole points, no more; its
    // drawing lands moved by the shift, partly outside them, so that strip is repainted next, once:
    // the repaint that follows (grown by the shift, as this view's own repaints are) asks for it.
    const QRectF landed = asked.translated(shift) & boundingRectFor(QRectF(m_view->rect()));
    const QRectF followed = std::exchange(m_followUp, QRectF());
    if (landed.isEmpty() || asked.adjusted(-0.01, -0.01, 0.01, 0.01).contains(landed)
        || followed.adjusted(-1, -1, 1, 1).contains(asked))
        return;
    const QRegion strip = QRegion(landed.toAlignedRect()) - QRegion(asked.toAlignedRect());
    if (strip.isEmpty())
        return;
    m_followUp = boundingRectFor(QRectF(strip.boundingRect()));
    m_view->update(strip);
}

bool ShiftedDrawingEffect::holdsAnotherMovedDrawing() const
{
    const QList<QWidget *> inside = m_view->findChildren<QWidget *>();
    return std::any_of(inside.cbegin(), inside.cend(),
                       [](const QWidget *w) { return qobject_cast<const ShiftedDrawingEffect *>(w->graphicsEffect()) != nullptr; });
}
