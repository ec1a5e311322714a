#include "CollectCountColumn.h"

#include "ui/ExactPlacement.h"
#include "ExactImageView.h"
#include "Form/PlacedLabel.h"
#include "ui/AccessibleTraits.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QLabel>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <cmath>

namespace {
constexpr qreal kIconTop = 22.5;
constexpr QSizeF kIconSize(22, 23); // the images' own size
constexpr qreal kTitleGap = 8.5;
constexpr qreal kTitleHeight = 18;
constexpr qreal kCountGap = 3;
constexpr qreal kCountHeight = 13;

PlacedLabel *centredLabel(QWidget *parent, const QFont &font, const QColor &colour)
{
    auto *label = new PlacedLabel(parent);
    // The column's own name holds its title and count.
    AccessibleTraits::setDecorative(label);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    label->setTextColor(colour);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
} // namespace

CollectCountColumn::CollectCountColumn(const QString &title, const QString &iconName, QWidget *parent)
    : QPushButton(parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    m_iconView = new ExactImageView(Images::named(iconName), this);
    AccessibleTraits::setDecorative(m_iconView);
    m_iconView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_titleLabel = centredLabel(this, Fonts::systemFont(13), QColor(57, 57, 74));
    m_titleLabel->setPlainText(title);
    m_countLabel = centredLabel(this, Fonts::systemFont(10), QColor(158, 158, 174));
    setCount(QStringLiteral("0"));
}

QString CollectCountColumn::title() const
{
    return m_titleLabel->text();
}

void CollectCountColumn::setCount(const QString &count)
{
    m_countLabel->setPlainText(count == QLatin1String("0") ? QStringLiteral(" ") : count);
    updateAccessibleName();
}

void CollectCountColumn::setCountHidden(bool hidden)
{
    m_countLabel->setHidden(hidden);
    updateAccessibleName();
}

void CollectCountColumn::updateAccessibleName()
{
    const QString count = m_countLabel->text().trimmed();
    setAccessibleName(m_countLabel->isHidden() || count.isEmpty() ? title() : title() + QLatin1Char(' ') + count);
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
    m_iconView->setOrigin(QPointF(iconLeft, kIconTop));
    const qreal titleTop = kIconTop + kIconSize.height() + kTitleGap;
    m_titleLabel->setFrame(QRectF(column.left(), titleTop, column.width(), kTitleHeight));
    m_countLabel->setFrame(QRectF(column.left(), titleTop + kTitleHeight + kCountGap, column.width(), kCountHeight));
}

void CollectCountColumn::paintEvent(QPaintEvent *)
{
    // No button face: the row is white; a ring shows keyboard focus.
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(QColor(0, 175, 240), 2));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawRoundedRect(ExactPlacement::drawnRect(this).adjusted(2, 2, -2, -2), 4, 4);
}
