/*
 * Keeps rules, marks and one-line texts with their frames and paints them in one pass. Adding or
 * setting a part stores it and requests a repaint of the whole points around it; the paint event
 * then skips parts the dirty area misses. Rules and marks accumulate in the order added, while
 * each text has one slot that a later call overwrites.
 */
#include "GatheringSummaryView.h"

#include <QPaintEvent>
#include <QPainter>

GatheringSummaryView::GatheringSummaryView(QWidget *parent)
    : QWidget(parent)
{
}

void GatheringSummaryView::addRule(const QRectF &frame, const QColor &color)
{
    m_rules.append({frame, color});
    update(frame.toAlignedRect());
}

QRectF GatheringSummaryView::addMark(const QPixmap &image, const QPointF &origin)
{
    const QRectF frame(origin, image.deviceIndependentSize());
    m_marks.append({image, frame});
    update(frame.toAlignedRect());
    return frame;
}

void GatheringSummaryView::setText(Text which, const AttributedString &runs, const QRectF &frame, bool antialiased)
{
    // The old box is repainted as well as the new one, or a text that shrinks or moves would leave
    // its former ink behind.
    Placed &placed = m_texts[which];
    update(placed.frame.toAlignedRect());
    placed = {runs, frame, antialiased};
    update(frame.toAlignedRect());
    paintedItemsChanged(this);
}

QList<QRectF> GatheringSummaryView::ruleFrames() const
{
    QList<QRectF> out;
    for (const Rule &rule : m_rules)
        out.append(rule.frame);
    return out;
}

QList<QRectF> GatheringSummaryView::markFrames() const
{
    QList<QRectF> out;
    for (const Mark &mark : m_marks)
        out.append(mark.frame);
    return out;
}

int GatheringSummaryView::paintedItemCount() const
{
    // Slots not yet set count too, with an empty name and a null box, so an index is always a Text
    // value.
    return TextCount;
}

QRect GatheringSummaryView::paintedItemRect(int index) const
{
    // The whole points the text touches, where a label of it stood.
    return m_texts[index].frame.toAlignedRect();
}

QString GatheringSummaryView::paintedItemName(int index) const
{
    return m_texts[index].runs.string();
}

QAccessible::Role GatheringSummaryView::paintedItemRole(int) const
{
    return QAccessible::StaticText;
}

void GatheringSummaryView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect dirty = event->rect();
    // Each part is kept to the whole points around it, as a widget of its own would keep it.
    for (const Rule &rule : std::as_const(m_rules))
        if (dirty.intersects(rule.frame.toAlignedRect()))
            p.fillRect(rule.frame, rule.color);
    // Marks go over the rules. The source rectangle is in the image's pixels, the frame in points:
    // 40 pixels at ratio 2 fill 20 points.
    for (const Mark &mark : std::as_const(m_marks))
        if (dirty.intersects(mark.frame.toAlignedRect()))
            p.drawPixmap(mark.frame, mark.image, QRectF(mark.image.rect()));
    for (const Placed &text : m_texts) {
        const QRect box = text.frame.toAlignedRect();
        if (text.runs.string().isEmpty() || !dirty.intersects(box))
            continue;
        // Saved and restored so that one text's clip and smoothing do not carry over to the next.
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
        p.setRenderHint(QPainter::Antialiasing, text.antialiased);
        text.runs.draw(&p, text.frame, Qt::AlignLeft | Qt::AlignVCenter, 1);
        p.restore();
    }
}
