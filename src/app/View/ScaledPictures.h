#pragma once

#include <QPixmap>
#include <QSize>

// Pictures scaled smoothly to a size in device pixels, kept for the program: the home grid's items and
// the market's tools draw the same few icons at a size of their own at every open, and scaling them
// each time cost more than drawing them.
class ScaledPictures
{
public:
    ScaledPictures() = delete;

    // The picture at that many pixels for the ratio (itself when it has them already); the same
    // picture asked again at the same size comes from memory.
    static QPixmap scaled(const QPixmap &picture, const QSize &pixels, qreal ratio);
    // How many scaled pictures are kept (at most kKept).
    static int keptCount();
    static constexpr int kKept = 64;
};
