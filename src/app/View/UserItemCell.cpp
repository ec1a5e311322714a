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
    painter.setFont(Fonts::systemFont(15));
    painter.setPen(kTitleColor);
    painter.drawText(titleRect(), Qt::AlignLeft | kTextFlags, m_title);
    if (!m_detail.isEmpty()) {
        painter.setFont(Fonts::systemFont(11));
        painter.setPen(kDetailColor);
        painter.drawText(detailRect(), Qt::AlignRight | kTextFlags, m_detail);
    }
}
