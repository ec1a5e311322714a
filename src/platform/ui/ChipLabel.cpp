/*
 * Paints a label's text over a rounded chip and remembers the label's size hints. Both hints go
 * through one shared table keyed by what the measuring depends on, and fall back to QLabel when
 * the text wraps or is not plain. Painting draws the pill first, through PaintCache, then lets
 * QLabel put the text on top; setChip turns outline and padding into contents margins, which the
 * hints then include.
 */
#include "ChipLabel.h"

#include "PaintCache.h"

#include <QFont>
#include <QHash>
#include <QMargins>
#include <QPainter>

namespace {

// Chips say the same few words page after page ("985", a school's kind, a rank): a chip's size is
// measured once per text, font and padding rather than laid out again for every chip made.
struct SizeKey
{
    QString text;
    QFont font;
    QMargins margins;
    int margin = 0;
    int indent = 0;
    QSize minimum;
    int alignment = 0;
    int dpi = 0; // the same font measures otherwise on a screen of another density

    bool operator==(const SizeKey &o) const
    {
        return text == o.text && font == o.font && margins == o.margins && margin == o.margin && indent == o.indent
               && minimum == o.minimum && alignment == o.alignment && dpi == o.dpi;
    }
};

// Covers the same fields as the comparison: a field hashed but not compared would let equal keys
// miss each other.
size_t qHash(const SizeKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.font, k.margins.left(), k.margins.top(), k.margins.right(), k.margins.bottom(),
                      k.margin, k.indent, k.minimum.width(), k.minimum.height(), k.alignment, k.dpi);
}

struct Measured
{
    QSize hint;
    QSize minimum;
};

SizeKey sizeKey(const QLabel *label)
{
    return {label->text(), label->font(), label->contentsMargins(), label->margin(), label->indent(), label->minimumSize(),
            int(label->alignment()), label->logicalDpiY()};
}

// A wrapped text's size hangs on the width too, which the key does not hold.
bool keepsSize(const QLabel *label)
{
    return !label->wordWrap() && label->textFormat() == Qt::PlainText;
}

Measured measured(const QLabel *label)
{
    static QHash<SizeKey, Measured> sizes;
    const SizeKey key = sizeKey(label);
    if (const auto it = sizes.constFind(key); it != sizes.cend())
        return *it;
    // Emptied whole at 512 entries, before the new one goes in, so the table never holds more than
    // 512. Results are returned by value, so clearing leaves no caller with a dangling one.
    if (sizes.size() >= 512) // a bound for pages of many different words; they are measured again
        sizes.clear();
    // The calls name QLabel because ChipLabel's own overrides would lead back here without end.
    const Measured measured{label->QLabel::sizeHint(), label->QLabel::minimumSizeHint()};
    sizes.insert(key, measured);
    return measured;
}

} // namespace

ChipLabel::ChipLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
}

void ChipLabel::setChip(const QColor &fill, const QColor &outline, qreal radius, int padding)
{
    m_fill = fill;
    m_outline = outline;
    m_radius = radius;
    // With an outline and a padding of 6 the margins are 7, 1, 7, 1; without an outline they are
    // 6, 0, 6, 0.
    const int border = outline.isValid() ? 1 : 0;
    setContentsMargins(border + padding, border, border + padding, border);
    // A change of colour or radius alone leaves the margins as they were, so the repaint is asked
    // for here.
    update();
}

void ChipLabel::setTextColor(const QColor &color)
{
    QPalette palette = this->palette();
    // Setting the same colour again would only send a needless palette change through the label.
    if (palette.color(QPalette::WindowText) == color)
        return;
    palette.setColor(QPalette::WindowText, color);
    setPalette(palette);
}

QSize ChipLabel::sizeHint() const
{
    return keepsSize(this) ? measured(this).hint : QLabel::sizeHint();
}

QSize ChipLabel::minimumSizeHint() const
{
    return keepsSize(this) ? measured(this).minimum : QLabel::minimumSizeHint();
}

void ChipLabel::paintChip(QPainter &painter, const QRect &rect, const QColor &fill, const QColor &outline, qreal radius)
{
    if (!fill.isValid() && !outline.isValid())
        return;
    // An opaque red fill with no outline and radius 4 gives "chip:ffff0000:0:4". A missing colour
    // shares 0 with fully transparent black, which paints nothing either.
    const QString key = QStringLiteral("chip:%1:%2:%3")
                            .arg(fill.isValid() ? fill.rgba() : 0u, 0, 16)
                            .arg(outline.isValid() ? outline.rgba() : 0u, 0, 16)
                            .arg(radius);
    PaintCache::draw(painter, rect, key, [&fill, &outline, radius, size = QSizeF(rect.size())](QPainter &pill) {
        pill.setRenderHint(QPainter::Antialiasing);
        const QRectF area(QPointF(0, 0), size);
        if (fill.isValid()) {
            pill.setPen(Qt::NoPen);
            pill.setBrush(fill);
            pill.drawRoundedRect(area, radius, radius);
        }
        if (outline.isValid()) {
            pill.setPen(QPen(outline, 1));
            pill.setBrush(Qt::NoBrush);
            // A one-pixel pen reaches half a pixel to each side of its path, so the path is drawn
            // in by 0.5: in a chip 40 wide it runs from 0.5 to 39.5 and the stroke fills 0 to 40.
            pill.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        }
    });
}

void ChipLabel::paintEvent(QPaintEvent *event)
{
    if (m_fill.isValid() || m_outline.isValid()) {
        // This painter must end with the block, before QLabel opens its own on the same widget.
        QPainter p(this);
        paintChip(p, rect(), m_fill, m_outline, m_radius);
    }
    QLabel::paintEvent(event);
}
