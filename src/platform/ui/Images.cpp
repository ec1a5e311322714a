#include "Images.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace {

constexpr qreal kScale = 2.0;

// Drawings are drawn at the screens' pixel ratio (the highest of them): at ratio 1 a picture drawn at
// twice the points only costs four times the drawing and the memory, and is shrunk when shown.
qreal drawingRatio()
{
    return qGuiApp ? std::max<qreal>(1.0, qGuiApp->devicePixelRatio()) : kScale;
}

QString pathFor(const QString &name)
{
    const QString base = QStringLiteral(":/images/") + name;
    for (const QString &suffix : {QStringLiteral(".svg"), QStringLiteral("@2x.png"), QStringLiteral(".png")})
        if (QFile::exists(base + suffix))
            return base + suffix;
    // A name given with its scale ("Choice@2x") finds the image of the plain name, as on the phone.
    if (name.endsWith(QLatin1String("@2x")))
        return pathFor(name.chopped(3));
    return {};
}

QPixmap load(const QString &path)
{
    if (path.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(path);
        if (!renderer.isValid())
            return {};
        const qreal ratio = drawingRatio();
        const QSize points = renderer.defaultSize();
        QPixmap pix((QSizeF(points) * ratio).toSize());
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        renderer.render(&p);
        p.end();
        pix.setDevicePixelRatio(ratio);
        return pix;
    }
    QPixmap pix(path);
    if (!pix.isNull() && path.endsWith(QLatin1String("@2x.png")))
        pix.setDevicePixelRatio(kScale);
    return pix;
}

} // namespace

QPixmap Images::named(const QString &name)
{
    static QHash<QString, QPixmap> cache;
    auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    const QString path = pathFor(name);
    QPixmap pix = path.isEmpty() ? QPixmap() : load(path);
    cache.insert(name, pix);
    return pix;
}

bool Images::exists(const QString &name)
{
    return !pathFor(name).isEmpty();
}

QPixmap Images::imageWithColor(const QColor &color, const QSizeF &size)
{
    QPixmap pix((size * kScale).toSize().expandedTo(QSize(1, 1)));
    pix.fill(color);
    pix.setDevicePixelRatio(kScale);
    return pix;
}
