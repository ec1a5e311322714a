/*
 * Launches the app and checks what a person meets first: the wizard when no version or a different
 * one is stored, otherwise the root with its two tabs. Two things stored before launch() decide
 * the path, the app version and the exam profile, so the tests set them first and then read the
 * delegate's window, its root controller and the controllers presented over it. The two helpers
 * turn that window into the tab root or the started wizard and give null when the window shows
 * something else. Later tests cover failing or leaving the wizard, what launch registers, which
 * screen counts as current, and switching tabs by accessibility and keyboard. After a screen is
 * dismissed or left, flushDeletes() runs before the window is read again.
 */
#include "ShellFixture.h"
#include "Screenshot.h"
#include "TestUtil.h"

#include "BuildConfig.h"
#include "Controller/Form/NewForm/AINewFormViewController.h"
#include "Controller/Form/NewForm/FInputViewController.h"
#include "Controller/Form/NewForm/FirstNewFormView.h"
#include "Controller/BaseViewController.h"
#include "Controller/HomePage/WellViewController.h"
#include "HomeTab.h"
#include "ui/AttributedLabel.h"
#include "Controller/V3/InputViewController.h"
#include "Controller/User/UserMainViewController.h"
#include "Controller/WelcomeViewController.h"
#include "Util/ToolsUtil.h"
#include "foundation/Strings.h"
#include "services/AnalyticsRecorder.h"
#include "ui/AppWindow.h"
#include "ui/Appearance.h"
#include "ui/FadingNavigationController.h"
#include "ui/KeyboardFocus.h"
#include "ui/NavigationController.h"
#include "ui/TabBar.h"
#include "ui/TabBarController.h"
#include "ui/TabBarItem.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using LaunchTest = ShellTest;

// Null means the root is some other controller, such as the welcome screen, so a non-null result
// doubles as the check that the app has reached its tabs. The window and its root must exist
// before this is called.
TabBarController *tabRoot(AppDelegate *d)
{
    return qobject_cast<TabBarController *>(d->window()->rootViewController());
}

// Clicks the intro panel's real start button, then looks for the wizard at the top of the
// navigation controller that the click presented. Null comes back if any link is absent or of
// another type, so callers assert on the result before using it.
AINewFormViewController *startWizard(AppDelegate *d)
{
    auto *panel = qobject_cast<FirstNewFormView *>(d->window()->rootViewController()->view());
    if (!panel || !panel->startButton())
        return nullptr;
    QTest::mouseClick(panel->startButton(), Qt::LeftButton);
    const QList<ViewController *> presented = d->window()->presentedViewControllers();
    // Exactly one presented controller is accepted: none means the click did nothing, and with
    // more than one the first might not be the wizard.
    if (presented.size() != 1)
        return nullptr;
    auto *nav = qobject_cast<NavigationController *>(presented.first());
    return nav ? qobject_cast<AINewFormViewController *>(nav->topViewController()) : nullptr;
}

TEST_F(LaunchTest, FirstLaunchOffersTheWizardAndLeavingItStoresTheVersionAndShowsTheRoot)
{
    AppDelegate *d = launch();
    ASSERT_NE(d->window(), nullptr);
    EXPECT_EQ(d->window()->size(), QSize(375, 667));
    EXPECT_TRUE(qobject_cast<WelcomeViewController *>(d->window()->rootViewController()));

    AINewFormViewController *wizard = startWizard(d);
    ASSERT_NE(wizard, nullptr) << "the intro panel's start presents the wizard in a navigation controller";
    // A FadingNavigationController also passes a cast to NavigationController, so the cast inside
    // startWizard() cannot tell them apart. This line rules the fading kind out.
    EXPECT_FALSE(qobject_cast<FadingNavigationController *>(wizard->navigationController()));
    EXPECT_TRUE(ToolsUtil::isAppUpdated()) << "the version is stored only when the wizard is left";

    wizard->clickDoneToReturnHome(); // what the form editor reports once its form is named and saved
    flushDeletes();
    // Leaving the wizard writes the running short version, which is why isAppUpdated() turns from
    // true to false between the two checks.
    EXPECT_EQ(ToolsUtil::getAppConfig().value("app_last_version").toString(), BundleInfo::shortVersion());
    EXPECT_FALSE(ToolsUtil::isAppUpdated());
    TabBarController *tab = tabRoot(d);
    ASSERT_NE(tab, nullptr);
    // The wizard dismissed itself; with no score stored yet, score entry opens over the home tab.
    ASSERT_EQ(d->window()->presentedViewControllers().size(), 1);
    auto *modal = qobject_cast<NavigationController *>(d->window()->presentedViewControllers().first());
    ASSERT_NE(modal, nullptr);
    auto *input = qobject_cast<InputViewController *>(modal->topViewController());
    ASSERT_NE(input, nullptr);
    // The tab pointer taken above is used again after this, so closing score entry has to uncover
    // the same root and not build a new one.
    input->gotoBack();
    flushDeletes();
    EXPECT_TRUE(tab->hasAppeared());
    // Lets the event loop run before checking that nothing is shown, as a message raised by queued
    // work would otherwise be missed.
    TestUtil::spin(20);
    EXPECT_FALSE(ProgressHUD::isVisible()) << "no failure message";

    // The next launch goes straight to the root (a profile stored meanwhile).
    HomeTab::storeProfile();
    // Both pointers are taken again here, so the checks below read the second launch and not the
    // first.
    d = launch();
    tab = tabRoot(d);
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(d->window()->presentedViewControllers().isEmpty());
}

TEST_F(LaunchTest, AnUpdatedVersionOffersTheWizardAgain)
{
    // With the running version stored, the first launch must reach the tabs. That makes the
    // version change below the only reason for the wizard to return.
    ToolsUtil::setAppVersion();
    EXPECT_NE(tabRoot(launch()), nullptr);
    // The stored version is still the earlier one, so after this the running version no longer
    // matches it and the next launch counts as updated.
    BundleInfo::setVersionsForTesting(QStringLiteral("9.0.0"), QStringLiteral("900"));
    AppDelegate *d = launch();
    EXPECT_TRUE(qobject_cast<FirstNewFormView *>(d->window()->rootViewController()->view()));
}

TEST_F(LaunchTest, RootHasTwoImageTabsInFadingNavigationControllers)
{
    // The version keeps the wizard away and the profile keeps score entry from opening over the
    // home tab, so the clicks and screenshots below reach the bare tabs.
    ToolsUtil::setAppVersion();
    HomeTab::storeProfile();
    AppDelegate *d = launch();
    TabBarController *tab = tabRoot(d);
    ASSERT_NE(tab, nullptr);
    const QList<ViewController *> tabs = tab->viewControllers();
    // This has to stop the test on failure, because entries 0 and 1 are indexed directly from here
    // on.
    ASSERT_EQ(tabs.size(), 2);
    auto *home = qobject_cast<FadingNavigationController *>(tabs[0]);
    auto *me = qobject_cast<FadingNavigationController *>(tabs[1]);
    ASSERT_TRUE(home && me);
    EXPECT_TRUE(qobject_cast<WellViewController *>(home->topViewController()));
    EXPECT_TRUE(qobject_cast<UserMainViewController *>(me->topViewController()));
    EXPECT_EQ(home->barState(), NavigationBarVisibility::System) << "base screens use the system bar";

    for (int i = 0; i < 2; ++i) {
        TabBarItem *item = tabs[i]->tabBarItem();
        EXPECT_EQ(item->tag(), i);
        // The tabs carry images only, so the accessible names checked below are what gives each
        // tab its name.
        EXPECT_TRUE(item->title().isEmpty());
        EXPECT_FALSE(item->image().isNull());
        EXPECT_FALSE(item->selectedImage().isNull());
        // Converted to QImage because that type compares pixel content, which shows that the
        // selected image really looks different.
        EXPECT_NE(item->image().toImage(), item->selectedImage().toImage());
        // QMargins takes left, top, right, bottom. Top 5 with bottom -5 moves the image down 5
        // points and leaves its height alone.
        EXPECT_EQ(item->imageInsets(), QMargins(0, 5, 0, -5));
    }
    const QList<TabBarButton *> buttons = tab->tabBar()->buttons();
    EXPECT_EQ(buttons[0]->accessibleName(), QStringLiteral("首页"));
    EXPECT_EQ(buttons[1]->accessibleName(), QStringLiteral("我的"));
    EXPECT_EQ(tab->tabBar()->backgroundColor(), QColor(Qt::white));
    EXPECT_EQ(tab->tabBar()->shadowImage().toImage().pixelColor(0, 0), QColor(231, 231, 231));
    EXPECT_EQ(Appearance::navigationBarTitleColor(), QColor(57, 57, 74));
    EXPECT_EQ(Appearance::navigationBarTintColor(), QColor(0, 175, 240));
    // 0.7 * 255 is about 178.5 and the int conversion cuts it to 178, so the expected alpha has to
    // be worked out the same way.
    EXPECT_EQ(ProgressHUD::backgroundColor(), QColor(0, 0, 0, int(0.7 * 255)));

    // The selected item draws its blue image, moved 5 points down by its insets.
    const QImage shot = Screenshot::save(d->window(), QStringLiteral("root_tab_home"));
    const QRectF img = buttons[0]->imageRect();
    // The bar height left over by the image is split evenly, so the image must sit centred from
    // top to bottom.
    EXPECT_EQ(img.top(), (TabBar::kHeight - img.height()) / 2.0);
    // Starts 8 points above the image's centre, in window coordinates because the screenshot
    // covers the whole window. The loops then search 12 points to each side and 6 up and down,
    // stopping at the first match.
    const QPoint probe = buttons[0]->mapTo(d->window(), img.center().toPoint() + QPoint(0, -8));
    bool blueSeen = false;
    for (int dx = -12; dx <= 12 && !blueSeen; ++dx)
        for (int dy = -6; dy <= 6 && !blueSeen; ++dy) {
            // The screenshot is read at two pixels per point, so point (10, 20) is pixel (20, 40).
            const QColor c = shot.pixelColor((probe.x() + dx) * 2, (probe.y() + dy) * 2);
            // A pixel of (0, 175, 240) passes with blue 240 and red 0. White and the grey (231,
            // 231, 231) fail on red, so the background cannot count as a match.
            blueSeen = c.blue() > 200 && c.red() < 80;
        }
    EXPECT_TRUE(blueSeen) << "tab 0's selected image shows in its own blue";

    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_EQ(tab->selectedIndex(), 1);
    EXPECT_TRUE(me->topViewController()->isViewInWindow());
    Screenshot::save(d->window(), QStringLiteral("root_tab_me"));
}

TEST_F(LaunchTest, WizardThatFailsTwiceLeavesItsMessageOverTheRoot)
{
    AppDelegate *d = launch();
    AINewFormViewController *wizard = startWizard(d);
    ASSERT_NE(wizard, nullptr);
    // Calls the wizard's failure path directly, so the test needs no failing server replies.
    wizard->loadJobDataListLose(); // the job step gave up after its own second try
    flushDeletes();
    ASSERT_NE(tabRoot(d), nullptr);
    // Leaving through a failure stores the version too, so the next launch does not offer the
    // wizard again.
    EXPECT_FALSE(ToolsUtil::isAppUpdated());
    // The message may appear some time after the wizard has gone, so this polls for it. The mode
    // and text are worth checking only once it is up.
    ASSERT_TRUE(TestUtil::waitUntil([] { return ProgressHUD::isVisible(); }, 2000));
    EXPECT_EQ(ProgressHUD::mode(), ProgressHUD::Mode::Info);
    EXPECT_EQ(ProgressHUD::status(), Strings::localized(QStringLiteral("nf_network_error_title")));
}

TEST_F(LaunchTest, AFirstRunFromAProvinceWithoutDataLeavesTheWizardForTheHomeTab)
{
    // Works on a copy of the whole configuration and saves it back with one entry added, so the
    // other entries stay as they were. It has to be stored before launch() for the first run to
    // start with this province.
    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert(QStringLiteral("current_location"), QStringLiteral("浙江"));
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    AppDelegate *d = launch();
    AINewFormViewController *wizard = startWizard(d);
    ASSERT_NE(wizard, nullptr);
    ASSERT_NE(wizard->inputVC(), nullptr) << "the first run starts at the score step";
    QPushButton *back = wizard->inputVC()->returnLabel();
    ASSERT_NE(back, nullptr);
    // isVisibleTo() asks whether the button would show if the step's view were shown, so the
    // answer depends on the button and the widgets between, not on the window.
    EXPECT_TRUE(back->isVisibleTo(wizard->inputVC()->view())) << "no way on from 浙江: the way back is offered at once";
    QTest::mouseClick(back, Qt::LeftButton);
    flushDeletes();
    ASSERT_NE(tabRoot(d), nullptr) << "the home tab";
    // No score was placed, so score entry opens over the home tab, as after any first run without one.
    ASSERT_EQ(d->window()->presentedViewControllers().size(), 1);
    auto *modal = qobject_cast<NavigationController *>(d->window()->presentedViewControllers().first());
    ASSERT_NE(modal, nullptr);
    EXPECT_NE(qobject_cast<InputViewController *>(modal->topViewController()), nullptr);
    // Going back counts as leaving the wizard, so the version is stored although no score was
    // entered.
    EXPECT_FALSE(ToolsUtil::isAppUpdated()) << "the first run has ended";
}

TEST_F(LaunchTest, LaunchRegistersTheSdksAndStartsAnalyticsWithTheFullVersion)
{
    auto weibo = std::make_unique<FakeWeiboSDK>();
    auto wechat = std::make_unique<FakeWeChatSDK>();
    // The raw pointers are taken before the moves below hand ownership to the shared holders.
    // After that the unique_ptrs are empty, and these are the way to read what the fakes recorded.
    FakeWeiboSDK *weiboRaw = weibo.get();
    FakeWeChatSDK *wechatRaw = wechat.get();
    WeiboSDK::setShared(std::move(weibo));
    WeChatSDK::setShared(std::move(wechat));
    // The fakes must be in place by now, because launch is what registers the keys with whichever
    // SDK objects are shared at that moment.
    launch();
    EXPECT_EQ(weiboRaw->registeredKey, QString::fromUtf8(BuildConfig::kWeiboAppKey));
    EXPECT_EQ(wechatRaw->registeredAppId, QString::fromUtf8(BuildConfig::kWeChatAppId));
    EXPECT_EQ(AnalyticsRecorder::shared().appVersion(), ToolsUtil::getAppFullVerion());
    EXPECT_EQ(AnalyticsRecorder::shared().reportPolicy(), 1);
    // Together these two checks accept a base ending in "/api/" and reject one without the last
    // slash or with a doubled slash before "api".
    EXPECT_TRUE(ServerUtil::apiBase().endsWith(QStringLiteral("/api/")));
    EXPECT_FALSE(ServerUtil::apiBase().contains(QStringLiteral("//api")));
}

} // namespace

// Without a stored profile the home tab opens score entry over itself, once; the current screen
// follows what a person sees: the top of the shown tab's stack, the other tab, and what a screen presents.
TEST_F(LaunchTest, NoProfileOpensScoreEntryOverHomeAndTheCurrentScreenIsTheOneOnTop)
{
    // Only the version is stored. The wizard is therefore skipped, and score entry is the one
    // thing that can be presented over the tabs.
    ToolsUtil::setAppVersion();
    AppDelegate *d = launch();
    TabBarController *tab = tabRoot(d);
    ASSERT_NE(tab, nullptr);
    // value() gives null for a tab that does not exist, so the assertion below covers a missing
    // tab as well as one of the wrong type.
    auto *homeNav = qobject_cast<NavigationController *>(tab->viewControllers().value(0));
    auto *meNav = qobject_cast<NavigationController *>(tab->viewControllers().value(1));
    ASSERT_TRUE(homeNav && meNav);
    auto *home = qobject_cast<WellViewController *>(homeNav->topViewController());
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(d->window()->presentedViewControllers().size(), 1);
    auto *modal = qobject_cast<NavigationController *>(d->window()->presentedViewControllers().first());
    ASSERT_NE(modal, nullptr);
    auto *input = qobject_cast<InputViewController *>(modal->topViewController());
    ASSERT_NE(input, nullptr) << "score entry is the root of a navigation stack of its own, presented";
    // The answer must be the screen inside the presented stack, neither the navigation controller
    // around it nor the home screen beneath.
    EXPECT_EQ(d->getCurrentVC(), input);

    // Leaving it (as a placement does) shows the home tab; it does not come back by itself.
    input->gotoBack();
    flushDeletes();
    EXPECT_TRUE(d->window()->presentedViewControllers().isEmpty());
    EXPECT_EQ(d->getCurrentVC(), home);
    // Going to the other tab and back shows the home tab a second time, still without a profile,
    // which is when score entry could wrongly open again.
    tab->setSelectedIndex(1);
    tab->setSelectedIndex(0);
    EXPECT_TRUE(d->window()->presentedViewControllers().isEmpty());

    tab->setSelectedIndex(1);
    EXPECT_EQ(d->getCurrentVC(), meNav->topViewController());
    auto *presentedTop = new BaseViewController;
    // The presented stack is two screens deep, so its top differs from its root. An answer that
    // stopped at the navigation controller or at its first screen would fail.
    auto *other = new NavigationController(new BaseViewController);
    other->pushViewController(presentedTop, false);
    meNav->topViewController()->presentViewController(other, false);
    EXPECT_EQ(d->getCurrentVC(), presentedTop);
    other->dismissViewController(false);
    flushDeletes();
    // With the second tab still selected, the current screen must fall back to that tab's top and
    // not to the home screen.
    EXPECT_EQ(d->getCurrentVC(), meNav->topViewController());
}

// The tab bar through accessibility and the keyboard: a tab's own action (press or toggle) switches
// exactly as a click does, only the shown tab reports checked, and the window is a frame.
TEST_F(LaunchTest, TabsSwitchByTheirAccessibleActionsAndByKeyboard)
{
    ToolsUtil::setAppVersion();
    HomeTab::storeProfile();
    AppDelegate *d = launch();
    TabBarController *tab = tabRoot(d);
    ASSERT_NE(tab, nullptr);
    // Qt keeps ownership of the interfaces it returns here, so the test must not delete them.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(d->window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);

    const QList<TabBarButton *> buttons = tab->tabBar()->buttons();
    ASSERT_EQ(buttons.size(), 2);
    QAccessibleInterface *home = QAccessible::queryAccessibleInterface(buttons[0]);
    QAccessibleInterface *me = QAccessible::queryAccessibleInterface(buttons[1]);
    ASSERT_TRUE(home && me && home->actionInterface() && me->actionInterface());
    EXPECT_EQ(home->role(), QAccessible::PageTab);
    // Reads the state afresh at each call, so the same lambda serves after every switch. The order
    // is home, then me.
    auto checkedTabs = [&] {
        return QList<bool>{bool(home->state().checked), bool(me->state().checked)};
    };
    EXPECT_EQ(checkedTabs(), (QList<bool>{true, false}));

    // One switch to try: the tab acted on, the action's name, and the tab index that must be shown
    // afterwards.
    struct Step
    {
        QAccessibleInterface *target;
        QString action;
        int shown;
    };
    // The order matters, since each step starts from the tab the one before left. Starting at 0,
    // the shown index goes 1, 1, 0, 1, 0, which ends on the home tab that the keyboard part below
    // needs.
    const Step steps[] = {
        {me, QAccessibleActionInterface::toggleAction(), 1},
        {me, QAccessibleActionInterface::toggleAction(), 1}, // toggling the shown tab keeps it shown
        {home, QAccessibleActionInterface::pressAction(), 0},
        {me, QAccessibleActionInterface::pressAction(), 1},
        {home, QAccessibleActionInterface::toggleAction(), 0},
    };
    for (const Step &step : steps) {
        // Adds the action and the tab's name to any failure, which would otherwise not tell which
        // step it came from.
        SCOPED_TRACE(step.action.toStdString() + " " + step.target->text(QAccessible::Name).toStdString());
        EXPECT_TRUE(step.target->actionInterface()->actionNames().contains(step.action));
        step.target->actionInterface()->doAction(step.action);
        EXPECT_EQ(tab->selectedIndex(), step.shown);
        // For shown = 1 the expected list is {false, true}, so this fails if both tabs or neither
        // report checked.
        EXPECT_EQ(checkedTabs(), (QList<bool>{step.shown == 0, step.shown == 1}));
        EXPECT_TRUE(tab->selectedViewController()->isViewInWindow());
    }

    // Keyboard: from nothing focused, the first Tab lands on the screen's first control, and the tabs
    // come after all of the screen's controls, where they are read.
    QApplication::setActiveWindow(d->window());
    // Activation arrives through the event loop, and QApplication::focusWidget() depends on an
    // active window, so the key presses must wait for it.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return d->window()->isActiveWindow(); }));
    auto *homeScreen = qobject_cast<WellViewController *>(
        qobject_cast<NavigationController *>(tab->viewControllers().value(0))->topViewController());
    ASSERT_NE(homeScreen, nullptr);
    // Launch may have left focus on some control. Clearing it makes the first Tab press go to the
    // window, so the order is recorded from its beginning.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    QList<QWidget *> reached;
    for (int i = 0; i < 40; ++i) { // every home entry, then both tabs
        // Keys go to the focused widget as they would from a real keyboard, and to the window
        // while nothing has focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d->window(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    EXPECT_EQ(reached.value(0), homeScreen->formTitleLabel()) << "the header's form line comes first";
    const qsizetype firstTabAt = reached.indexOf(buttons[0]);
    // indexOf() gives -1 if the tab was never reached and 0 if it came first, and both are
    // failures here.
    ASSERT_GT(firstTabAt, 0);
    for (qsizetype i = 0; i < firstTabAt; ++i)
        EXPECT_TRUE(homeScreen->view()->isAncestorOf(reached[i])) << "only the home screen's controls before the tabs";
    // The second tab must follow directly. If the first tab was the last widget recorded, value()
    // gives null and the check fails without reading past the end.
    EXPECT_EQ(reached.value(firstTabAt + 1), buttons[1]);

    // Space and Enter press a tab; the focused tab shows the ring.
    QWidget *focus = QApplication::focusWidget();
    // Goes on from wherever the 40 presses above stopped, which may already be the second tab. The
    // limit makes a focus chain that skips the tab fail at the assertion below and not loop for
    // ever.
    for (int i = 0; i < 40 && focus != buttons[1]; ++i) { // room for more home entries
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d->window(), Qt::Key_Tab);
        focus = QApplication::focusWidget();
    }
    ASSERT_EQ(focus, buttons[1]);
    ASSERT_NE(KeyboardFocus::ringWidget(), nullptr);
    // The ring is a child of the button it marks, so its parent tells which control is shown as
    // focused.
    EXPECT_EQ(KeyboardFocus::ringWidget()->parentWidget(), buttons[1]);
    const QImage shot = Screenshot::save(d->window(), QStringLiteral("root_focus_on_tab"));
    // A point just inside the button's left edge, halfway down, where the ring should be drawn.
    const QPoint edge = buttons[1]->mapTo(d->window(), QPoint(1, TabBar::kHeight / 2));
    const QColor ring = shot.pixelColor(edge * 2);
    // Blue and green differences are added, so being off by 20 and 30 gives 50 and passes, while
    // 40 and 30 gives 70 and fails. Some slack is left for blending at the edge.
    EXPECT_LT(qAbs(ring.blue() - KeyboardFocus::ringColor().blue()) + qAbs(ring.green() - KeyboardFocus::ringColor().green()), 60)
        << ring.name().toStdString();
    // The home tab is still shown, since moving focus alone selects nothing, so the index can
    // become 1 only through this key.
    QTest::keyClick(buttons[1], Qt::Key_Space);
    EXPECT_EQ(tab->selectedIndex(), 1);
    // Shift+Tab moves focus back to the first tab. The second stays selected until Return is
    // pressed.
    QTest::keyClick(buttons[1], Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), buttons[0]);
    QTest::keyClick(buttons[0], Qt::Key_Return);
    EXPECT_EQ(tab->selectedIndex(), 0);
    EXPECT_EQ(checkedTabs(), (QList<bool>{true, false}));
}
