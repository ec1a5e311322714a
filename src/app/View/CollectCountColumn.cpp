#include "CollectCountColumn.h"

#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QPainter>

#include <cmath>

namespace {
constexpr qreal kIconTop = 22.5;
constexpr QSizeF kIconSize(22, 23); // the images' own size
constexpr qreal kTitleGap = 8.5;
constexpr qreal kTitleHeight = 18;
constexpr qreal kCountGap = 3;
constexpr qreal kCountHeight = 13;
const QColor kTitleColour(57, 57, 74);
const QColor kCountColour(158, 158, 174);
const QColor kRingColour(0, 175, 240);
} // namespace

CollectCountColumn::CollectCountColumn(const QString &title, const QString &iconName)
    : m_icon(Images::named(iconName))
    , m_titleText(title)
{
}

void CollectCountColumn::setFont(const QFont &font)
{
    // The row's font with the part's size, as a child label would take it.
    m_font = font;
    m_title = AttributedString(m_titleText, Fonts::systemFont(13).resolve(font), kTitleColour);
    makeCountRun();
}

void CollectCountColumn::makeCountRun()
{
    m_count = AttributedString(m_countString, Fonts::systemFont(10).resolve(m_font), kCountColour);
}

bool CollectCountColumn::setCount(const QString &count)
{
    // Only the count changes: the title keeps its run (and the layout its drawing made), and a count
    // set again as it stands changes nothing.
    const QString shown = count == QLatin1String("0") ? QStringLiteral(" ") : count;
    if (shown == m_countString)
        return false;
    m_countString = shown;
    makeCountRun();
    return true;
}

bool CollectCountColumn::setCountHidden(bool hidden)
{
    if (hidden == m_countHidden)
        return false;
    m_countHidden = hidden;
    return true;
}

QString CollectCountColumn::accessibleName() const
{
    const QString count = m_countString.trimmed();
    return m_countHidden || count.isEmpty() ? m_titleText : m_titleText + QLatin1Char(' ') + count;
}

void CollectCountColumn::place(const QRectF &frame)
{
    m_frame = frame;
    // Centred across a column 90.75 wide the icon's edge falls on a quarter point, between device
    // pixels even at ratio 2: it takes the half point before, drawn at its own size and sharp.
    const qreal iconLeft = std::floor((frame.left() + (frame.width() - kIconSize.width()) / 2) * 2) / 2;
    m_iconOrigin = QPointF(iconLeft, frame.top() + kIconTop);
    const qreal titleTop = frame.top() + kIconTop + kIconSize.height() + kTitleGap;
    m_titleRect = QRectF(frame.left(), titleTop, frame.width(), kTitleHeight);
    m_countRect = QRectF(frame.left(), titleTop + kTitleHeight + kCountGap, frame.width(), kCountHeight);
}

void CollectCountColumn::paint(QPainter &painter, bool keyboardOn) const
{
    // No button face: the row is white; a ring shows the keyboard's place.
    if (keyboardOn) {
        painter.save();
        painter.setPen(QPen(kRingColour, 2));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawRoundedRect(m_frame.adjusted(2, 2, -2, -2), 4, 4);
        painter.restore();
    }
    if (!m_icon.isNull())
        painter.drawPixmap(iconRect(), m_icon, QRectF(m_icon.rect()));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    m_title.draw(&painter, m_titleRect, Qt::AlignCenter, 1);
    if (!m_countHidden)
        m_count.draw(&painter, m_countRect, Qt::AlignCenter, 1);
    painter.restore();
}
