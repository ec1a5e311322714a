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

void RoundedGroundView::paintEvent(QPaintEvent *)
{
    // The outline a sheet's rounded background takes: each corner's arc in a square twice the radius
    // (kept within half the side), joined by the straight edges, filled smoothed.
    const QRectF r(rect());
    const qreal rx = std::min(m_cornerRadius, r.width() / 2);
    const qreal ry = std::min(m_cornerRadius, r.height() / 2);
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
    // Only the corners are smoothed: the rest lies on whole points, where a smoothed fill covers each
    // pixel whole, so it is filled plainly (smoothing the whole face cost more than all else drawn on it).
    const QSize corner(int(std::ceil(rx)), int(std::ceil(ry)));
    const QRect whole = rect();
    QRegion corners;
    corners += QRect(whole.topLeft(), corner);
    corners += QRect(QPoint(whole.right() + 1 - corner.width(), whole.top()), corner);
    corners += QRect(QPoint(whole.left(), whole.bottom() + 1 - corner.height()), corner);
    corners += QRect(QPoint(whole.right() + 1 - corner.width(), whole.bottom() + 1 - corner.height()), corner);
    QPainter painter(this);
    for (const QRect &part : QRegion(whole).subtracted(corners))
        painter.fillRect(part, m_color);
    painter.setClipRegion(corners);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ground, m_color);
}
