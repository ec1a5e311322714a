#include "RatioBar.h"

#include "ui/ExactPlacement.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

const QColor RatioBar::kMaleColor(149, 195, 251);
const QColor RatioBar::kFemaleColor(243, 121, 174);

RatioBar::RatioBar(QWidget *parent) : QWidget(parent) {}

void RatioBar::paintEvent(QPaintEvent *)
{
    // The bar may be placed on half points (ExactPlacement): it draws in its exact frame. Its white has
    // rounded corners; the two strokes over it keep square ends.
    const QRectF r = ExactPlacement::drawnRect(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath track;
    track.addRoundedRect(r, 2, 2);
    p.fillPath(track, Qt::white);
    const qreal split = r.width() * std::clamp(leftRatio, 0.0, 1.0);
    p.fillRect(QRectF(r.left(), r.top(), split, r.height()), kMaleColor);
    p.fillRect(QRectF(r.left() + split, r.top(), r.width() - split, r.height()), kFemaleColor);
}
