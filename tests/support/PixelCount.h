#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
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

// How far the bluest pixel's blue exceeds its red (-255..255): a title painted blue stands well above 100,
// one painted grey or black near 0.
inline int bluest(const QImage &image)
{
    int most = -255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            most = std::max(most, c.blue() - c.red());
        }
    return most;
}

} // namespace PixelCount
