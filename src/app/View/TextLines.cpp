#include "TextLines.h"

#include "ui/KeptEntries.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QList>
#include <QtMath>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {
quint64 g_textLinesMade = 0;
} // namespace

struct TextLines::Laid
{
    QString text;
    QFont font;
    QSizeF box;
    int flags = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    bool drawnByPainter = false;
    std::unique_ptr<QTextLayout> layout;
    qreal width = 0;  // the widest line's natural width
    qreal height = 0; // from the first line's top to the last line's bottom
    bool measured = false; // laid out in a box of unbounded height to be measured

    // Whether these are the lines for that text, font, box and flags.
    bool fits(const QFont &f, const QSizeF &b, int fl, Qt::LayoutDirection d, const QString &t) const;
};

namespace {
// Taller than any text is laid out: a text measured in it is never cut short.
constexpr qreal kUnboundedHeight = 0x01000000;
} // namespace

TextLines::TextLines() = default;
TextLines::~TextLines() = default;

quint64 TextLines::layoutsMade()
{
    return g_textLinesMade;
}

const TextLines::Laid *TextLines::laidOut(const QFont &font, const QSizeF &box, int flags, Qt::LayoutDirection direction,
                                          const QString &text)
{
    if (!m_laid || !m_laid->fits(font, box, flags, direction, text))
        m_laid = shared(font, box, flags, direction, text);
    return m_laid->drawnByPainter ? nullptr : m_laid.get();
}

bool TextLines::Laid::fits(const QFont &f, const QSizeF &b, int fl, Qt::LayoutDirection d, const QString &t) const
{
    // Lines measured in an unbounded box are the lines a box of their own height holds.
    const bool sameBox = box == b || (measured && box.width() == b.width() && std::ceil(height) == b.height());
    return sameBox && text == t && flags == fl && direction == d && font == f;
}

std::shared_ptr<const TextLines::Laid> TextLines::shared(const QFont &font, const QSizeF &box, int flags,
                                                         Qt::LayoutDirection direction, const QString &text)
{
    // Lines laid out for one view serve every view of the same text, font, box and flags: a view made
    // again at each open of its screen measures and draws its texts from the lines the one before it
    // laid out. Kept for the life of the process (no font is released after the font cache) and
    // bounded, for texts that keep changing.
    static auto &kept = *new KeptEntries<Laid>(256);
    // The box is left to fits(), which takes boxes of nearly the same size and measured lines for
    // any box of their height.
    const size_t hash = qHashMulti(0, text, font, flags, int(direction));
    if (std::shared_ptr<const Laid> laid = kept.find(hash, [&](const Laid &l) { return l.fits(font, box, flags, direction, text); }))
        return laid;
    return kept.keep(hash, layOut(font, box, flags, direction, text));
}

std::shared_ptr<const TextLines::Laid> TextLines::layOut(const QFont &font, const QSizeF &box, int flags,
                                                         Qt::LayoutDirection direction, const QString &text)
{
    auto laid = std::make_shared<Laid>();
    laid->text = text;
    laid->font = font;
    laid->box = box;
    laid->flags = flags;
    laid->direction = direction;
    laid->measured = box.height() == kUnboundedHeight;

    const bool wordWrap = flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere);
    const bool singleLine = flags & Qt::TextSingleLine;
    const bool mnemonics = flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic);
    // What the painter's drawing does that is not done here: it is left to the painter.
    laid->drawnByPainter = text.isEmpty() || (mnemonics && text.contains(u'&')) || text.contains(QChar(0x9c))
                           || (flags & Qt::TextJustificationForced) || (!wordWrap && text.back().isSpace())
                           || direction == Qt::RightToLeft || text.isRightToLeft();
    if (laid->drawnByPainter)
        return laid;
    ++g_textLinesMade;

    // As the painter lays a text out: returns (and, on one line, line feeds) become spaces, other line
    // feeds end lines, tabs stop every eight x widths when they are expanded and become spaces when not.
    const QFontMetricsF metrics(font);
    const bool expandTabs = (flags & Qt::TextExpandTabs) && (flags & Qt::AlignLeft);
    QString shown = text;
    for (QChar &c : shown) {
        if (c == u'\r' || (singleLine && c == u'\n'))
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
        else if (c == u'\t' && !expandTabs)
            c = u' ';
    }
    laid->layout = std::make_unique<QTextLayout>(shown, font);
    QTextLayout &layout = *laid->layout;
    QTextOption option = layout.textOption();
    if (expandTabs && shown.contains(u'\t'))
        option.setTabStopDistance(qRound(metrics.horizontalAdvance(u'x') * 8));
    option.setTextDirection(direction);
    // Each line is placed in the box by hand below, as the painter does.
    option.setAlignment((flags & Qt::AlignJustify) ? Qt::AlignJustify : Qt::AlignLeft);
    if (flags & Qt::TextWrapAnywhere)
        option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);

    const qreal lineWidth = wordWrap || (flags & Qt::AlignJustify) ? qMax<qreal>(0, box.width()) : 0x01000000;
    const bool clips = !(flags & Qt::TextDontClip);
    // Each line starts on the whole point under the one before, its leading between; lines stop once
    // the box is full, unless the text is not clipped.
    const qreal leading = metrics.leading();
    qreal height = -leading;
    qreal width = 0;
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = qMax(width, line.naturalTextWidth());
        if (clips && height >= box.height())
            break;
    }
    layout.endLayout();
    laid->width = width;
    laid->height = height;
    return laid;
}

int TextLines::heightForWidth(const QFont &font, qreal width, int flags, Qt::LayoutDirection direction, const QString &text)
{
    const QSizeF box(width, kUnboundedHeight);
    const Laid *laid = laidOut(font, box, flags, direction, text);
    if (!laid)
        return QFontMetrics(font).boundingRect(QRect(0, 0, qCeil(width), int(kUnboundedHeight)), flags, text).height();
    return int(std::ceil(laid->height));
}

void TextLines::draw(QPainter *painter, const QRectF &rect, int flags, const QString &text)
{
    Qt::LayoutDirection direction = painter->layoutDirection();
    if (flags & Qt::TextForceLeftToRight)
        direction = Qt::LeftToRight;
    else if (flags & Qt::TextForceRightToLeft)
        direction = Qt::RightToLeft;
    const Laid *laid = laidOut(painter->font(), rect.size(), flags, direction, text);
    if (!laid) {
        if (!text.isEmpty())
            painter->drawText(rect, flags, text);
        return;
    }
    qreal top = 0;
    if (flags & Qt::AlignBottom)
        top = rect.height() - laid->height;
    else if (flags & Qt::AlignVCenter)
        top = (rect.height() - laid->height) / 2;
    qreal left = 0;
    if (flags & Qt::AlignRight)
        left = rect.width() - laid->width;
    else if (flags & Qt::AlignHCenter)
        left = (rect.width() - laid->width) / 2;
    const bool clip = !(flags & Qt::TextDontClip) && !rect.contains(QRectF(rect.x() + left, rect.y() + top, laid->width, laid->height));
    if (clip) {
        painter->save();
        painter->setClipRect(rect, Qt::IntersectClip);
    }
    for (int i = 0; i < laid->layout->lineCount(); ++i) {
        const QTextLine line = laid->layout->lineAt(i);
        const qreal advance = line.horizontalAdvance();
        qreal x = 0;
        if (flags & Qt::AlignRight)
            x = rect.width() - advance;
        else if (flags & Qt::AlignHCenter)
            x = (rect.width() - advance) / 2;
        line.draw(painter, QPointF(rect.x() + x, rect.y() + top));
    }
    if (clip)
        painter->restore();
}
