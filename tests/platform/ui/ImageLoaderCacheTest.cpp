/*
 * Checks where a label's picture comes from (server, disk or memory) and at what size it is
 * decoded, using a local fake server whose request count tells a fetch from a cached answer. Each
 * test sets a reply, loads it into labels through the blocking load helper, and then compares
 * pixels, sizes and counts. Clearing the memory copy between loads forces the next one to go to
 * disk. Memory copy and limits are static state of the loader, so tests that depend on them clear
 * them first and put them back at the end.
 */
#include "BuildConfig.h"
#include "FakeServer.h"
#include "TempHome.h"
#include "TestUtil.h"

#include "ui/ImageLoader.h"

#include <QFile>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <optional>

namespace {

class ImageLoaderCacheTest : public AppHomeTest
{
protected:
    static QByteArray png(const QColor &colour, const QSize &size = QSize(6, 6)) { return TestUtil::pngOf(colour, size); }
    // Turns the loader's callback into a return value by waiting for it. The result stays empty if
    // no answer came in time, which is why callers compare with an optional holding true or false:
    // a load that never finished then differs from one that failed.
    static std::optional<bool> load(QLabel *label, const QString &address)
    {
        std::optional<bool> loaded;
        ImageLoader::setImageWithURL(label, address, QPixmap(), {}, [&](bool ok) { loaded = ok; });
        TestUtil::waitUntil([&] { return loaded.has_value(); });
        return loaded;
    }
    FakeServer server;
};

TEST_F(ImageLoaderCacheTest, ALoadedImageComesFromMemoryThenFromDiskWithoutAnotherFetch)
{
    server.setReply("/logo.png", FakeServer::Reply::text(png(Qt::blue), "image/png"));
    // The base URL ends in a slash, so the name is added without one, while the reply is
    // registered under a path that starts with it.
    const QString address = server.baseUrl() + "logo.png";
    QLabel label;
    ASSERT_EQ(load(&label, address), std::optional<bool>(true));
    EXPECT_EQ(server.requestCount(), 1);
    // The file has to be there by the time the load reports success.
    EXPECT_TRUE(QFile::exists(ImageLoader::diskCachePath(address)));

    QLabel second;
    ASSERT_EQ(load(&second, address), std::optional<bool>(true));
    EXPECT_EQ(second.pixmap().toImage().pixelColor(2, 2), QColor(Qt::blue));

    // Only the memory copy goes; the file stays, so the third load can succeed without a request.
    ImageLoader::clearMemoryCache();
    QLabel third;
    ASSERT_EQ(load(&third, address), std::optional<bool>(true));
    EXPECT_EQ(third.pixmap().toImage().pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(server.requestCount(), 1) << "memory and disk answered";
}

TEST_F(ImageLoaderCacheTest, AFailedFetchIsNotKept)
{
    server.setReply("/broken.png", FakeServer::Reply::text("not an image", "image/png"));
    const QString address = server.baseUrl() + "broken.png";
    QLabel label;
    EXPECT_EQ(load(&label, address), std::optional<bool>(false));
    EXPECT_FALSE(QFile::exists(ImageLoader::diskCachePath(address)));
    EXPECT_EQ(load(&label, address), std::optional<bool>(false));
    // The second attempt reached the server too, so neither the bad bytes nor the failure was
    // remembered.
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(ImageLoaderCacheTest, TheMemoryCopyStaysWithinItsByteBoundAndWhatWentComesBackFromDisk)
{
    // Decoded here just to measure it, as the bound counts decoded pixels and not the PNG's bytes.
    // At 32 bits a pixel, 6 x 6 takes 144 bytes and the bound below is 288.
    const QPixmap decoded = QPixmap::fromImage(QImage::fromData(png(Qt::red)));
    const qint64 oneImage = qint64(decoded.width()) * decoded.height() * (decoded.depth() / 8);
    ImageLoader::clearMemoryCache();
    // The count limit of 100 is far above the four images used, so the byte bound is the one that
    // acts.
    ImageLoader::setMemoryCacheLimits(oneImage * 2, 100);
    // A destructor does this so that the limits are put back even when an ASSERT leaves the test
    // early; otherwise the tiny bound would stay for later tests.
    struct Restore
    {
        ~Restore()
        {
            // Widened before the shift, which turns megabytes into bytes, so that a large setting
            // does not overflow an int.
            ImageLoader::setMemoryCacheLimits(qint64(BuildConfig::kImageMemoryCacheMB) << 20, 200);
            ImageLoader::clearMemoryCache();
        }
    } restore;
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int i = 0; i < colours.size(); ++i) {
        server.setReply(QStringLiteral("/%1.png").arg(i), FakeServer::Reply::text(png(colours[i]), "image/png"));
        QLabel label;
        ASSERT_EQ(load(&label, server.baseUrl() + QStringLiteral("%1.png").arg(i)), std::optional<bool>(true));
        EXPECT_LE(ImageLoader::memoryCacheBytes(), oneImage * 2) << "after image " << i;
    }
    EXPECT_EQ(ImageLoader::memoryCacheCount(), 2);
    QLabel first;
    ASSERT_EQ(load(&first, server.baseUrl() + QStringLiteral("0.png")), std::optional<bool>(true));
    EXPECT_EQ(first.pixmap().toImage().pixelColor(2, 2), QColor(Qt::red));
    // Five loads but four requests.
    EXPECT_EQ(server.requestCount(), colours.size()) << "the dropped image came back from disk";
}

// A label that scales its contents into a size it was given holds no more pixels than it shows: from
// the fetch, from memory and from disk alike; other labels get the picture as it is.
TEST_F(ImageLoaderCacheTest, ALabelScaledIntoAGivenSizeGetsThePictureDecodedDownToCoverIt)
{
    server.setReply("/wide.png", FakeServer::Reply::text(png(Qt::darkGreen, QSize(60, 30)), "image/png"));
    const QString address = server.baseUrl() + "wide.png";
    struct Case
    {
        const char *what;
        bool scaled;
        QSize given; // invalid: never given a size
        QSize expected;
    };
    // To cover a size, the larger of the two ratios is used. For 60x30 into 10x10 these are 1/6
    // and 1/3, so 1/3 gives 20x10; into 20x4 the width decides, again with 1/3. Covering 120x120
    // would need a factor of 4, so the picture keeps its own size.
    const QList<Case> cases{
        {"scaled into 10x10: covers it, proportions kept", true, QSize(10, 10), QSize(20, 10)},
        {"scaled into 20x4: covers it", true, QSize(20, 4), QSize(20, 10)},
        {"scaled into a larger size: never enlarged", true, QSize(120, 120), QSize(60, 30)},
        {"scaled, no size given", true, QSize(), QSize(60, 30)},
        {"a size, not scaled", false, QSize(10, 10), QSize(60, 30)},
    };
    // The order of the cases matters in the first pass: the small 20x10 pictures are made before
    // the full-size ones are asked for, so a small copy wrongly handed to a later label shows as a
    // wrong size.
    for (const bool fromDisk : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (fromDisk ? ", from disk" : ", fetched or from memory"));
            if (fromDisk)
                ImageLoader::clearMemoryCache();
            QLabel label;
            label.setScaledContents(c.scaled);
            // A widget that was never resized still reports a default size, which must not be
            // taken for a given one, so the call is left out altogether.
            if (c.given.isValid())
                label.resize(c.given);
            ASSERT_EQ(load(&label, address), std::optional<bool>(true));
            ASSERT_EQ(label.devicePixelRatio(), 1.0) << "the sizes here are pixels at a ratio of 1";
            const QImage shown = label.pixmap().toImage();
            EXPECT_EQ(shown.size(), c.expected);
            EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::darkGreen));
        }
    }
    EXPECT_EQ(server.requestCount(), 1) << "one fetch served every size";
}

// A drawing is drawn at the size it covers, also larger than its own: the label then shows it as
// it is, sharp, without scaling it again at each paint.
TEST_F(ImageLoaderCacheTest, ADrawingIsDrawnAtTheSizeItCoversEvenLargerThanItsOwn)
{
    // The fill #006400 is the colour (0, 100, 0) checked below.
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="30" viewBox="0 0 60 30">)"
                           R"(<rect width="60" height="30" fill="#006400"/></svg>)";
    server.setReply("/wide.svg", FakeServer::Reply::text(svg, "image/svg+xml"));
    const QString address = server.baseUrl() + "wide.svg";
    struct Case
    {
        QSize given;
        QSize expected;
    };
    for (const bool fromDisk : {false, true}) {
        // Same covering rule but without the upper limit: 120x120 needs the larger of 2 and 4, so
        // the drawing comes out at 240x120.
        for (const Case &c : {Case{QSize(120, 120), QSize(240, 120)}, Case{QSize(10, 10), QSize(20, 10)}, Case{QSize(60, 30), QSize(60, 30)}}) {
            SCOPED_TRACE(std::to_string(c.given.width()) + (fromDisk ? ", from disk" : ", fetched or from memory"));
            if (fromDisk)
                ImageLoader::clearMemoryCache();
            QLabel label;
            label.setScaledContents(true);
            label.resize(c.given);
            ASSERT_EQ(load(&label, address), std::optional<bool>(true));
            const QImage shown = label.pixmap().toImage();
            EXPECT_EQ(shown.size(), c.expected);
            EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(0, 100, 0));
        }
    }
    // Loaded after the scaled labels, so their larger and smaller renderings must not be what it
    // gets.
    QLabel plain;
    ASSERT_EQ(load(&plain, address), std::optional<bool>(true));
    EXPECT_EQ(plain.pixmap().size(), QSize(60, 30)) << "a label that does not scale gets the drawing's own size";
}

// The memory copy as built holds a home screen's large pictures (three carousel pages of 750 x 281
// and four ranking pictures of 710 x 354 pixels, drawn at ratio 2): opened again, the screen takes
// every one of them from memory, neither fetched nor read from disk and decoded again.
TEST_F(ImageLoaderCacheTest, TheBuiltMemoryCopyKeepsAHomeScreensPicturesFromOneOpenToTheNext)
{
    ImageLoader::clearMemoryCache();
    // Empties the memory copy however the test ends, so these large pictures do not count in later
    // tests.
    struct Clear
    {
        ~Clear() { ImageLoader::clearMemoryCache(); }
    } clear;
    // Each arg() call fills every place of the lowest marker left, so the width and height are
    // passed once though each appears three times.
    const auto svg = [](int w, int h) {
        return QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" width="%1" height="%2" viewBox="0 0 %1 %2">)"
                              R"(<rect width="%1" height="%2" fill="#00aff0"/></svg>)")
            .arg(w)
            .arg(h)
            .toUtf8();
    };
    QStringList addresses;
    for (int i = 0; i < 7; ++i) {
        const QString path = QStringLiteral("/picture%1.svg").arg(i);
        server.setReply(path, FakeServer::Reply::text(i < 3 ? svg(750, 281) : svg(710, 354), "image/svg+xml"));
        addresses << server.baseUrl() + path.mid(1);
    }
    // Each label is gone before the next load, so what is left of a picture is what the loader
    // keeps. At 32 bits a pixel the seven need 3 * 750 * 281 * 4 + 4 * 710 * 354 * 4 = 6,550,440
    // bytes, which the built limit has to hold.
    for (const QString &address : std::as_const(addresses)) {
        QLabel label;
        ASSERT_EQ(load(&label, address), std::optional<bool>(true));
    }
    ASSERT_EQ(server.requestCount(), 7);
    // With the files gone, a picture dropped from memory could only come from the server again,
    // and the request count would rise above seven.
    for (const QString &address : std::as_const(addresses))
        ASSERT_TRUE(QFile::remove(ImageLoader::diskCachePath(address)));

    for (const QString &address : std::as_const(addresses)) {
        SCOPED_TRACE(address.toStdString());
        QLabel again;
        ASSERT_EQ(load(&again, address), std::optional<bool>(true));
        EXPECT_EQ(again.pixmap().toImage().pixelColor(10, 10), QColor(0, 175, 240));
    }
    EXPECT_EQ(server.requestCount(), 7) << "every picture came from memory";
    EXPECT_EQ(ImageLoader::memoryCacheCount(), 7);
}

} // namespace
