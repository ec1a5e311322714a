#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdlib>

// How a colour is painted in an image drawn at some device pixel ratio.
namespace PixelCount {

// The pixels inside the rectangle (in points, scaled by the image's ratio) whose channels each lie
// within the tolerance of the colour: the core of a text or shape painted in it, not its smoothed edge.
inline int inRect(const QImage &image, const QRect &points, const QColor &color, int tolerance = 12)
{
    const qreal dpr = image.devicePixelRatio();
    const QRect rect = QRect(points.topLeft() * dpr, points.size() * dpr).intersected(image.rect());
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::abs(c.red() - color.red()) < tolerance && std::abs(c.green() - color.green()) < tolerance
                     && std::abs(c.blue() - color.blue()) < tolerance;
        }
    return count;
}

} // namespace PixelCount
