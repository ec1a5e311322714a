#include "PaintCache.h"

#include <QCache>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>

namespace PaintCache {

namespace {
// The drawings are small: 1 MB holds some hundreds, the least used leave first.
constexpr qsizetype kBudgetBytes = 1024 * 1024;

QCache<QString, QPixmap> &kept()
{
    static QCache<QString, QPixmap> cache(kBudgetBytes);
    return cache;
}
} // namespace

void draw(QPainter &painter, const QRect &target, const QString &key, const std::function<void(QPainter &)> &paint,
          const QColor &background)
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
    const bool opaque = background.alpha() == 255;
    // Made for every drawing, so put together without formatting passes.
    const QString name = key + u':' + QString::number(target.width()) + u'x' + QString::number(target.height()) + u'@'
                         + QString::number(qRound64(ratio * 1000)) + u':' + QString::number(opaque ? background.rgba() : 0u, 16);
    if (const QPixmap *picture = kept().object(name)) {
        painter.drawPixmap(target.topLeft(), *picture);
        return;
    }
    auto *picture = new QPixmap((QSizeF(target.size()) * ratio).toSize());
    picture->setDevicePixelRatio(ratio);
    // A new picture has no alpha channel: filled opaque it keeps none.
    picture->fill(opaque ? background : QColor(Qt::transparent));
    QPainter p(picture);
    paint(p);
    p.end();
    painter.drawPixmap(target.topLeft(), *picture);
    kept().insert(name, picture, qsizetype(picture->width()) * picture->height() * 4);
}

} // namespace PaintCache
