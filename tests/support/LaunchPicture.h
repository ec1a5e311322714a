#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdlib>

// The launch image as the picture in the resources draws it, to hold a frame against.
namespace LaunchPicture {

inline QImage drawn(const QSize &pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QSvgRenderer picture(QStringLiteral(":/images/LaunchImage.svg"));
    QPainter p(&image);
    picture.render(&p, QRectF(QPointF(), QSizeF(pixels)));
    return image;
}

// The share of the frame's pixels that differ from the picture drawn at the frame's size by more than
// a smoothed edge does (1 when the sizes differ). A white frame differs in the mark and the names,
// about 4 in 100 of the pixels.
inline double differingShare(const QImage &frame)
{
    if (frame.isNull())
        return 1;
    const QImage expected = drawn(frame.size());
    const QImage shown = frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    qint64 differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                    std::abs(qBlue(a[x]) - qBlue(b[x]))});
            differing += d > 24;
        }
    }
    return double(differing) / double(qint64(shown.width()) * shown.height());
}

// The frame is the launch image: at most 1 pixel in 2,000 differs.
inline bool isShownIn(const QImage &frame)
{
    return differingShare(frame) <= 0.0005;
}

} // namespace LaunchPicture
