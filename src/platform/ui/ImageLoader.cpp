#include "ImageLoader.h"

#include "BuildConfig.h"
#include "ImageMemoryCache.h"

#include "foundation/AppFolders.h"
#include "foundation/HttpClient.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QUrl>
#include <QtMath>

namespace {
const char *kSerialProperty = "imageLoaderSerial";

constexpr int kMemoryCacheCount = 200;

// Main thread only, as every use of the loader.
ImageMemoryCache &memoryCache()
{
    static ImageMemoryCache cache(qint64(BuildConfig::kImageMemoryCacheMB) * 1024 * 1024, kMemoryCacheCount);
    return cache;
}

// The pixels a label shows an image in: a label that scales its contents into a size it was given
// shows no more than that size at the screen's pixel ratio. Any other label shows the image as it is
// (an invalid size).
QSize shownPixels(const QLabel *view)
{
    if (!view->hasScaledContents() || !view->testAttribute(Qt::WA_Resized) || view->size().isEmpty())
        return {};
    const qreal ratio = view->devicePixelRatio();
    return QSize(qCeil(view->width() * ratio), qCeil(view->height() * ratio));
}

// A picture larger than what shows it is decoded down to cover it, keeping its proportions: a school
// logo drawn at 40 points takes a ninth of the memory its 120-pixel original would.
QImage decode(const QByteArray &bytes, const QSize &shown)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize natural = reader.size();
    if (shown.isValid() && natural.isValid()) {
        const QSize cover = natural.scaled(shown, Qt::KeepAspectRatioByExpanding);
        // A drawing (SVG) is drawn at the size it covers, larger too: sharper than a picture scaled up,
        // and the label need not scale it again each time it paints.
        const QByteArray format = reader.format();
        const bool drawing = format == "svg" || format == "svgz";
        if (drawing ? cover != natural : (cover.width() < natural.width() && cover.height() < natural.height()))
            reader.setScaledSize(cover);
    }
    return reader.read();
}

// The pixmap takes the decoded pixels over: handed the only reference, it converts them in place (an
// opaque picture is only marked as such) where a shared image would first be copied whole.
QPixmap pixmapOf(QImage &&image)
{
    return QPixmap::fromImage(std::move(image));
}

// Memory keeps an image once per size it was decoded at.
QString memoryKey(const QString &address, const QSize &shown)
{
    return shown.isValid() ? QStringLiteral("%1 @%2x%3").arg(address).arg(shown.width()).arg(shown.height()) : address;
}

// The image of an address from memory, else from disk (then kept in memory too).
QPixmap cachedImage(const QString &address, const QSize &shown)
{
    const QString key = memoryKey(address, shown);
    const QPixmap hit = memoryCache().object(key);
    if (!hit.isNull())
        return hit;
    QFile file(ImageLoader::diskCachePath(address));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImage image = decode(file.readAll(), shown);
    if (image.isNull())
        return {};
    const QPixmap pixmap = pixmapOf(std::move(image));
    memoryCache().insert(key, pixmap);
    return pixmap;
}

void storeImage(const QString &address, const QSize &shown, const QByteArray &bytes, const QPixmap &pixmap)
{
    memoryCache().insert(memoryKey(address, shown), pixmap);
    const QString path = ImageLoader::diskCachePath(address);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        file.commit();
}
} // namespace

void ImageLoader::clearMemoryCache()
{
    memoryCache().clear();
}

void ImageLoader::setMemoryCacheLimits(qint64 maxBytes, int maxCount)
{
    memoryCache().setLimits(maxBytes, maxCount);
}

qint64 ImageLoader::memoryCacheBytes()
{
    return memoryCache().totalBytes();
}

int ImageLoader::memoryCacheCount()
{
    return memoryCache().count();
}

QString ImageLoader::diskCachePath(const QString &address)
{
    const QByteArray key = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha1).toHex();
    return AppFolders::cachesDirectory() + QStringLiteral("/BrightpathCache/images/") + QString::fromLatin1(key);
}

bool ImageLoader::isLoadableAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void ImageLoader::setImageWithURL(QLabel *view, const QString &address, const QPixmap &placeholder, Shape shape,
                                  Completion completion)
{
    loadImage(
        view, address, placeholder, [view] { return shownPixels(view); }, // asked only while the label is there
        [view, shape](const QPixmap &pixmap) { view->setPixmap(shape && !pixmap.isNull() ? shape(pixmap) : pixmap); },
        std::move(completion));
}

void ImageLoader::loadImage(QObject *view, const QString &address, const QPixmap &placeholder, ShownPixels pixelsShown,
                            Setter set, Completion completion)
{
    const auto done = [completion](bool loaded) {
        if (completion)
            completion(loaded);
    };
    if (!view || !set) {
        done(false);
        return;
    }
    const quint64 serial = view->property(kSerialProperty).toULongLong() + 1;
    view->setProperty(kSerialProperty, serial);
    set(placeholder);
    if (!isLoadableAddress(address)) {
        done(false);
        return;
    }
    const QPixmap cached = cachedImage(address, pixelsShown ? pixelsShown() : QSize());
    if (!cached.isNull()) {
        set(cached);
        done(true);
        return;
    }
    HttpClient::Request request;
    request.url = QUrl(address);
    QPointer<QObject> target(view);
    HttpClient::shared().send(request, [target, serial, pixelsShown, set, done, address](const HttpClient::Response &response) {
        if (!target || target->property(kSerialProperty).toULongLong() != serial
            || response.errorCode != HttpClient::NoError || response.statusCode != 200) {
            done(false);
            return;
        }
        // The view may have been given its size while the image came.
        const QSize shown = pixelsShown ? pixelsShown() : QSize();
        QImage image = decode(response.body, shown);
        if (image.isNull()) {
            done(false);
            return;
        }
        const QPixmap pixmap = pixmapOf(std::move(image));
        storeImage(address, shown, response.body, pixmap);
        set(pixmap);
        done(true);
    });
}
