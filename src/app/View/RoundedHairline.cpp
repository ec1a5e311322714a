#include "RoundedHairline.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cmath>
#include <deque>

namespace {

void stroke(QPainter &painter, const QRectF &rect, const QColor &color, qreal penWidth, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, penWidth));
    painter.setBrush(Qt::NoBrush);
    const qreal inset = penWidth / 2;
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.restore();
}

// Device pixels kept around the rectangle: an antialiased pen reaches a pixel past its edge.
constexpr int kMargin = 2;

bool isWhole(qreal v)
{
    return v == std::floor(v);
}

struct Kept
{
    QSizeF size;
    QColor color;
    qreal penWidth;
    qreal radius;
    QColor ground;
    qreal ratio;
    QPixmap picture;
};

QImage stroked(const QSizeF &size, const QColor &color, qreal penWidth, qreal radius, const QColor &ground, qreal ratio)
{
    QImage image((size * ratio).toSize() + QSize(2 * kMargin, 2 * kMargin), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(ground.isValid() ? ground : QColor(Qt::transparent));
    QPainter p(&image);
    stroke(p, QRectF(QPointF(kMargin / ratio, kMargin / ratio), size), color, penWidth, radius);
    return image;
}

const QPixmap &keptPicture(const QSizeF &size, const QColor &color, qreal penWidth, qreal radius, const QColor &ground,
                           qreal ratio)
{
    constexpr std::size_t kKept = 16;
    static std::deque<Kept> kept;
    for (const Kept &k : kept)
        if (k.size == size && k.color == color && k.penWidth == penWidth && k.radius == radius && k.ground == ground
            && k.ratio == ratio)
            return k.picture;
    // The stroke blended over the ground, kept only where the pen touched: those pixels are then
    // copied as they stand, the others left to what lies there.
    QImage over = stroked(size, color, penWidth, radius, ground, ratio);
    const QImage touched = stroked(size, color, penWidth, radius, QColor(), ratio);
    for (int y = 0; y < over.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(over.scanLine(y));
        const auto *pen = reinterpret_cast<const QRgb *>(touched.constScanLine(y));
        for (int x = 0; x < over.width(); ++x)
            if (qAlpha(pen[x]) == 0)
                line[x] = 0;
    }
    if (kept.size() >= kKept)
        kept.pop_back();
    kept.push_front({size, color, penWidth, radius, ground, ratio, QPixmap::fromImage(over)});
    return kept.front().picture;
}

} // namespace

void RoundedHairline::paint(QPainter &painter, const QRectF &rect, const QColor &color, qreal penWidth, qreal radius,
                            const QColor &ground)
{
    // Only where the picture's pixels fall on the device's own: a painter that scales by the pixel
    // ratio alone, the rectangle on whole device pixels, drawn over an opaque ground as a pen draws.
    const QTransform device = painter.deviceTransform();
    const qreal ratio = device.m11();
    const QRectF onDevice = device.mapRect(rect);
    const bool kept = ground.isValid() && ground.alpha() == 255 && device.type() <= QTransform::TxScale && ratio >= 1
                      && device.m22() == ratio && isWhole(onDevice.left()) && isWhole(onDevice.top())
                      && isWhole(onDevice.width()) && isWhole(onDevice.height()) && painter.opacity() == 1
                      && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    if (!kept || rect.isEmpty()) {
        stroke(painter, rect, color, penWidth, radius);
        return;
    }
    painter.drawPixmap(rect.topLeft() - QPointF(kMargin / ratio, kMargin / ratio),
                       keptPicture(rect.size(), color, penWidth, radius, ground, ratio));
}

QColor RoundedHairline::groundUnder(const QWidget *view)
{
    const QWidget *parent = view->parentWidget();
    if (view->autoFillBackground() || !parent || !parent->autoFillBackground())
        return {};
    const QBrush brush = parent->palette().brush(parent->backgroundRole());
    if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255)
        return {};
    return brush.color();
}
