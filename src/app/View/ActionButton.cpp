#include "ActionButton.h"

#include "ExactFrame.h"
#include "HairlineBorder.h"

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

void ActionButton::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void ActionButton::changeEvent(QEvent *event)
{
    // Enabling through the base class (a container disabling its children) keeps the look in step.
    // A background of its own (a white button) is kept.
    if (event->type() == QEvent::EnabledChange && (m_background == kEnabledColor || m_background == kDisabledColor))
        m_background = isEnabled() ? kEnabledColor : kDisabledColor;
    QPushButton::changeEvent(event);
}

void ActionButton::paintEvent(QPaintEvent *)
{
    // Its exact frame when placed on half points (ExactFrame), else its rectangle.
    const QRectF r = ExactFrame::drawnRect(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(r, m_cornerRadius, m_cornerRadius);
    p.fillPath(clip, isDown() ? m_background.darker(110) : m_background);
    p.setClipPath(clip);
    if (m_borderColor.isValid())
        HairlineBorder::paint(p, r, m_borderColor, m_cornerRadius);
    p.setFont(font());
    p.setPen(m_titleColor);
    p.drawText(r, Qt::AlignCenter, text());
}
