#include "KeptTextLine.h"

#include <QPainter>
#include <QTextLayout>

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
    // Laid out as drawText lays out a line that is not wrapped: left-aligned in a line as wide as it
    // needs (drawText places the line itself), trailing spaces counted, its height its ascent and
    // descent.
    m_layout = std::make_unique<QTextLayout>(text, font, painter.device());
    m_layout->setCacheEnabled(true);
    QTextOption option(Qt::AlignLeft);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(Qt::LeftToRight);
    m_layout->setTextOption(option);
    m_layout->beginLayout();
    QTextLine line = m_layout->createLine();
    m_advance = 0;
    m_naturalWidth = 0;
    m_height = 0;
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        m_height = line.ascent() + line.descent();
        m_advance = line.horizontalAdvance();
        m_naturalWidth = line.naturalTextWidth();
    }
    m_layout->endLayout();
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
