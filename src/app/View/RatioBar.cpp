#include "RatioBar.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

const QColor RatioBar::kMaleColor(149, 195, 251);
const QColor RatioBar::kFemaleColor(243, 121, 174);
const QColor RatioBar::kNeutralColor(220, 220, 220);

RatioBar::RatioBar(QWidget *parent) : QWidget(parent) {}

void RatioBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = width(), h = height();
    QPainterPath track; // white, with rounded corners of 2
    track.addRoundedRect(QRectF(rect()), 2, 2);
    p.fillPath(track, Qt::white);
    p.setClipPath(track);
    if (leftRatio <= 0 && rightRatio <= 0) {
        p.fillRect(QRectF(0, 0, w, h), kNeutralColor);
        return;
    }
    const qreal split = w * std::clamp(leftRatio, 0.0, 1.0);
    p.fillRect(QRectF(0, 0, split, h), kMaleColor);
    p.fillRect(QRectF(split, 0, w - split, h), kFemaleColor);
}
