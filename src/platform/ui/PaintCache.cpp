#include "PaintCache.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace PaintCache {

void draw(QPainter &painter, const QRect &target, const QString &key, const std::function<void(QPainter &)> &paint)
{
    if (target.isEmpty())
        return;
    if (painter.transform().type() > QTransform::TxTranslate || !painter.device()) {
        painter.save();
        painter.translate(target.topLeft());
        paint(painter);
        painter.restore();
        return;
    }
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QString name = QStringLiteral("bp-drawing:%1:%2x%3@%4").arg(key).arg(target.width()).arg(target.height()).arg(ratio);
    QPixmap picture;
    if (!QPixmapCache::find(name, &picture)) {
        picture = QPixmap((QSizeF(target.size()) * ratio).toSize());
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        paint(p);
        p.end();
        QPixmapCache::insert(name, picture);
    }
    painter.drawPixmap(target.topLeft(), picture);
}

} // namespace PaintCache
