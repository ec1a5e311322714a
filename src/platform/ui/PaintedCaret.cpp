/*
 * A timer flips the shown flag and asks the canvas to repaint. rectAt turns the flag and the
 * input's focus into a rectangle or an empty one, and paint skips the empty one.
 */
#include "PaintedCaret.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QWidget>

PaintedCaret::PaintedCaret(QWidget *input, QWidget *canvas)
    : QObject(input)
    , m_input(input)
    , m_canvas(canvas)
{
    m_width = qMax(1, input->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, input));
    connect(&m_blink, &QTimer::timeout, this, [this] {
        m_shown = !m_shown;
        m_canvas->update();
    });
}

void PaintedCaret::setColor(const QColor &color)
{
    m_color = color;
    m_canvas->update();
}

void PaintedCaret::restart()
{
    const bool focused = m_input->hasFocus();
    m_shown = focused;
    const int period = QGuiApplication::styleHints()->cursorFlashTime();
    // The flash time covers a whole on-and-off cycle, so 1000 ms flips the caret each 500 ms. At
    // zero or less there is no timer, and a focused caret stays lit.
    if (focused && period > 0)
        m_blink.start(period / 2);
    else
        m_blink.stop();
    m_canvas->update();
}

QRectF PaintedCaret::rectAt(qreal x, qreal top, qreal height) const
{
    if (!m_shown || !m_input->hasFocus())
        return {};
    return QRectF(x, top, m_width, height);
}

void PaintedCaret::paint(QPainter *painter, const QRectF &rect) const
{
    if (!rect.isEmpty())
        painter->fillRect(rect, m_color);
}
