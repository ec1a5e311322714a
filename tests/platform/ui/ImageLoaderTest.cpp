/*
 * Runs ImageLoader against a local FakeServer and judges the outcome by pixmap size, since each
 * reply and the placeholder have sizes of their own. A label load goes through loadAndWait, which
 * starts it and waits for the completion callback, after which the label is checked. The later
 * tests start loads by hand, because there a second address or the deletion of the view must come
 * while the first answer is still on its way.
 */
#include "FakeServer.h"
#include "TestUtil.h"

#include "ui/ImageLoader.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <optional>

namespace {

// At 4 by 4 it can't be mistaken for a served picture, which here are 10, 20, 30 or 120 pixels
// wide, so a size check alone tells which one is shown.
QPixmap placeholder()
{
    QPixmap p(4, 4);
    p.fill(Qt::gray);
    return p;
}

// Loads and waits for the loader's word; the label's pixmap is then final.
std::optional<bool> loadAndWait(QLabel *label, const QString &address)
{
    // Stays empty until the callback runs. An empty optional equals neither true nor false, so a
    // load that never answered fails the caller's EXPECT_EQ either way.
    std::optional<bool> loaded;
    ImageLoader::setImageWithURL(label, address, placeholder(), {}, [&](bool ok) { loaded = ok; });
    TestUtil::waitUntil([&] { return loaded.has_value(); });
    return loaded;
}

} // namespace

TEST(ImageLoaderTest, OnlyHttpAndHttpsAddressesAreFetched)
{
    FakeServer server;
    server.setDefaultReply(FakeServer::Reply::text(TestUtil::pngOf(Qt::red, {10, 10}), "image/png"));
    const struct
    {
        QString address;
        bool fetched;
    } cases[] = {
        {server.baseUrl() + "a.png", true},
        {"file:///etc/passwd", false},
        {"data:image/png;base64,iVBORw0KGgo=", false},
        {"ftp://127.0.0.1/a.png", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"not an address", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_EQ(ImageLoader::isLoadableAddress(c.address), c.fetched);
        QLabel label;
        // The server is shared by the cases and its count keeps growing, so each case compares
        // against the count taken just before its own load.
        const int before = server.requestCount();
        EXPECT_EQ(loadAndWait(&label, c.address), c.fetched);
        EXPECT_EQ(server.requestCount(), before + (c.fetched ? 1 : 0));
        EXPECT_EQ(label.pixmap().size(), c.fetched ? QSize(10, 10) : QSize(4, 4));
    }
}

TEST(ImageLoaderTest, BadAnswersKeepThePlaceholder)
{
    FakeServer server;
    // The header claims a PNG but the body isn't one, so the failure has to be noticed when the
    // bytes are decoded.
    server.setReply("/broken.png", FakeServer::Reply::text("not an image", "image/png"));
    server.setReply("/missing.png", FakeServer::Reply::text("", "text/plain", 404));
    server.setReply("/gone.png", FakeServer::Reply::closeConnection());
    for (const char *path : {"broken.png", "missing.png", "gone.png"}) {
        SCOPED_TRACE(path);
        QLabel label;
        EXPECT_EQ(loadAndWait(&label, server.baseUrl() + path), false);
        EXPECT_EQ(label.pixmap().size(), QSize(4, 4));
    }
}

TEST(ImageLoaderTest, TheLatestAddressWinsOverAnEarlierSlowerOne)
{
    FakeServer server;
    server.setReply("/slow.png", FakeServer::Reply::slow(300, FakeServer::Reply::text(TestUtil::pngOf(Qt::blue, {30, 30}), "image/png")));
    server.setReply("/fast.png", FakeServer::Reply::text(TestUtil::pngOf(Qt::green, {20, 20}), "image/png"));
    QLabel label;
    std::optional<bool> slow;
    // Not waited for: the second address has to reach the label while this one is still
    // unanswered.
    ImageLoader::setImageWithURL(&label, server.baseUrl() + "slow.png", placeholder(), {}, [&](bool ok) { slow = ok; });
    EXPECT_EQ(loadAndWait(&label, server.baseUrl() + "fast.png"), true);
    // The size check below only proves something once the slow answer has been dealt with; before
    // that, 20 by 20 would be no surprise.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return slow.has_value(); }));
    // The overtaken load reports false although the server sent a good picture.
    EXPECT_FALSE(*slow);
    EXPECT_EQ(label.pixmap().size(), QSize(20, 20));
}

TEST(ImageLoaderTest, AViewDrawingTheImageItselfGetsItAtItsSizeAndNothingOnceGone)
{
    FakeServer server;
    server.setReply("/big.png", FakeServer::Reply::text(TestUtil::pngOf(Qt::red, {120, 120}), "image/png"));
    server.setReply("/slow.png", FakeServer::Reply::slow(300, FakeServer::Reply::text(TestUtil::pngOf(Qt::blue, {30, 30}), "image/png")));

    // The placeholder at once, then the picture decoded down to the pixels the view draws it in.
    QObject view;
    QList<QSize> given;
    std::optional<bool> loaded;
    ImageLoader::loadImage(
        &view, server.baseUrl() + "big.png", placeholder(), [] { return QSize(40, 40); },
        [&](const QPixmap &pixmap) { given << pixmap.size(); }, [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return loaded.has_value(); }));
    EXPECT_TRUE(*loaded);
    EXPECT_EQ(given, (QList<QSize>{QSize(4, 4), QSize(40, 40)}));

    // A view gone before its picture came is told nothing more.
    auto *gone = new QObject;
    int calls = 0;
    std::optional<bool> goneLoaded;
    ImageLoader::loadImage(
        gone, server.baseUrl() + "slow.png", QPixmap(), {}, [&](const QPixmap &) { ++calls; }, [&](bool ok) { goneLoaded = ok; });
    EXPECT_EQ(calls, 1); // the (empty) placeholder
    delete gone;
    // The completion callback still comes after the view is deleted, with false, so whoever waits
    // for the load isn't left waiting.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return goneLoaded.has_value(); }));
    EXPECT_FALSE(*goneLoaded);
    EXPECT_EQ(calls, 1);
}
