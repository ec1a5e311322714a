#include "Images.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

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

// The drawing's size in points as its root element states it: a half point (18.5 high) stays one,
// where the renderer's default size rounds it to a whole point and stretches the drawing to fit.
QSizeF svgSize(const QString &path, const QSvgRenderer &renderer)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QXmlStreamReader xml(&file);
        if (xml.readNextStartElement() && xml.name() == QLatin1String("svg")) {
            const auto length = [&](const char *name) {
                QString value = xml.attributes().value(QLatin1String(name)).toString().trimmed();
                if (value.endsWith(QLatin1String("px")))
                    value.chop(2);
                bool ok = false;
                const qreal v = value.toDouble(&ok);
                return ok && v > 0 ? v : -1.0;
            };
            const qreal w = length("width");
            const qreal h = length("height");
            if (w > 0 && h > 0)
                return QSizeF(w, h);
        }
    }
    return QSizeF(renderer.defaultSize());
}

QPixmap load(const QString &path)
{
    if (path.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(path);
        if (!renderer.isValid())
            return {};
        const qreal ratio = drawingRatio();
        const QSizeF points = svgSize(path, renderer);
        QPixmap pix((points * ratio).toSize());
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
