#include "CircularPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace CircularPicture {

QPixmap of(const QPixmap &source)
{
    if (source.isNull())
        return source;
    // A logo comes from the image cache as the same picture at every open: it is cut once.
    const QString key = QStringLiteral("circular/%1").arg(source.cacheKey());
    QPixmap cut;
    if (QPixmapCache::find(key, &cut))
        return cut;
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
    painter.end();
    QPixmapCache::insert(key, out);
    return out;
}

} // namespace CircularPicture
