/*
 * Fills a rounded white track, then two flat strokes that meet at one split point, and leaves the
 * painter's state as it was.
 */
#include "RatioBar.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

const QColor RatioBar::kMaleColor(149, 195, 251);
const QColor RatioBar::kFemaleColor(243, 121, 174);

void RatioBar::paint(QPainter &p, const QRectF &r, double leftRatio)
{
    // Its white has rounded corners; the two strokes over it keep square ends.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath track;
    track.addRoundedRect(r, 2, 2);
    p.fillPath(track, Qt::white);
    // On a width of 200, a ratio of 0.3 splits at 60; 1.2 counts as 1.
    const qreal split = r.width() * std::clamp(leftRatio, 0.0, 1.0);
    p.fillRect(QRectF(r.left(), r.top(), split, r.height()), kMaleColor);
    p.fillRect(QRectF(r.left() + split, r.top(), r.width() - split, r.height()), kFemaleColor);
    p.restore();
}
