#include "CircularPicture.h"

#include <QCache>
#include <QPainter>
#include <QPainterPath>

namespace CircularPicture {

namespace {

QPixmap cropped(const QPixmap &source)
{
    const int side = qMin(source.width(), source.height());
    const qreal ratio = source.devicePixelRatio();
    QPixmap out(side, side);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side / ratio, side / ratio));
    painter.setClipPath(circle);
    painter.drawPixmap(QPointF(0, 0), source, QRectF((source.width() - side) / 2, (source.height() - side) / 2, side, side));
    return out;
}

// The circles made lately, by the picture they were cut from. A picture's key names its pixels
// (it changes when they change, and is never given to another picture), and the image cache hands
// out the same picture at each open: a list opened again shows the circles it cut before instead
// of clipping and painting every logo anew.
QCache<qint64, QPixmap> &made()
{
    static QCache<qint64, QPixmap> cache(kKept);
    return cache;
}

} // namespace

QPixmap of(const QPixmap &source)
{
    if (source.isNull())
        return source;
    const qint64 key = source.cacheKey();
    if (const QPixmap *kept = made().object(key))
        return *kept;
    const QPixmap out = cropped(source);
    made().insert(key, new QPixmap(out));
    return out;
}

int keptCount()
{
    return made().size();
}

} // namespace CircularPicture
