#include "RoundedGroundView.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>

RoundedGroundView::RoundedGroundView(const QColor &color, qreal cornerRadius, QWidget *parent)
    : QWidget(parent), m_color(color), m_cornerRadius(cornerRadius)
{
}

QPainterPath RoundedGroundView::outline(const QRectF &r, qreal rx, qreal ry)
{
    QPainterPath ground;
    ground.moveTo(r.left() + rx, r.top());
    ground.lineTo(r.right() - rx, r.top());
    ground.arcTo(r.right() - 2 * rx, r.top(), 2 * rx, 2 * ry, 90, -90);
    ground.lineTo(r.right(), r.bottom() - ry);
    ground.arcTo(r.right() - 2 * rx, r.bottom() - 2 * ry, 2 * rx, 2 * ry, 0, -90);
    ground.lineTo(r.left() + rx, r.bottom());
    ground.arcTo(r.left(), r.bottom() - 2 * ry, 2 * rx, 2 * ry, 270, -90);
    ground.lineTo(r.left(), r.top() + ry);
    ground.arcTo(r.left(), r.top(), 2 * rx, 2 * ry, 180, -90);
    ground.closeSubpath();
    return ground;
}

int RoundedGroundView::addMark(const QRectF &frame, const QColor &color)
{
    m_marks.append({frame, color});
    update(frame.toAlignedRect());
    return int(m_marks.size()) - 1;
}

void RoundedGroundView::setMarkFrame(int index, const QRectF &frame)
{
    if (index < 0 || index >= m_marks.size() || m_marks.at(index).frame == frame)
        return;
    update(m_marks.at(index).frame.toAlignedRect());
    m_marks[index].frame = frame;
    update(frame.toAlignedRect());
}

void RoundedGroundView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintGround(painter);
    // Plainly filled where they lie: a frame between pixels covers the device pixels it reaches.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Mark &mark : std::as_const(m_marks))
        if (!mark.frame.isEmpty())
            painter.fillRect(mark.frame, mark.color);
}

void RoundedGroundView::paintGround(QPainter &painter)
{
    // A sheet's rounded background: each corner's arc in a square twice the radius (kept within half
    // the side), joined by the straight edges, filled smoothed. Only the corners are smoothed here:
    // the rest lies on whole points, where a smoothed fill covers each pixel whole, so it is filled
    // plainly; smoothing the whole face cost more than all else drawn on the card.
    const QRect whole = rect();
    const qreal rx = std::min<qreal>(m_cornerRadius, whole.width() / 2.0);
    const qreal ry = std::min<qreal>(m_cornerRadius, whole.height() / 2.0);
    const QSize corner(int(std::ceil(rx)), int(std::ceil(ry)));
    if (corner.isEmpty()) {
        painter.fillRect(whole, m_color);
        return;
    }
    if (corner != QSizeF(rx, ry)) {
        // A radius between whole points: its corners' squares are not filled whole, so all is smoothed.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(outline(QRectF(whole), rx, ry), m_color);
        return;
    }
    const QRectF r(whole);
    // Each corner: the square it lies in, and the arc's quarter from one side of the square to the other.
    struct Corner
    {
        QRect square;
        QPointF start;
        QRectF arc;
        qreal angle;
    };
    const Corner corners[] = {
        {QRect(whole.topLeft(), corner), QPointF(r.left(), r.top() + ry), QRectF(r.left(), r.top(), 2 * rx, 2 * ry), 180},
        {QRect(QPoint(whole.right() + 1 - corner.width(), whole.top()), corner), QPointF(r.right() - rx, r.top()),
         QRectF(r.right() - 2 * rx, r.top(), 2 * rx, 2 * ry), 90},
        {QRect(QPoint(whole.right() + 1 - corner.width(), whole.bottom() + 1 - corner.height()), corner),
         QPointF(r.right(), r.bottom() - ry), QRectF(r.right() - 2 * rx, r.bottom() - 2 * ry, 2 * rx, 2 * ry), 0},
        {QRect(QPoint(whole.left(), whole.bottom() + 1 - corner.height()), corner), QPointF(r.left() + rx, r.bottom()),
         QRectF(r.left(), r.bottom() - 2 * ry, 2 * rx, 2 * ry), 270},
    };
    QRegion plain(whole);
    for (const Corner &c : corners)
        plain -= c.square;
    for (const QRect &part : plain)
        painter.fillRect(part, m_color);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Corner &c : corners) {
        // The arc's quarter closed through the square's inner corners: those sides lie on whole points.
        QPainterPath piece;
        piece.moveTo(c.start);
        piece.arcTo(c.arc, c.angle, -90);
        piece.lineTo(c.arc.center());
        piece.closeSubpath();
        painter.fillPath(piece, m_color);
    }
}
