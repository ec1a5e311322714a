#include "ImageLoader.h"

#include "BuildConfig.h"
#include "ImageMemoryCache.h"

#include "foundation/AppFolders.h"
#include "foundation/HttpClient.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QUrl>

namespace {
const char *kSerialProperty = "imageLoaderSerial";

constexpr int kMemoryCacheCount = 200;

// Main thread only, as every use of the loader.
ImageMemoryCache &memoryCache()
{
    static ImageMemoryCache cache(qint64(BuildConfig::kImageMemoryCacheMB) * 1024 * 1024, kMemoryCacheCount);
    return cache;
}

// The image of an address from memory, else from disk (then kept in memory too).
QPixmap cachedImage(const QString &address)
{
    const QPixmap hit = memoryCache().object(address);
    if (!hit.isNull())
        return hit;
    QFile file(ImageLoader::diskCachePath(address));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImage image;
    if (!image.loadFromData(file.readAll()))
        return {};
    const QPixmap pixmap = QPixmap::fromImage(image);
    memoryCache().insert(address, pixmap);
    return pixmap;
}

void storeImage(const QString &address, const QByteArray &bytes, const QPixmap &pixmap)
{
    memoryCache().insert(address, pixmap);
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
    const auto done = [completion](bool loaded) {
        if (completion)
            completion(loaded);
    };
    if (!view) {
        done(false);
        return;
    }
    const quint64 serial = view->property(kSerialProperty).toULongLong() + 1;
    view->setProperty(kSerialProperty, serial);
    view->setPixmap(shape && !placeholder.isNull() ? shape(placeholder) : placeholder);
    if (!isLoadableAddress(address)) {
        done(false);
        return;
    }
    const QPixmap cached = cachedImage(address);
    if (!cached.isNull()) {
        view->setPixmap(shape ? shape(cached) : cached);
        done(true);
        return;
    }
    HttpClient::Request request;
    request.url = QUrl(address);
    QPointer<QLabel> target(view);
    HttpClient::shared().send(request, [target, serial, shape, done, address](const HttpClient::Response &response) {
        QImage image;
        if (!target || target->property(kSerialProperty).toULongLong() != serial
            || response.errorCode != HttpClient::NoError || response.statusCode != 200
            || !image.loadFromData(response.body)) {
            done(false);
            return;
        }
        const QPixmap pixmap = QPixmap::fromImage(image);
        storeImage(address, response.body, pixmap);
        target->setPixmap(shape ? shape(pixmap) : pixmap);
        done(true);
    });
}
