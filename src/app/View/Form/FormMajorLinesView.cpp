/*
 * Keeps a list of text lines, each with its box and alignment, and paints them all in one widget.
 * The owner adds the lines first and afterwards changes their texts and boxes by index;
 * lineNaturalSize lets it measure a text before choosing the box. Changes to a single line repaint
 * only the points around its box. The same list answers screen readers, so what is read follows
 * what is painted.
 */
#include "FormMajorLinesView.h"

#include <QPaintEvent>
#include <QPainter>

FormMajorLinesView::FormMajorLinesView(QWidget *parent)
    : QWidget(parent)
{
}

void FormMajorLinesView::addLine(const QRectF &box, Qt::Alignment alignment)
{
    m_lines.append(Line{box, AttributedString(), alignment});
    // The number of items has grown, which screen readers have to be told; setLine changes a text
    // but not the count.
    paintedItemsChanged(this);
    update();
}

void FormMajorLinesView::setLine(int index, const AttributedString &runs)
{
    // An index beyond the lines is ignored, so lines have to be added before they can be set.
    if (index < 0 || index >= m_lines.size())
        return;
    m_lines[index].runs = runs;
    update(m_lines[index].box.toAlignedRect());
}

void FormMajorLinesView::setLineBox(int index, const QRectF &box)
{
    // An unchanged box returns early, so an owner may lay out again and again without causing
    // repaints.
    if (index < 0 || index >= m_lines.size() || m_lines[index].box == box)
        return;
    // The old place is repainted to clear the text there, the new one to draw it.
    update(m_lines[index].box.toAlignedRect());
    m_lines[index].box = box;
    update(box.toAlignedRect());
}

QString FormMajorLinesView::lineText(int index) const
{
    return index >= 0 && index < m_lines.size() ? m_lines[index].runs.string() : QString();
}

AttributedString FormMajorLinesView::lineRuns(int index) const
{
    return index >= 0 && index < m_lines.size() ? m_lines[index].runs : AttributedString();
}

QRectF FormMajorLinesView::lineRect(int index) const
{
    return index >= 0 && index < m_lines.size() ? m_lines[index].box : QRectF();
}

Qt::Alignment FormMajorLinesView::lineAlignment(int index) const
{
    return index >= 0 && index < m_lines.size() ? m_lines[index].alignment : Qt::Alignment();
}

QSizeF FormMajorLinesView::lineNaturalSize(int index) const
{
    if (index < 0 || index >= m_lines.size())
        return QSizeF();
    const AttributedString &runs = m_lines[index].runs;
    const QString &text = runs.string();
    const bool oneLine = !text.contains(QLatin1Char('\n')) && !text.contains(QChar::LineSeparator)
                         && !text.contains(QChar::ParagraphSeparator);
    // A text without breaks is measured as one line; one that holds a newline or a Unicode line or
    // paragraph separator is measured with no such limit.
    return runs.sizeForWidth(0, oneLine ? 1 : 0);
}

void FormMajorLinesView::moveLines(const QPointF &delta)
{
    for (Line &line : m_lines)
        line.box.translate(delta);
    update();
}

QRect FormMajorLinesView::paintedItemRect(int index) const
{
    return lineRect(index).toAlignedRect();
}

QAccessible::State FormMajorLinesView::paintedItemState(int index) const
{
    QAccessible::State state = PaintedItemSource::paintedItemState(index);
    if (lineText(index).isEmpty())
        state.invisible = true;
    return state;
}

void FormMajorLinesView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Line &line : m_lines) {
        // Each line keeps to the whole points around its box, as a label there would, and is drawn
        // only when some of those points are to be painted (a slot cut off by the screen's edge).
        const QRect points = line.box.toAlignedRect();
        if (!event->region().intersects(points))
            continue;
        // Replaces the clip of the line before, so the clips do not add up from line to line.
        p.setClipRect(points);
        line.runs.draw(&p, line.box, line.alignment, 1);
    }
}
