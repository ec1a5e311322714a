/*
 * Draws a circular progress ring: setting the share stores it and schedules a repaint, which draws
 * the full track first and the arc over it.
 */
#include "CommonCircleView.h"

#include <QPainter>

const QColor CommonCircleView::kTrackColor(246, 246, 246);
const QColor CommonCircleView::kArcColor(0, 170, 240);

CommonCircleView::CommonCircleView(QWidget *parent) : QWidget(parent) {}

double CommonCircleView::percentage() const
{
    return m_percentage;
}

void CommonCircleView::setPercentage(double percentage)
{
    // Stored as given; the limit to 0..1 is applied only when painting, so percentage() can return
    // a value outside it.
    m_percentage = percentage;
    update();
}

double CommonCircleView::radius() const
{
    return m_radius;
}

void CommonCircleView::setRadius(double radius)
{
    m_radius = radius;
}

void CommonCircleView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const QRectF ring(centre.x() - kRingRadius, centre.y() - kRingRadius, 2 * kRingRadius, 2 * kRingRadius);
    p.setPen(QPen(kTrackColor, 1));
    p.drawEllipse(ring);
    const double share = qBound(0.0, m_percentage, 1.0);
    if (share <= 0)
        return;
    // Qt counts angles counter-clockwise from 3 o'clock in 1/16 degree: start at the top, run clockwise.
    p.setPen(QPen(kArcColor, 1));
    // The negative span makes the arc clockwise: a share of 0.25 gives -1440 sixteenths, a quarter
    // turn ending at 3 o'clock.
    p.drawArc(ring, 90 * 16, -qRound(share * 360 * 16));
}
