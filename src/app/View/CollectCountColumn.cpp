#include "CollectCountColumn.h"

#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QEvent>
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
} // namespace

CollectCountColumn::CollectCountColumn(const QString &title, const QString &iconName, QWidget *parent)
    : QPushButton(parent)
    , m_icon(Images::named(iconName))
    , m_titleText(title)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    m_countString = QStringLiteral(" ");
    makeRuns();
    updateAccessibleName();
}

QString CollectCountColumn::title() const
{
    return m_titleText;
}

void CollectCountColumn::makeRuns()
{
    // The column's font with the part's size, as a child label would take it.
    m_title = AttributedString(m_titleText, Fonts::systemFont(13).resolve(font()), kTitleColour);
    makeCountRun();
}

void CollectCountColumn::makeCountRun()
{
    m_count = AttributedString(m_countString, Fonts::systemFont(10).resolve(font()), kCountColour);
}

void CollectCountColumn::setCount(const QString &count)
{
    // Only the count changes: the title keeps its run (and the layout its drawing made), and a count
    // set again as it stands changes nothing.
    const QString shown = count == QLatin1String("0") ? QStringLiteral(" ") : count;
    if (shown == m_countString)
        return;
    m_countString = shown;
    makeCountRun();
    updateAccessibleName();
    update();
}

void CollectCountColumn::setCountHidden(bool hidden)
{
    m_countHidden = hidden;
    updateAccessibleName();
    update();
}

void CollectCountColumn::updateAccessibleName()
{
    const QString count = m_countString.trimmed();
    setAccessibleName(m_countHidden || count.isEmpty() ? title() : title() + QLatin1Char(' ') + count);
}

void CollectCountColumn::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        makeRuns();
}

void CollectCountColumn::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    placeParts();
}

void CollectCountColumn::placeParts()
{
    const QRectF column = ExactPlacement::drawnRect(this);
    // Centred across a column 90.75 wide the icon's edge falls on a quarter point, between device
    // pixels even at ratio 2: it takes the half point before, drawn at its own size and sharp.
    const qreal iconLeft = std::floor((column.left() + (column.width() - kIconSize.width()) / 2) * 2) / 2;
    m_iconOrigin = QPointF(iconLeft, kIconTop);
    const qreal titleTop = kIconTop + kIconSize.height() + kTitleGap;
    m_titleRect = QRectF(column.left(), titleTop, column.width(), kTitleHeight);
    m_countRect = QRectF(column.left(), titleTop + kTitleHeight + kCountGap, column.width(), kCountHeight);
    update();
}

void CollectCountColumn::paintEvent(QPaintEvent *)
{
    // No button face: the row is white; a ring shows keyboard focus.
    QPainter painter(this);
    if (hasFocus()) {
        painter.save();
        painter.setPen(QPen(QColor(0, 175, 240), 2));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawRoundedRect(ExactPlacement::drawnRect(this).adjusted(2, 2, -2, -2), 4, 4);
        painter.restore();
    }
    if (!m_icon.isNull())
        painter.drawPixmap(iconRect(), m_icon, QRectF(m_icon.rect()));
    painter.setRenderHint(QPainter::Antialiasing);
    m_title.draw(&painter, m_titleRect, Qt::AlignCenter, 1);
    if (!m_countHidden)
        m_count.draw(&painter, m_countRect, Qt::AlignCenter, 1);
}
