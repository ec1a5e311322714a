/*
 * Paints a row with an optional icon, a title on the left and a detail text on the right. The
 * rectangle helpers serve both the public rect methods and paintContent, so what is reported
 * matches where things are drawn. paintEvent passes the row's fields to paintContent, which works
 * from its arguments alone.
 */
#include "UserItemCell.h"

#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QPainter>
#include <QStyle>

const QColor UserItemCell::kTitleColor(51, 51, 51);
const QColor UserItemCell::kDetailColor(142, 142, 147);

namespace {
constexpr int kLeft = 15;
constexpr int kIconSide = 24;
constexpr int kIconGap = 12;
// As a label draws a line of plain text.
constexpr int kTextFlags = Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextForceLeftToRight;

QRect iconRectIn(const QSize &size, bool hasIcon)
{
    // Centred vertically: a row 44 high puts the icon's top at (44 - 24) / 2 = 10. Without an icon
    // the rectangle is null.
    return hasIcon ? QRect(kLeft, (size.height() - kIconSide) / 2, kIconSide, kIconSide) : QRect();
}

QRect titleRectIn(const QSize &size, bool hasIcon)
{
    // The title starts at 15 + 24 + 12 = 51 beside an icon, else at 15. In a row 375 wide with an
    // icon it gets 375 - 51 - 30 = 294; qMax stops a narrow row from giving a negative width.
    const int left = hasIcon ? kLeft + kIconSide + kIconGap : kLeft;
    return QRect(left, 0, qMax(0, size.width() - left - 30), size.height());
}

QRect detailRectIn(const QSize &size)
{
    // This box starts at the row's left edge and overlaps the title's; right alignment is what
    // sets the detail apart, ending 20 short of the right edge.
    return QRect(0, 0, qMax(0, size.width() - 20), size.height());
}
} // namespace

UserItemCell::UserItemCell(const QString &title, const QString &iconName, QWidget *parent)
    : TableViewCell(QString(), parent)
    , m_title(title)
{
    // With no name m_icon stays null, and that alone tells the layout to move the title left.
    if (!iconName.isEmpty())
        m_icon = Images::named(iconName);
    setAccessibleName(title);
}

void UserItemCell::setDetailText(const QString &text)
{
    m_detail = text;
    setAccessibleName(m_title + QLatin1Char(' ') + text);
    update();
}

QRect UserItemCell::iconRect() const
{
    return iconRectIn(size(), !m_icon.isNull());
}

QRect UserItemCell::titleRect() const
{
    return titleRectIn(size(), !m_icon.isNull());
}

QRect UserItemCell::detailRect() const
{
    return detailRectIn(size());
}

void UserItemCell::paintEvent(QPaintEvent *event)
{
    TableViewCell::paintEvent(event);
    QPainter painter(this);
    paintContent(painter, size(), m_title, m_detail, m_icon, m_titleLine, style());
}

// Sets the painter's font and pen without restoring them, so a caller that draws on must set its
// own.
void UserItemCell::paintContent(QPainter &painter, const QSize &size, const QString &title, const QString &detail,
                                const QPixmap &icon, KeptTextLine &titleLine, const QStyle *style)
{
    const bool hasIcon = !icon.isNull();
    if (hasIcon)
        style->drawItemPixmap(&painter, iconRectIn(size, true), Qt::AlignCenter, icon);
    // Both fonts are made at the first paint and then shared by all later calls.
    static const QFont titleFont = Fonts::systemFont(15);
    static const QFont detailFont = Fonts::systemFont(11);
    painter.setFont(titleFont);
    painter.setPen(kTitleColor);
    // A title of one line is drawn left to right whatever its flags say of tabs and direction: the
    // kept line draws it so; one with a tab or a break is left to drawText.
    const QRect titleBox = titleRectIn(size, hasIcon);
    if (title.contains(QLatin1Char('\t')) || title.contains(QLatin1Char('\n')))
        painter.drawText(titleBox, Qt::AlignLeft | kTextFlags, title);
    else
        titleLine.draw(painter, titleBox, Qt::AlignLeft | Qt::AlignVCenter, title);
    if (!detail.isEmpty()) {
        painter.setFont(detailFont);
        painter.setPen(kDetailColor);
        painter.drawText(detailRectIn(size), Qt::AlignRight | kTextFlags, detail);
    }
}
