#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;

// Small drawings that look the same every time they show (a back arrow, a chip's pill, the progress
// box) are drawn once per look, size and pixel ratio into a kept picture and copied from then on:
// an antialiased stroke or rounded shape costs far more than the copy.
namespace PaintCache {

// Draws at target what paint draws into an area of target's size (from 0,0), transparent or, for a
// drawing that covers all of it with an opaque background, of that background: an opaque picture
// is copied rather than blended. key names everything the drawing depends on other than that size,
// the pixel ratio and the background. Under a painter that scales or turns, draws directly.
void draw(QPainter &painter, const QRect &target, const QString &key, const std::function<void(QPainter &)> &paint,
          const QColor &background = QColor(Qt::transparent));

} // namespace PaintCache
