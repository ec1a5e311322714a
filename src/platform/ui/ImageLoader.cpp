#include "ImageLoader.h"

#include "foundation/HttpClient.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QUrl>

namespace {
const char *kSerialProperty = "imageLoaderSerial";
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
    HttpClient::Request request;
    request.url = QUrl(address);
    QPointer<QLabel> target(view);
    HttpClient::shared().send(request, [target, serial, shape, done](const HttpClient::Response &response) {
        QImage image;
        if (!target || target->property(kSerialProperty).toULongLong() != serial
            || response.errorCode != HttpClient::NoError || response.statusCode != 200
            || !image.loadFromData(response.body)) {
            done(false);
            return;
        }
        const QPixmap pixmap = QPixmap::fromImage(image);
        target->setPixmap(shape ? shape(pixmap) : pixmap);
        done(true);
    });
}
