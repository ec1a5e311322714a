#include "ChipLabel.h"

#include "PaintCache.h"

#include <QHash>
#include <QPainter>

namespace {

// Chips say the same few words page after page ("985", a school's kind, a rank): a chip's size is
// measured once per text, font and padding rather than laid out again for every chip made.
struct Measured
{
    QSize hint;
    QSize minimum;
};

QHash<QString, Measured> &measuredChips()
{
    static QHash<QString, Measured> sizes;
    return sizes;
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
    const int border = outline.isValid() ? 1 : 0;
    setContentsMargins(border + padding, border, border + padding, border);
    update();
}

void ChipLabel::setTextColor(const QColor &color)
{
    QPalette palette = this->palette();
    if (palette.color(QPalette::WindowText) == color)
        return;
    palette.setColor(QPalette::WindowText, color);
    setPalette(palette);
}

QString ChipLabel::sizeKey() const
{
    const QMargins m = contentsMargins();
    return QStringLiteral("%1|%2,%3,%4,%5|%6,%7|%8,%9|%10|")
               .arg(font().key())
               .arg(m.left())
               .arg(m.top())
               .arg(m.right())
               .arg(m.bottom())
               .arg(margin())
               .arg(indent())
               .arg(minimumWidth())
               .arg(minimumHeight())
               .arg(int(alignment()))
           + text();
}

QSize ChipLabel::sizeHint() const
{
    if (wordWrap() || textFormat() != Qt::PlainText)
        return QLabel::sizeHint();
    const QString key = sizeKey();
    QHash<QString, Measured> &sizes = measuredChips();
    if (const auto it = sizes.constFind(key); it != sizes.cend())
        return it->hint;
    if (sizes.size() >= 512) // a bound for pages of many different words; they are measured again
        sizes.clear();
    const Measured measured{QLabel::sizeHint(), QLabel::minimumSizeHint()};
    sizes.insert(key, measured);
    return measured.hint;
}

QSize ChipLabel::minimumSizeHint() const
{
    if (wordWrap() || textFormat() != Qt::PlainText)
        return QLabel::minimumSizeHint();
    const QString key = sizeKey();
    QHash<QString, Measured> &sizes = measuredChips();
    if (const auto it = sizes.constFind(key); it != sizes.cend())
        return it->minimum;
    sizeHint();
    return sizes.value(key).minimum;
}

void ChipLabel::paintEvent(QPaintEvent *event)
{
    if (m_fill.isValid() || m_outline.isValid()) {
        QPainter p(this);
        const QString key = QStringLiteral("chip:%1:%2:%3")
                                .arg(m_fill.isValid() ? m_fill.rgba() : 0u, 0, 16)
                                .arg(m_outline.isValid() ? m_outline.rgba() : 0u, 0, 16)
                                .arg(m_radius);
        PaintCache::draw(p, rect(), key, [this, size = QSizeF(size())](QPainter &pill) {
            pill.setRenderHint(QPainter::Antialiasing);
            const QRectF area(QPointF(0, 0), size);
            if (m_fill.isValid()) {
                pill.setPen(Qt::NoPen);
                pill.setBrush(m_fill);
                pill.drawRoundedRect(area, m_radius, m_radius);
            }
            if (m_outline.isValid()) {
                pill.setPen(QPen(m_outline, 1));
                pill.setBrush(Qt::NoBrush);
                pill.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
            }
        });
    }
    QLabel::paintEvent(event);
}
