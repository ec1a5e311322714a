/*
 * Each setter stores its value and schedules a repaint, and paintEvent draws the text within the
 * insets. A repeated text returns early, so it neither repaints nor renews the accessible items.
 */
#include "PaintedTextView.h"

#include <QPainter>

PaintedTextView::PaintedTextView(QWidget *parent) : QWidget(parent)
{
}

PaintedTextView::PaintedTextView(const QString &text, const QColor &color, QWidget *parent)
    : QWidget(parent), m_text(text), m_color(color)
{
}

void PaintedTextView::setText(const QString &text)
{
    if (text == m_text)
        return;
    // Null, not empty: replacing an empty string that was set on purpose still counts as a change.
    const bool first = m_text.isNull();
    m_text = text;
    update();
    // Nothing to drop before the first words.
    if (!first)
        paintedItemsChanged(this);
}

void PaintedTextView::setTextColor(const QColor &color)
{
    m_color = color;
    update();
}

void PaintedTextView::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void PaintedTextView::setInsets(const QMarginsF &insets)
{
    m_insets = insets;
    update();
}

void PaintedTextView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(m_color);
    // The flag keeps the layout left to right whatever script the text is in.
    m_line.draw(painter, QRectF(rect()).marginsRemoved(m_insets), int(m_alignment) | Qt::TextForceLeftToRight, m_text);
}
