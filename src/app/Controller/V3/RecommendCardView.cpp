/*
 * Paints a whole card in one widget from a list of parts. The add methods append a part and ask
 * for a repaint of its area; paintEvent then draws background, border, separator and the parts in
 * the order they were added, so a later part covers an earlier one. Lookups by name and the
 * numbered items for screen readers read the same list, so what is drawn and what is reported stay
 * in step. Nothing removes or replaces a part once it is added.
 */
#include "RecommendCardView.h"

#include "View/TextLines.h"
#include "ui/ChipLabel.h"
#include "ui/ExactPlacement.h"

#include <QPainter>
#include <QPaintEvent>
#include <QStyle>


const QColor RecommendCardView::kBorderColor(238, 238, 238);
const QColor RecommendCardView::kSeparatorColor(220, 220, 220);

namespace {

// In points: one device pixel at a pixel ratio of 2.
constexpr qreal kHairline = 0.5;
const Qt::Alignment kLineAlignment = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

RecommendCardView::RecommendCardView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("card"));
}

void RecommendCardView::setSeparator(qreal x, qreal y, qreal width)
{
    // A negative width becomes 0, which makes the rectangle empty, and paintEvent then skips the
    // line. The whole card is repainted because the old line has to vanish as well.
    m_separator = QRectF(x, y, std::max<qreal>(0, width), kHairline);
    update();
}

void RecommendCardView::addRuns(const QString &name, const AttributedString &runs, const QRectF &box, const QString &spoken,
                                bool smooth)
{
    Part part;
    part.kind = Kind::Runs;
    part.name = name;
    part.runs = runs;
    part.box = box;
    part.spoken = spoken.isEmpty() ? runs.string() : spoken;
    part.smooth = smooth;
    m_parts.append(part);
    added();
}

// Shared by plain texts and chips: the drawn text is also the spoken one. It only builds the part;
// the caller appends it.
RecommendCardView::Part RecommendCardView::plainPart(const QString &name, const QString &text, const QFont &font,
                                                     const QColor &color, const QRectF &box, int flags)
{
    Part part;
    part.kind = Kind::Plain;
    part.name = name;
    part.plain = text;
    part.font = font;
    part.color = color;
    part.flags = flags;
    part.box = box;
    part.spoken = text;
    return part;
}

void RecommendCardView::addPlainText(const QString &name, const QString &text, const QFont &font, const QColor &color,
                                     const QRect &box, int flags)
{
    m_parts.append(plainPart(name, text, font, color, box, flags));
    added();
}

void RecommendCardView::addPicture(const QString &name, const QPixmap &picture, const QRectF &box)
{
    Part part;
    part.kind = Kind::Picture;
    part.name = name;
    part.picture = picture;
    part.box = box;
    m_parts.append(part);
    // Does not go through added(): pictures are not among the items screen readers count, so that
    // list has not changed.
    update(box.toAlignedRect());
}

void RecommendCardView::addLabelPicture(const QString &name, const QPixmap &picture, const QRect &box)
{
    Part part;
    part.kind = Kind::LabelPicture;
    part.name = name;
    part.picture = picture;
    part.box = box;
    m_parts.append(part);
    update(box);
}

void RecommendCardView::addChip(const QString &name, const QString &text, const QFont &font, const QColor &color,
                                const QColor &fill, qreal radius, const QRectF &box)
{
    // A label's plain text: centred, tabs expanded, left to right.
    Part part = plainPart(name, text, font, color, box, Qt::AlignCenter | Qt::TextExpandTabs | Qt::TextForceLeftToRight);
    // plainPart marked it Plain; the kind decides how it is painted, and fill and radius are used
    // for chips only.
    part.kind = Kind::Chip;
    part.fill = fill;
    part.radius = radius;
    m_parts.append(part);
    added();
}

void RecommendCardView::added()
{
    // Works on the last part, so it must be called straight after the append.
    update(m_parts.last().box.toAlignedRect());
    paintedItemsChanged(this);
}

const RecommendCardView::Part *RecommendCardView::find(const QString &name) const
{
    // With duplicate names the first part added wins. The pointer leads into m_parts and may
    // dangle after the next append, so callers use it at once and don't keep it.
    for (const Part &p : m_parts)
        if (p.name == name)
            return &p;
    return nullptr;
}

QRectF RecommendCardView::partRect(const QString &name) const
{
    const Part *p = find(name);
    return p ? p->box : QRectF();
}

AttributedString RecommendCardView::partText(const QString &name) const
{
    const Part *p = find(name);
    if (!p)
        return {};
    if (p->kind == Kind::Runs)
        return p->runs;
    // A chip gives back its words, font and colour, but not its fill.
    if (p->kind == Kind::Plain || p->kind == Kind::Chip)
        return AttributedString(p->plain, p->font, p->color);
    return {};
}

QPixmap RecommendCardView::partPicture(const QString &name) const
{
    const Part *p = find(name);
    return p ? p->picture : QPixmap();
}

QString RecommendCardView::partSpoken(const QString &name) const
{
    const Part *p = find(name);
    return p ? p->spoken : QString();
}

void RecommendCardView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRectF r(QPointF(0, 0), size()); // right() and bottom() are the far edges
    painter.fillRect(r, Qt::white);
    // The border lies inside the card, as a layer's border does.
    painter.fillRect(QRectF(r.left(), r.top(), r.width(), kHairline), kBorderColor);
    // On a card 151 high this line covers 150.5 to 151.
    painter.fillRect(QRectF(r.left(), r.bottom() - kHairline, r.width(), kHairline), kBorderColor);
    painter.fillRect(QRectF(r.left(), r.top(), kHairline, r.height()), kBorderColor);
    painter.fillRect(QRectF(r.right() - kHairline, r.top(), kHairline, r.height()), kBorderColor);
    if (!m_separator.isEmpty())
        painter.fillRect(m_separator, kSeparatorColor);

    const QRect dirty = event->rect();
    // From lines kept laid out: the cards are painted in every frame of the open.
    static TextLines lines;
    for (const Part &part : std::as_const(m_parts)) {
        // Each part is clipped to the whole points its own widget covered.
        const QRect covered = part.box.toAlignedRect();
        // The box is widened outwards to whole points: one from 10.5 to 30.5 covers 10 to 31.
        // Parts outside the area to repaint are skipped.
        if (!covered.intersects(dirty))
            continue;
        // Clip, shift, font and render hints are set for one part; restore() below keeps them from
        // reaching the next.
        painter.save();
        painter.setClipRect(covered);
        switch (part.kind) {
        case Kind::Runs:
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setRenderHint(QPainter::Antialiasing, part.smooth);
            part.runs.draw(&painter, part.box, kLineAlignment, 1);
            break;
        case Kind::Plain:
            painter.setFont(part.font);
            painter.setPen(part.color);
            lines.draw(&painter, covered, part.flags, part.plain);
            break;
        case Kind::Chip: {
            // Its whole points, moved by the rest in whole device pixels: those of the pixels drawn
            // into (a card drawn into a picture of another ratio paints through its own).
            const qreal ratio = painter.deviceTransform().m11() > 0 ? painter.deviceTransform().m11() : 1.0;
            painter.translate(ExactPlacement::drawingShift(part.box, ratio));
            const QRect chip = ExactPlacement::wholePoints(part.box);
            // Replaces the clip set above. It comes after the translate, so the clip moves
            // together with the chip; the earlier one could cut off an edge of the shifted chip.
            painter.setClipRect(chip);
            ChipLabel::paintChip(painter, chip, part.fill, QColor(), part.radius);
            painter.setFont(part.font);
            painter.setPen(part.color);
            lines.draw(&painter, chip, part.flags, part.plain);
            break;
        }
        case Kind::Picture:
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setRenderHint(QPainter::Antialiasing);
            // The source is the picture's full pixel rectangle, so all of it is scaled to the box,
            // whatever its own size or pixel ratio.
            painter.drawPixmap(part.box, part.picture, QRectF(part.picture.rect()));
            break;
        case Kind::LabelPicture:
            // Not scaled to the box: whatever sticks out of it is cut off by the clip.
            style()->drawItemPixmap(&painter, covered, int(kLineAlignment), part.picture);
            break;
        }
        painter.restore();
    }
}

bool RecommendCardView::isText(const Part &part)
{
    return part.kind == Kind::Runs || part.kind == Kind::Plain || part.kind == Kind::Chip;
}

// Turns a screen reader's index into a part by counting texts only. With a text, a picture and a
// text, index 1 gives the third part. A negative or too large index gives null, which the callers
// turn into an empty rectangle or name.
const RecommendCardView::Part *RecommendCardView::textAt(int index) const
{
    for (const Part &p : m_parts) {
        if (!isText(p))
            continue;
        if (index-- == 0)
            return &p;
    }
    return nullptr;
}

int RecommendCardView::paintedItemCount() const
{
    int n = 0;
    // Uses the same test as textAt, so the indexes from 0 to the count less one each find a part.
    for (const Part &p : m_parts)
        n += isText(p);
    return n;
}

QRect RecommendCardView::paintedItemRect(int index) const
{
    const Part *p = textAt(index);
    // The same whole-point rectangle that paintEvent clips the part to at first, so the reported
    // area matches the covered one.
    return p ? p->box.toAlignedRect() : QRect();
}

QString RecommendCardView::paintedItemName(int index) const
{
    const Part *p = textAt(index);
    return p ? p->spoken : QString();
}

QAccessible::Role RecommendCardView::paintedItemRole(int) const
{
    return QAccessible::StaticText;
}
