#include "TextView.h"

#include "PaintedCaret.h"
#include "PointerScroller.h"

#include <QPainter>

TextView::TextView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    m_caret = new PaintedCaret(this, viewport());
    setCursorWidth(0);
    // A long text scrolls as the phone's text views do: under the pointer, with the thin indicator.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PointerScroller::attach(this);
    // A move or an edit shows the caret at once and starts its blink over, as the text edit does.
    connect(this, &QPlainTextEdit::cursorPositionChanged, m_caret, &PaintedCaret::restart);
    connect(this, &QPlainTextEdit::textChanged, m_caret, &PaintedCaret::restart);
}

QColor TextView::caretColor() const
{
    return m_caret->color();
}

void TextView::setCaretColor(const QColor &color)
{
    m_caret->setColor(color);
}

QRectF TextView::caretRect() const
{
    if (isReadOnly())
        return {};
    // A zero-wide cursor box: its left edge is the insertion point, its height the line's.
    const QRect box = cursorRect();
    return m_caret->rectAt(box.x(), box.y(), box.height());
}

void TextView::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    m_caret->restart();
}

void TextView::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    m_caret->restart();
}

void TextView::paintEvent(QPaintEvent *event)
{
    QPlainTextEdit::paintEvent(event);
    QPainter p(viewport());
    m_caret->paint(&p, caretRect());
}
