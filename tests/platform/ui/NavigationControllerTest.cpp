/*
 * Drives navigation stacks, tabs and presented screens inside a real AppWindow and checks what
 * screens are told, where their views sit and what the bars show. The screens write their
 * lifecycle calls into the fixture's journal, which a test clears before the step it looks at and
 * then compares whole. Animations are off unless a test turns them on, so a transition is normally
 * over when the call returns. Screens taken off are destroyed later through posted deletes, which
 * flushDeletes carries out. The last tests check that views are built in their final place and not
 * restyled.
 */
#include "EventCount.h"
#include "LifecycleRecorder.h"
#include "TestUtil.h"

#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/BarButtonItem.h"
#include "ui/FadingNavigationController.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationItem.h"
#include "ui/NavigationController.h"
#include "ui/TabBar.h"
#include "ui/TabBarController.h"
#include "ui/TabBarItem.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Objects given to deleteLater live until their posted event is handled. The null receiver means
// this goes for all of them, so a QPointer can be checked right after.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class NavigationTest : public ::testing::Test
{
protected:
    // With animations off, the did-calls come before a push or pop returns, which lets the tests
    // compare the journal without waiting.
    void SetUp() override
    {
        Animations::setEnabled(false);
        window = std::make_unique<AppWindow>();
    }
    // The window is declared before the journal, so left to the destructor it would outlive the
    // list its screens write into. It is taken down here first, then the pending deletes, and only
    // then are animations switched back on for other tests.
    void TearDown() override
    {
        window.reset();
        flushDeletes();
        Animations::setEnabled(true);
    }

    // A navigation controller with root screen "A" as the window's root, shown.
    NavigationController *showNavigation()
    {
        a = new LifecycleRecorder(QStringLiteral("A"), &journal);
        auto *nav = new NavigationController(a);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        return nav;
    }

    std::unique_ptr<AppWindow> window;
    QStringList journal;
    // Null until showNavigation runs; tests that build a root of their own don't use it.
    LifecycleRecorder *a = nullptr;
};

TEST_F(NavigationTest, PushAndPopCallTheLifecycleInPlatformOrder)
{
    NavigationController *nav = showNavigation();
    EXPECT_EQ(journal, (QStringList{"A:load", "A:willAppear", "A:didAppear"}));
    journal.clear();

    // A QPointer turns null when the screen is destroyed, which is how the end of the test sees
    // it.
    QPointer<LifecycleRecorder> b = new LifecycleRecorder(QStringLiteral("B"), &journal);
    nav->pushViewController(b, true);
    // The new screen's view is loaded before anyone is told of the change; then both will-calls
    // come, then both did-calls, the leaving screen first each time.
    EXPECT_EQ(journal, (QStringList{"B:load", "A:willDisappear", "B:willAppear", "A:didDisappear", "B:didAppear"}));
    EXPECT_TRUE(b->isViewInWindow());
    EXPECT_FALSE(a->isViewInWindow());
    EXPECT_EQ(b->navigationController(), nav);
    journal.clear();

    // The popped screen is returned while still alive; it only goes when the posted deletes run.
    // The screen below isn't loaded again, as its view was kept.
    EXPECT_EQ(nav->popViewController(true), b.data());
    EXPECT_EQ(journal, (QStringList{"B:willDisappear", "A:willAppear", "B:didDisappear", "A:didAppear"}));
    EXPECT_TRUE(a->isViewInWindow());
    flushDeletes();
    EXPECT_TRUE(b.isNull()) << "a popped screen is destroyed";
    EXPECT_EQ(nav->popViewController(true), nullptr) << "the root is never popped";
}

TEST_F(NavigationTest, AnimatedPushFinishesItsLifecycleWhenTheSlideEnds)
{
    NavigationController *nav = showNavigation();
    // Turned on only after the root is shown, so the push is the one transition that slides.
    Animations::setEnabled(true);
    journal.clear();
    auto *b = new LifecycleRecorder(QStringLiteral("B"), &journal);
    nav->pushViewController(b, true);
    // While the slide runs neither did-call has been made; both wait for its end.
    EXPECT_EQ(journal.last(), QStringLiteral("B:willAppear"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return journal.contains(QStringLiteral("B:didAppear")); }, 3000));
    EXPECT_EQ(b->view()->pos(), QPoint(0, 0));
    EXPECT_FALSE(a->isViewInWindow());
}

TEST_F(NavigationTest, PopToAScreenRemovesThoseAboveAndOnlyTheTopOneDisappears)
{
    NavigationController *nav = showNavigation();
    // Index 0 is B, 1 is C and 2 is D, stacked above A in that order.
    QList<QPointer<LifecycleRecorder>> s;
    for (const char *name : {"B", "C", "D"}) {
        s.append(new LifecycleRecorder(QString::fromLatin1(name), &journal));
        nav->pushViewController(s.last(), false);
    }
    journal.clear();
    // From A, B, C, D this takes off C and D and returns them lowest first. C was covered already,
    // so the journal below has no call for it.
    const QList<ViewController *> popped = nav->popToViewController(s[0], true);
    EXPECT_EQ(popped, (QList<ViewController *>{s[1].data(), s[2].data()}));
    EXPECT_EQ(journal, (QStringList{"D:willDisappear", "B:willAppear", "D:didDisappear", "B:didAppear"}));
    EXPECT_EQ(nav->viewControllers(), (QList<ViewController *>{a, s[0].data()}));
    EXPECT_TRUE(nav->popToViewController(s[0], true).isEmpty()) << "already on top";

    // Only B is left above the root, hence one popped screen.
    EXPECT_EQ(nav->popToRootViewController(false).size(), 1);
    EXPECT_EQ(nav->topViewController(), a);
    flushDeletes();
    EXPECT_TRUE(s[0].isNull() && s[1].isNull() && s[2].isNull());
}

TEST_F(NavigationTest, BarShowsTheTopTitleAndAnEmptyTitledBackArrowBelowTheRoot)
{
    NavigationController *nav = showNavigation();
    NavigationBar *bar = nav->navigationBar();
    EXPECT_EQ(bar->title(), QStringLiteral("A"));
    EXPECT_FALSE(bar->backButton()->isVisible());

    auto *b = new LifecycleRecorder(QStringLiteral("B"), &journal);
    auto *done = new BarButtonItem(QStringLiteral("完成"));
    // Set before the push, so the bar takes the item over together with the screen's title.
    b->navigationItem()->setRightBarButtonItem(done);
    nav->pushViewController(b, false);
    EXPECT_EQ(bar->title(), QStringLiteral("B"));
    EXPECT_TRUE(bar->backButton()->isVisible());
    EXPECT_TRUE(bar->backButton()->text().isEmpty());
    EXPECT_FALSE(bar->backButton()->accessibleName().isEmpty());
    EXPECT_TRUE(a->navigationItem()->backBarButtonTitle().isEmpty());
    EXPECT_TRUE(done->isVisible());
    EXPECT_GT(done->x(), bar->width() / 2) << "right items sit on the right";

    // The back button asks the top screen first through navigationShouldPopOnBackButton, which
    // answers with this flag.
    b->allowBack = false;
    QTest::mouseClick(bar->backButton(), Qt::LeftButton);
    EXPECT_EQ(nav->topViewController(), b) << "the screen refused to go back";
    b->allowBack = true;
    QTest::mouseClick(bar->backButton(), Qt::LeftButton);
    EXPECT_EQ(nav->topViewController(), a);
    EXPECT_EQ(bar->title(), QStringLiteral("A"));
    EXPECT_FALSE(done->isVisible());
}

using TestUtil::ShowHideCounter;

TEST_F(NavigationTest, ATitleChangeLeavesTheScreensBarItemsUpAndUndrawn)
{
    NavigationController *nav = showNavigation();
    auto *b = new LifecycleRecorder(QStringLiteral("B"), &journal);
    auto *done = new BarButtonItem(QStringLiteral("完成"));
    b->navigationItem()->setRightBarButtonItem(done);
    nav->pushViewController(b, false);
    // Lets the paints caused by the push finish before counting starts, so the zeros below speak
    // of the title change alone.
    TestUtil::spin(30);
    ASSERT_TRUE(done->isVisible());
    ShowHideCounter doneEvents(done);
    ShowHideCounter backEvents(nav->navigationBar()->backButton());

    b->setTitle(QStringLiteral("B 的新标题"));
    TestUtil::spin(30);
    EXPECT_EQ(nav->navigationBar()->title(), QStringLiteral("B 的新标题"));
    EXPECT_TRUE(done->isVisible());
    EXPECT_EQ(doneEvents.hides, 0);
    EXPECT_EQ(doneEvents.shows, 0);
    EXPECT_EQ(doneEvents.paints, 0) << "the item beside the title is not drawn again";
    EXPECT_EQ(backEvents.paints, 0);

    // Going back, the item leaves with its screen.
    nav->popViewController(false);
    TestUtil::spin(30);
    EXPECT_FALSE(done->isVisible());
    // Hidden exactly once: the counter has been running since before the title change, so this
    // covers the whole stay.
    EXPECT_EQ(doneEvents.hides, 1);
}

TEST_F(NavigationTest, ATitleTooLongForTheBarEndsInAnEllipsisAndAShortOneShowsWhole)
{
    NavigationController *nav = showNavigation();
    NavigationBar *bar = nav->navigationBar();
    // Found by type alone, as a direct child of the bar, so the test relies on the title being a
    // QLabel placed straight in it.
    auto *title = bar->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(title, nullptr);
    const struct { QString text; bool whole; } cases[] = {
        {QStringLiteral("北京大学"), true},
        {QStringLiteral("A"), true},
        {QString(), true},
        {QString(60, QChar(0x5B66)), false}, // sixty of one character
        {QStringLiteral("中国科学院大学中国科学院大学中国科学院大学中国科学院大学中国科学院大学"), false},
        {QString(12, QChar(0x2E3B)), false}, // a dash three ems wide, twelve times
    };
    // One screen takes the titles in turn, so a state left by the previous title, such as an old
    // text under the empty one, would show.
    for (const auto &c : cases) {
        a->setTitle(c.text);
        TestUtil::spin(10);
        if (c.whole) {
            EXPECT_EQ(title->text(), c.text);
        } else {
            EXPECT_TRUE(title->text().endsWith(QChar(0x2026))) << title->text().toStdString();
            // Measured in the label's own font: the shortened text, ellipsis included, must fit
            // the room the label has.
            EXPECT_LE(QFontMetrics(title->font()).horizontalAdvance(title->text()), title->width());
        }
    }
}

TEST_F(NavigationTest, TheBarIsShownOrHiddenPerScreen)
{
    NavigationController *nav = showNavigation();
    auto *b = new LifecycleRecorder(QStringLiteral("B"), &journal);
    b->setPrefersNavigationBarHidden(true);
    nav->pushViewController(b, false);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_FALSE(nav->navigationBar()->isVisible());
    // A y of 0 in the controller's view means the screen starts at the very top; with the bar
    // shown it starts kTopBarsHeight lower, as checked after the pop.
    EXPECT_EQ(b->view()->mapTo(nav->view(), QPoint(0, 0)).y(), 0) << "content takes the bar's place";
    nav->popViewController(false);
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_EQ(a->view()->mapTo(nav->view(), QPoint(0, 0)).y(), NavigationController::kTopBarsHeight);
}

TEST_F(NavigationTest, TabBarSwitchesScreensAndHidesWhileAPushedScreenAsks)
{
    auto *tab = new TabBarController;
    auto *a2 = new LifecycleRecorder(QStringLiteral("A"), &journal);
    auto *b2 = new LifecycleRecorder(QStringLiteral("B"), &journal);
    auto *navA = new NavigationController(a2);
    auto *navB = new NavigationController(b2);
    navA->tabBarItem()->setAccessibilityLabel(QStringLiteral("首页"));
    navB->tabBarItem()->setAccessibilityLabel(QStringLiteral("我的"));
    tab->setViewControllers({navA, navB});
    window->setRootViewController(tab);
    window->makeKeyAndVisible();
    // Only the chosen tab's screen has been loaded; B stays unbuilt until its tab is pressed.
    EXPECT_EQ(journal, (QStringList{"A:load", "A:willAppear", "A:didAppear"}));
    journal.clear();

    const QList<TabBarButton *> buttons = tab->tabBar()->buttons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[1]->accessibleName(), QStringLiteral("我的"));
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_EQ(tab->selectedIndex(), 1);
    EXPECT_TRUE(buttons[1]->isChecked());
    EXPECT_FALSE(buttons[0]->isChecked());
    // Unlike in a push, the load comes after the old screen's willDisappear here.
    EXPECT_EQ(journal, (QStringList{"A:willDisappear", "B:load", "B:willAppear", "A:didDisappear", "B:didAppear"}));

    auto *detail = new LifecycleRecorder(QStringLiteral("D"), &journal);
    detail->setHidesBottomBarWhenPushed(true);
    navB->pushViewController(detail, false);
    EXPECT_TRUE(tab->isTabBarHidden());
    EXPECT_FALSE(tab->tabBar()->isVisible());
    // The wish to hide the tab bar belongs to the pushed screen, so popping it brings the bar back
    // with nothing to reset.
    navB->popViewController(false);
    EXPECT_FALSE(tab->isTabBarHidden());
    EXPECT_TRUE(tab->tabBar()->isVisible());
}

TEST_F(NavigationTest, PresentedScreenCoversTheWindowAndDismissingTheRootOfItsStackEndsIt)
{
    NavigationController *nav = showNavigation();
    journal.clear();
    auto *m = new LifecycleRecorder(QStringLiteral("M"), &journal);
    QPointer<NavigationController> modalNav = new NavigationController(m);
    a->presentViewController(modalNav, true);
    EXPECT_EQ(journal, (QStringList{"M:load", "A:willDisappear", "M:willAppear", "A:didDisappear", "M:didAppear"}));
    EXPECT_FALSE(a->isViewInWindow());
    // What was presented is the stack, yet the screen inside it names the same presenter, so a
    // screen needn't know whether it is wrapped.
    EXPECT_EQ(m->presentingViewController(), a);
    EXPECT_EQ(a->presentedViewController(), modalNav.data());
    EXPECT_EQ(window->topViewController(), modalNav.data());

    auto *m2 = new LifecycleRecorder(QStringLiteral("M2"), &journal);
    modalNav->pushViewController(m2, false);
    journal.clear();
    bool completed = false;
    // Called on the stack's top screen, not on the stack itself, and still ends the whole
    // presentation. With animations off the completion has run by the next line.
    m2->dismissViewController(true, [&] { completed = true; });
    EXPECT_TRUE(completed);
    // M was covered by M2 before the dismissal, so only M2 is told that it disappears.
    EXPECT_EQ(journal, (QStringList{"M2:willDisappear", "A:willAppear", "M2:didDisappear", "A:didAppear"}));
    EXPECT_TRUE(a->isViewInWindow());
    EXPECT_TRUE(window->presentedViewControllers().isEmpty());
    flushDeletes();
    EXPECT_TRUE(modalNav.isNull());
    EXPECT_EQ(window->rootViewController(), nav);
}

TEST_F(NavigationTest, AScreenDismissedWhileItStillSlidesInLeavesTheScreenBelowShown)
{
    // A quick answer (or a quick cancel) can end a presented screen before its slide in has ended: the
    // end of that slide must not then hide the screen the dismissal revealed.
    showNavigation();
    Animations::setEnabled(true);
    journal.clear();
    auto *m = new LifecycleRecorder(QStringLiteral("M"), &journal);
    QPointer<NavigationController> modalNav = new NavigationController(m);
    a->presentViewController(modalNav, true);
    // Makes sure the dismissal below really interrupts a slide; had it ended, the test would pass
    // without testing that.
    ASSERT_FALSE(journal.contains(QStringLiteral("M:didAppear"))) << "the slide in still runs";
    bool dismissed = false;
    m->dismissViewController(true, [&] { dismissed = true; });
    // The slide in started first and lasts as long: left running, it would have ended by now.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return dismissed; }, 3000));
    EXPECT_TRUE(a->isViewInWindow());
    EXPECT_TRUE(window->presentedViewControllers().isEmpty());
    // M:didAppear comes before M:willDisappear: the interrupted slide is brought to its end first,
    // so the calls stay paired even for a screen that was never fully in.
    EXPECT_EQ(journal, (QStringList{"M:load", "A:willDisappear", "M:willAppear", "A:didDisappear", "M:didAppear",
                                    "M:willDisappear", "A:willAppear", "M:didDisappear", "A:didAppear"}));
}

TEST_F(NavigationTest, ADismissalWhoseSlideInEndsByDismissingTheScreenItselfLeavesNothingBehind)
{
    // Ending the slide in first runs the presentation's completion, which may itself dismiss the screen.
    showNavigation();
    Animations::setEnabled(true);
    auto *m = new LifecycleRecorder(QStringLiteral("M"), &journal);
    QPointer<NavigationController> modalNav = new NavigationController(m);
    // The completion runs when the slide in ends, and that is brought about by the dismissal on
    // the next line. The inner dismissal therefore happens in the middle of the outer one, which
    // finds its screen already dismissed.
    a->presentViewController(modalNav, true, [m] { m->dismissViewController(false); });
    m->dismissViewController(true);
    EXPECT_TRUE(window->presentedViewControllers().isEmpty());
    EXPECT_TRUE(a->isViewInWindow());
    flushDeletes();
    EXPECT_TRUE(modalNav.isNull());
}

// Answers the fading controller's question about the bar with the value given at construction.
class CustomBarScreen : public ViewController, public FadingNavigationControllerDelegate
{
public:
    explicit CustomBarScreen(NavigationBarVisibility v)
        : m_v(v)
    {
    }
    NavigationBarVisibility preferredNavigationBarVisibility() const override { return m_v; }

private:
    NavigationBarVisibility m_v;
};

TEST_F(NavigationTest, FadingControllerFollowsEachScreensBarState)
{
    auto *system = new CustomBarScreen(NavigationBarVisibility::System);
    auto *nav = new FadingNavigationController(system);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    EXPECT_EQ(nav->barState(), NavigationBarVisibility::System);
    EXPECT_EQ(system->view()->mapTo(nav->view(), QPoint(0, 0)).y(), NavigationController::kTopBarsHeight);
    // Asked for while the system bar is up, the alpha has no effect; the same call for the
    // CustomHidden screen below is followed.
    nav->setNavigationBarBackgroundAlpha(0.2);
    EXPECT_DOUBLE_EQ(nav->navigationBar()->backgroundAlpha(), 1.0) << "the system bar does not fade";

    auto *hidden = new CustomBarScreen(NavigationBarVisibility::CustomHidden);
    nav->pushViewController(hidden, false);
    EXPECT_EQ(nav->barState(), NavigationBarVisibility::CustomHidden);
    EXPECT_DOUBLE_EQ(nav->navigationBar()->backgroundAlpha(), 0.0);
    // The content runs up under the transparent bar instead of starting below it.
    EXPECT_EQ(hidden->view()->mapTo(nav->view(), QPoint(0, 0)).y(), 0);
    EXPECT_TRUE(nav->navigationBar()->backButton()->isVisible()) << "back stays reachable";
    nav->setNavigationBarBackgroundAlpha(0.5);
    EXPECT_DOUBLE_EQ(nav->navigationBar()->backgroundAlpha(), 0.5);

    // Doesn't implement the delegate, so the controller falls back to CustomShown.
    auto *plain = new ViewController;
    nav->pushViewController(plain, false);
    EXPECT_EQ(nav->barState(), NavigationBarVisibility::CustomShown) << "a screen that does not answer";
    EXPECT_DOUBLE_EQ(nav->navigationBar()->backgroundAlpha(), 1.0);

    // Goes past the hidden screen in one step; the state must come from the screen now on top, not
    // from the one just beneath the popped one.
    nav->popToRootViewController(false);
    EXPECT_EQ(nav->barState(), NavigationBarVisibility::System);
}

// A screen holding one control that takes Tab, made with its view; its bar state is asked for.
class ControlScreen : public CustomBarScreen
{
public:
    using CustomBarScreen::CustomBarScreen;
    // Null until the view is loaded, so read it only after the screen has been pushed or shown.
    QWidget *control = nullptr;

protected:
    void viewDidLoad() override
    {
        control = new QWidget(view());
        // StrongFocus includes Tab focus, which tabWalk filters by.
        control->setFocusPolicy(Qt::StrongFocus);
        control->setGeometry(10, 100, 40, 40);
    }
};

// The controls Tab walks through in the window, in order.
QList<QWidget *> tabWalk(QWidget *window)
{
    QList<QWidget *> out;
    // The focus chain is a ring through the window's widgets, so the walk ends when it is back at
    // the window. It also passes hidden and disabled widgets, which the test below leaves out.
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            out.append(w);
    return out;
}

// Over a root that hides the bar, the bar a pushed screen shows comes as it would have from the start:
// its title, the back arrow before the screen's controls in Tab order, the screen's bar state, a back
// press that pops.
TEST_F(NavigationTest, ABarFirstShownOverARootThatHidesItComesWhole)
{
    struct Case
    {
        NavigationBarVisibility state;
        qreal alpha;
    };
    for (const Case &c : {Case{NavigationBarVisibility::System, 1.0}, Case{NavigationBarVisibility::CustomHidden, 0.0}}) {
        // Each case needs a bar that has never been shown, so the fixture's window is replaced by
        // a new one.
        window = std::make_unique<AppWindow>();
        auto *root = new ControlScreen(NavigationBarVisibility::System);
        // Set before the controller gets the screen, so the bar is hidden from the first frame and
        // first comes up with the push.
        root->setPrefersNavigationBarHidden(true);
        auto *nav = new FadingNavigationController(root);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        EXPECT_EQ(root->view()->mapTo(nav->view(), QPoint(0, 0)).y(), 0);

        auto *pushed = new ControlScreen(c.state);
        pushed->setTitle(QStringLiteral("B"));
        nav->pushViewController(pushed, false);
        NavigationBar *bar = nav->navigationBar();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->geometry(), QRect(0, 0, nav->view()->width(), NavigationController::kTopBarsHeight));
        EXPECT_EQ(bar->title(), QStringLiteral("B"));
        EXPECT_DOUBLE_EQ(bar->backgroundAlpha(), c.alpha);
        ASSERT_TRUE(bar->backButton()->isVisible());
        // The bar is first shown after the root's view was built, yet its back arrow must come
        // first. The root's own control is missing because its view is hidden by then.
        EXPECT_EQ(tabWalk(window.get()), (QList<QWidget *>{bar->backButton(), pushed->control}));
        bar->backButton()->click();
        EXPECT_EQ(nav->topViewController(), root);
        EXPECT_FALSE(bar->isVisible());
        window.reset();
        flushDeletes();
    }
}

} // namespace

namespace {

// A screen whose view wears a sheet of its own, over a label; notes where its view was built and
// counts the restyles the label gets once built.
class SheetScreen : public ViewController
{
public:
    QWidget *builtIn = nullptr;
    QWidget *windowWhileBuilt = nullptr;
    // Starts as true so that a screen whose viewDidLoad never ran fails the check for false.
    bool shownWhileBuilt = true;
    QLabel *label = nullptr;
    EventCount restyles{QEvent::StyleChange};

protected:
    void viewDidLoad() override
    {
        builtIn = view()->parentWidget();
        windowWhileBuilt = view()->window();
        shownWhileBuilt = view()->isVisible();
        view()->setStyleSheet(QStringLiteral("background: rgb(241, 242, 243);"));
        label = new QLabel(QStringLiteral("text"), view());
        // Installed after the sheet is set and the label made, so the styling that belongs to
        // building isn't counted, only what comes later.
        label->installEventFilter(&restyles);
    }
};

} // namespace

// A screen's view is built where its container shows it, hidden until it is put in front: it is not
// moved in afterwards, which would restyle its whole tree.
TEST_F(NavigationTest, AScreenIsBuiltWhereItIsShownAndNotRestyledOnTheWay)
{
    NavigationController *nav = showNavigation();
    auto *pushed = new SheetScreen;
    nav->pushViewController(pushed, false);
    ASSERT_TRUE(pushed->isViewLoaded());
    EXPECT_NE(pushed->builtIn, nullptr);
    EXPECT_EQ(pushed->builtIn, pushed->view()->parentWidget());
    // The root screen's view has the same parent, so the pushed one was built straight in the
    // stack's own container.
    EXPECT_EQ(pushed->builtIn, a->view()->parentWidget());
    EXPECT_FALSE(pushed->shownWhileBuilt);
    EXPECT_TRUE(pushed->view()->isVisible());
    EXPECT_TRUE(pushed->label->isVisible());
    EXPECT_EQ(pushed->restyles.count, 0);

    // A tab's screen, built when its tab is first chosen.
    auto *tab = new TabBarController;
    auto *first = new SheetScreen;
    auto *second = new SheetScreen;
    first->tabBarItem()->setAccessibilityLabel(QStringLiteral("首页"));
    second->tabBarItem()->setAccessibilityLabel(QStringLiteral("我的"));
    tab->setViewControllers({first, second});
    window->setRootViewController(tab);
    // Chosen only once the tabs are in the window, so the second screen is built at this call, in
    // a container that is already in place.
    tab->setSelectedIndex(1);
    ASSERT_TRUE(second->isViewLoaded());
    EXPECT_EQ(second->builtIn, second->view()->parentWidget());
    EXPECT_EQ(second->builtIn, first->view()->parentWidget());
    EXPECT_FALSE(second->shownWhileBuilt);
    EXPECT_TRUE(second->view()->isVisible());
    EXPECT_FALSE(first->view()->isVisible());
    EXPECT_EQ(second->restyles.count, 0);
}

// The window's root and a screen it presents are built in the window's content area too, hidden until
// they are put in front: neither is moved in afterwards. The first screen of a stack or of tabs is
// built inside its container's view, which is in the window already: not in a loose tree moved in later.
TEST_F(NavigationTest, TheRootAndAPresentedScreenAreBuiltInTheWindowAndNotRestyledOnTheWay)
{
    // Gives a window that is already visible with a screen in it, so the cases below open theirs
    // in a live window.
    showNavigation();
    // The cases share the window and run in order: the first three each replace the root, and the
    // last two present on top of whatever the earlier ones left.
    const struct
    {
        const char *opener;
        std::function<void(SheetScreen *)> open;
    } cases[] = {
        {"root", [&](SheetScreen *s) { window->setRootViewController(s); }},
        {"root of a stack", [&](SheetScreen *s) { window->setRootViewController(new NavigationController(s)); }},
        {"first tab",
         [&](SheetScreen *s) {
             auto *tabs = new TabBarController;
             s->tabBarItem()->setAccessibilityLabel(QStringLiteral("首页"));
             tabs->setViewControllers({s});
             window->setRootViewController(tabs);
         }},
        {"presented", [&](SheetScreen *s) { window->topViewController()->presentViewController(s, false); }},
        {"presented in a stack",
         [&](SheetScreen *s) { window->topViewController()->presentViewController(new NavigationController(s), false); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opener);
        auto *screen = new SheetScreen;
        c.open(screen);
        ASSERT_TRUE(screen->isViewLoaded());
        EXPECT_NE(screen->builtIn, nullptr);
        EXPECT_EQ(screen->builtIn, screen->view()->parentWidget());
        EXPECT_EQ(screen->view()->window(), window.get());
        // Recorded inside viewDidLoad, so it shows the view was in the window while being built;
        // the check above it would also pass for a view moved in later.
        EXPECT_EQ(screen->windowWhileBuilt, window.get());
        EXPECT_FALSE(screen->shownWhileBuilt);
        EXPECT_TRUE(screen->label->isVisible());
        EXPECT_EQ(screen->restyles.count, 0);
    }
}
