#include "CommonPieView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

CommonPieView::CommonPieView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CommonPieView::setPercentage(double percentage)
{
    m_percentage = percentage;
    update();
}

double CommonPieView::sweepDegrees() const
{
    return std::clamp(m_percentage, 0.0, 1.0) * 360.0;
}

void CommonPieView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double sweep = sweepDegrees();
    if (sweep > 0) {
        const double r = width() / 2.0;
        const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
        QPainterPath wedge(centre);
        // Qt counts angles counter-clockwise from 3 o'clock: 90 is 12 o'clock, a negative span runs clockwise.
        wedge.arcTo(box, 90, -sweep);
        wedge.closeSubpath();
        p.fillPath(wedge, QColor(200, 240, 255));
    }
    const double ring = width() / 2.0 - 1;
    p.setPen(QPen(QColor(100, 213, 255), 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, ring, ring);
}
