/*
 * Paints named texts and pictures onto a rounded card, in the order they were added, so a later
 * part covers an earlier one. Boxes are stored relative to the card's corner and turned into view
 * coordinates by inView at each use, for painting, repainting and reading alike. Screen readers
 * see the text parts only, under an index of their own that paintedItemCount and textAt must count
 * in the same way.
 */
#include "FormPickerCardView.h"

#include "ui/ExactPlacement.h"

#include <QPaintEvent>
#include <QPainter>

FormPickerCardView::FormPickerCardView(qreal cornerRadius, const QColor &borderColor, QWidget *parent)
    : FormCardView(cornerRadius, borderColor, parent)
{
}

QSizeF FormPickerCardView::cardSize() const
{
    return ExactPlacement::drawnRect(this).size();
}

QRectF FormPickerCardView::inView(const QRectF &box) const
{
    // The card may be drawn between whole points: with its corner at 0.5, 0 a box at 10, 10 lies
    // at 10.5, 10 in the view. Adding the corner here keeps the parts in step with the border.
    return box.translated(ExactPlacement::drawnRect(this).topLeft());
}

void FormPickerCardView::addText(const QString &name, const AttributedString &runs, const QRectF &box, int maxLines)
{
    Part part;
    part.name = name;
    part.box = box;
    part.text = runs;
    part.isText = true;
    part.maxLines = maxLines;
    m_parts.append(part);
    paintedItemsChanged(this);
    update();
}

void FormPickerCardView::addPicture(const QString &name, const QPixmap &picture, const QRectF &box)
{
    Part part;
    part.name = name;
    part.box = box;
    part.picture = picture;
    m_parts.append(part);
    // No word to the screen readers, unlike addText, since a picture does not change the count of
    // items.
    update();
}

void FormPickerCardView::setPicture(const QString &name, const QPixmap &picture)
{
    for (Part &part : m_parts) {
        // Texts of the same name are passed over and the first picture is changed. Its box stays,
        // so the new picture is scaled to the old place; an unknown name changes nothing.
        if (part.name == name && !part.isText) {
            part.picture = picture;
            update(inView(part.box).toAlignedRect());
            return;
        }
    }
}

// Gives the first part of that name, text or picture, so names should be unique: if a text and a
// picture share one, only the earlier is found. The pointer is good only until a part is added, as
// the list may then move its parts.
const FormPickerCardView::Part *FormPickerCardView::find(const QString &name) const
{
    for (const Part &part : m_parts)
        if (part.name == name)
            return &part;
    return nullptr;
}

QRectF FormPickerCardView::partRect(const QString &name) const
{
    const Part *part = find(name);
    return part ? inView(part->box) : QRectF();
}

QRectF FormPickerCardView::partBox(const QString &name) const
{
    const Part *part = find(name);
    return part ? part->box : QRectF();
}

AttributedString FormPickerCardView::partText(const QString &name) const
{
    const Part *part = find(name);
    return part && part->isText ? part->text : AttributedString();
}

QPixmap FormPickerCardView::partPicture(const QString &name) const
{
    const Part *part = find(name);
    return part && !part->isText ? part->picture : QPixmap();
}

void FormPickerCardView::paintEvent(QPaintEvent *event)
{
    // The card's white ground goes first, or it would cover the parts.
    FormCardView::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Part &part : m_parts) {
        const QRectF r = inView(part.box);
        // Each part keeps to the whole points around its box, as a view of its own there would, and
        // is drawn only when some of those points are to be painted.
        const QRect points = r.toAlignedRect();
        if (!event->region().intersects(points))
            continue;
        // Replaces the clip of the part before instead of narrowing it.
        p.setClipRect(points);
        if (part.isText)
            part.text.draw(&p, r, Qt::AlignLeft | Qt::AlignVCenter, part.maxLines);
        else if (!part.picture.isNull())
            p.drawPixmap(r, part.picture, QRectF(part.picture.rect()));
    }
}

const FormPickerCardView::Part *FormPickerCardView::textAt(int index) const
{
    for (const Part &part : m_parts) {
        if (!part.isText)
            continue;
        // The index counts texts only: with a text, a picture and a text added, index 1 gives the
        // third part. Past the last text the result is null, which the callers turn into an empty
        // rectangle or name.
        if (index == 0)
            return &part;
        --index;
    }
    return nullptr;
}

int FormPickerCardView::paintedItemCount() const
{
    int n = 0;
    for (const Part &part : m_parts)
        n += part.isText ? 1 : 0;
    return n;
}

QRect FormPickerCardView::paintedItemRect(int index) const
{
    const Part *part = textAt(index);
    return part ? inView(part->box).toAlignedRect() : QRect();
}

QString FormPickerCardView::paintedItemName(int index) const
{
    const Part *part = textAt(index);
    return part ? part->text.string() : QString();
}

QAccessible::Role FormPickerCardView::paintedItemRole(int) const
{
    return QAccessible::StaticText;
}
