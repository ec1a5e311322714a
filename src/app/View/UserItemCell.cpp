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
} // namespace

UserItemCell::UserItemCell(const QString &title, const QString &iconName, QWidget *parent)
    : TableViewCell(QString(), parent)
    , m_title(title)
{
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
    return m_icon.isNull() ? QRect() : QRect(kLeft, (height() - kIconSide) / 2, kIconSide, kIconSide);
}

QRect UserItemCell::titleRect() const
{
    const int left = m_icon.isNull() ? kLeft : kLeft + kIconSide + kIconGap;
    return QRect(left, 0, qMax(0, width() - left - 30), height());
}

QRect UserItemCell::detailRect() const
{
    return QRect(0, 0, qMax(0, width() - 20), height());
}

void UserItemCell::paintEvent(QPaintEvent *event)
{
    TableViewCell::paintEvent(event);
    QPainter painter(this);
    if (!m_icon.isNull())
        style()->drawItemPixmap(&painter, iconRect(), Qt::AlignCenter, m_icon);
    static const QFont titleFont = Fonts::systemFont(15);
    static const QFont detailFont = Fonts::systemFont(11);
    painter.setFont(titleFont);
    painter.setPen(kTitleColor);
    // A title of one line is drawn left to right whatever its flags say of tabs and direction: the
    // kept line draws it so; one with a tab or a break is left to drawText.
    if (m_title.contains(QLatin1Char('\t')) || m_title.contains(QLatin1Char('\n')))
        painter.drawText(titleRect(), Qt::AlignLeft | kTextFlags, m_title);
    else
        m_titleLine.draw(painter, titleRect(), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    if (!m_detail.isEmpty()) {
        painter.setFont(detailFont);
        painter.setPen(kDetailColor);
        painter.drawText(detailRect(), Qt::AlignRight | kTextFlags, m_detail);
    }
}
