#include "ActionButton.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

const QColor ActionButton::kEnabledColor(0, 175, 240);
const QColor ActionButton::kDisabledColor(238, 238, 238);

ActionButton::ActionButton(QWidget *parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ActionButton::setEnabled(bool enabled)
{
    QPushButton::setEnabled(enabled);
    setBackgroundColor(enabled ? kEnabledColor : kDisabledColor);
}

QColor ActionButton::backgroundColor() const
{
    return m_background;
}

void ActionButton::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

QColor ActionButton::titleColor() const
{
    return m_titleColor;
}

void ActionButton::setTitleColor(const QColor &color)
{
    m_titleColor = color;
    update();
}

qreal ActionButton::cornerRadius() const
{
    return m_cornerRadius;
}

void ActionButton::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

void ActionButton::changeEvent(QEvent *event)
{
    // Enabling through the base class (a container disabling its children) keeps the look in step.
    if (event->type() == QEvent::EnabledChange)
        m_background = isEnabled() ? kEnabledColor : kDisabledColor;
    QPushButton::changeEvent(event);
}

void ActionButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    p.fillPath(clip, isDown() ? m_background.darker(110) : m_background);
    p.setClipPath(clip);
    p.setFont(font());
    p.setPen(m_titleColor);
    p.drawText(rect(), Qt::AlignCenter, text());
}
