// The earliest home screen: the carousel, the six tools and the ranking sections from the live
// answers, each opening its page; the offline copies that stand in when the server fails; the
// province in the bar.
#include "BannerScreensFixture.h"

#include "AccessibleTreeAudit.h"

#include "Controller/HomePage/HomeViewController.h"
#include "Controller/Search/SearchViewController.h"
#include "Controller/V3/SelectLocationViewController.h"
#include "Model/BannerInfo.h"
#include "Model/RankInfo.h"
#include "Service/HomeCacheUtil.h"
#include "Util/FileOperateUtil.h"
#include "View/HXInfiniteScrollView.h"
#include "View/HomeToolsView.h"
#include "View/RankPictureCell.h"
#include "foundation/NotificationCenter.h"
#include "ui/NavigationItem.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>

namespace {

class HomeScreenTest : public BannerScreenTest
{
protected:
    HomeViewController *open()
    {
        auto *screen = new HomeViewController;
        QSignalSpy built(screen, &HomeViewController::contentBuilt);
        push(screen);
        EXPECT_TRUE(TestUtil::waitUntil([&] { return built.count() > 0; }));
        settle();
        return screen;
    }
    static QPushButton *sectionTitle(HomeViewController *screen, int section)
    {
        QWidget *header = screen->rankTableView()->headerViewForSection(section);
        return header ? header->findChild<QPushButton *>(QStringLiteral("homeRankSectionTitle")) : nullptr;
    }
    static QString cached(const char *file)
    {
        return FileOperateUtil::readFile(QString::fromLatin1(file)).value_or(QString());
    }
};

TEST_F(HomeScreenTest, TheLiveAnswersBuildTheCarouselTheToolsAndTheRankings)
{
    HomeViewController *screen = open();
    // The rankings are asked first, the banners once the rankings have answered.
    QStringList order;
    for (const auto &r : server.requests())
        if (r.path == QLatin1String("/api/data"))
            order << r.queryValue(QStringLiteral("id"));
    EXPECT_EQ(order, QStringList({"rank", "banner"}));

    HXInfiniteScrollView *carousel = screen->bannerView();
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->numberOfPages(), 3);
    EXPECT_EQ(carousel->height(), qRound(375 * 3 / 8.0));
    EXPECT_EQ(carousel->currentView()->accessibleName(), Strings::localizedFormat("home_banner_page", {"指南"}));
    EXPECT_EQ(carousel->runningTimerCount(), 1);

    QStringList titles;
    for (int i = 0; i < screen->actionView()->toolCount(); ++i)
        titles << screen->actionView()->toolTitle(i);
    EXPECT_EQ(titles, QStringList({text("home_search_scores"), text("home_search_school"), text("home_search_major"),
                                   text("home_rank"), text("home_report"), text("home_match_school")}));
    EXPECT_GE(screen->actionView()->y(), carousel->geometry().bottom());

    TableView *table = screen->rankTableView();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(table->numberOfRows(0), 3);
    EXPECT_EQ(table->numberOfRows(1), 5);
    EXPECT_DOUBLE_EQ(table->rectForRow({0, 0}).height(), 375 / 2.0);
    // Every row lies inside the table, headers counted: the last one is not cut off.
    EXPECT_GE(table->height(), table->rectForRow({1, 4}).bottom());
    EXPECT_GE(table->height(), 8 * 375 / 2.0 + 3 * HomeViewController::kSectionHeaderHeight);
    EXPECT_GE(screen->mainView()->widget()->height(), table->geometry().bottom() + HomeViewController::kContentBottom);
    EXPECT_EQ(sectionTitle(screen, 0)->text(), QStringLiteral("院校排行"));

    // Both answers are kept for a later launch without a connection.
    EXPECT_EQ(QJsonDocument::fromJson(cached(HomeCacheUtil::kBannerListCache).toUtf8()).object(), json(kBanners));
    EXPECT_EQ(QJsonDocument::fromJson(cached(HomeCacheUtil::kRankingListCache).toUtf8()).object(), json(kRanks));
}

// A screen reader finds each ranking once, as a row it can see and press: the list laid out again
// (for each answer, and for the width) leaves no hidden, zero-size copies of its rows behind.
TEST_F(HomeScreenTest, EachRankingIsOneRowToAScreenReader)
{
    HomeViewController *screen = open();
    TableView *table = screen->rankTableView();
    ASSERT_NE(table, nullptr);
    QStringList rankings;
    for (int section = 0; section < table->numberOfSections(); ++section)
        for (int row = 0; row < table->numberOfRows(section); ++row)
            rankings << table->cellForRow({section, row})->accessibleName();
    ASSERT_EQ(rankings.size(), 8);

    QStringList rows;
    for (QAccessibleInterface *node : AccessibleTreeAudit::allUnder(table)) {
        if (node->role() != QAccessible::ListItem)
            continue;
        const QString name = node->text(QAccessible::Name);
        rows << name;
        EXPECT_FALSE(node->state().invisible) << name.toStdString();
        EXPECT_FALSE(node->rect().isEmpty()) << name.toStdString();
    }
    rows.sort();
    rankings.sort();
    EXPECT_EQ(rows, rankings);
}

// The rankings' table gets its rows once it stands at its place: each row, and with it the fetch and
// decoding of its picture, and each section's header is made once, at the table's width.
TEST_F(HomeScreenTest, EachRankingRowAndHeaderIsMadeOnceAtTheTablesWidth)
{
    struct Counting : HomeViewController
    {
        QHash<TableViewIndexPath, int> made;
        QHash<int, int> headersMade;
        TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &path) override
        {
            ++made[path];
            return HomeViewController::cellForRow(table, path);
        }
        QWidget *viewForHeader(TableView *table, int section) override
        {
            ++headersMade[section];
            return HomeViewController::viewForHeader(table, section);
        }
    };
    auto *screen = new Counting;
    QSignalSpy built(screen, &HomeViewController::contentBuilt);
    push(screen);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return built.count() > 0; }));
    settle();
    TableView *table = screen->rankTableView();
    ASSERT_NE(table, nullptr);
    int rows = 0;
    for (int section = 0; section < table->numberOfSections(); ++section) {
        for (int row = 0; row < table->numberOfRows(section); ++row) {
            SCOPED_TRACE(testing::Message() << section << "," << row);
            ++rows;
            EXPECT_EQ(screen->made.value({section, row}), 1);
            TableViewCell *cell = table->cellForRow({section, row});
            ASSERT_NE(cell, nullptr);
            const auto *picture = qobject_cast<RankPictureCell *>(cell);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->pictureRect().width(), table->viewport()->width() - 20);
        }
    }
    EXPECT_EQ(rows, 8);
    EXPECT_EQ(screen->made.size(), rows) << "no row outside the answer was made";
    for (int section = 0; section < table->numberOfSections(); ++section) {
        SCOPED_TRACE(section);
        EXPECT_EQ(screen->headersMade.value(section), 1);
        // Its title laid out at the table's width, as the header is shown.
        QPushButton *title = sectionTitle(screen, section);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->width(), table->viewport()->width() - 80);
    }
    EXPECT_EQ(screen->headersMade.size(), table->numberOfSections());
}

// Each tool opens its page from a tap on its icon or its title, and from a screen reader's press.
TEST_F(HomeScreenTest, EachToolOpensItsWebHostPage)
{
    HomeViewController *screen = open();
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
        for (const QRectF &part : {tools->imageFrame(i), tools->titleFrame(i)}) {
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

TEST_F(HomeScreenTest, BannersSectionTitlesAndRowsOpenTheirPagesOnlyFromTheWebHost)
{
    HomeViewController *screen = open();
    QTest::mouseClick(screen->bannerView()->currentView(), Qt::LeftButton, {}, QPoint(20, 20));
    settle();
    EXPECT_EQ(openedPage(), QString(server.baseUrl() + "web/banner/guide").toStdString());
    back();

    QPushButton *title = sectionTitle(screen, 1);
    ASSERT_NE(title, nullptr);
    screen->mainView()->ensureWidgetVisible(title);
    settle();
    QTest::mouseClick(title, Qt::LeftButton);
    settle();
    EXPECT_EQ(openedPage(), QString(server.baseUrl() + "web/ranking_list?type=major").toStdString());
    back();

    struct Case
    {
        TableViewIndexPath row;
        QString inApp;
        QString browser;
    } cases[] = {
        {{0, 1}, server.baseUrl() + "web/rank/2", ""},
        {{0, 2}, "", "https://elsewhere.example/rank"},
        {{1, 2}, "", ""},
        {{1, 3}, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row.section * 10 + c.row.row);
        SystemURLOpener::setRecordingForTesting(false);
        SystemURLOpener::setRecordingForTesting(true);
        TableView *table = screen->rankTableView();
        const QRectF rect = table->rectForRow(c.row);
        screen->mainView()->ensureVisible(0, table->y() + int(rect.center().y()), 0, int(rect.height() / 2));
        settle();
        TableViewCell *cell = table->cellForRow(c.row);
        ASSERT_NE(cell, nullptr);
        cell->tap();
        settle();
        EXPECT_EQ(openedPage(), QString(c.inApp).toStdString());
        EXPECT_EQ(SystemURLOpener::lastOpenedURLForTesting().toString().toStdString(), c.browser.toStdString());
        if (top<WebContentViewController>())
            back();
    }
}

TEST_F(HomeScreenTest, TheOfflineCopiesStandInForWhatTheServerFailsToGive)
{
    const QJsonObject oldBanners = json(R"json({"code":0,"data":[{"title":"旧","pic":"WEB/old.svg","web_url":"WEB/old","h_pic":null}]})json");
    const QJsonObject oldRanks = json(R"json({"code":0,"data":[{"section":{"title":"旧排行"},"ranks":[{"title":"旧一"}]}]})json");
    const FakeServer::Reply lost = FakeServer::Reply::closeConnection();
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
        FileOperateUtil::deleteFile(QString::fromLatin1(HomeCacheUtil::kBannerListCache));
        FileOperateUtil::deleteFile(QString::fromLatin1(HomeCacheUtil::kRankingListCache));
        if (c.cachedBefore) {
            HomeCacheUtil::sharedInstance().storeAnswer(oldBanners, QString::fromLatin1(HomeCacheUtil::kBannerListCache));
            HomeCacheUtil::sharedInstance().storeAnswer(oldRanks, QString::fromLatin1(HomeCacheUtil::kRankingListCache));
        }
        const QString bannerCopy = cached(HomeCacheUtil::kBannerListCache);
        setReply("rank", c.rank);
        setReply("banner", c.banner);
        HomeViewController *screen = open();
        EXPECT_EQ(screen->actionView()->toolCount(), 6);
        EXPECT_EQ(screen->bannerView() ? screen->bannerView()->numberOfPages() : 0, c.pages);
        EXPECT_EQ(screen->rankTableView() ? screen->rankTableView()->numberOfSections() : 0, c.sections);
        if (c.sections > 0) {
            EXPECT_EQ(sectionTitle(screen, 0)->text(), c.firstTitle);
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
    NotificationCenter::defaultCenter().post(SelectLocationViewController::kNotificationName, QVariantList{"submit_scoreline", "四川"});
    EXPECT_EQ(screen->locationButton()->text(), QStringLiteral("湖北"));
    NotificationCenter::defaultCenter().post(SelectLocationViewController::kNotificationName, QVariantList{"home", "四川"});
    EXPECT_EQ(screen->locationButton()->text(), QStringLiteral("四川"));

    QTest::mouseClick(screen->locationButton(), Qt::LeftButton);
    settle();
    ASSERT_NE(top<SelectLocationViewController>(), nullptr);
    EXPECT_EQ(top<SelectLocationViewController>()->selectType, QStringLiteral("home"));
    back();
}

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
        LocationProvider::setFactory([](QObject *parent) {
            auto *fake = new FakeLocationProvider(parent);
            fake->setAuthorization(LocationProvider::Authorization::WhenInUse);
            fake->setPlacemarks({LocationPlacemark{QStringLiteral("湖北省")}});
            return fake;
        });
        HomeViewController *screen = open();
        ASSERT_TRUE(TestUtil::waitUntil([] {
            return ToolsUtil::getAppConfig().value("current_true_location").toString() == QStringLiteral("湖北");
        }));
        EXPECT_EQ(ToolsUtil::getAppConfig().value("current_location").toString(), c.shown);
        EXPECT_EQ(screen->locationButton()->text(), c.shown);
        back();
        setApp("current_true_location", QString());
    }
}

TEST_F(HomeScreenTest, TheSearchButtonOpensTheSearch)
{
    HomeViewController *screen = open();
    auto *search = screen->navigationItem()->leftBarButtonItems().value(0);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->accessibleName(), text("home_banner_search"));
    QTest::mouseClick(qobject_cast<QPushButton *>(search), Qt::LeftButton);
    settle();
    EXPECT_NE(top<SearchViewController>(), nullptr);
}

} // namespace
