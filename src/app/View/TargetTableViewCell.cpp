#include "TargetTableViewCell.h"

#include "View/ScaledPictures.h"
#include "ui/Images.h"

#include <QKeyEvent>
#include <QPainter>

namespace {
const QColor kBorder(238, 238, 238);
const QColor kFocus(0, 175, 240);
constexpr int kLeft = 15;
constexpr int kIconSize = 22;
constexpr int kIconGap = 12;
constexpr int kAccessoryRoom = 36;
} // namespace

TargetTableViewCell::TargetTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setSeparatorInset(-1);
    setFocusPolicy(Qt::TabFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
}

void TargetTableViewCell::setIconName(const QString &name)
{
    if (name == m_iconName)
        return;
    m_iconName = name;
    m_icon = name.isEmpty() ? QPixmap() : Images::named(name);
    update();
}

QString TargetTableViewCell::iconName() const
{
    return m_iconName;
}

QRect TargetTableViewCell::iconRect() const
{
    if (m_icon.isNull())
        return {};
    return QRect(kLeft, (height() - kIconSize) / 2, kIconSize, kIconSize);
}

void TargetTableViewCell::setRowText(const QString &text, const QFont &font, const QColor &colour)
{
    if (text == m_text && font == m_font && colour == m_textColour)
        return;
    m_text = text;
    m_font = font;
    m_textColour = colour;
    setAccessibleName(text);
    update();
}

QRect TargetTableViewCell::textRect() const
{
    const int left = m_icon.isNull() ? kLeft : kLeft + kIconSize + kIconGap;
    return QRect(left, 0, qMax(0, width() - left - kAccessoryRoom), height());
}

void TargetTableViewCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    setIconName(QString());
    setAccessoryType(AccessoryType::None);
}

void TargetTableViewCell::paintEvent(QPaintEvent *event)
{
    TableViewCell::paintEvent(event);
    QPainter p(this);
    // The ring marks the row the keyboard is on: focused itself, or highlighted by its list's arrows.
    if (hasFocus() || isHighlighted()) {
        QPen pen(kFocus);
        pen.setWidthF(2);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    } else {
        // The hairline border inside the row: four half-point bands, filled (a stroke costs far more
        // and covers the same device pixels).
        const QRectF r(rect());
        constexpr qreal kHairline = 0.5;
        p.fillRect(QRectF(r.left(), r.top(), r.width(), kHairline), kBorder);
        p.fillRect(QRectF(r.left(), r.bottom() - kHairline, r.width(), kHairline), kBorder);
        p.fillRect(QRectF(r.left(), r.top(), kHairline, r.height()), kBorder);
        p.fillRect(QRectF(r.right() - kHairline, r.top(), kHairline, r.height()), kBorder);
    }
    // Over the ring or border, as the views in their places were: the icon scaled smoothly to its
    // pixels and put down pixel for pixel, the text in its place and cut off at its edges.
    const QRect icon = iconRect();
    if (!icon.isEmpty()) {
        const qreal ratio = p.device()->devicePixelRatioF();
        p.drawPixmap(icon.topLeft(), ScaledPictures::scaled(m_icon, icon.size() * ratio, ratio));
    }
    const QRect text = textRect();
    if (m_text.isEmpty() || text.isEmpty())
        return;
    p.setFont(m_font);
    p.setPen(m_textColour);
    p.setClipRect(text, Qt::IntersectClip);
    m_line.draw(p, QRectF(text), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextForceLeftToRight, m_text);
}

void TargetTableViewCell::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        tap();
        return;
    default:
        TableViewCell::keyPressEvent(event);
    }
}

void TargetTableViewCell::focusInEvent(QFocusEvent *event)
{
    TableViewCell::focusInEvent(event);
    update();
}

void TargetTableViewCell::focusOutEvent(QFocusEvent *event)
{
    TableViewCell::focusOutEvent(event);
    update();
}
