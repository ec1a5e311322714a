// The earliest home screen: the carousel, the six tools and the ranking sections from the live
// answers, each opening its page; the offline copies that stand in when the server fails; the
// province in the bar.
#include "BannerScreensFixture.h"

#include "Screenshot.h"

#include "Controller/HomePage/HomeViewController.h"
#include "Controller/Search/SearchViewController.h"
#include "Controller/V3/SelectLocationViewController.h"
#include "Model/BannerInfo.h"
#include "Model/RankInfo.h"
#include "Service/HomeCacheUtil.h"
#include "Util/FileOperateUtil.h"
#include "View/HXInfiniteScrollView.h"
#include "View/HomeToolsView.h"
#include "View/FillingPicture.h"
#include "View/HomeRankingsView.h"
#include "foundation/NotificationCenter.h"
#include "ui/NavigationItem.h"

#include <QAccessible>
#include <QBuffer>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>

namespace {

// Pushes a real home screen against a fake server and checks what it built, what its parts open
// and what it keeps on disk. The tests go through open(), which returns once the screen has
// reported its content, so replies, stored province and location factory have to be set before
// that call. Opened pages are read back through the fixture's openedPage(), and back() returns to
// the home screen between presses, so that one result cannot stand for the next. Positions are
// asked of the views themselves, which keeps taps, drawing and accessibility checks tied to the
// same rectangles.
class HomeScreenTest : public BannerScreenTest
{
protected:
    HomeViewController *open()
    {
        auto *screen = new HomeViewController;
        // The spy is attached before the push, so a contentBuilt sent during the push is counted
        // too. Waiting on the count rather than on the next signal means an early one cannot be
        // missed.
        QSignalSpy built(screen, &HomeViewController::contentBuilt);
        push(screen);
        // EXPECT rather than ASSERT, because gtest's fatal checks cannot be used in a function
        // that returns a value. A timeout is recorded as a failure and the caller still gets the
        // screen.
        EXPECT_TRUE(TestUtil::waitUntil([&] { return built.count() > 0; }));
        settle();
        return screen;
    }
    // Brings the part of the rankings into the page's view.
    static void showInPage(HomeViewController *screen, const QRect &part)
    {
        HomeRankingsView *rankings = screen->rankingsView();
        // The part is given in the rankings' own coordinates, so their y is added to reach the
        // scrolled content's. Aiming at the middle with half the height as margin brings the whole
        // part in, not just its centre line.
        screen->mainView()->ensureVisible(0, rankings->y() + part.center().y(), 0, part.height() / 2);
        settle();
    }
    static QString cached(const char *file)
    {
        // A file that cannot be read gives an empty string, so callers can compare copies without
        // first asking whether there is one.
        return FileOperateUtil::readFile(QString::fromLatin1(file)).value_or(QString());
    }
};

TEST_F(HomeScreenTest, TheLiveAnswersBuildTheCarouselTheToolsAndTheRankings)
{
    HomeViewController *screen = open();
    // The rankings are asked first, the banners once the rankings have answered.
    QStringList order;
    // The server's log also holds pictures and other requests. Keeping just the data path and its
    // id leaves the order in which the two lists were asked.
    for (const auto &r : server.requests())
        if (r.path == QLatin1String("/api/data"))
            order << r.queryValue(QStringLiteral("id"));
    EXPECT_EQ(order, QStringList({"rank", "banner"}));

    HXInfiniteScrollView *carousel = screen->bannerView();
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->numberOfPages(), 3);
    // The height is three eighths of the width: 375 * 3 / 8 = 140.625, rounded to 141.
    EXPECT_EQ(carousel->height(), qRound(375 * 3 / 8.0));
    EXPECT_EQ(carousel->currentView()->accessibleName(), Strings::localizedFormat("home_banner_page", {"指南"}));
    EXPECT_EQ(carousel->runningTimerCount(), 1);

    QStringList titles;
    for (int i = 0; i < screen->actionView()->toolCount(); ++i)
        titles << screen->actionView()->toolTitle(i);
    // The titles are compared as one list, so a missing, extra or swapped tool fails here and not
    // first in the tests that go by index.
    EXPECT_EQ(titles, QStringList({text("home_search_scores"), text("home_search_school"), text("home_search_major"),
                                   text("home_rank"), text("home_report"), text("home_match_school")}));
    EXPECT_GE(screen->actionView()->y(), carousel->geometry().bottom());

    HomeRankingsView *rankings = screen->rankingsView();
    ASSERT_NE(rankings, nullptr);
    // Fatal, because the row and title lookups below index into these sections.
    ASSERT_EQ(rankings->sectionCount(), 3);
    EXPECT_EQ(rankings->rowCount(0), 3);
    EXPECT_EQ(rankings->rowCount(1), 5);
    // The third section has no rows but still counts as a section, and its header takes up height
    // below.
    EXPECT_EQ(rankings->rowCount(2), 0);
    EXPECT_EQ(rankings->sectionTitle(0), QStringLiteral("院校排行"));
    EXPECT_EQ(rankings->rowTitle(1, 0), QStringLiteral("本科专业"));
    // Every row lies inside the view, headers counted: the last one is not cut off.
    EXPECT_GE(rankings->height(), rankings->rowRect(1, 4).bottom() + 1);
    // Eight rows (3 + 5 + 0) of half the page width make 8 * 187.5 = 1500, and three headers come
    // on top, the empty section's included.
    EXPECT_GE(rankings->height(), 8 * 375 / 2.0 + 3 * HomeRankingsView::kHeaderHeight);
    // The scrolled content has to reach past the rankings by the bottom space, or the end of the
    // list could not be scrolled fully into view.
    EXPECT_GE(screen->mainView()->widget()->height(), rankings->geometry().bottom() + HomeViewController::kContentBottom);

    // Both answers are kept for a later launch without a connection.
    EXPECT_EQ(QJsonDocument::fromJson(cached(HomeCacheUtil::kBannerListCache).toUtf8()).object(), json(kBanners));
    EXPECT_EQ(QJsonDocument::fromJson(cached(HomeCacheUtil::kRankingListCache).toUtf8()).object(), json(kRanks));
}

// A screen reader finds, in reading order, each section's title as a button, its "more" as a text and
// each ranking as a row, each where it is seen, the titles and rankings pressed as a tap presses them.
TEST_F(HomeScreenTest, EachTitleAndRankingIsAnItemToAScreenReaderAtItsPlace)
{
    HomeViewController *screen = open();
    HomeRankingsView *rankings = screen->rankingsView();
    ASSERT_NE(rankings, nullptr);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(rankings);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), text("home_rank"));
    // What the screen reader should find, collected from the view's own titles and rectangles, so
    // that list and drawing cannot drift apart unnoticed.
    struct Expected
    {
        QAccessible::Role role;
        QString name;
        QRect rect;
        bool pressable;
    };
    QList<Expected> expected;
    // Reading order is title, "more", then the rows, section by section. Section 0 with three rows
    // takes children 0 to 4, so the title of section 1 is child 5.
    for (int s = 0; s < rankings->sectionCount(); ++s) {
        expected.append({QAccessible::Button, Strings::localizedFormat("home_banner_rank_section", {rankings->sectionTitle(s)}),
                         rankings->titleRect(s), true});
        // The frame has fractional edges while accessible rectangles are whole numbers.
        // toAlignedRect() gives the smallest whole rectangle that contains it.
        expected.append({QAccessible::StaticText, text("home_more"), rankings->moreFrame(s).toAlignedRect(), false});
        for (int r = 0; r < rankings->rowCount(s); ++r)
            expected.append({QAccessible::ListItem, rankings->rowTitle(s, r), rankings->rowRect(s, r), true});
    }
    // Two items for each of the three sections and one for each of the eight rows, 14 in all. The
    // empty section still adds its title and its "more".
    ASSERT_EQ(expected.size(), 3 * 2 + 8);
    // Fatal, so that the loop below never asks for a child past the end.
    ASSERT_EQ(list->childCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name.toStdString());
        QAccessibleInterface *item = list->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), expected[i].role);
        EXPECT_EQ(item->text(QAccessible::Name), expected[i].name);
        // Accessible rectangles are in screen coordinates. The corner is mapped to the screen and
        // the size stays as it is.
        EXPECT_EQ(item->rect(), QRect(rankings->mapToGlobal(expected[i].rect.topLeft()), expected[i].rect.size()));
        EXPECT_FALSE(item->state().invisible);
        // An item may have no action interface at all. That counts as an empty list of actions,
        // which is what the "more" texts are expected to amount to.
        const QStringList actions = item->actionInterface() ? item->actionInterface()->actionNames() : QStringList();
        EXPECT_EQ(actions.contains(QAccessibleActionInterface::pressAction()), expected[i].pressable);
    }

    // A press through the screen reader opens what a tap opens.
    struct Press
    {
        // The child's index in the list, counted with the "more" texts: titleItem(1) is 5 and
        // rowItem(0, 1) is 3.
        int item;
        QString page;
    } presses[] = {
        {rankings->titleItem(1), server.baseUrl() + "web/ranking_list?type=major"},
        {rankings->rowItem(0, 1), server.baseUrl() + "web/rank/2"},
    };
    for (const Press &p : presses) {
        SCOPED_TRACE(p.item);
        list->child(p.item)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The wait compares the whole address, so a page that opens a little later still passes,
        // while a wrong page runs into the timeout.
        ASSERT_TRUE(TestUtil::waitUntil([&] { return openedPage() == p.page.toStdString(); }));
        back();
    }
}

// The keyboard reaches every title and ranking: Tab walks through them in reading order (past the
// "more" texts), the arrows move back and forth, Enter presses the one it is on; a title is blue
// while the keyboard is on it.
TEST_F(HomeScreenTest, TheKeyboardReachesEveryTitleAndRankingAndPressesOne)
{
    HomeViewController *screen = open();
    HomeRankingsView *rankings = screen->rankingsView();
    ASSERT_NE(rankings, nullptr);
    // The same walk as the screen reader's without the "more" texts: three titles and eight rows,
    // 11 stops.
    QList<int> order;
    for (int s = 0; s < rankings->sectionCount(); ++s) {
        order << rankings->titleItem(s);
        for (int r = 0; r < rankings->rowCount(s); ++r)
            order << rankings->rowItem(s, r);
    }
    rankings->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(rankings->hasFocus());
    // Entering by Tab already puts the focus on an item, so the list starts with that one and the
    // loop presses Tab one time fewer than there are stops.
    QList<int> reached{rankings->focusedItem()};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(rankings, Qt::Key_Tab);
        // Stops at the first Tab that leaves the view too early, because the focused item means
        // nothing once the focus is elsewhere.
        ASSERT_TRUE(rankings->hasFocus());
        reached << rankings->focusedItem();
    }
    EXPECT_EQ(reached, order);
    QTest::keyClick(rankings, Qt::Key_Tab);
    EXPECT_FALSE(rankings->hasFocus()) << "Tab leaves after the last ranking";

    // Coming in backwards starts at the end. The last stop is the title of the empty third
    // section, so Up from there lands on the last row of the section before.
    rankings->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(rankings->focusedItem(), order.last());
    QTest::keyClick(rankings, Qt::Key_Up);
    EXPECT_EQ(rankings->focusedItem(), order.at(order.size() - 2));
    // The focus is dropped first because setFocus() on a widget that already has it sends no new
    // focus event, and the entry from the front would not be tested.
    rankings->clearFocus();
    rankings->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(rankings->focusedItem(), order.first());
    QTest::keyClick(rankings, Qt::Key_Down);
    QTest::keyClick(rankings, Qt::Key_Down);
    // From the title of section 0 the first Down reaches row 0 and the second row 1, the ranking
    // that Return then opens as web/rank/2.
    EXPECT_EQ(rankings->focusedItem(), rankings->rowItem(0, 1));
    QTest::keyClick(rankings, Qt::Key_Return);
    settle();
    EXPECT_EQ(openedPage(), QString(server.baseUrl() + "web/rank/2").toStdString());
    back();
}

// Each ranking's picture is fetched once, decoded for its row, and drawn over the row, inset from its
// sides and short of its foot.
TEST_F(HomeScreenTest, EachRankingsPictureIsFetchedOnceAndDrawnOverItsRow)
{
    // Each picture a colour of its own.
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::magenta};
    // The replies are in place before the screen opens, since it asks for the pictures by itself.
    // The paths end in .svg but the bodies are PNG, so the kind of picture has to come from the
    // answer and not from the name.
    for (int n = 1; n <= 4; ++n) {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(colours[n - 1]);
        QByteArray png;
        QBuffer buffer(&png);
        // QImage::save() needs a device open for writing. The buffer writes straight into png,
        // which is complete once save() returns.
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        server.setReply(QStringLiteral("/web/static/rank/%1.svg").arg(n), FakeServer::Reply::text(png, "image/png"));
    }
    HomeViewController *screen = open();
    HomeRankingsView *rankings = screen->rankingsView();
    ASSERT_NE(rankings, nullptr);
    // Pictures 1 to 3 belong to the rows of section 0 and picture 4 to the first row of section 1.
    // They arrive after the content is built, so open() alone does not wait for them.
    ASSERT_TRUE(TestUtil::waitUntil([&] {
        return !rankings->picture(0, 0).isNull() && !rankings->picture(0, 1).isNull() && !rankings->picture(0, 2).isNull()
               && !rankings->picture(1, 0).isNull();
    }));
    settle();
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        // Counted after the pictures have arrived and things have settled, so a second request
        // caused by the first answer or by a repaint would show up as 2.
        int fetched = 0;
        for (const auto &r : server.requests())
            fetched += r.path == QStringLiteral("/web/static/rank/%1.svg").arg(n) ? 1 : 0;
        EXPECT_EQ(fetched, 1);
    }
    // The rendered image has two pixels to a point, which is why the points below are doubled
    // before a pixel is read.
    const QImage drawn = Screenshot::render(rankings);
    struct Case
    {
        // Row (1, 1) stands for a ranking without one of the four pictures; it shows the plain
        // ground colour in the same place.
        int section, row;
        QColor shown; // at the picture's middle
    } cases[] = {{0, 0, Qt::red}, {0, 2, Qt::blue}, {1, 0, Qt::magenta}, {1, 1, FillingPicture::kGround}};
    for (const Case &c : cases) {
        // Section and row in one number for the trace: 12 would be section 1, row 2.
        SCOPED_TRACE(c.section * 10 + c.row);
        const QRect row = rankings->rowRect(c.section, c.row);
        const QRect picture = rankings->pictureRect(c.section, c.row);
        // Ten points are left free on each side, so a 375 wide view gives a 355 wide picture. Its
        // height is 187.5 - 10.7 = 176.8, rounded to 177, which leaves a strip at the row's foot.
        EXPECT_EQ(picture, QRect(10, row.y(), rankings->width() - 20, qRound(375 / 2.0 - 10.7)));
        EXPECT_EQ(drawn.pixelColor(picture.center() * 2), c.shown);
        // White beside it and under it, to the row's foot.
        EXPECT_EQ(drawn.pixelColor(QPoint(4, picture.center().y()) * 2), QColor(Qt::white));
        EXPECT_EQ(drawn.pixelColor(QPoint(picture.center().x(), row.bottom()) * 2), QColor(Qt::white));
    }
}

// Each tool opens its page from a tap on its icon or its title, and from a screen reader's press.
TEST_F(HomeScreenTest, EachToolOpensItsWebHostPage)
{
    HomeViewController *screen = open();
    // In the order of the tools on screen, because index i picks both the tool and its path.
    const char *paths[] = {"query_score", "location_list", "major_category_list", "ranking_list", "analyze/set_score",
                           "recommend_sch"};
    HomeToolsView *tools = screen->actionView();
    ASSERT_EQ(tools->toolCount(), 6);
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(tools);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->childCount(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(paths[i]);
        const QString page = server.baseUrl() + "web/" + paths[i];
        // The icon and the title are tapped separately, each at its middle, as both have to lead
        // to the same page.
        for (const QRectF &part : {tools->imageFrame(i), tools->titleFrame(i)}) {
            // The tool's frame is relative to the tools view, so that view's y is added before
            // scrolling.
            screen->mainView()->ensureVisible(0, tools->y() + int(part.center().y()));
            settle();
            QTest::mouseClick(tools, Qt::LeftButton, {}, part.center().toPoint());
            settle();
            EXPECT_EQ(openedPage(), page.toStdString());
            back();
        }
        QAccessibleInterface *item = view->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::Button);
        EXPECT_EQ(item->text(QAccessible::Name), tools->toolTitle(i));
        ASSERT_NE(item->actionInterface(), nullptr);
        // Runs the press without any pointer position, so it checks the accessible action on its
        // own and not the tap handling again.
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        settle();
        EXPECT_EQ(openedPage(), page.toStdString());
        back();
    }
    // Between the tools nothing opens.
    const QPointF gap((tools->toolFrame(0).right() + tools->toolFrame(1).left()) / 2, tools->toolFrame(0).center().y());
    QTest::mouseClick(tools, Qt::LeftButton, {}, gap.toPoint());
    settle();
    EXPECT_EQ(openedPage(), "");
}

// The keyboard reaches the tools: the arrows move between them, Enter opens the one it is on.
TEST_F(HomeScreenTest, TheKeyboardMovesBetweenTheToolsAndOpensOne)
{
    HomeViewController *screen = open();
    HomeToolsView *tools = screen->actionView();
    tools->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tools->hasFocus());
    // Entering by Tab starts on the first tool. Two steps right reach tool 2 and one step left
    // tool 1, whose path is location_list.
    EXPECT_EQ(tools->focusedTool(), 0);
    QTest::keyClick(tools, Qt::Key_Right);
    QTest::keyClick(tools, Qt::Key_Right);
    EXPECT_EQ(tools->focusedTool(), 2);
    QTest::keyClick(tools, Qt::Key_Left);
    EXPECT_EQ(tools->focusedTool(), 1);
    QTest::keyClick(tools, Qt::Key_Return);
    settle();
    EXPECT_EQ(openedPage(), QString(server.baseUrl() + "web/location_list").toStdString());
    back();
}

// Three outcomes are told apart: an address on the web host opens inside the app, one elsewhere
// goes to the system browser, and a row may also open nothing at all.
TEST_F(HomeScreenTest, BannersSectionTitlesAndRowsOpenTheirPagesOnlyFromTheWebHost)
{
    HomeViewController *screen = open();
    QTest::mouseClick(screen->bannerView()->currentView(), Qt::LeftButton, {}, QPoint(20, 20));
    settle();
    EXPECT_EQ(openedPage(), QString(server.baseUrl() + "web/banner/guide").toStdString());
    back();

    HomeRankingsView *rankings = screen->rankingsView();
    ASSERT_NE(rankings, nullptr);
    const QRect title = rankings->titleRect(1);
    showInPage(screen, title);
    // Its words are at its left; a tap anywhere on it opens the section.
    QTest::mouseClick(rankings, Qt::LeftButton, {}, QPoint(title.right() - 5, title.center().y()));
    settle();
    EXPECT_EQ(openedPage(), QString(server.baseUrl() + "web/ranking_list?type=major").toStdString());
    back();
    // Beside the title (the marker, the space right of it) nothing opens.
    for (const QPoint at : {rankings->markerFrame(1).center().toPoint(), QPoint(rankings->width() - 50, title.center().y())}) {
        // Makes sure the chosen point really lies outside the title. If the layout changed, the
        // check that nothing opens would otherwise be testing the wrong spot.
        ASSERT_FALSE(title.contains(at));
        QTest::mouseClick(rankings, Qt::LeftButton, {}, at);
        settle();
        EXPECT_EQ(openedPage(), "");
    }

    struct Case
    {
        int section, row;
        // An empty string means that way must stay unused, so each case checks both the page that
        // opens and the one that does not.
        QString inApp;
        QString browser;
    } cases[] = {
        {0, 1, server.baseUrl() + "web/rank/2", ""},
        {0, 2, "", "https://elsewhere.example/rank"},
        {1, 2, "", ""},
        {1, 3, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.section * 10 + c.row);
        // Switching the recording off and on again forgets the last address. Without it the
        // address from row (0, 2) would still be there for row (1, 2), which expects none.
        SystemURLOpener::setRecordingForTesting(false);
        SystemURLOpener::setRecordingForTesting(true);
        const QRect row = rankings->rowRect(c.section, c.row);
        showInPage(screen, row);
        QTest::mouseClick(rankings, Qt::LeftButton, {}, row.center());
        settle();
        EXPECT_EQ(openedPage(), QString(c.inApp).toStdString());
        EXPECT_EQ(SystemURLOpener::lastOpenedURLForTesting().toString().toStdString(), c.browser.toStdString());
        // Only a row that pushed a web page has something to go back from. In the other cases the
        // home screen is still on top and is needed for the next case.
        if (top<WebContentViewController>())
            back();
    }
}

// The two lists fall back separately: in the last case the rankings come fresh from the server
// while the banners come from the copy.
TEST_F(HomeScreenTest, TheOfflineCopiesStandInForWhatTheServerFailsToGive)
{
    // The copies hold one banner and one section, the live answers three of each, so the counts
    // alone tell which source was shown.
    const QJsonObject oldBanners = json(R"json({"code":0,"data":[{"title":"旧","pic":"WEB/old.svg","web_url":"WEB/old","h_pic":null}]})json");
    const QJsonObject oldRanks = json(R"json({"code":0,"data":[{"section":{"title":"旧排行"},"ranks":[{"title":"旧一"}]}]})json");
    const FakeServer::Reply lost = FakeServer::Reply::closeConnection();
    // This answer arrives as valid JSON but with a code other than 0, and has to be treated like a
    // lost connection. The next one has code 0 and no data, which is no use either.
    const FakeServer::Reply refused = FakeServer::Reply::json(QJsonObject{{"code", 10004}, {"msg", "busy"}});
    const FakeServer::Reply noData = FakeServer::Reply::json(QJsonObject{{"code", 0}});
    const FakeServer::Reply fresh = FakeServer::Reply::json(json(kRanks));
    struct Case
    {
        const char *name;
        bool cachedBefore;
        FakeServer::Reply rank, banner;
        int pages;          // carousel pages, 0: none
        int sections;       // ranking sections, 0: no table
        QString firstTitle; // of section 0
    } cases[] = {
        {"first launch offline", false, lost, lost, 0, 0, ""},
        {"offline with copies", true, lost, lost, 1, 1, "旧排行"},
        {"refused with copies", true, refused, refused, 1, 1, "旧排行"},
        {"fresh rankings, banners without data", true, fresh, noData, 1, 3, "院校排行"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without copies, because an answer that succeeded in an earlier case is
        // written to these same files.
        FileOperateUtil::deleteFile(QString::fromLatin1(HomeCacheUtil::kBannerListCache));
        FileOperateUtil::deleteFile(QString::fromLatin1(HomeCacheUtil::kRankingListCache));
        if (c.cachedBefore) {
            HomeCacheUtil::sharedInstance().storeAnswer(oldBanners, QString::fromLatin1(HomeCacheUtil::kBannerListCache));
            HomeCacheUtil::sharedInstance().storeAnswer(oldRanks, QString::fromLatin1(HomeCacheUtil::kRankingListCache));
        }
        // Taken before the screen opens. On a first launch it is empty, so the check at the end
        // also shows that a failed answer writes no content of its own.
        const QString bannerCopy = cached(HomeCacheUtil::kBannerListCache);
        setReply("rank", c.rank);
        setReply("banner", c.banner);
        // open() waits for contentBuilt here as well, so the screen has to report its content even
        // when both answers fail.
        HomeViewController *screen = open();
        // The tools do not depend on the server and are there in every case.
        EXPECT_EQ(screen->actionView()->toolCount(), 6);
        // No carousel at all counts as 0 pages, and likewise no rankings view as 0 sections.
        EXPECT_EQ(screen->bannerView() ? screen->bannerView()->numberOfPages() : 0, c.pages);
        EXPECT_EQ(screen->rankingsView() ? screen->rankingsView()->sectionCount() : 0, c.sections);
        if (c.sections > 0) {
            EXPECT_EQ(screen->rankingsView()->sectionTitle(0), c.firstTitle);
        }
        // A failed or incomplete banner answer leaves the offline copy as it was.
        EXPECT_EQ(cached(HomeCacheUtil::kBannerListCache), bannerCopy);
        back();
    }
}

TEST_F(HomeScreenTest, TheBarShowsTheProvinceAndOnlyTheHomePickersChoiceChangesIt)
{
    setProvince(QStringLiteral("湖北"));
    HomeViewController *screen = open();
    EXPECT_EQ(screen->locationButton()->text(), QStringLiteral("湖北"));
    EXPECT_EQ(screen->locationButton()->accessibleName(), Strings::localizedFormat("home_banner_location", {"湖北"}));
    // The first value names the picker that was used, the second the province chosen. A choice
    // made for another screen must not touch the bar.
    NotificationCenter::defaultCenter().post(SelectLocationViewController::kNotificationName, QVariantList{"submit_scoreline", "四川"});
    EXPECT_EQ(screen->locationButton()->text(), QStringLiteral("湖北"));
    // The text is read right after the post with no waiting, so the button has to be updated while
    // the notification is being delivered.
    NotificationCenter::defaultCenter().post(SelectLocationViewController::kNotificationName, QVariantList{"home", "四川"});
    EXPECT_EQ(screen->locationButton()->text(), QStringLiteral("四川"));

    QTest::mouseClick(screen->locationButton(), Qt::LeftButton);
    settle();
    ASSERT_NE(top<SelectLocationViewController>(), nullptr);
    // The picker is opened with the same key the bar listens for; with any other key the user's
    // choice would be ignored.
    EXPECT_EQ(top<SelectLocationViewController>()->selectType, QStringLiteral("home"));
    back();
}

// The located province and the chosen one are stored under separate keys. Locating always fills
// the first here, but fills the second only when it was empty.
TEST_F(HomeScreenTest, TheLocatedProvinceIsStoredAndShownOnlyWhereNoneWasChosen)
{
    struct Case
    {
        std::optional<QString> chosen;
        QString shown;
    } cases[] = {{std::nullopt, "湖北"}, {QStringLiteral("北京"), "北京"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        setProvince(c.chosen);
        // Set before open(), as the screen starts locating by itself. The fake reports the name
        // with its 省 ending, and what is stored is the name without it.
        LocationProvider::setFactory([](QObject *parent) {
            auto *fake = new FakeLocationProvider(parent);
            fake->setAuthorization(LocationProvider::Authorization::WhenInUse);
            fake->setPlacemarks({LocationPlacemark{QStringLiteral("湖北省")}});
            return fake;
        });
        HomeViewController *screen = open();
        // Waits on the located key because it changes in both cases. The shown province stays the
        // same when one was chosen, so it could not tell that locating has finished.
        ASSERT_TRUE(TestUtil::waitUntil([] {
            return ToolsUtil::getAppConfig().value("current_true_location").toString() == QStringLiteral("湖北");
        }));
        EXPECT_EQ(ToolsUtil::getAppConfig().value("current_location").toString(), c.shown);
        EXPECT_EQ(screen->locationButton()->text(), c.shown);
        back();
        // Clears the located province, or the wait in the next case would be met at once by the
        // value left from this one.
        setApp("current_true_location", QString());
    }
}

TEST_F(HomeScreenTest, TheSearchButtonOpensTheSearch)
{
    HomeViewController *screen = open();
    // value(0) gives a null pointer for an empty list instead of reading past its end, so a
    // missing button fails the next check cleanly.
    auto *search = screen->navigationItem()->leftBarButtonItems().value(0);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->accessibleName(), text("home_banner_search"));
    QTest::mouseClick(qobject_cast<QPushButton *>(search), Qt::LeftButton);
    settle();
    EXPECT_NE(top<SearchViewController>(), nullptr);
}

} // namespace
