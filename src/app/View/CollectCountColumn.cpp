#include "CollectCountColumn.h"

#include "ui/AccessibleTraits.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QLabel>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {
QLabel *centredLabel(QWidget *parent, const QFont &font, const QString &colour)
{
    auto *label = new QLabel(parent);
    // The column's own name holds its title and count.
    AccessibleTraits::setDecorative(label);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
} // namespace

CollectCountColumn::CollectCountColumn(const QString &title, const QString &iconName, QWidget *parent)
    : QPushButton(parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    m_iconView = new QLabel(this);
    AccessibleTraits::setDecorative(m_iconView);
    m_iconView->setAlignment(Qt::AlignCenter);
    m_iconView->setPixmap(Images::named(iconName));
    m_iconView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_titleLabel = centredLabel(this, Fonts::systemFont(13), QStringLiteral("rgb(57, 57, 74)"));
    m_titleLabel->setText(title);
    m_countLabel = centredLabel(this, Fonts::systemFont(10), QStringLiteral("rgb(158, 158, 174)"));
    setCount(QStringLiteral("0"));
}

QString CollectCountColumn::title() const
{
    return m_titleLabel->text();
}

void CollectCountColumn::setCount(const QString &count)
{
    m_countLabel->setText(count == QLatin1String("0") ? QStringLiteral(" ") : count);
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
    const int w = width();
    m_iconView->setGeometry((w - 22) / 2, 22, 22, 23);
    const int titleTop = 22 + 23 + 8;
    m_titleLabel->setGeometry(0, titleTop, w, 18);
    m_countLabel->setGeometry(0, titleTop + 18 + 3, w, 13);
}

void CollectCountColumn::paintEvent(QPaintEvent *)
{
    // No button face: the row is white; a ring shows keyboard focus.
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(QColor(0, 175, 240), 2));
    painter.drawRoundedRect(rect().adjusted(2, 2, -2, -2), 4, 4);
}
