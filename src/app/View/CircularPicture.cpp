#include "CircularPicture.h"

#include <QPainter>
#include <QPainterPath>

namespace CircularPicture {

QPixmap of(const QPixmap &source)
{
    if (source.isNull())
        return source;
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

} // namespace CircularPicture
