#include "AccountActionButton.h"

#include "View/HairlineBorder.h"

#include <QPainter>
#include <QPainterPath>

AccountActionButton::AccountActionButton(QWidget *parent) : ActionButton(parent)
{
}

void AccountActionButton::setFrame(const QRectF &frame)
{
    const QRect covered = frame.toAlignedRect();
    m_face = frame.translated(-QPointF(covered.topLeft()));
    m_hasFrame = true;
    setGeometry(covered);
    update();
}

QRectF AccountActionButton::frame() const
{
    return faceRect().translated(QPointF(pos()));
}

QRectF AccountActionButton::faceRect() const
{
    return m_hasFrame ? m_face : QRectF(rect());
}

void AccountActionButton::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void AccountActionButton::resizeEvent(QResizeEvent *event)
{
    // A size set by the owner's plain geometry (not setFrame) drops the half-point face.
    if (m_hasFrame && !QRectF(rect()).contains(m_face))
        m_hasFrame = false;
    ActionButton::resizeEvent(event);
}

void AccountActionButton::paintEvent(QPaintEvent *)
{
    const QRectF face = faceRect();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(face, cornerRadius(), cornerRadius());
    p.fillPath(clip, isDown() ? backgroundColor().darker(110) : backgroundColor());
    if (m_borderColor.isValid())
        HairlineBorder::paint(p, face, m_borderColor, cornerRadius());
    p.setClipPath(clip);
    p.setFont(font());
    p.setPen(titleColor());
    p.drawText(face, Qt::AlignCenter, text());
}
