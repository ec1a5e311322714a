#include "HomeFixture.h"
#include "Screenshot.h"

#include "Controller/HTML5/WebContentViewController.h"
#include "Controller/HomePage/SplashViewController.h"
#include "Controller/HomePage/SearchScoreLineViewController.h"
#include "Controller/Ranking/RankingMainViewController.h"
#include "Controller/HomePage/ToolsMainViewController.h"
#include "Controller/Search/SearchMajorViewController.h"
#include "Controller/Search/SearchSchoolViewController.h"
#include "Controller/Search/SearchViewController.h"
#include "Controller/User/UserMainViewController.h"
#include "Controller/V3/HomeV3ViewController.h"
#include "View/ToolsGridView.h"
#include "foundation/StepClock.h"
#include "ui/BarButtonItem.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/TabBar.h"
#include "ui/TabBarItem.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QAccessible>
#include <QJsonArray>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class ToolsTabTest : public HomeTest
{
public:
    void SetUp() override
    {
        HomeTest::SetUp();
        HomeTab::storeProfile();
    }

    // The start screen as the window's root, on the moved clock.
    SplashViewController *showSplash(int width = AppWindow::kPhoneWidth)
    {
        window.reset();
        flushDeletes();
        window = std::make_unique<AppWindow>();
        window->resize(width, AppWindow::kPhoneHeight);
        auto *splash = new SplashViewController;
        window->setRootViewController(splash);
        window->makeKeyAndVisible();
        settle();
        return splash;
    }

    TabBarController *rootTabs() const { return qobject_cast<TabBarController *>(window->rootViewController()); }

    // The three-tab root with the tools tab shown.
    ToolsMainViewController *showTools(int width = AppWindow::kPhoneWidth)
    {
        showSplash(width);
        StepClock::advanceForTesting(SplashViewController::kShowMainPageMs);
        flushDeletes();
        settle();
        TabBarController *tabs = rootTabs();
        if (!tabs)
            return nullptr;
        tabs->setSelectedIndex(1);
        settle();
        toolsNav = qobject_cast<NavigationController *>(tabs->selectedViewController());
        return toolsNav ? qobject_cast<ToolsMainViewController *>(toolsNav->topViewController()) : nullptr;
    }

    StepClock::ScopedManual clock;
    QPointer<NavigationController> toolsNav;
};

TEST_F(ToolsTabTest, TheStartScreenGivesWayToTheThreeTabRootOnceAfterTwoSeconds)
{
    QPointer<SplashViewController> splash = showSplash();
    StepClock::advanceForTesting(SplashViewController::kShowMainPageMs - 1);
    EXPECT_EQ(window->rootViewController(), splash.data()) << "not before two seconds";
    StepClock::advanceForTesting(1);
    flushDeletes();
    TabBarController *tabs = rootTabs();
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(splash.isNull()) << "the start screen is released with the root it was";

    struct Tab
    {
        const char *title;
        int tag;
        std::function<bool(ViewController *)> isScreen;
    };
    const Tab expected[] = {
        {"志愿", 0, [](ViewController *v) { return qobject_cast<HomeV3ViewController *>(v) != nullptr; }},
        {"工具", 3, [](ViewController *v) { return qobject_cast<ToolsMainViewController *>(v) != nullptr; }},
        {"我", 4, [](ViewController *v) { return qobject_cast<UserMainViewController *>(v) != nullptr; }},
    };
    ASSERT_EQ(tabs->viewControllers().size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].title);
        auto *nav = qobject_cast<FadingNavigationController *>(tabs->viewControllers().at(i));
        ASSERT_NE(nav, nullptr);
        EXPECT_TRUE(expected[i].isScreen(nav->topViewController()));
        TabBarItem *item = nav->tabBarItem();
        EXPECT_EQ(item->title(), QString::fromUtf8(expected[i].title));
        EXPECT_EQ(item->tag(), expected[i].tag);
        EXPECT_FALSE(item->image().isNull());
        EXPECT_NE(item->image().toImage(), item->selectedImage().toImage());
        EXPECT_EQ(tabs->tabBar()->buttons().at(i)->accessibleName(), QString::fromUtf8(expected[i].title));
    }
    EXPECT_EQ(qobject_cast<NavigationController *>(tabs->viewControllers().at(1))->topViewController()->title(), "工具");

    // Once: no timer is left, and more time changes nothing.
    EXPECT_EQ(StepClock::pendingForTesting(), 0);
    StepClock::advanceForTesting(10000);
    EXPECT_EQ(rootTabs(), tabs);
}

TEST_F(ToolsTabTest, TheGridHoldsFourSquareButtonsInTwoColumns)
{
    ToolsMainViewController *tools = showTools();
    ASSERT_NE(tools, nullptr);
    EXPECT_DOUBLE_EQ(ToolsMainViewController::buttonSide(375), 180);
    EXPECT_DOUBLE_EQ(ToolsMainViewController::buttonSide(320), 152.5);
    ToolsGridView *grid = tools->grid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->toolCount(), 4);
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->childCount(), 4);
    const QPoint at[] = {{5, 5}, {190, 5}, {5, 190}, {190, 190}};
    const char *titles[] = {"查分数线", "找学校", "找专业", "排行榜"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(titles[i]);
        EXPECT_EQ(grid->toolRect(i), QRect(at[i], QSize(180, 180)));
        EXPECT_EQ(grid->tool(i).title, QString::fromUtf8(titles[i]));
        // Centred across, its middle at 80 % of the square's height, under the centred icon.
        EXPECT_EQ(grid->titleRect(i), QRect(at[i] + QPoint(0, 134), QSize(180, 20)));
        EXPECT_FALSE(grid->tool(i).icon.isNull());
        // A button to screen readers, named by its title, where it is seen.
        QAccessibleInterface *item = view->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::Button);
        EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(titles[i]));
        EXPECT_EQ(item->rect(), QRect(grid->mapToGlobal(at[i]), QSize(180, 180)));
        ASSERT_NE(item->actionInterface(), nullptr);
        EXPECT_TRUE(item->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Given the keyboard as a button is: the view takes it, on this tool.
        item->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        EXPECT_TRUE(grid->hasFocus());
        EXPECT_EQ(grid->focusedTool(), i);
        EXPECT_TRUE(item->state().focused);
    }
    // The grid always yields a little to a drag once the tab is shown.
    EXPECT_GT(tools->mainScrollView()->widget()->height(), tools->mainScrollView()->viewport()->height());
    Screenshot::save(window.get(), QStringLiteral("tools_tab"));
}

// Each title as drawn at ratio 2: in grey RGB(181, 181, 181), the grid's system font 14, white
// around it; the grid's white squares on the tab's RGB(246, 246, 246).
// On a screen 320 wide each square is (320 - 15) / 2 = 152.5 on a side: the second column starts at
// 162.5 and the second row 162.5 down, so the grey gaps between the squares are 5 wide (10 device
// pixels) and each white square 305 device pixels, not the whole points around them.
TEST_F(ToolsTabTest, OnANarrowScreenTheSquaresKeepTheirHalfPointSides)
{
    ToolsMainViewController *tools = showTools(320);
    ASSERT_NE(tools, nullptr);
    ASSERT_EQ(tools->view()->width(), 320);
    ToolsGridView *grid = tools->grid();
    ASSERT_EQ(grid->toolCount(), 4);
    const qreal side = 152.5;
    const QPointF at[] = {{5, 5}, {162.5, 5}, {5, 162.5}, {162.5, 162.5}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QRectF frame(at[i], QSizeF(side, side));
        EXPECT_EQ(grid->toolFrame(i), frame);
        EXPECT_EQ(grid->toolRect(i), frame.toAlignedRect()) << "taps on the whole points around it";
    }

    // Across the first row's middle and down the first column's, in device pixels of the grid: grey,
    // white, grey, white, grey with their edges where the frames say.
    ASSERT_EQ(grid->mapTo(tools->view(), QPoint(0, 0)), QPoint(0, 0)) << "the grid at the top of the tab";
    const QImage page = Screenshot::render(tools->view());
    const QColor grey(246, 246, 246);
    auto runs = [&](bool across) {
        QList<int> edges;
        const int n = across ? page.width() : page.height();
        QColor last;
        for (int k = 0; k < n; ++k) {
            const QColor c = across ? page.pixelColor(k, 2 * 80) : page.pixelColor(2 * 80, k);
            const bool white = c == QColor(Qt::white);
            if (!white && c != grey)
                continue; // the icons and titles inside the squares
            if (k == 0 || white != (last == QColor(Qt::white)))
                edges << k;
            last = c;
        }
        return edges;
    };
    const QList<int> expected{0, 10, 315, 325, 630};
    EXPECT_EQ(runs(true).mid(0, 5), expected) << "across";
    EXPECT_EQ(runs(false).mid(0, 5), expected) << "down";
}

TEST_F(ToolsTabTest, EachTitleIsDrawnInItsGreyOnWhite)
{
    ToolsMainViewController *tools = showTools();
    ASSERT_NE(tools, nullptr);
    ToolsGridView *grid = tools->grid();
    EXPECT_EQ(grid->titleFont().pixelSize(), 14);
    EXPECT_EQ(grid->titleFont().family(), Fonts::systemFont(14).family());
    const QImage drawn = Screenshot::render(grid);
    for (int i = 0; i < grid->toolCount(); ++i) {
        SCOPED_TRACE(grid->tool(i).title.toStdString());
        // The darkest pixel of the title's box is the grey itself (the glyphs' cores), none darker.
        int darkest = 255;
        const QRect box(grid->titleRect(i).topLeft() * 2, grid->titleRect(i).size() * 2);
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                darkest = qMin(darkest, qGray(drawn.pixel(x, y)));
        EXPECT_NEAR(darkest, 181, 3);
        EXPECT_EQ(drawn.pixelColor(grid->toolRect(i).topLeft() * 2 + QPoint(4, 4)), QColor(Qt::white))
            << "the square is white";
    }
    QWidget *view = tools->view();
    const QImage page = Screenshot::render(view);
    EXPECT_EQ(page.pixelColor(4, 4), QColor(246, 246, 246)) << "between the squares, the tab's grey";
}

// A title is shaped once and drawn from that shape at every paint, on the very pixels a plain
// drawText of it puts there.
TEST_F(ToolsTabTest, ATitleIsShapedOnceAndDrawnAsDrawTextDrawsIt)
{
    ToolsMainViewController *tools = showTools();
    ASSERT_NE(tools, nullptr);
    ToolsGridView *grid = tools->grid();
    const QImage first = Screenshot::render(grid);
    const QImage again = Screenshot::render(grid);
    EXPECT_EQ(grid->titleShapings(), grid->toolCount()) << "each shaped for its first paint only";
    EXPECT_EQ(first, again);
    for (int i = 0; i < grid->toolCount(); ++i) {
        SCOPED_TRACE(grid->tool(i).title.toStdString());
        // The title's box as drawText draws the title on white.
        const QRect box = grid->titleRect(i);
        QImage expected(box.size() * 2, QImage::Format_ARGB32_Premultiplied);
        expected.setDevicePixelRatio(2);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            painter.setFont(grid->titleFont());
            painter.setPen(QColor(181, 181, 181));
            painter.drawText(QRect(QPoint(0, 0), box.size()), Qt::AlignCenter | Qt::TextForceLeftToRight,
                             grid->tool(i).title);
        }
        auto plain = [](const QImage &image) {
            QImage out = image.convertToFormat(QImage::Format_RGB32);
            out.setDevicePixelRatio(1);
            return out;
        };
        EXPECT_EQ(plain(first.copy(QRect(box.topLeft() * 2, box.size() * 2))), plain(expected));
    }
}

// A tool opens its page alike from a tap, a screen reader's press and the keyboard (Tab, Down and
// Right walk the tools, Space presses the one it is on); a tap between the tools opens nothing.
TEST_F(ToolsTabTest, EachToolSendsItsEventAndOpensItsPage)
{
    struct Case
    {
        int index;
        const char *event;
        std::function<bool(ViewController *)> opened;
    };
    const Case cases[] = {
        {0, "tools_score",
         [](ViewController *v) {
             return qobject_cast<SearchScoreLineViewController *>(v) != nullptr;
         }},
        {1, "tools_find_sch", [](ViewController *v) { return qobject_cast<SearchSchoolViewController *>(v) != nullptr; }},
        {2, "tools_find_maj", [](ViewController *v) { return qobject_cast<SearchMajorViewController *>(v) != nullptr; }},
        {3, "tools_ranks",
         [](ViewController *v) {
             return qobject_cast<RankingMainViewController *>(v) != nullptr;
         }},
    };
    ToolsMainViewController *tools = showTools();
    ASSERT_NE(tools, nullptr);
    ToolsGridView *grid = tools->grid();
    struct Way
    {
        const char *name;
        std::function<void(int)> press;
    };
    const Way ways[] = {
        {"tap", [&](int i) { tap(grid, grid->toolRect(i).center()); }},
        {"screen reader",
         [&](int i) {
             QAccessibleInterface *item = QAccessible::queryAccessibleInterface(grid)->child(i);
             ASSERT_NE(item, nullptr);
             item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
             settle();
         }},
        {"keyboard",
         [&](int i) {
             grid->clearFocus();
             grid->setFocus(Qt::TabFocusReason);
             ASSERT_TRUE(grid->hasFocus());
             ASSERT_EQ(grid->focusedTool(), 0) << "entered forwards on the first";
             const Qt::Key steps[] = {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Right};
             for (int k = 0; k < i; ++k)
                 QTest::keyClick(grid, steps[k % 3]);
             ASSERT_EQ(grid->focusedTool(), i);
             QTest::keyClick(grid, Qt::Key_Space);
             settle();
         }},
    };
    for (const Way &way : ways) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(way.name) + " " + c.event);
            const qsizetype sent = events().size();
            way.press(c.index);
            ASSERT_EQ(events().size(), sent + 1);
            EXPECT_EQ(events().last(), c.event);
            EXPECT_TRUE(c.opened(toolsNav->topViewController()));
            EXPECT_TRUE(rootTabs()->isTabBarHidden()) << "pages hide the tab bar";
            toolsNav->popToRootViewController(false);
            flushDeletes();
            settle();
            EXPECT_FALSE(rootTabs()->isTabBarHidden());
        }
    }
    const qsizetype sent = events().size();
    tap(grid, QPoint(int(grid->toolFrame(0).right() + grid->toolFrame(1).left()) / 2, grid->toolRect(0).center().y()));
    EXPECT_EQ(events().size(), sent) << "between the tools";
    EXPECT_EQ(toolsNav->topViewController(), tools);

    ASSERT_NE(tools->searchItem(), nullptr);
    EXPECT_EQ(tools->searchItem()->accessibleName(), "搜索");
    tap(tools->searchItem());
    EXPECT_EQ(events().last(), "tools_search");
    EXPECT_NE(qobject_cast<SearchViewController *>(toolsNav->topViewController()), nullptr);
}

// A screen reader presses a row of the rankings list (reached from the tools tab): the press is
// answered at once, and the row's page opens right after it, once. Building the page (a web page,
// whose engine may have to start first) inside the press made the screen reader's call wait past
// its time-out and report an error, although the page opened.
TEST_F(ToolsTabTest, AScreenReadersPressOnARankingRowIsAnsweredAtOnceAndOpensItsPage)
{
    const QString page = server.baseUrl() + QStringLiteral("web/rank/1");
    server.setReply(QStringLiteral("/api/data"),
                    FakeServer::Reply::json(QJsonObject{
                        {"code", 0},
                        {"data", QJsonArray{QJsonObject{{"section", QJsonObject{{"title", "院校排行"}}},
                                                        {"ranks", QJsonArray{QJsonObject{{"title", "本科院校排行"},
                                                                                         {"web_url", page}}}}}}}}));
    ToolsMainViewController *tools = showTools();
    ASSERT_NE(tools, nullptr);
    tap(tools->grid(), tools->grid()->toolRect(3).center());
    auto *rankings = qobject_cast<RankingMainViewController *>(toolsNav->topViewController());
    ASSERT_NE(rankings, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return rankings->itemTableView()->numberOfRows(0) == 1; }));
    settle();
    TableViewCell *cell = rankings->itemTableView()->cellForRow({0, 0});
    ASSERT_NE(cell, nullptr);
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(cell);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("本科院校排行"));
    ASSERT_NE(row->actionInterface(), nullptr);
    ASSERT_TRUE(row->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

    const int before = int(toolsNav->viewControllers().size());
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(toolsNav->topViewController(), rankings) << "the press is answered before the page is built";
    ASSERT_TRUE(TestUtil::waitUntil([&] { return qobject_cast<WebContentViewController *>(toolsNav->topViewController()); }));
    settle();
    EXPECT_EQ(int(toolsNav->viewControllers().size()), before + 1) << "one page";
    auto *web = qobject_cast<WebContentViewController *>(toolsNav->topViewController());
    ASSERT_NE(web, nullptr);
    EXPECT_TRUE(web->url.startsWith(page)) << web->url.toStdString();
}

} // namespace
