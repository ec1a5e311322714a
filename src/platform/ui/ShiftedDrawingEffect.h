#pragma once

#include <QGraphicsEffect>
#include <QPointF>
#include <QRect>

class QWidget;

// Draws a view, its children included, moved by a fraction of a point (a list 5.5 points in whose
// rows are laid out in whole points): the view draws straight through the painter moved by the shift
// in whole device pixels, with no picture taken of it (one holding another so moved is put down
// as a picture of itself). The view's
// geometry, and with it taps, focus and screen-reader rectangles, stays.
// The strip the shift uncovers inside the view shows the view's own background (its parent does not
// paint under a view whose children fill it). A view placed so may fade as a whole (its opacity, 1
// unless told), as one under an opacity effect does: a widget holds one effect at a time.
class ShiftedDrawingEffect : public QGraphicsEffect
{
    Q_OBJECT

public:
    explicit ShiftedDrawingEffect(QWidget *view);

    QPointF shift() const { return m_shift; }
    void setShift(const QPointF &shift);
    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    void drawShifted(QPainter *painter);
    bool holdsAnotherMovedDrawing() const;
    // The part of the view the window is repainting (asked) and the part of the view whose moved
    // drawing lands there, when the painter tells them.
    bool partAsked(const QPainter *painter, const QPointF &shift, QRect &part, QRectF &asked) const;
    void repaintWhereTheMoveLands(const QRectF &asked, const QPointF &shift);

    QWidget *m_view;
    QPointF m_shift;
    qreal m_opacity = 1;
    QRectF m_followUp; // the repaint asked for after a part's drawing landed outside what was repainted
};
