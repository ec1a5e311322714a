/*
 * Serves scaled copies of pixmaps from one process-wide hash, keyed by the source's cache key, the
 * target size and the ratio. scaled() returns early for empty requests and for pictures that
 * already fit, so neither takes up an entry.
 */
#include "ScaledPictures.h"

#include <QHash>

namespace {

struct Key
{
    // QPixmap::cacheKey() changes when the pixmap's contents are altered, so an altered picture
    // misses its old entry.
    qint64 picture;
    QSize pixels;
    qreal ratio;
    bool operator==(const Key &other) const
    {
        return picture == other.picture && pixels == other.pixels && ratio == other.ratio;
    }
};

size_t qHash(const Key &key, size_t seed = 0)
{
    return qHashMulti(seed, key.picture, key.pixels.width(), key.pixels.height(), key.ratio);
}

QHash<Key, QPixmap> &kept()
{
    static QHash<Key, QPixmap> pictures;
    return pictures;
}

} // namespace

QPixmap ScaledPictures::scaled(const QPixmap &picture, const QSize &pixels, qreal ratio)
{
    if (picture.isNull() || pixels.isEmpty())
        return {};
    if (picture.size() == pixels && picture.devicePixelRatio() == ratio)
        return picture;
    const Key key{picture.cacheKey(), pixels, ratio};
    QHash<Key, QPixmap> &pictures = kept();
    if (const auto it = pictures.constFind(key); it != pictures.constEnd())
        return *it;
    // At the right size but another ratio the pixels stay as they are, and only the ratio of the
    // copy changes.
    QPixmap out = picture.size() == pixels
                      ? picture.copy()
                      : QPixmap::fromImage(picture.toImage().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    out.setDevicePixelRatio(ratio);
    // A few icons are asked for; should many be, the oldest choice does not matter: start again.
    if (pictures.size() >= kKept)
        pictures.clear();
    pictures.insert(key, out);
    return out;
}

int ScaledPictures::keptCount()
{
    return int(kept().size());
}
