#include "BarView.h"

#include "ui/ExactPlacement.h"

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
    // The bar may be placed on half points (ExactPlacement): it draws in its exact frame.
    const QRectF r = ExactPlacement::drawnRect(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_trackColor.alpha() > 0) {
        QPainterPath track; // the rounded corners are the track's; the blue stroke keeps square ends
        track.addRoundedRect(r, m_cornerRadius, m_cornerRadius);
        p.fillPath(track, m_trackColor);
    }
    // A ratio outside 0..1 (a bad server figure) must not paint outside the track.
    const double share = qBound(0.0, m_ratio, 1.0);
    if (share <= 0)
        return;
    p.fillRect(QRectF(r.left(), r.top(), r.width() * share, r.height()), kBarColor);
}
