#include "KeptTextLine.h"

#include "KeptEntries.h"

#include <QPainter>
#include <QTextLayout>

namespace {

// A shaped line shared by every kept line of the same text and font on a device of the same
// resolution: a view made again at each open of its screen draws its titles from the shapings the
// views before it made. Kept for the life of the process, as the other kept measures are (no font
// is released after the font cache), and bounded, for texts that keep changing (a countdown).
struct SharedShaping
{
    QString text;
    QFont font;
    int dpi = 0;
    qreal ratio = 1;
    std::shared_ptr<const QTextLayout> layout;
    qreal advance = 0;
    qreal naturalWidth = 0;
    qreal height = 0;
};

std::shared_ptr<const SharedShaping> sharedShaping(const QString &text, const QFont &font, const QPaintDevice *device)
{
    static auto &kept = *new KeptEntries<SharedShaping>(256);
    const int dpi = device ? device->logicalDpiY() : 0;
    const qreal ratio = device ? device->devicePixelRatio() : 1;
    const size_t hash = qHashMulti(0, text, font, dpi, ratio);
    if (auto shaping = kept.find(hash, [&](const SharedShaping &s) {
            return s.text == text && s.dpi == dpi && s.ratio == ratio && s.font == font;
        }))
        return shaping;
    SharedShaping s{text, font, dpi, ratio, nullptr, 0, 0, 0};
    // Laid out as drawText lays out a line that is not wrapped: left-aligned in a line as wide as it
    // needs (drawText places the line itself), trailing spaces counted, its height its ascent and
    // descent.
    auto layout = std::make_shared<QTextLayout>(text, font, device);
    layout->setCacheEnabled(true);
    QTextOption option(Qt::AlignLeft);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(Qt::LeftToRight);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        s.height = line.ascent() + line.descent();
        s.advance = line.horizontalAdvance();
        s.naturalWidth = line.naturalTextWidth();
    }
    layout->endLayout();
    s.layout = std::move(layout);
    return kept.keep(hash, std::make_shared<const SharedShaping>(std::move(s)));
}

} // namespace

KeptTextLine::KeptTextLine() = default;
KeptTextLine::~KeptTextLine() = default;

int KeptTextLine::shapings() const
{
    return m_shapings;
}

bool KeptTextLine::drawnAsOneLine(int flags, const QString &text)
{
    if (flags & (Qt::AlignRight | Qt::AlignBottom | Qt::AlignJustify | Qt::TextWordWrap | Qt::TextWrapAnywhere |
                 Qt::TextExpandTabs | Qt::TextJustificationForced | Qt::TextDontClip | Qt::TextHideMnemonic))
        return false;
    if ((flags & Qt::TextShowMnemonic) && text.contains(QLatin1Char('&')))
        return false;
    for (const QChar c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QChar::LineSeparator)
            return false;
    return true;
}

bool KeptTextLine::keptFor(QPainter &painter, const QString &text)
{
    const QFont &font = painter.font();
    if (m_layout && m_text == text && m_device == painter.device() && m_font == font)
        return true;
    m_text = text;
    m_font = font;
    m_device = painter.device();
    ++m_shapings;
    const std::shared_ptr<const SharedShaping> shaping = sharedShaping(text, font, painter.device());
    m_layout = shaping->layout;
    m_advance = shaping->advance;
    m_naturalWidth = shaping->naturalWidth;
    m_height = shaping->height;
    return true;
}

void KeptTextLine::draw(QPainter &painter, const QRectF &rect, int flags, const QString &text)
{
    if (!drawnAsOneLine(flags, text) || painter.layoutDirection() == Qt::RightToLeft) {
        painter.drawText(rect, flags, text);
        return;
    }
    keptFor(painter, text);
    const bool centred = flags & Qt::AlignHCenter;
    const qreal x = centred ? (rect.width() - m_advance) / 2 : 0;
    const qreal y = (flags & Qt::AlignVCenter) ? (rect.height() - m_height) / 2 : 0;
    // drawText clips to its rectangle when the line's box does not lie within it.
    const QRectF box(rect.x() + (centred ? (rect.width() - m_naturalWidth) / 2 : 0), rect.y() + y, m_naturalWidth, m_height);
    const bool clip = !rect.contains(box);
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    m_layout->draw(&painter, QPointF(rect.x() + x, rect.y() + y));
    if (clip)
        painter.restore();
}

qreal KeptTextLine::naturalWidth(QPainter &painter, const QString &text)
{
    keptFor(painter, text);
    return m_naturalWidth;
}
