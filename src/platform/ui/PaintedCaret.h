#pragma once

#include <QColor>
#include <QObject>
#include <QRectF>
#include <QTimer>

class QPainter;
class QWidget;

// A caret of its own colour for an input whose own caret is made zero wide (an input draws its caret in
// its text colour): painted over the text where the input puts its insertion point, blinking at the
// platform's rate while the input has the focus, shown at once and blinking anew after a move or edit.
class PaintedCaret : public QObject
{
    Q_OBJECT

public:
    // input: whose focus counts; canvas: the widget the caret is painted on (the input or its viewport).
    // Made before the input's own caret is made zero wide, it takes the platform's caret width.
    PaintedCaret(QWidget *input, QWidget *canvas);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal width() const { return m_width; }

    // Shows the caret at once and starts its blink over; stops it while the input is out of focus.
    void restart();
    // The caret for an insertion point at x, from top down height, in the canvas's points; empty
    // while it is out of sight.
    QRectF rectAt(qreal x, qreal top, qreal height) const;
    void paint(QPainter *painter, const QRectF &rect) const;

private:
    QWidget *m_input;
    QWidget *m_canvas;
    QColor m_color = Qt::black;
    qreal m_width = 1;
    bool m_shown = false;
    QTimer m_blink;
};
