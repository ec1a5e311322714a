#pragma once

#include <QPixmap>
#include <QString>

#include <functional>

class QLabel;

// Loads an image from an address into a label, showing a placeholder until it has come. Only http and
// https addresses are fetched: anything else (file:, data:, a word) leaves the placeholder. A later
// call for the same label wins over an earlier one still under way; a label gone by then is left alone.
// Images that came are kept in memory and on disk (inside the app's cache folder), so an address
// already loaded is shown at once, also after a restart. The memory copy is bounded by the bytes of
// the decoded pixels (the build setting BRIGHTPATH_IMAGE_MEMORY_CACHE_MB) and by a count; the least
// recently shown go first and come back from disk. A label that scales its contents into a size it
// was given gets the image decoded down to that size (at the screen's pixel ratio), proportions kept.
class ImageLoader
{
public:
    ImageLoader() = delete;

    using Shape = std::function<QPixmap(const QPixmap &)>;
    // Told once whether the image was set (false: not fetched, failed, not an image, or superseded).
    using Completion = std::function<void(bool loaded)>;

    static void setImageWithURL(QLabel *view, const QString &address, const QPixmap &placeholder,
                                Shape shape = {}, Completion completion = {});
    // The same for a view that draws the image itself: `set` is given the placeholder at once and the
    // image once it has come, never after the view is gone. `pixelsShown` tells, when asked, the
    // pixels the view draws the image into (the image is decoded down to cover them), or an invalid
    // size to take the image as it is.
    using Setter = std::function<void(const QPixmap &)>;
    using ShownPixels = std::function<QSize()>;
    static void loadImage(QObject *view, const QString &address, const QPixmap &placeholder, ShownPixels pixelsShown,
                          Setter set, Completion completion = {});
    static bool isLoadableAddress(const QString &address);
    // Empties the memory cache (the disk cache stays).
    static void clearMemoryCache();
    static void setMemoryCacheLimits(qint64 maxBytes, int maxCount);
    static qint64 memoryCacheBytes();
    static int memoryCacheCount();
    // The file an address's image is kept in.
    static QString diskCachePath(const QString &address);
};
