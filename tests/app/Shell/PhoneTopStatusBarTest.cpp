// The status bar as drawn over the screens a student reaches, after every way the roads reach them:
// light over the tabs' and the market's blue headers, dark over the school, major and career pages'
// headers and over white bars; the headers run from the screen's top under it.
#include "PhoneTopFixture.h"

#include "Controller/User/LoginViewController.h"
#include "Controller/User/SettingViewController.h"
#include "View/SwitchView.h"
#include "View/ActionButton.h"
#include "ui/NavigationBar.h"
#include "ui/StatusBar.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

#include <gtest/gtest.h>

namespace {

// The ground under the bar: a blue header (plain, or the detail pages' picture of blues) or white.
enum class Ground { Blue, White };

bool isGround(const QColor &c, Ground ground)
{
    if (ground == Ground::White)
        return c == QColor(Qt::white);
    return c.blue() > 200 && c.red() < 90 && c.green() > 110;
}

// The bar over the window as drawn at the phone's ratio: its ground beside the clock, and the ink
// of its fourth signal bar.
struct Drawn
{
    QColor ground;
    QColor ink;
};

Drawn statusBarOver(AppWindow *window)
{
    const QImage shot = Screenshot::render(window);
    return {shot.pixelColor(200, 6), shot.pixelColor(39, 24)};
}

class PhoneTopStatusBarTest : public PhoneTopFixture
{
protected:
    AppWindow *window() { return delegate->window(); }
    FadingNavigationController *meStack()
    {
        return qobject_cast<FadingNavigationController *>(liveTabs()->viewControllers().value(1));
    }
    void pressTab(int index)
    {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(liveTabs()->tabBar()->buttons().value(index));
        ASSERT_TRUE(face && face->actionInterface());
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    void expectBar(Ground ground, const QColor &ink, const char *where)
    {
        SCOPED_TRACE(where);
        flushDeletes();
        settle();
        const Drawn drawn = statusBarOver(window());
        EXPECT_TRUE(isGround(drawn.ground, ground)) << drawn.ground.name().toStdString();
        EXPECT_EQ(drawn.ink, ink);
    }
};

TEST_F(PhoneTopStatusBarTest, TheTabsShowLightContentOverTheirBlueAfterEveryWayOfReachingThem)
{
    launchWith({});
    TabBarController *tabs = liveTabs();
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return homeStack()->topViewController()->hasAppeared(); }));
    expectBar(Ground::Blue, Qt::white, "home at launch");

    QTest::mouseClick(tabs->tabBar()->buttons().value(1), Qt::LeftButton);
    ASSERT_EQ(tabs->selectedIndex(), 1);
    auto *me = qobject_cast<UserMainViewController *>(meStack()->topViewController());
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->view()->mapTo(window(), QPoint(0, 0)), QPoint(0, 0)) << "the me tab runs from the top";
    expectBar(Ground::Blue, Qt::white, "me by click");
    QTest::mouseClick(tabs->tabBar()->buttons().value(0), Qt::LeftButton);
    expectBar(Ground::Blue, Qt::white, "home by click");
    pressTab(1);
    ASSERT_EQ(tabs->selectedIndex(), 1);
    expectBar(Ground::Blue, Qt::white, "me by screen reader");
    pressTab(0);
    ASSERT_EQ(tabs->selectedIndex(), 0);
    expectBar(Ground::Blue, Qt::white, "home by screen reader");
    pressTab(1);

    auto *settings = new SettingViewController;
    settings->setHidesBottomBarWhenPushed(true);
    meStack()->pushViewController(settings, true);
    expectBar(Ground::White, Qt::black, "settings pushed over the me tab");
    QTest::mouseClick(meStack()->navigationBar()->backButton(), Qt::LeftButton);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return me->hasAppeared(); }));
    expectBar(Ground::Blue, Qt::white, "me after the pop");

    me->loginButton()->click();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !window()->presentedViewControllers().isEmpty(); }));
    expectBar(Ground::White, Qt::black, "sign-in presented over the me tab");
    window()->presentedViewControllers().last()->dismissViewController(true);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return me->hasAppeared(); }));
    expectBar(Ground::Blue, Qt::white, "me after the dismissal");
}

TEST_F(PhoneTopStatusBarTest, TheMarketHomeShowsLightContentOverItsBlue)
{
    launchWith({QStringLiteral("--root"), QStringLiteral("market")});
    auto *nav = qobject_cast<FadingNavigationController *>(window()->rootViewController());
    ASSERT_NE(nav, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return nav->topViewController()->hasAppeared(); }));
    EXPECT_EQ(nav->topViewController()->view()->mapTo(window(), QPoint(0, 0)), QPoint(0, 0));
    expectBar(Ground::Blue, Qt::white, "market root");
}

// The school page's header runs from the top under the clear bar, its strip at 210; the bar turns at
// an offset of 146, from where the strip stays under it, 64 from the top. Dark content over the header
// whichever way the page came to the front.
TEST_F(PhoneTopStatusBarTest, TheSchoolPageShowsDarkContentOverItsHeaderAndItsBarTurnsAt146)
{
    launchWith({});
    ASSERT_NE(homeStack(), nullptr);
    auto *school = new SchoolViewController;
    school->schId = QStringLiteral("10001");
    school->setHidesBottomBarWhenPushed(true);
    homeStack()->pushViewController(school, true);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return school->currentVC() && school->currentVC()->reportedHeight() > 0; }, 10000));
    expectBar(Ground::Blue, Qt::black, "school page pushed");
    EXPECT_EQ(school->headerView()->mapTo(window(), QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(school->switchView()->mapTo(window(), QPoint(0, 0)).y(), 210);

    NavigationBar *bar = homeStack()->navigationBar();
    QScrollBar *scroll = school->mainScrollView()->verticalScrollBar();
    struct Case
    {
        int offset;
        qreal barAlpha;
        int stripTop; // in the window
    };
    for (const Case c : {Case{146, 0.0, 210 - 146}, Case{147, 1.0, 64}, Case{300, 1.0, 64}, Case{20, 0.0, 190}}) {
        SCOPED_TRACE(c.offset);
        scroll->setValue(c.offset);
        EXPECT_DOUBLE_EQ(bar->backgroundAlpha(), c.barAlpha);
        EXPECT_EQ(school->switchView()->mapTo(window(), QPoint(0, 0)).y(), c.stripTop);
    }
    scroll->setValue(0);

    auto *major = new MajorViewController;
    major->majorId = QStringLiteral("20001");
    major->diplomaType = QStringLiteral("bk");
    homeStack()->pushViewController(major, true);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return major->hasAppeared(); }));
    expectBar(Ground::Blue, Qt::black, "major page pushed over it");
    EXPECT_EQ(major->headerView()->mapTo(window(), QPoint(0, 0)), QPoint(0, 0));
    homeStack()->popViewController(true);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return school->hasAppeared(); }));
    expectBar(Ground::Blue, Qt::black, "school page after the pop");
    homeStack()->popViewController(true);
    expectBar(Ground::Blue, Qt::white, "home after the pop");

    auto *presented = new SchoolViewController;
    presented->schId = QStringLiteral("10001");
    homeStack()->topViewController()->presentViewController(new FadingNavigationController(presented), true);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return presented->currentVC() && presented->currentVC()->reportedHeight() > 0; }, 10000));
    expectBar(Ground::Blue, Qt::black, "school page presented");
    EXPECT_EQ(presented->headerView()->mapTo(window(), QPoint(0, 0)), QPoint(0, 0));
    presented->gotoBack();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return window()->presentedViewControllers().isEmpty(); }));
    expectBar(Ground::Blue, Qt::white, "home after the dismissal");
}

TEST_F(PhoneTopStatusBarTest, TheCareerDetailShowsDarkContentOverItsHeaderAndItsBarTurnsUnderIt)
{
    launchWith({});
    auto *career = new CareerViewController;
    career->zhinengId = QStringLiteral("C#开发工程师");
    career->setHidesBottomBarWhenPushed(true);
    homeStack()->pushViewController(career, true);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return career->title() == QStringLiteral("C#开发工程师"); }, 10000));
    expectBar(Ground::Blue, Qt::black, "career detail pushed");
    EXPECT_EQ(career->mainScrollView()->mapTo(window(), QPoint(0, 0)), QPoint(0, 0));
    NavigationBar *bar = homeStack()->navigationBar();
    QScrollBar *scroll = career->mainScrollView()->verticalScrollBar();
    // 165 - 64: the header's last 64 points lie under the status bar and the bar.
    scroll->setValue(101);
    EXPECT_DOUBLE_EQ(bar->backgroundAlpha(), 0.0);
    scroll->setValue(102);
    EXPECT_DOUBLE_EQ(bar->backgroundAlpha(), 1.0);
}

} // namespace
