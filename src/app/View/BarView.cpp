#include "BarView.h"

#include <QPainter>
#include <QPainterPath>

const QColor BarView::kBarColor(0, 175, 240);

BarView::BarView(QWidget *parent) : BaseCustomView(parent) {}

double BarView::ratio() const
{
    return m_ratio;
}

void BarView::setRatio(double ratio)
{
    m_ratio = ratio;
    update();
}

QColor BarView::trackColor() const
{
    return m_trackColor;
}

void BarView::setTrackColor(const QColor &color)
{
    m_trackColor = color;
    update();
}

void BarView::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

void BarView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    if (m_trackColor.alpha() > 0)
        p.fillPath(clip, m_trackColor);
    p.setClipPath(clip);
    // A ratio outside 0..1 (a bad server figure) must not paint outside the track.
    const double share = qBound(0.0, m_ratio, 1.0);
    if (share <= 0)
        return;
    QPen pen(kBarColor, height());
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(QPointF(0, height() / 2.0), QPointF(width() * share, height() / 2.0));
}
