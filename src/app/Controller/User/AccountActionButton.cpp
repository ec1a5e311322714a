#include "AccountActionButton.h"

#include "View/HairlineBorder.h"
#include "ui/ExactPlacement.h"

#include <QFontMetricsF>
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
    p.setFont(font());
    // A clip to the rounded face costs a mask of the whole face at every paint; it changes nothing
    // for a title that lies within the face's straight stretch, as the titles do but for a long one
    // (a countdown in a narrow code button).
    if (!titleWithinFace(p, face))
        p.setClipPath(clip);
    p.setPen(titleColor());
    drawTitle(p, face, Qt::AlignCenter);
}

bool AccountActionButton::titleWithinFace(QPainter &painter, const QRectF &face)
{
    const qreal width = titleWidth(painter);
    const qreal height = QFontMetricsF(painter.font()).height();
    return width <= face.width() - 2 * cornerRadius() && height <= face.height();
}
