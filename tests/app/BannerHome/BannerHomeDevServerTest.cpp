// The earliest home, the rankings list and the score-line look-up against the stand-in server, with
// phone-size pictures; then the server is stopped and a new home shows what the first one kept.
#include "BannerScreensFixture.h"

#include "DevServerProcess.h"
#include "Screenshot.h"

#include "Controller/HomePage/HomeViewController.h"
#include "Controller/HomePage/SearchScoreLineViewController.h"
#include "Controller/Ranking/RankingMainViewController.h"
#include "View/BannerPageButton.h"
#include "View/HXInfiniteScrollView.h"
#include "View/HomeToolsView.h"
#include "View/HomeRankingsView.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QLabel>
#include <QSignalSpy>

namespace {

// The base fixture's scripted answers give way here to a server run as its own process. Its
// answers take real time, so the tests wait on signals and pictures with long limits instead of a
// fixed pause.
class BannerHomeDevServerTest : public BannerScreenTest
{
protected:
    // The base setup runs first, so the addresses set here are the last ones set and the screens
    // ask the started server. The asserts end the setup early if the server does not start, and
    // gtest then skips the test's body. The server's base address must end in a slash, since paths
    // such as "api/" are appended directly.
    void SetUp() override
    {
        BannerScreenTest::SetUp();
        ASSERT_TRUE(devServer.start()) << qPrintable(devServer.output());
        ServerUtil::setWebHost(devServer.baseUrl());
        ServerUtil::setApiBase(devServer.baseUrl() + QStringLiteral("api/"));
        setProvince(QStringLiteral("湖北"));
    }

    // The spy is attached before the push, because a signal sent during the push would otherwise
    // be missed and the wait would run to its limit. A timeout is recorded with EXPECT, as gtest's
    // ASSERT macros need a void function, so the caller still gets the screen and must check its
    // views for null.
    HomeViewController *openHome()
    {
        auto *screen = new HomeViewController;
        QSignalSpy built(screen, &HomeViewController::contentBuilt);
        push(screen);
        EXPECT_TRUE(TestUtil::waitUntil([&] { return built.count() > 0; }, 15000));
        settle();
        return screen;
    }
    // A null page or a widget of another type counts as not shown, so this can be polled at any
    // moment.
    static bool pictureShown(QWidget *page)
    {
        auto *button = qobject_cast<BannerPageButton *>(page);
        return button && !button->picture().isNull();
    }

    DevServerProcess devServer;
};

TEST_F(BannerHomeDevServerTest, TheHomeShowsTheServersContentAndKeepsItForALaunchWithoutTheServer)
{
    HomeViewController *home = openHome();
    ASSERT_NE(home->bannerView(), nullptr);
    EXPECT_EQ(home->bannerView()->numberOfPages(), 3);
    ASSERT_NE(home->rankingsView(), nullptr);
    EXPECT_EQ(home->rankingsView()->sectionCount(), 2);
    // The picture has a wait of its own after the content is built. The current page is fetched
    // again at each poll, so no pointer to a replaced page is kept.
    EXPECT_TRUE(TestUtil::waitUntil([&] { return pictureShown(home->bannerView()->currentView()); }, 10000));
    TestUtil::spin(200);
    Screenshot::save(window.get(), QStringLiteral("banner_home"));

    // A tool opens the web host's page.
    QTest::mouseClick(home->actionView(), Qt::LeftButton, {}, home->actionView()->imageFrame(4).center().toPoint());
    settle();
    // The province set in SetUp does not show here, because openedPage() drops the parameters the
    // page adds.
    EXPECT_EQ(openedPage(), QString(devServer.baseUrl() + "analyze/set_score").toStdString());
    back();

    // The server goes away; a new home still has the banners and rankings.
    back();
    // By now both the web page and the first home have been popped. Stopping the server before the
    // next home is made means the 3 banners and 2 sections checked below cannot come from a fresh
    // answer.
    devServer.stop();
    HomeViewController *offline = openHome();
    ASSERT_NE(offline->bannerView(), nullptr);
    EXPECT_EQ(offline->bannerView()->numberOfPages(), 3);
    ASSERT_NE(offline->rankingsView(), nullptr);
    EXPECT_EQ(offline->rankingsView()->sectionCount(), 2);
    EXPECT_EQ(offline->actionView()->toolCount(), 6);
}

// A carousel page and a ranking row draw their pictures over all of their place, scaled smoothly to its
// device pixels.
TEST_F(BannerHomeDevServerTest, ThePicturesFillTheirPlaces)
{
    HomeViewController *home = openHome();
    ASSERT_NE(home->bannerView(), nullptr);
    auto *page = qobject_cast<BannerPageButton *>(home->bannerView()->currentView());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !page->picture().isNull(); }, 10000));
    HomeRankingsView *rankings = home->rankingsView();
    ASSERT_NE(rankings, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !rankings->picture(0, 0).isNull(); }, 10000));
    settle();
    // Place and picture are copied into the table after both pictures have come and the layout has
    // settled, so the two cases run through the same comparison.
    struct Case
    {
        const char *name;
        QWidget *view;
        QRect place;
        QPixmap picture;
    } cases[] = {
        {"page", page, page->rect(), page->picture()},
        {"row", rankings, rankings->pictureRect(0, 0), rankings->picture(0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty place would leave no pixels to compare, and a count of 0 differences would then
        // prove nothing.
        ASSERT_FALSE(c.place.isEmpty());
        // At the view's own pixel ratio, as its window shows it.
        const qreal ratio = c.view->devicePixelRatio();
        // The grab is in device pixels: a 100 by 40 place at ratio 2 gives a 200 by 80 image, so
        // the picture is scaled to the place's size times the ratio.
        const QImage drawn = c.view->grab(c.place).toImage();
        const QImage want = c.picture.toImage()
                                .scaled(c.place.size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(drawn.format());
        // Sizes must agree before the loop, which reads both images at the same coordinates.
        ASSERT_EQ(drawn.size(), want.size());
        // Differences are summed so that a misplaced picture gives one failure with a count, not
        // one for each pixel.
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differing += drawn.pixel(x, y) != want.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(BannerHomeDevServerTest, TheRankingsListAndTheScoreLineLookUp)
{
    auto *rankings = new RankingMainViewController;
    QSignalSpy handled(rankings, &RankingMainViewController::rankDataHandled);
    push(rankings);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return handled.count() > 0; }, 15000));
    settle();
    ASSERT_EQ(rankings->itemTableView()->numberOfSections(), 2);
    EXPECT_EQ(rankings->itemTableView()->cellForRow({0, 0})->text(), QStringLiteral("本科院校排行"));
    Screenshot::save(window.get(), QStringLiteral("banner_rankings_list"));
    // The tap opens a page whose own query, "diploma=zk", must survive the clean-up in
    // openedPage().
    rankings->itemTableView()->cellForRow({1, 1})->tap();
    settle();
    EXPECT_EQ(openedPage(), QString(devServer.baseUrl() + "tools/major_ranking_list?diploma=zk").toStdString());
    back();
    back();

    // The track is stored before the screen is made, so it is in place whenever the screen reads
    // it. The value "wen" is expected to reach the address as "wenli=w".
    setUser("user_wenli", QStringLiteral("wen"));
    auto *scoreLine = push(new SearchScoreLineViewController);
    Screenshot::save(window.get(), QStringLiteral("banner_score_line"));
    QTest::mouseClick(scoreLine->searchButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(openedPage(), QString(devServer.baseUrl() + "tools/score_line?pid=42&wenli=w").toStdString());
}

} // namespace
