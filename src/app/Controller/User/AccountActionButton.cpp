#include "AccountActionButton.h"

#include "View/HairlineBorder.h"
#include "ui/ExactPlacement.h"

#include <QPainter>
#include <QPainterPath>

AccountActionButton::AccountActionButton(QWidget *parent) : ActionButton(parent)
{
}

void AccountActionButton::setFrame(const QRectF &frame)
{
    ExactPlacement::place(this, frame);
}

QRectF AccountActionButton::frame() const
{
    return ExactPlacement::frame(this);
}

QRectF AccountActionButton::faceRect() const
{
    return ExactPlacement::drawnRect(this);
}

void AccountActionButton::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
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
