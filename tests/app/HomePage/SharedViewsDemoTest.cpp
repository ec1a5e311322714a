/*
 * Drives a tab strip, a filter menu, an expandable catalogue and an industry picker with mouse
 * clicks, then checks the state they report and the pixels they paint. Each test calls open()
 * first, which builds the window, pushes the screen and fills the nav, demo and menu pointers that
 * the helpers depend on. The tap helpers send a click and then spin the event loop, so the checks
 * that follow see the handled result. Screenshots hold two pixels per point, and pixel() converts
 * widget positions to match.
 */
#include "Screenshot.h"
#include "TabStrip.h"
#include "TempHome.h"
#include "TestUtil.h"

#include "Controller/HomePage/WellViewController.h"
#include "HomeTab.h"
#include "SharedViewsDemoViewController.h"
#include "Util/ToolsUtil.h"
#include "View/AttachedCell.h"
#include "View/JSCollectionViewCell.h"
#include "View/JSDropDownMenu.h"
#include "View/MainCell.h"
#include "View/SinglePickerTableView.h"
#include "View/SwitchView.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/CollectionView.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The home tab in a phone window with the shared views screen pushed over it, driven as a
// person would.
class SharedViewsDemoTest : public AppHomeTest
{
protected:
    // Animations are off so that a check right after a tap sees the end state, such as the arrow
    // at 90 degrees. The HUD duration is stretched so that a message is still up when its text is
    // read.
    void SetUp() override
    {
        Animations::setEnabled(false);
        ProgressHUD::setDurationScaleForTesting(100.0);
    }
    void TearDown() override
    {
        // The window goes first, then deletions queued with deleteLater are carried out at once
        // instead of spilling into the next test. The HUD and animation settings are static and
        // outlast the fixture, so they are put back.
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgressHUD::dismiss();
        ProgressHUD::setDurationScaleForTesting(1.0);
        Animations::setEnabled(true);
    }

    // The province must be in the app config before the screen is pushed, since the screen reads
    // current_location from there when it loads its data. With an empty province the config is
    // left as it is.
    void open(const QString &province = {})
    {
        if (!province.isEmpty()) {
            QVariantMap app = ToolsUtil::getAppConfig();
            app.insert("current_location", province);
            ToolsUtil::saveAppConfigToNSUserDefaults(app);
        }
        HomeTab::storeProfile();
        window = std::make_unique<AppWindow>();
        auto *home = new WellViewController;
        nav = new NavigationController(home);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        TestUtil::spin(20);
        // No entry of the program opens the demo any more (the finder and the catalogue use its views):
        // pushed over the home tab here.
        auto *shown = new SharedViewsDemoViewController;
        shown->setHidesBottomBarWhenPushed(true);
        nav->pushViewController(shown, false);
        TestUtil::spin(10);
        // Taking the screen from the navigation stack also proves that the push put it on top. A
        // failed ASSERT here leaves only open(), not the test that called it.
        demo = qobject_cast<SharedViewsDemoViewController *>(nav->topViewController());
        ASSERT_TRUE(demo);
        menu = demo->dropDownMenu();
    }

    // A null point means the centre. QPoint(0, 0) counts as null, so the top left corner itself
    // cannot be asked for.
    static void tap(QWidget *w, QPoint at = {})
    {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
        TestUtil::spin(10);
    }
    void tapTab(int index)
    {
        ASSERT_TRUE(TabStrip::tap(demo->switchView(), index));
        TestUtil::spin(10);
    }
    void tapColumn(int c)
    {
        // Aims at the middle of one of four equal columns: at a width of 375, w is 93 and column 2
        // is tapped at x = 186 + 46 = 232. The y of 19 is half the 38-point bar.
        const int w = menu->width() / 4;
        tap(menu, QPoint(w * c + w / 2, 19));
    }
    static TableViewCell *row(TableView *t, int r)
    {
        // The row is scrolled into view first, so that a click on the returned cell has something
        // on screen to land on.
        t->scrollToRow(TableViewIndexPath{0, r});
        return t->cellForRow(TableViewIndexPath{0, r});
    }
    QStringList gridTexts() const
    {
        QStringList out;
        for (int i = 0; i < menu->collectionView()->numberOfItems(0); ++i)
            out << qobject_cast<JSCollectionViewCell *>(menu->collectionView()->cellForItem({0, i}))->textLabel()->text();
        return out;
    }
    QImage shoot(const QString &name)
    {
        TestUtil::spin(20);
        const QImage image = Screenshot::save(window.get(), name);
        EXPECT_EQ(image.size(), QSize(750, 1334));
        return image;
    }
    // For a widget at (0, 64) in the window, the local point (10, 10) is window point (10, 74) and
    // image pixel (20, 148).
    QColor pixel(const QImage &image, QWidget *w, QPoint local) const
    {
        return image.pixelColor(w->mapTo(window.get(), local) * 2);
    }

    std::unique_ptr<AppWindow> window;
    QPointer<NavigationController> nav;
    QPointer<SharedViewsDemoViewController> demo;
    QPointer<JSDropDownMenu> menu;
};

TEST_F(SharedViewsDemoTest, BatchGridFollowsTheChosenProvinceAndChoicesAreListed)
{
    open("江苏");
    tapColumn(1);
    EXPECT_EQ(gridTexts(), QStringList({"本科第一批", "本科第二批", "本科第三批", "专科第一批", "专科第二批"}));
    tap(menu->collectionView()->cellForItem({0, 1}));
    EXPECT_EQ(menu->columnTitle(1), "本科第二批");
    EXPECT_FALSE(menu->isShow());

    tapColumn(0);
    EXPECT_EQ(menu->leftSelectedRow(), 10); // 江苏 marked on opening
    tap(row(menu->leftTableView(), 1));
    EXPECT_EQ(menu->columnTitle(0), "北京");
    tapColumn(1);
    // 北京 has four batches against five for 江苏, so this size shows that the grid was filled anew
    // for the new province.
    EXPECT_EQ(gridTexts().size(), 4);
    tap(menu->collectionView()->cellForItem({0, 3}));

    tapColumn(3);
    tap(row(menu->leftTableView(), 1));
    // Row 0 of a filter counts as no choice, so a later row is needed to get a value into the
    // text.
    tap(row(menu->rightTableView(), 2)); // 院校类型: 理工
    tap(menu->confirmButton());
    EXPECT_FALSE(menu->isShow());
    EXPECT_EQ(demo->selectionLabel()->text(),
              Strings::localizedFormat("shared_views_demo_selection", {QStringLiteral("北京 · 专科第一批 · 理工")}));
}

TEST_F(SharedViewsDemoTest, StripSwitchesPagesAndClosesTheOpenMenu)
{
    open();
    tapColumn(2);
    ASSERT_TRUE(menu->isShow());
    tapTab(1);
    EXPECT_FALSE(menu->isShow());
    EXPECT_EQ(demo->currentPage(), 1);
    EXPECT_TRUE(demo->catalogueTableView()->isVisible());

    // Opening 工学 lists its majors under it, the arrow turned; a major shows its name.
    TableView *list = demo->catalogueTableView();
    tap(row(list, 0));
    auto *category = qobject_cast<MainCell *>(row(list, 0));
    ASSERT_TRUE(category);
    EXPECT_DOUBLE_EQ(category->leftImageView()->rotation(), 90);
    auto *majors = qobject_cast<AttachedCell *>(row(list, 1));
    ASSERT_TRUE(majors);
    ASSERT_EQ(majors->itemButtons().size(), 3);
    tap(majors->itemButtons().at(1));
    EXPECT_EQ(ProgressHUD::status(), "软件工程");
    // A second tap closes the category: four rows while its majors are listed, three without them.
    tap(row(list, 0));
    EXPECT_EQ(list->numberOfRows(0), 3);
}

TEST_F(SharedViewsDemoTest, IndustryPickerOpensUnderTheBarsAndTheMaskClosesIt)
{
    open();
    tapTab(2);
    SinglePickerTableView *picker = demo->industryPicker();
    tap(demo->industryButton());
    ASSERT_TRUE(picker->isShow());
    EXPECT_EQ(picker->mapTo(window.get(), QPoint(0, 0)).y(), 64);
    EXPECT_EQ(picker->height(), 480); // 12 options need more
    EXPECT_TRUE(demo->industryMask()->parentWidget());
    tap(row(picker, 2));
    EXPECT_FALSE(picker->isShow());
    EXPECT_EQ(demo->industryButton()->text(), Strings::localizedFormat("shared_views_demo_industry", {QStringLiteral("金融")}));

    tap(demo->industryButton());
    ASSERT_TRUE(picker->isShow());
    // The point lies below the 480-high picker, so the mask gets the click. Closing this way
    // chooses nothing, so index 2 from the earlier tap must remain.
    tap(demo->industryMask(), QPoint(200, 600));
    EXPECT_FALSE(picker->isShow());
    EXPECT_EQ(picker->selectedIndex(), 2);
}

TEST_F(SharedViewsDemoTest, PhoneSizePictures)
{
    open("江苏");
    const QColor blue(0, 175, 240);

    tapColumn(0);
    QImage table = shoot("filter_menu_table_open");
    // Row texts in the menu's text colour, not black; the page under the 480-point panel is dimmed.
    TableViewCell *beijing = row(menu->leftTableView(), 1);
    // The darkest pixel in the block stands for the text. The menu's text colour (202, 200, 212)
    // has a lightness of (212 + 200) / 2 = 206, well above 150, while black would come out near 0.
    QColor darkest(Qt::white);
    for (int x = 20; x < 60; ++x)
        for (int y = 15; y < 40; ++y) {
            const QColor c = pixel(table, beijing, QPoint(x, y));
            if (c.lightness() < darkest.lightness())
                darkest = c;
        }
    EXPECT_GT(darkest.lightness(), 150) << qPrintable(darkest.name());
    EXPECT_LT(pixel(table, window->contentArea(), QPoint(10, 640)).lightness(), 150);
    tapColumn(0);

    tapColumn(1);
    QImage grid = shoot("filter_menu_grid_open");
    CollectionView *g = menu->collectionView();
    EXPECT_EQ(pixel(grid, g, QPoint(40, 10)), QColor(Qt::white));
    EXPECT_EQ(g->height(), 114); // 5 items: three rows
    tapColumn(1);

    tapColumn(3);
    tap(row(menu->rightTableView(), 1));
    QImage compound = shoot("filter_menu_compound_open");
    EXPECT_EQ(pixel(compound, menu->confirmButton(), QPoint(10, 10)), blue);
    EXPECT_EQ(pixel(compound, menu->resetButton(), QPoint(10, 10)), QColor(100, 185, 129));
    menu->hideMenu();

    tapTab(1);
    tap(row(demo->catalogueTableView(), 2));
    QImage strip = shoot("tab_strip_catalogue");
    SwitchView *tabs = demo->switchView();
    // The underline may sit on fractions of a point, so it is rounded outwards to whole points and
    // sampled a little inside its top left corner.
    EXPECT_EQ(pixel(strip, tabs, tabs->underlineRect().toAlignedRect().topLeft() + QPoint(20, 1)), blue);
}

} // namespace
