#include "TradeRow.h"

#include "ui/ExactPlacement.h"

#include <QPainter>

namespace {
// How a plain label lays out a wrapped text: from its left, tabs expanded, at word boundaries.
constexpr int kWrappedFlags = Qt::AlignLeft | Qt::TextExpandTabs | Qt::TextWordWrap;
// How the title is drawn: wrapped as a label, centred in its box's height.
constexpr int kTitleFlags = kWrappedFlags | Qt::AlignVCenter | Qt::TextForceLeftToRight;
} // namespace

const QColor TradeRow::kPressedColor(217, 217, 217);

void TradeRow::setSpoken(const QString &name, const QString &description)
{
    m_spokenName = name;
    m_spokenDescription = description;
}

void TradeRow::setSpot(const QPixmap &spot, const QPointF &origin)
{
    m_spot = spot;
    m_spotFrame = QRectF(origin, spot.deviceIndependentSize());
}

void TradeRow::setRule(const QRectF &rule, const QColor &color)
{
    m_rule = rule;
    m_ruleColor = color;
}

void TradeRow::setName(const AttributedString &name, const QRectF &box)
{
    m_name = name;
    m_nameBox = box;
}

void TradeRow::setTitle(const QString &title, const QFont &font, const QColor &color, const QRectF &box)
{
    m_title = title;
    m_titleFont = font;
    m_titleColor = color;
    m_titleBox = box;
}

void TradeRow::setValue(const AttributedString &value, const QRectF &box)
{
    m_value = value;
    m_valueBox = box;
}

int TradeRow::wrappedHeight(const QString &text, const QFont &font, int width)
{
    // Measured from the lines the title is then drawn from (kept for the program): the row's title is
    // shaped once, not once to measure and again to draw, nor again at the next open.
    TextLines lines;
    return lines.heightForWidth(font, width, kTitleFlags, Qt::LeftToRight, text);
}

void TradeRow::paint(QPainter &p, int width, bool held)
{
    // The keyboard's focus ring is drawn over the row by the window, so no state but "held" shows here.
    p.fillRect(QRect(0, 0, width, m_height), m_highlights && held ? kPressedColor : QColor(Qt::white));
    if (!m_spot.isNull())
        p.drawPixmap(m_spotFrame, m_spot, QRectF(m_spot.rect()));
    if (!m_rule.isEmpty())
        p.fillRect(m_rule, m_ruleColor);
    if (!m_title.isEmpty()) {
        // In the whole points nearest the box's corner (a half point's goes to the one before), its
        // drawing moved by what is left, in whole device pixels.
        const QRect whole = ExactPlacement::wholePoints(m_titleBox);
        p.save();
        p.translate(ExactPlacement::drawingShift(m_titleBox, p.device() ? p.device()->devicePixelRatio() : 1.0));
        p.setClipRect(whole, Qt::IntersectClip);
        p.setFont(m_titleFont);
        p.setPen(m_titleColor);
        if (!m_titleLines)
            m_titleLines = std::make_unique<TextLines>();
        m_titleLines->draw(&p, whole, kTitleFlags, m_title);
        p.restore();
    }
    if (m_value) {
        p.save();
        p.setClipRect(m_valueBox.toAlignedRect(), Qt::IntersectClip);
        m_value->draw(&p, m_valueBox, Qt::AlignLeft | Qt::AlignVCenter, 1);
        p.restore();
    }
    if (m_name) {
        p.setRenderHint(QPainter::Antialiasing);
        m_name->draw(&p, m_nameBox, Qt::AlignLeft | Qt::AlignVCenter, 1);
    }
}
