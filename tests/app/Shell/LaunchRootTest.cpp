/*
 * Launches the app with different roots, screens to open and stored profiles, and checks which
 * view controllers end up in the window and when. Small predicates recognise a root by the types
 * of its controllers, and a table runs them against the roots by name. Other tests cover how the
 * request is parsed and which screens are pushed over a root. The last ones look into the launch
 * pause: they build the delegate themselves, because a hook has to be set between its construction
 * and didFinishLaunching, and record there what is already built but not yet shown.
 */
#include "LaunchRootFixture.h"
#include "Screenshot.h"

#include "Controller/Collect/CollectMainViewController.h"
#include "Controller/HomePage/HomeV2ViewController.h"
#include "Controller/HomePage/HomeViewController.h"
#include "Controller/HomePage/MarketViewController.h"
#include "Controller/HomePage/ToolsMainViewController.h"
#include "Controller/HomePage/WellViewController.h"
#include "Controller/V3/HomeV3ViewController.h"
#include "View/AnimatedIntroView.h"
#include "View/IntroControll.h"
#include "Controller/Select/SelectMainViewController.h"
#include "Controller/User/SubmitGaokaoInfoViewController.h"
#include "Controller/User/UserMainViewController.h"
#include "Controller/V3/InputViewController.h"
#include "Controller/WelcomeViewController.h"
#include "HomeTab.h"
#include "Launch/LaunchChoice.h"
#include "View/SchoolMajorListView.h"
#include "ui/BarButtonItem.h"
#include "Util/ToolsUtil.h"
#include "foundation/StepClock.h"
#include "ui/AppWindow.h"
#include "ui/FadingNavigationController.h"
#include "ui/NavigationController.h"
#include "ui/StatusBar.h"
#include "ui/TabBarController.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using LaunchRootTest = LaunchRootFixture;

// The screen on top of the root's own navigation stack (the root's, or the shown tab's).
ViewController *rootTop(AppWindow *window)
{
    // Unwraps at most two layers, the tab bar and then a navigation stack. A root without a stack,
    // such as the welcome screen, is returned as it is, and no root gives null.
    ViewController *root = window->rootViewController();
    if (auto *tabs = qobject_cast<TabBarController *>(root))
        root = tabs->selectedViewController();
    auto *nav = qobject_cast<NavigationController *>(root);
    return nav ? nav->topViewController() : root;
}

// Looks at the last presented controller and, if that is a navigation stack, at its top. Null
// means that nothing is presented or that the screen there is of another type.
template <typename T>
T *presentedTop(AppWindow *window)
{
    const QList<ViewController *> presented = window->presentedViewControllers();
    if (presented.isEmpty())
        return nullptr;
    auto *nav = qobject_cast<NavigationController *>(presented.last());
    return qobject_cast<T *>(nav ? nav->topViewController() : presented.last());
}

// The score root has two tabs as well, so the home screen on top decides. With another screen
// pushed over the home tab this is false.
bool isLiveRoot(AppWindow *window)
{
    auto *tabs = qobject_cast<TabBarController *>(window->rootViewController());
    return tabs && tabs->viewControllers().size() == 2 && qobject_cast<WellViewController *>(rootTop(window));
}

// Judged by the bottom of the stack, so a screen pushed over it does not matter. The banner root
// uses the same kind of navigation controller and differs only in that first screen.
bool isMarketRoot(AppWindow *window)
{
    auto *nav = qobject_cast<FadingNavigationController *>(window->rootViewController());
    return nav && !nav->viewControllers().isEmpty() && qobject_cast<MarketViewController *>(nav->viewControllers().first());
}

// Built like the market check: isEmpty comes first because first() may not be called on an empty
// list.
bool isBannerRoot(AppWindow *window)
{
    auto *nav = qobject_cast<FadingNavigationController *>(window->rootViewController());
    return nav && !nav->viewControllers().isEmpty() && qobject_cast<HomeViewController *>(nav->viewControllers().first());
}

// The score home at tab 0 and the select screen at tab 1, each in a stack of its own.
bool isScoreRoot(AppWindow *window)
{
    auto *tabs = qobject_cast<TabBarController *>(window->rootViewController());
    if (!tabs || tabs->viewControllers().size() != 2 || tabs->selectedIndex() != 0)
        return false;
    // Each tab must hold a stack of its own. value(0) gives null for an empty stack, so no
    // separate check for emptiness is needed.
    auto *home = qobject_cast<NavigationController *>(tabs->viewControllers().at(0));
    auto *select = qobject_cast<NavigationController *>(tabs->viewControllers().at(1));
    return home && select && qobject_cast<HomeV2ViewController *>(home->viewControllers().value(0))
           && qobject_cast<SelectMainViewController *>(select->viewControllers().value(0));
}

// Checks the first two tabs only: the dashboard by the bottom of its stack, the tools by the
// screen on top. Of the third tab only its presence counts.
bool isThreeTabRoot(AppWindow *window)
{
    auto *tabs = qobject_cast<TabBarController *>(window->rootViewController());
    if (!tabs || tabs->viewControllers().size() != 3)
        return false;
    auto *dashboard = qobject_cast<NavigationController *>(tabs->viewControllers().at(0));
    auto *tools = qobject_cast<NavigationController *>(tabs->viewControllers().at(1));
    return dashboard && tools && qobject_cast<HomeV3ViewController *>(dashboard->viewControllers().value(0))
           && qobject_cast<ToolsMainViewController *>(tools->topViewController());
}

// Both intros have the same controller as root, so the type of its view tells them apart.
bool isSwipeIntro(AppWindow *window)
{
    auto *welcome = qobject_cast<WelcomeViewController *>(window->rootViewController());
    return welcome && qobject_cast<IntroControll *>(welcome->view());
}

// Five finished steps are the whole timeline, so an animated intro that is still running does not
// pass.
bool isAnimatedIntroAtItsEnd(AppWindow *window)
{
    auto *welcome = qobject_cast<WelcomeViewController *>(window->rootViewController());
    auto *intro = welcome ? qobject_cast<AnimatedIntroView *>(welcome->view()) : nullptr;
    return intro && intro->finishedSteps() == 5;
}

// One launch of the table: what is asked for, whether a score is stored, and what must stand in
// the end.
struct RootCase
{
    // The value given to --root, and also the start of the test's own name.
    const char *name;
    bool storedScore;
    // The root the launch leaves once every timed step of its start has run.
    std::function<bool(AppWindow *)> isRoot;
    int settleMs;         // time the root's start takes on the moved clock
    bool asksForScore;    // without a score, the root presents score entry over itself
};

// Joins the launch fixture with the table's parameter, so that GetParam can be used beside
// launchWith.
class LaunchRootTableTest : public LaunchRootTest, public ::testing::WithParamInterface<RootCase>
{
};

TEST_P(LaunchRootTableTest, TheNamedRootBecomesTheWindowsRoot)
{
    const RootCase &c = GetParam();
    ToolsUtil::setAppVersion(); // this version has run before: the live root skips the wizard
    // Stored before the launch, because the root decides while it starts whether score entry is
    // needed.
    if (c.storedScore)
        HomeTab::storeProfile();
    AppDelegate *d = launchWith({QStringLiteral("--root"), QString::fromLatin1(c.name)});
    // Runs the timed steps of the start without waiting. For roots with 0 the clock is not moved
    // on, so they must stand after the launch alone.
    StepClock::advanceForTesting(c.settleMs);
    flushDeletes();
    EXPECT_TRUE(c.isRoot(d->window())) << c.name << " with" << (c.storedScore ? "" : "out") << " a score";
    // Without a score every home that needs one presents score entry over itself; with one, none does.
    const bool scoreEntry = presentedTop<InputViewController>(d->window()) != nullptr;
    // For market without a score this expects true, with a score false. For tools it is false both
    // times, as that root does not ask.
    EXPECT_EQ(scoreEntry, c.asksForScore && !c.storedScore);
}

// Every root appears twice, without and with a score, so a root that wrongly depends on the
// profile is found. The 3640 for the animated intro lies beyond 3320, when its last steps start.
INSTANTIATE_TEST_SUITE_P(Roots, LaunchRootTableTest,
                         ::testing::Values(RootCase{"live", false, isLiveRoot, 0, true},
                                           RootCase{"live", true, isLiveRoot, 0, true},
                                           RootCase{"market", false, isMarketRoot, 0, true},
                                           RootCase{"market", true, isMarketRoot, 0, true},
                                           RootCase{"tools", false, isThreeTabRoot, 2000, false},
                                           RootCase{"tools", true, isThreeTabRoot, 2000, false},
                                           RootCase{"intro", false, isSwipeIntro, 0, false},
                                           RootCase{"intro", true, isSwipeIntro, 0, false},
                                           RootCase{"animated-intro", false, isAnimatedIntroAtItsEnd, 3640, false},
                                           RootCase{"animated-intro", true, isAnimatedIntroAtItsEnd, 3640, false},
                                           RootCase{"banner", false, isBannerRoot, 0, false},
                                           RootCase{"banner", true, isBannerRoot, 0, false},
                                           RootCase{"score", false, isScoreRoot, 0, false},
                                           RootCase{"score", true, isScoreRoot, 0, false}),
                         [](const ::testing::TestParamInfo<RootCase> &info) {
                             // GoogleTest allows only letters, digits and underscores here, and
                             // names must differ within the suite: animated-intro with a score
                             // becomes animated_intro_WithScore.
                             std::string name = info.param.name;
                             for (char &ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name + (info.param.storedScore ? "_WithScore" : "_FreshHome");
                         });

TEST_F(LaunchRootTest, TheEnvironmentNamesTheRootAndTheCommandLineWins)
{
    // One request and what parse must make of it. When refused is set, the other expected values
    // are not looked at.
    struct Case
    {
        QStringList arguments;
        QString environment;
        QString root;
        QString open;
        bool help;
        bool refused;
    };
    // With nothing given the root is live. A bad name in the environment does no harm when the
    // command line names a root, but is refused when it is the only source. Options of others,
    // such as -platform offscreen, are passed over, while --root or --open without a value is
    // refused.
    const QList<Case> cases = {
        {{}, {}, "live", {}, false, false},
        {{}, "live", "live", {}, false, false},
        {{"--root", "live"}, "nope", "live", {}, false, false},
        {{"--root=live", "--open=earlier-collections"}, {}, "live", "earlier-collections", false, false},
        {{"-platform", "offscreen", "--open", "earlier-collections"}, {}, "live", "earlier-collections", false, false},
        {{"--root", "score", "--open", "real-score"}, {}, "score", "real-score", false, false},
        {{"--help"}, {}, "live", {}, true, false},
        {{"--root", "nope"}, {}, {}, {}, false, true},
        {{}, "nope", {}, {}, false, true},
        {{"--root"}, {}, {}, {}, false, true},
        {{"--open", "nope"}, {}, {}, {}, false, true},
        {{"--open"}, {}, {}, {}, false, true},
    };
    for (const Case &c : cases) {
        const LaunchChoice::Request r = LaunchChoice::parse(c.arguments, c.environment);
        // Shows both sources in a failure, because the rows have no names of their own.
        const std::string label = QString(c.arguments.join(' ') + " / " + c.environment).toStdString();
        EXPECT_EQ(!r.error.isEmpty(), c.refused) << label << ": " << r.error.toStdString();
        // A refused request is checked for its error alone; its root and open are left unread.
        if (c.refused)
            continue;
        EXPECT_EQ(r.root, c.root) << label;
        EXPECT_EQ(r.open, c.open) << label;
        EXPECT_EQ(r.help, c.help) << label;
    }
}

TEST_F(LaunchRootTest, ARefusalNamesWhatWasAskedAndListsEveryChoice)
{
    const LaunchChoice::Request root = LaunchChoice::parse({QStringLiteral("--root"), QStringLiteral("nope")}, {});
    EXPECT_TRUE(root.error.contains(QStringLiteral("nope")));
    // The names come from LaunchChoice itself, so a root added there has to appear in the message
    // without a change to this test.
    for (const QString &name : LaunchChoice::rootNames())
        EXPECT_TRUE(root.error.contains(name)) << name.toStdString();
    const LaunchChoice::Request open = LaunchChoice::parse({QStringLiteral("--open"), QStringLiteral("gone")}, {});
    EXPECT_TRUE(open.error.contains(QStringLiteral("gone")));
    for (const QString &name : LaunchChoice::openNames())
        EXPECT_TRUE(open.error.contains(name)) << name.toStdString();
    const QString usage = LaunchChoice::usage();
    // The usage text must name roots and screens together, while each refusal above is checked
    // only against the list its own option takes.
    for (const QString &name : LaunchChoice::rootNames() + LaunchChoice::openNames())
        EXPECT_TRUE(usage.contains(name)) << name.toStdString();
}

TEST_F(LaunchRootTest, EarlierCollectionsArePushedOverTheLiveRootOnceItStands)
{
    // With a profile stored, the home tab has no reason to present score entry. The app version is
    // deliberately not stored, which makes this a first run.
    HomeTab::storeProfile();
    // A first run: the welcome screen holds the wizard's panel, with no stack to push on yet.
    AppDelegate *d = launchWith({QStringLiteral("--open"), QStringLiteral("earlier-collections")});
    EXPECT_TRUE(qobject_cast<WelcomeViewController *>(d->window()->rootViewController()));
    auto *welcome = qobject_cast<WelcomeViewController *>(d->window()->rootViewController());
    ASSERT_NE(welcome, nullptr);
    // Only now does a stack exist to push on, so the requested screen must have been kept from the
    // launch until here.
    welcome->openHome(); // the panel is left for the home tab
    flushDeletes();
    auto *collections = qobject_cast<CollectMainViewController *>(rootTop(d->window()));
    ASSERT_NE(collections, nullptr) << "pushed on the home tab's stack";
    EXPECT_TRUE(collections->hidesBottomBarWhenPushed());
    auto *nav = collections->navigationController();
    ASSERT_NE(nav, nullptr);
    // Exactly two: the home screen at the bottom and the collections over it, so the push has
    // neither replaced the home nor happened twice.
    ASSERT_EQ(nav->viewControllers().size(), 2);
    EXPECT_TRUE(qobject_cast<WellViewController *>(nav->viewControllers().first()));

    // Only once: the root built again later gets nothing pushed.
    welcome = new WelcomeViewController;
    // Builds the root a second time in the same process. No openHome is called now, and still the
    // home tab must come up, this time with nothing over it.
    d->window()->setRootViewController(welcome);
    flushDeletes();
    EXPECT_TRUE(qobject_cast<WellViewController *>(rootTop(d->window())));
}

TEST_F(LaunchRootTest, RealScoreFormIsPushedOverTheScoreHome)
{
    // The stored profile keeps this a launch of a student with a score; the form is asked for by
    // --open and not by a missing score.
    HomeTab::storeProfile();
    AppDelegate *d = launchWith({QStringLiteral("--root"), QStringLiteral("score"), QStringLiteral("--open"), QStringLiteral("real-score")});
    flushDeletes();
    auto *form = qobject_cast<SubmitGaokaoInfoViewController *>(rootTop(d->window()));
    ASSERT_NE(form, nullptr);
    auto *nav = form->navigationController();
    ASSERT_NE(nav, nullptr);
    // The score home stays at the bottom of the same stack, so going back from the form leads to
    // it.
    EXPECT_TRUE(qobject_cast<HomeV2ViewController *>(nav->viewControllers().value(0)));
    EXPECT_TRUE(nav->isNavigationBarHidden());
}

TEST_F(LaunchRootTest, TheLiveRootIsBuiltBehindTheLaunchImageAndShownWhenItsSecondIsUp)
{
    ToolsUtil::setAppVersion();
    HomeTab::storeProfile();
    // Filled in by the hook during the pause. Most starting values are ones the checks below
    // refuse, such as -1 for the time and true for a shown window, so a hook that never ran makes
    // the test fail.
    struct Seen
    {
        int sleptMs = -1;
        bool anyRoot = false;
        bool liveRootBuilt = false;
        bool windowShown = true;
        bool rootAppeared = true;
    };
    // The live root is the only one of these that must already exist during the pause.
    const struct
    {
        const char *root;
        bool builtBehind;
    } cases[] = {{"live", true}, {"tools", false}, {"score", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.root);
        // The choice is set before the new delegate launches, and the old delegate is gone by
        // then, so each pass starts from its own request.
        LaunchChoice::setCurrent(LaunchChoice::parse({QStringLiteral("--root"), QString::fromLatin1(c.root)}, {}));
        delegate.reset();
        flushDeletes();
        delegate = std::make_unique<AppDelegate>();
        delegate->setLaunchPauseMsForTesting(1000);
        Seen seen;
        AppDelegate *d = delegate.get();
        // Runs in place of the real sleep, in the middle of didFinishLaunching. It only records;
        // the checks follow once the launch has returned.
        delegate->setLaunchSleepForTesting([&seen, d](int ms) {
            seen.sleptMs = ms;
            ViewController *root = d->window()->rootViewController();
            seen.anyRoot = root != nullptr;
            seen.liveRootBuilt = root && isLiveRoot(d->window());
            // No window was put up at process start in this test, so the delegate's own window
            // must still be hidden here.
            seen.windowShown = d->window()->isVisible();
            seen.rootAppeared = root && root->hasAppeared();
        });
        delegate->didFinishLaunching();
        // The pause is what is left of the second once the build is done, never more.
        EXPECT_GE(seen.sleptMs, 0);
        // Building the root uses up part of the 1000 ms. If it took 300, the sleep would be asked
        // for 700.
        EXPECT_LE(seen.sleptMs, 1000);
        // The earlier roots start their timed steps as they load: they are built after the pause, as before.
        EXPECT_EQ(seen.anyRoot, c.builtBehind);
        EXPECT_EQ(seen.liveRootBuilt, c.builtBehind);
        // Nothing is on screen or has appeared until the second is up.
        EXPECT_FALSE(seen.windowShown);
        EXPECT_FALSE(seen.rootAppeared);
        // Shown by the time didFinishLaunching returns, without any further turn of the event
        // loop.
        EXPECT_TRUE(d->window()->isVisible());
        flushDeletes();
    }
}

// Without a score the home tab sends the student to score entry as it first appears. That screen is
// built and drawn with the root behind the launch image: when the second is up it is only presented.
// A profile stored before the tab appears drops it unseen.
TEST_F(LaunchRootTest, ScoreEntryIsBuiltBehindTheLaunchImageAndPresentedAsTheRootAppears)
{
    ToolsUtil::setAppVersion();
    for (const bool profileDuringPause : {false, true}) {
        SCOPED_TRACE(profileDuringPause ? "a profile stored during the pause" : "no profile");
        // Takes out only the score and the subject group entry and writes the rest back, so each
        // pass starts without a score whatever was stored before.
        QVariantMap user = ToolsUtil::getUserConfig();
        user.remove(QStringLiteral("user_last_score"));
        user.remove(QStringLiteral("user_wenli"));
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
        // An empty request gives the live root, the one that builds ahead.
        LaunchChoice::setCurrent(LaunchChoice::parse({}, {}));
        delegate.reset();
        flushDeletes();
        delegate = std::make_unique<AppDelegate>();
        AppDelegate *d = delegate.get();
        // Turns null by itself when the screen is deleted, which is how the dropped screen is
        // noticed below.
        QPointer<InputViewController> prepared;
        // This and the -1 below fail their checks if the hook is not called.
        bool hiddenAtTheAreasSize = false;
        int presentedDuringPause = -1;
        delegate->setLaunchSleepForTesting([&](int) {
            const QList<InputViewController *> inputs = d->window()->findChildren<InputViewController *>();
            // A failed assertion here leaves only the lambda, not the test, which is why
            // HasFatalFailure is asked after the launch.
            ASSERT_EQ(inputs.size(), 1);
            prepared = inputs.first();
            ASSERT_TRUE(prepared->isViewLoaded());
            // What will be presented is the navigation controller around score entry, so its view
            // is the one that must be ready.
            const QWidget *screen = prepared->navigationController()->view();
            // Already a child of the content area and of its full size, yet hidden: presenting it
            // then needs no new layout at another size.
            hiddenAtTheAreasSize = screen->parentWidget() == d->window()->contentArea() && screen->isHidden()
                                   && screen->size() == d->window()->contentArea()->size();
            presentedDuringPause = int(d->window()->presentedViewControllers().size());
            // The screen is already built at this point and the tab has not appeared yet, the one
            // moment at which a profile makes it unneeded.
            if (profileDuringPause)
                HomeTab::storeProfile();
        });
        delegate->didFinishLaunching();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(hiddenAtTheAreasSize);
        EXPECT_EQ(presentedDuringPause, 0);
        ASSERT_TRUE(isLiveRoot(d->window()));
        if (profileDuringPause) {
            EXPECT_TRUE(d->window()->presentedViewControllers().isEmpty());
            // Checked before flushDeletes, so the unused screen must be gone when the launch
            // returns.
            EXPECT_TRUE(prepared.isNull()) << "the screen built ahead is dropped";
        } else {
            ASSERT_FALSE(prepared.isNull());
            // The very same object, so the prepared screen is used and no second one is built.
            EXPECT_EQ(presentedTop<InputViewController>(d->window()), prepared.data());
            EXPECT_TRUE(TestUtil::waitUntil([&] { return prepared->hasAppeared(); }));
            EXPECT_TRUE(prepared->navigationController()->view()->isVisible());
            Screenshot::save(d->window(), QStringLiteral("launch_score_entry"));
        }
        flushDeletes();
    }
}

// Score entry presented at launch over the home tab shows its own status bar: dark content on the
// white of its navigation bar, not the tab's blue header colour. Once it closes the tab's bar is back.
TEST_F(LaunchRootTest, ScoreEntryAtLaunchHasItsOwnStatusBarAndTheHomeTabGetsItsBackWhenItCloses)
{
    // Without this the launch would be a first run and stop at the wizard, with no score entry
    // over the home tab.
    ToolsUtil::setAppVersion();
    QVariantMap user = ToolsUtil::getUserConfig();
    user.remove(QStringLiteral("user_last_score"));
    user.remove(QStringLiteral("user_wenli"));
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
    AppDelegate *d = launchWith({});
    ASSERT_TRUE(isLiveRoot(d->window()));
    QPointer<InputViewController> input = presentedTop<InputViewController>(d->window());
    ASSERT_FALSE(input.isNull());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return input->hasAppeared(); }));
    TestUtil::spin(20);

    // Read as drawn: the bar's background against the top of the screen under it, and its clock.
    const auto barAndBelow = [d] {
        const QImage shot = Screenshot::render(d->window());
        // Image pixels are twice the window's units, so this row lies 4 units below the bar's
        // lower edge. The other point, (4, 4), is in the bar's corner, clear of its clock.
        const int below = 2 * (StatusBar::kHeight + 4);
        return std::pair{QColor(shot.pixel(4, 4)), QColor(shot.pixel(4, below))};
    };
    StatusBar *bar = d->window()->statusBar();
    const auto [entryBar, entryTop] = barAndBelow();
    Screenshot::save(d->window(), QStringLiteral("launch_score_entry_status_bar"));
    EXPECT_EQ(entryBar, entryTop) << "the bar is the colour of score entry's navigation bar";
    EXPECT_EQ(entryBar, QColor(Qt::white));
    EXPECT_EQ(bar->foregroundColor(), QColor(Qt::black)) << "dark content over a light bar";

    // Called on the navigation controller, since that is what was presented. The input is not used
    // after this.
    input->navigationController()->dismissViewController(false);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return rootTop(d->window())->hasAppeared(); }));
    TestUtil::spin(20);
    const auto [homeBar, homeTop] = barAndBelow();
    EXPECT_EQ(homeBar, homeTop) << "the bar is the colour of the home tab's header";
    // Rules out that both samples are still the white of score entry, which the comparison before
    // it would accept.
    EXPECT_NE(homeBar, QColor(Qt::white));
    EXPECT_EQ(bar->foregroundColor(), QColor(Qt::white)) << "light content over the blue header";
}

} // namespace
