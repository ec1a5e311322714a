// Every screen lies from the window's top with the status bar drawn over it, in the style of the
// screen in front; a navigation bar lies under the status bar with its ground reaching up behind it.
#include "TestUtil.h"

#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/FadingNavigationController.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/StatusBar.h"
#include "ui/TabBar.h"
#include "ui/TabBarController.h"
#include "ui/TabBarItem.h"
#include "ui/ViewBackground.h"
#include "ui/ViewController.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <QVariantAnimation>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A screen painted in one colour that prefers a status bar style (and, in a fading stack, a bar state).
class Ground : public ViewController, public FadingNavigationControllerDelegate
{
public:
    // The bar state defaults to System, so a test that leaves out the third argument gets a screen
    // with no custom bar state.
    Ground(QColor color, StatusBarStyle style, NavigationBarVisibility bar = NavigationBarVisibility::System)
        : m_color(color), m_style(style), m_bar(bar)
    {
    }
    StatusBarStyle preferredStatusBarStyle() const override { return m_style; }
    NavigationBarVisibility preferredNavigationBarVisibility() const override { return m_bar; }
    // Changes the stored answer and tells nobody; the bar follows once
    // setNeedsStatusBarAppearanceUpdate is called on the screen. preferBar likewise needs
    // setNeedsNavigationBarUpdate on the stack.
    void prefer(StatusBarStyle style) { m_style = style; }
    void preferBar(NavigationBarVisibility bar) { m_bar = bar; }

protected:
    // The colour is read here, when the view loads, so it has to be settled in the constructor.
    void viewDidLoad() override { ViewBackground::fill(view(), m_color); }

private:
    QColor m_color;
    StatusBarStyle m_style;
    NavigationBarVisibility m_bar;
};

// Blue and red differ from each other and from the white, black and magenta used below, so one
// pixel is enough to tell which layer is in front.
const QColor kBlue(0, 175, 240);
const QColor kRed(200, 30, 30);

// What the window shows at a point (in points), drawn at the phone's ratio.
QColor shown(AppWindow &window, QPointF at)
{
    // Twice the size with a ratio of 2 keeps the drawing in points while giving two pixels to a
    // point: a 375 x 667 window fills 750 x 1334 pixels.
    QPixmap pix(window.size() * 2);
    pix.setDevicePixelRatio(2);
    // No check expects magenta, so a spot that nothing paints fails the comparison instead of
    // passing by chance.
    pix.fill(Qt::magenta);
    window.render(&pix);
    // The image is addressed in device pixels, hence the doubling: the point (19.5, 12) is read at
    // pixel (39, 24).
    return pix.toImage().pixelColor((at * 2).toPoint());
}

// The status bar as drawn over the screen: its ground (beside the clock) and the ink of its fourth
// signal bar.
struct Drawn
{
    QColor ground;
    QColor ink;
};
Drawn statusBarOver(AppWindow &window)
{
    // The window is rendered once for each colour, so both values describe the same state as long
    // as nothing changes between the two calls.
    return {shown(window, QPointF(100, 3)), shown(window, QPointF(19.5, 12))};
}

class StatusBarOverScreensTest : public ::testing::Test
{
protected:
    // With animations off, a change asked for with animation is at its end when the call returns,
    // so tests can check the result on the next line.
    void SetUp() override { Animations::setEnabled(false); }
    void TearDown() override
    {
        // The order matters: the window goes first, then deletions it may have left for the event
        // loop are run, since no loop is turning here. The switch is static and would carry over
        // into later tests, so it is turned back on last.
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Animations::setEnabled(true);
    }
    QRect frameOf(ViewController *c) const
    {
        // mapTo needs the window to be an ancestor of the view, so the controller must already be
        // on show in it.
        return QRect(c->view()->mapTo(window.get(), QPoint(0, 0)), c->view()->size());
    }
    // GoogleTest makes a new fixture object for each test, so every test starts with a window of
    // its own.
    std::unique_ptr<AppWindow> window = std::make_unique<AppWindow>();
};

TEST_F(StatusBarOverScreensTest, RootAndPresentedScreensLieFromTheTopUnderTheBarOnTheirOwnGround)
{
    auto *root = new Ground(kBlue, StatusBarStyle::LightContent);
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    const QRect whole(0, 0, AppWindow::kPhoneWidth, AppWindow::kPhoneHeight);
    EXPECT_EQ(frameOf(root), whole);
    EXPECT_EQ(window->statusBar()->geometry(), QRect(0, 0, AppWindow::kPhoneWidth, StatusBar::kHeight));
    // The geometry above would be the same with the bar behind the screen; childAt returns the
    // topmost child at the point, which settles the stacking.
    EXPECT_EQ(window->childAt(100, 5), window->statusBar()) << "the bar lies over the screen";
    Drawn bar = statusBarOver(*window);
    EXPECT_EQ(bar.ground, kBlue) << "the screen's own ground under the bar";
    EXPECT_EQ(bar.ink, QColor(Qt::white));

    auto *presented = new Ground(kRed, StatusBarStyle::Default);
    // Ground and ink both change from the root's blue and white to red and black, so a bar still
    // showing the root's look fails both checks.
    root->presentViewController(presented, false);
    EXPECT_EQ(frameOf(presented), whole);
    bar = statusBarOver(*window);
    EXPECT_EQ(bar.ground, kRed);
    EXPECT_EQ(bar.ink, QColor(Qt::black));

    presented->dismissViewController(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bar = statusBarOver(*window);
    EXPECT_EQ(bar.ground, kBlue);
    EXPECT_EQ(bar.ink, QColor(Qt::white)) << "the revealed screen's style again";
}

// The bar's items lie in the 44 points under the status bar and its ground reaches up behind the
// status bar: a screen under an opaque bar starts 64 from the top and looks as before; a screen whose
// bar is hidden, clear or over it runs from the top.
TEST_F(StatusBarOverScreensTest, TheNavigationBarLiesUnderTheStatusBarAndItsScreensWhereTheirBarSays)
{
    auto *opaque = new Ground(kRed, StatusBarStyle::Default);
    auto *nav = new FadingNavigationController(opaque);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    NavigationBar *bar = nav->navigationBar();
    // 64 is the 20 points of the status bar plus the 44 of the bar's items; the screen below gets
    // the remaining 667 - 64 = 603.
    EXPECT_EQ(QRect(bar->mapTo(window.get(), QPoint(0, 0)), bar->size()), QRect(0, 0, 375, 64));
    EXPECT_EQ(frameOf(opaque), QRect(0, 64, 375, 603));
    EXPECT_EQ(shown(*window, QPointF(100, 3)), QColor(Qt::white)) << "the bar's ground behind the status bar";
    EXPECT_EQ(shown(*window, QPointF(100, 40)), QColor(Qt::white));
    // y 70 is 6 points below the bar's lower edge at 64, so it falls on the screen itself, while 3
    // and 40 above fall on the bar's ground.
    EXPECT_EQ(shown(*window, QPointF(100, 70)), kRed);

    auto *clear = new Ground(kBlue, StatusBarStyle::Default, NavigationBarVisibility::CustomHidden);
    nav->pushViewController(clear, false);
    // A clear bar takes no room from its screen, yet it is still there: its back button keeps its
    // place from 20 to 64.
    EXPECT_EQ(frameOf(clear), QRect(0, 0, 375, 667));
    QWidget *back = bar->backButton();
    EXPECT_EQ(QRect(back->mapTo(window.get(), QPoint(0, 0)), back->size()).top(), 20) << "items under the status bar";
    EXPECT_EQ(back->height(), NavigationBar::kHeight);
    EXPECT_EQ(statusBarOver(*window).ground, kBlue);
    EXPECT_EQ(shown(*window, QPointF(200, 40)), kBlue) << "through the clear bar";

    auto *hidden = new Ground(kBlue, StatusBarStyle::LightContent);
    // This screen keeps the default System bar state, so its full height comes from the hidden
    // flag, not from a bar state as with the clear screen.
    hidden->setPrefersNavigationBarHidden(true);
    nav->pushViewController(hidden, false);
    EXPECT_EQ(frameOf(hidden), QRect(0, 0, 375, 667));
    EXPECT_FALSE(bar->isVisible());

    // Leaves the hidden and the clear screen in one go, so the bar must come back visible and
    // opaque, and the root must again start at 64.
    nav->popToRootViewController(false);
    EXPECT_EQ(frameOf(opaque), QRect(0, 64, 375, 603));
    EXPECT_EQ(shown(*window, QPointF(100, 3)), QColor(Qt::white));
}

// Whichever way a screen comes to the front, the bar shows its style; what the screen before asked
// for on its way out does not count.
TEST_F(StatusBarOverScreensTest, TheStyleIsTheFrontScreensAfterEveryWayOfReachingIt)
{
    auto *light = new Ground(kBlue, StatusBarStyle::LightContent);
    // With its bar hidden this screen's blue reaches the window's top, which the ground check
    // after the last step relies on.
    light->setPrefersNavigationBarHidden(true);
    auto *dark = new Ground(Qt::white, StatusBarStyle::Default);
    auto *lightStack = new NavigationController(light);
    auto *darkStack = new NavigationController(dark);
    lightStack->tabBarItem()->setAccessibilityLabel(QStringLiteral("首页"));
    darkStack->tabBarItem()->setAccessibilityLabel(QStringLiteral("我的"));
    auto *tabs = new TabBarController;
    tabs->setViewControllers({lightStack, darkStack});
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    const QList<TabBarButton *> buttons = tabs->tabBar()->buttons();
    // The steps index buttons 0 and 1, so a wrong count has to stop the test here.
    ASSERT_EQ(buttons.size(), 2);

    // A failed ASSERT returns from this lambda alone, not from the test; the step's style checks
    // still run afterwards.
    const auto press = [](QWidget *button) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        ASSERT_TRUE(face && face->actionInterface());
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    // Declared outside the steps because the lambdas capture by reference and a later step uses
    // what an earlier one made: dismiss needs the screen that present stored.
    QPointer<Ground> pushed;
    QPointer<Ground> presented;
    struct Step
    {
        const char *way;
        std::function<void()> go;
        StatusBarStyle style;
    };
    // The steps build on one another and must run in this order. The expected styles alternate,
    // light then default, so a step that leaves the bar as it was fails.
    const Step steps[] = {
        {"launch", [] {}, StatusBarStyle::LightContent},
        {"tab by click", [&] { QTest::mouseClick(buttons[1], Qt::LeftButton); }, StatusBarStyle::Default},
        {"tab back by click", [&] { QTest::mouseClick(buttons[0], Qt::LeftButton); }, StatusBarStyle::LightContent},
        {"tab by screen reader", [&] { press(buttons[1]); }, StatusBarStyle::Default},
        {"tab back by screen reader", [&] { press(buttons[0]); }, StatusBarStyle::LightContent},
        {"push", [&] {
             pushed = new Ground(Qt::white, StatusBarStyle::Default);
             lightStack->pushViewController(pushed, true);
         }, StatusBarStyle::Default},
        {"pop", [&] { lightStack->popViewController(true); }, StatusBarStyle::LightContent},
        {"present", [&] {
             presented = new Ground(Qt::white, StatusBarStyle::Default);
             // What is presented is a stack, so the style has to be found in the screen inside it;
             // the dismiss step is likewise asked of that inner screen.
             light->presentViewController(new NavigationController(presented), true);
         }, StatusBarStyle::Default},
        {"dismiss", [&] { presented->dismissViewController(true); }, StatusBarStyle::LightContent},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.way);
        step.go();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The first check reads the style the bar holds, the second the colour it really draws.
        EXPECT_EQ(window->statusBar()->style(), step.style);
        EXPECT_EQ(statusBarOver(*window).ink, StatusBar::colorFor(step.style));
    }
    EXPECT_EQ(statusBarOver(*window).ground, kBlue);
}

TEST_F(StatusBarOverScreensTest, AScreenAsksForItsNewStyleAndOnlyTheFrontOneIsShown)
{
    auto *below = new Ground(Qt::white, StatusBarStyle::Default);
    auto *nav = new NavigationController(below);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    // Both screens begin with Default, so the light style seen later can come from nothing but the
    // front screen's own change.
    auto *front = new Ground(kBlue, StatusBarStyle::Default);
    nav->pushViewController(front, false);

    front->prefer(StatusBarStyle::LightContent);
    EXPECT_EQ(window->statusBar()->style(), StatusBarStyle::Default) << "read when asked, not before";
    front->setNeedsStatusBarAppearanceUpdate(false);
    EXPECT_EQ(window->statusBar()->style(), StatusBarStyle::LightContent);

    // The covered screen prefers the opposite of what is shown, so if its request counted, the bar
    // would turn back to Default and black ink.
    below->prefer(StatusBarStyle::Default);
    below->setNeedsStatusBarAppearanceUpdate(false);
    EXPECT_EQ(window->statusBar()->style(), StatusBarStyle::LightContent) << "a covered screen sets nothing";
    EXPECT_EQ(statusBarOver(*window).ink, QColor(Qt::white));
}

// Animated, the content turns and a custom bar's ground fades over a transition's length instead
// of at once; with animations off (tests) both are at their end at once.
TEST_F(StatusBarOverScreensTest, AnimatedChangesTakeATransitionsLength)
{
    auto *page = new Ground(kBlue, StatusBarStyle::Default, NavigationBarVisibility::CustomHidden);
    auto *nav = new FadingNavigationController(page);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    EXPECT_DOUBLE_EQ(nav->navigationBar()->backgroundAlpha(), 0.0);

    // Turned on after the window is up, so the launch has already settled at alpha 0 and the fade
    // found below belongs to the change made here.
    Animations::setEnabled(true);
    page->preferBar(NavigationBarVisibility::CustomShown);
    nav->setNeedsNavigationBarUpdate(true);
    QVariantAnimation *fade = Animations::running(nav, QStringLiteral("barFade"));
    ASSERT_NE(fade, nullptr) << "the bar fades in";
    // No event loop runs between the request and this check, so the fade has had no timer tick to
    // move the alpha.
    EXPECT_DOUBLE_EQ(nav->navigationBar()->backgroundAlpha(), 0.0) << "not at once";
    Animations::finishNow(fade);
    EXPECT_DOUBLE_EQ(nav->navigationBar()->backgroundAlpha(), 1.0);

    page->preferBar(NavigationBarVisibility::CustomHidden);
    nav->setNeedsNavigationBarUpdate(true);
    // Looked up again because the first fade was finished; each change starts an animation of its
    // own under the same key.
    fade = Animations::running(nav, QStringLiteral("barFade"));
    ASSERT_NE(fade, nullptr) << "and out";
    Animations::finishNow(fade);
    EXPECT_DOUBLE_EQ(nav->navigationBar()->backgroundAlpha(), 0.0);

    StatusBar *bar = window->statusBar();
    page->prefer(StatusBarStyle::LightContent);
    page->setNeedsStatusBarAppearanceUpdate(true);
    QVariantAnimation *turn = Animations::running(bar, QStringLiteral("style"));
    ASSERT_NE(turn, nullptr);
    // The style switches at once while the colour turns over time, so for the length of the turn
    // style() is already light and the ink still black.
    EXPECT_EQ(bar->style(), StatusBarStyle::LightContent);
    EXPECT_EQ(bar->foregroundColor(), QColor(Qt::black)) << "not at once";
    Animations::finishNow(turn);
    EXPECT_EQ(bar->foregroundColor(), QColor(Qt::white));

    // The bar is now light and its ground hidden, so both changes below have a real way to go,
    // white to black and 0 to 1, and must arrive within the call although animation is asked for.
    Animations::setEnabled(false);
    page->prefer(StatusBarStyle::Default);
    page->setNeedsStatusBarAppearanceUpdate(true);
    EXPECT_EQ(bar->foregroundColor(), QColor(Qt::black));
    page->preferBar(NavigationBarVisibility::CustomShown);
    nav->setNeedsNavigationBarUpdate(true);
    EXPECT_DOUBLE_EQ(nav->navigationBar()->backgroundAlpha(), 1.0);
}

} // namespace
