/*
 * Exercises the base screen controller inside a real window: hook order while loading, when the
 * progress overlay survives navigation, the reload view, back navigation, observer cleanup and
 * analytics. The fixture builds a window whose root is a navigation controller holding one
 * recording screen, and the tests push, present or swap further screens around it. Progress
 * display, notification centre, animation switch and stored configuration are reached through
 * static calls rather than through the fixture, so state can outlive a test unless it is put back.
 * Removed views go through Qt's deferred deletion, which tests must flush before counting
 * children.
 */
#include "Screenshot.h"
#include "TempHome.h"

#include "Controller/BaseViewController.h"
#include "Util/ToolsUtil.h"
#include "View/ReloadDataView.h"
#include "foundation/NotificationCenter.h"
#include "services/AnalyticsRecorder.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/TabBarItem.h"
#include "ui/ProgressHUD.h"
#include "ui/TabBarController.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Logs the loading hooks and counts reloads, passing the calls on to the base class where the base
// behaviour is part of what is tested. The using declaration makes observe callable from the test
// bodies.
class Screen : public BaseViewController
{
public:
    QStringList hooks;
    int reloads = 0;
    QColor backgroundSeenInInitUI;

    void configureData() override { hooks << "configureData"; }
    void initBaseUI() override
    {
        hooks << "initBaseUI";
        BaseViewController::initBaseUI();
    }
    void initUI() override
    {
        hooks << "initUI";
        // Sampled here rather than after loading, so the test proves the background is already set
        // when a subclass starts building its own interface.
        backgroundSeenInInitUI = view()->palette().color(QPalette::Window);
    }
    void reloadCurrentViewData() override
    {
        ++reloads;
        BaseViewController::reloadCurrentViewData();
    }
    using BaseViewController::observe;
};

class BaseScreenTest : public AppHomeTest
{
protected:
    void SetUp() override
    {
        // The tests check state straight after animated pushes, pops and presentations, without
        // waiting. The switch is global, hence the restore in TearDown.
        Animations::setEnabled(false);
        window = std::make_unique<AppWindow>();
        a = new Screen;
        nav = new NavigationController(a);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        ProgressHUD::dismiss();
        window.reset();
        // No event loop runs between tests, so objects released with deleteLater would linger into
        // the next one. This must follow the window reset to catch deletions that the reset itself
        // posts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Animations::setEnabled(true);
    }
    void storeErrorTitle(const QString &title)
    {
        QVariantMap app = ToolsUtil::getAppConfig();
        app.insert(QStringLiteral("error_title"), title);
        ToolsUtil::saveAppConfigToNSUserDefaults(app);
    }

    std::unique_ptr<AppWindow> window;
    // Plain pointers the fixture never deletes; use them only while the window still holds this
    // hierarchy.
    Screen *a = nullptr;
    NavigationController *nav = nullptr;
};

TEST_F(BaseScreenTest, LoadingRunsTheHooksInOrderOnAWhiteView)
{
    EXPECT_EQ(a->hooks, (QStringList{"configureData", "initBaseUI", "initUI"}));
    EXPECT_EQ(a->backgroundSeenInInitUI, QColor(Qt::white));
}

TEST_F(BaseScreenTest, TheOverlayStaysOnlyOverAScreenThisOnePushed)
{
    ProgressHUD::show();
    auto *b = new Screen;
    nav->pushViewController(b, true);
    EXPECT_TRUE(ProgressHUD::isVisible()) << "pushed on top: the display stays";
    nav->popViewController(true);
    EXPECT_FALSE(ProgressHUD::isVisible()) << "popping the pushed screen takes it down";

    ProgressHUD::show();
    auto *modal = new Screen;
    a->presentViewController(new NavigationController(modal), true);
    EXPECT_FALSE(ProgressHUD::isVisible()) << "covered by a presented screen";
    modal->gotoBack();

    // Another tab chosen.
    auto *tab = new TabBarController;
    auto *t0 = new Screen;
    auto *t1 = new Screen;
    auto *nav0 = new NavigationController(t0);
    auto *nav1 = new NavigationController(t1);
    nav0->tabBarItem()->setAccessibilityLabel(QStringLiteral("首页"));
    nav1->tabBarItem()->setAccessibilityLabel(QStringLiteral("我的"));
    tab->setViewControllers({nav0, nav1});
    // Replaces the fixture's hierarchy, so a and nav are not used after this point.
    window->setRootViewController(tab);
    ProgressHUD::show();
    tab->setSelectedIndex(1);
    EXPECT_FALSE(ProgressHUD::isVisible());
}

TEST_F(BaseScreenTest, TwoFailuresLeaveOneReloadViewWhoseButtonReloadsOnce)
{
    ToolsUtil::setErrorTitleWith(-1009);
    // Read back instead of spelled out, so the check below follows whatever title is stored for
    // this code. The optional is dereferenced later, which is why it is asserted first.
    const std::optional<QString> expected = ToolsUtil::getReloadDataErrorTitle();
    ASSERT_TRUE(expected.has_value());

    ProgressHUD::show();
    a->showReloadDataView();
    EXPECT_FALSE(ProgressHUD::isVisible()) << "the reload view takes the progress display down";
    a->showReloadDataView();
    // A replaced reload view stays a child until its deferred delete runs; without this flush the
    // count could include the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(a->view()->findChildren<ReloadDataView *>().size(), 1);
    ReloadDataView *reload = a->reloadDataView();
    ASSERT_NE(reload, nullptr);
    EXPECT_EQ(reload->alertText(), *expected);
    // The reload view leaves the top 102 pixels free and fills the rest: a screen 667 high gives
    // it a height of 565.
    EXPECT_EQ(reload->geometry(), QRect(0, 102, a->view()->width(), a->view()->height() - 102));
    EXPECT_EQ(reload->reloadButton()->accessibleName(), QStringLiteral("重新加载"));
    Screenshot::save(window.get(), QStringLiteral("reload_view"));

    QTest::mouseClick(reload->reloadButton(), Qt::LeftButton);
    EXPECT_EQ(a->reloads, 1);
    EXPECT_EQ(a->reloadDataView(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a->view()->findChildren<ReloadDataView *>().isEmpty());
    a->removeNoDataView(); // nothing shown: nothing happens
    EXPECT_EQ(a->reloads, 1);
}

TEST_F(BaseScreenTest, ReloadViewSpacingScalesOnNarrowScreensOnly)
{
    struct Case
    {
        int width;
        double imageGap;
        double buttonGap;
    };
    // Below a width of 375 the gaps shrink in proportion: at 320 the factor is 320 / 375, so 23.5
    // becomes about 20.05 and 53.5 about 45.65. At 414 they stay at full size instead of growing.
    for (const Case &c : {Case{320, 20.05, 45.65}, Case{375, 23.5, 53.5}, Case{414, 23.5, 53.5}}) {
        window->resize(c.width, 667);
        a->showReloadDataView();
        // Fetched again on each pass, because showing the view anew may replace the previous one.
        ReloadDataView *reload = a->reloadDataView();
        ASSERT_NE(reload, nullptr);
        const QRect label = reload->messageLabel()->geometry();
        const QRect image = reload->imageView()->geometry();
        const QRect button = reload->reloadButton()->geometry();
        // QRect::bottom() is top + height - 1, so one is added to get the true edge. Widget
        // geometry is whole pixels while the expected gaps are fractional, hence the tolerance.
        EXPECT_NEAR(label.top() - (image.bottom() + 1), c.imageGap, 1.0) << c.width;
        EXPECT_NEAR(button.top() - (label.bottom() + 1), c.buttonGap, 1.0) << c.width;
        EXPECT_EQ(button.size(), QSize(150, 50));
        EXPECT_EQ(label.left(), 30);
        EXPECT_EQ(reload->width() - (label.right() + 1), 30);
        // QRectF keeps the half pixel that the integer QRect::center() would drop.
        EXPECT_NEAR(QRectF(button).center().x(), reload->width() / 2.0, 1.0);
    }
}

TEST_F(BaseScreenTest, InfoTextsOnlyFromAVisibleScreen)
{
    auto *b = new Screen;
    nav->pushViewController(b, false);
    a->showHudInfo(QStringLiteral("看不见"));
    EXPECT_FALSE(ProgressHUD::isVisible()) << "a covered screen shows nothing";
    // Never given to a navigation controller or window, so it covers the case of a screen that is
    // not on display at all.
    Screen detached;
    detached.showHudInfo(QStringLiteral("不在窗口里"));
    EXPECT_FALSE(ProgressHUD::isVisible());

    b->showHudInfo(QStringLiteral("已保存"));
    EXPECT_EQ(ProgressHUD::mode(), ProgressHUD::Mode::Info);
    EXPECT_EQ(ProgressHUD::maskType(), ProgressHUD::MaskType::Clear);
    a->dismissProgressHud();
    EXPECT_TRUE(ProgressHUD::isVisible()) << "a screen that is gone cannot hide the one shown";
    b->dismissProgressHud();
    EXPECT_FALSE(ProgressHUD::isVisible());
}

TEST_F(BaseScreenTest, GotoBackPopsDeeperScreensAndDismissesAModalRoot)
{
    auto *b = new Screen;
    nav->pushViewController(b, false);
    b->gotoBack();
    EXPECT_EQ(nav->topViewController(), a);

    auto *m = new Screen;
    auto *m2 = new Screen;
    auto *modalNav = new NavigationController(m);
    a->presentViewController(modalNav, false);
    modalNav->pushViewController(m2, false);
    // m2 sits above the modal root, so going back only pops it and the presentation remains. The
    // same call on m has nothing left to pop and closes the modal.
    m2->gotoBack();
    EXPECT_EQ(modalNav->topViewController(), m);
    EXPECT_EQ(window->presentedViewControllers().size(), 1);
    m->gotoBack();
    EXPECT_TRUE(window->presentedViewControllers().isEmpty());
    EXPECT_TRUE(a->isVisible());
}

TEST_F(BaseScreenTest, ObserversAreGoneWithTheScreen)
{
    const QString name = QStringLiteral("Notification_Home_Refresh_Data");
    auto *b = new Screen;
    int calls = 0;
    b->observe(name, [&](const QVariant &) { ++calls; });
    // A second name, so the screen holds more than one registration when it is deleted. It is
    // never posted, so calls counts only the first.
    b->observe(QStringLiteral("Notification_Collect_Job"), [&](const QVariant &) { ++calls; });
    NotificationCenter::defaultCenter().post(name);
    EXPECT_EQ(calls, 1);
    // Compared as a difference, since other objects may be observing the same name.
    const int before = NotificationCenter::defaultCenter().observerCount(name);
    // This screen was never pushed, so the test still owns it and may delete it directly.
    delete b;
    EXPECT_EQ(NotificationCenter::defaultCenter().observerCount(name), before - 1);
    NotificationCenter::defaultCenter().post(name);
    EXPECT_EQ(calls, 1);
}

TEST_F(BaseScreenTest, AnalyticsEventsGoToTheRecorderWithTheCount)
{
    a->addAnalyticsEvent(QStringLiteral("home_open"));
    a->analyticsEvent(QStringLiteral("share"), {{"to", "qq"}}, 3);
    const auto events = AnalyticsRecorder::recordedEvents();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].eventId, QStringLiteral("home_open"));
    // The count of 3 travels as the text "3" among the event's attributes, next to the caller's
    // own entries.
    EXPECT_EQ(events[1].attributes.value("__ct__").toString(), QStringLiteral("3"));
    EXPECT_EQ(events[1].attributes.value("to").toString(), QStringLiteral("qq"));
    EXPECT_EQ(a->preferredNavigationBarVisibility(), NavigationBarVisibility::System);
}

} // namespace
