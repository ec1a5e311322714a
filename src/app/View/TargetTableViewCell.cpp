#include "TargetTableViewCell.h"

#include "ui/Images.h"

#include <QKeyEvent>
#include <QLabel>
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
    : TableViewCell(reuseIdentifier, parent), m_iconView(new QLabel(this))
{
    setSelectionStyle(SelectionStyle::None);
    setSeparatorInset(-1);
    setFocusPolicy(Qt::TabFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
    m_iconView->setScaledContents(true);
    m_iconView->hide();
    textLabel();
}

void TargetTableViewCell::setIconName(const QString &name)
{
    m_iconName = name;
    const QPixmap pix = name.isEmpty() ? QPixmap() : Images::named(name);
    m_iconView->setPixmap(pix);
    m_iconView->setVisible(!pix.isNull());
    placeText();
}

QString TargetTableViewCell::iconName() const
{
    return m_iconName;
}

QLabel *TargetTableViewCell::iconView() const
{
    return m_iconView;
}

void TargetTableViewCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    setIconName(QString());
    setAccessoryType(AccessoryType::None);
}

void TargetTableViewCell::placeText()
{
    const int left = !m_iconView->isHidden() ? kLeft + kIconSize + kIconGap : kLeft;
    m_iconView->setGeometry(kLeft, (height() - kIconSize) / 2, kIconSize, kIconSize);
    textLabel()->setGeometry(left, 0, qMax(0, width() - left - kAccessoryRoom), height());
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
        return;
    }
    // The hairline border inside the row: four half-point bands, filled (a stroke costs far more and
    // covers the same device pixels).
    const QRectF r(rect());
    constexpr qreal kHairline = 0.5;
    p.fillRect(QRectF(r.left(), r.top(), r.width(), kHairline), kBorder);
    p.fillRect(QRectF(r.left(), r.bottom() - kHairline, r.width(), kHairline), kBorder);
    p.fillRect(QRectF(r.left(), r.top(), kHairline, r.height()), kBorder);
    p.fillRect(QRectF(r.right() - kHairline, r.top(), kHairline, r.height()), kBorder);
}

void TargetTableViewCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    placeText();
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
