/*
 * Launches the app into each of the two first-run intros and drives it with keys, clicks and a
 * hand-moved step clock until the live root takes its place. The pager's cross-fade is checked
 * first as a plain calculation, without a launch. The other tests reach the intro through the
 * window's root view controller, act on it, then look at two results: the stored flag that the app
 * has been opened and the type of the new root. Once an intro has been left, its pointer must not
 * be used again, because the root that held it has been replaced.
 */
#include "LaunchRootFixture.h"
#include "Screenshot.h"
#include "TestUtil.h"

#include "Controller/HomePage/WellViewController.h"
#include "Controller/WelcomeViewController.h"
#include "Launch/LaunchChoice.h"
#include "Util/ToolsUtil.h"
#include "View/AnimatedIntroView.h"
#include "View/IntroBackgroundView.h"
#include "View/IntroControll.h"
#include "foundation/StepClock.h"
#include "ui/AppWindow.h"
#include "ui/BlurView.h"
#include "ui/ImageView.h"
#include "ui/PageControl.h"
#include "ui/PagingScrollView.h"
#include "ui/StatusBar.h"
#include "ui/TabBarController.h"
#include "ui/ViewAlpha.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The cross-fade over a pager 100 wide with five pages.
TEST(IntroShowTest, BackgroundsAndIndicatorFollowTheOffset)
{
    // One offset of the pager with the photo number held before it, and what must be shown there.
    struct Case
    {
        const char *name;
        qreal x;
        // -1 stands for no photo shown yet, so the first call has to settle on page 0 even though
        // the offset is 0.
        qint64 before;
        // Changes only when the pager rests on a page: at 151 it is still 1, although the
        // indicator has already moved on to 2.
        qint64 photo;
        // Follows the nearest page, and exactly halfway stays on the earlier one: 150 gives 1, 151
        // gives 2.
        int indicator;
        // Falls with the distance from the photo's page and stops at 0: 325 is a quarter past page
        // offset 300, so 0.75, and -150 gives 0 rather than a negative value.
        qreal alpha1;
        // The rest of the fade, 0.25 at 325, but 0 where there is no neighbour to fade to: at 425
        // and at -25 the first picture fades alone.
        qreal alpha2;
        bool hidden;
    };
    const Case cases[] = {
        {"first show, resting on page 1", 0, -1, 0, 0, 1, 0, false},
        {"resting on page 3", 200, 1, 2, 2, 1, 0, false},
        {"just before halfway from page 2 to 3", 150, 1, 1, 1, 0.5, 0.5, false},
        {"just past halfway from page 2 to 3", 151, 1, 1, 2, 0.49, 0.51, false},
        {"a quarter into page 4", 325, 3, 3, 3, 0.75, 0.25, false},
        {"resting on the last page", 400, 3, 4, 4, 1, 0, true},
        {"pulled past the end", 425, 4, 4, 4, 0.75, 0, true},
        {"pulled before the first page", -25, 0, 0, 0, 0.75, 0, false},
        {"pulled a whole page before the first", -150, 0, 0, 0, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const IntroControll::Show show = IntroControll::showFor(c.x, 100, 5, c.before);
        EXPECT_EQ(show.photo, c.photo);
        EXPECT_EQ(show.indicator, c.indicator);
        // Compared with a tolerance, since a fraction such as 0.51 has no exact binary value.
        EXPECT_NEAR(show.alpha1, c.alpha1, 1e-9);
        EXPECT_NEAR(show.alpha2, c.alpha2, 1e-9);
        EXPECT_EQ(show.indicatorHidden, c.hidden);
    }
}

// Adds the launch by root name and the two signs that an intro was really left: the new root and
// the stored flag.
class IntroTest : public LaunchRootFixture
{
protected:
    AppDelegate *launchRoot(const QString &name) { return launchWith({QStringLiteral("--root"), name}); }

    // Two tabs are enough to tell the live root from an intro. The score root has two as well, so
    // this check would not separate those two.
    static bool liveRootShown(AppDelegate *d)
    {
        auto *tabs = qobject_cast<TabBarController *>(d->window()->rootViewController());
        return tabs && tabs->viewControllers().size() == 2;
    }
    static bool openedRecorded()
    {
        return ToolsUtil::getAppConfig().value(QStringLiteral("is_not_first_open_app")).toBool();
    }
};

// Gives nullptr as soon as the root is no longer a welcome screen with the swipe pager, so
// comparing the result with an earlier pointer tells whether the app stayed on the intro.
IntroControll *swipeIntro(AppDelegate *d)
{
    ViewController *root = d->window()->rootViewController();
    return root && qobject_cast<WelcomeViewController *>(root) ? qobject_cast<IntroControll *>(root->view()) : nullptr;
}

// Clicks whatever lies at that point of the intro, as a finger would.
void tapAt(IntroControll *intro, const QPoint &at)
{
    // childAt gives null where no visible child lies, and then the intro itself takes the click.
    // The point is mapped because mouseClick expects it in the target's own coordinates.
    QWidget *target = intro->childAt(at);
    if (!target)
        target = intro;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(intro, at));
}

TEST_F(IntroTest, OnlyTheLowerHalfOfTheLastPageStartsTheApp)
{
    AppDelegate *d = launchRoot(QStringLiteral("intro"));
    IntroControll *intro = swipeIntro(d);
    ASSERT_NE(intro, nullptr);
    // Asserted, not just expected, because the pages are then read by index up to 4.
    ASSERT_EQ(intro->pages().size(), 5);
    EXPECT_EQ(intro->pages().at(0).bgColor, QColor(85, 191, 209));
    EXPECT_EQ(intro->pages().at(4).bgColor, QColor(255, 255, 255));
    const int w = intro->width();
    const int h = intro->height();
    // Inside the start button's strip, which begins 333 (667 / 2 in whole numbers) above the
    // bottom edge; the other point lies near the top, outside it.
    const QPoint lower(w / 2, h - 80);
    const QPoint upper(w / 2, 80);

    // The first page: a tap anywhere does nothing.
    tapAt(intro, lower);
    tapAt(intro, upper);
    EXPECT_EQ(swipeIntro(d), intro);
    Screenshot::save(d->window(), QStringLiteral("intro_page_1"));

    // To the last page by keyboard, page by page, as a swipe would; the indicator follows and hides.
    intro->setFocus();
    // Four presses lead from page 0 to page 4. Each result is read right after the key event with
    // no wait, so the pager must have moved before the event returns.
    for (int page = 1; page < 5; ++page) {
        QTest::keyClick(intro, Qt::Key_Right);
        EXPECT_EQ(intro->scrollView()->contentOffset(), page * w);
        EXPECT_EQ(intro->currentPhotoNum(), page);
        EXPECT_EQ(intro->pageControl()->currentPage(), page);
    }
    EXPECT_FALSE(intro->pageControl()->isVisible()) << "hidden on the last page";
    EXPECT_TRUE(intro->backgroundImage2()->image().isNull()) << "nothing after the last page";
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(intro->backgroundImage1()), 1);

    // The tap that must do nothing comes first: the lower one replaces the root, and the intro
    // could not be tapped after it.
    tapAt(intro, upper);
    EXPECT_EQ(swipeIntro(d), intro) << "the upper half of the last page does nothing";
    EXPECT_FALSE(openedRecorded());

    tapAt(intro, lower);
    flushDeletes();
    EXPECT_TRUE(openedRecorded());
    EXPECT_TRUE(liveRootShown(d));
}

// The pager's pictures run under the status bar, which is drawn over them without a ground of its own
// (its clock and name kept); so does the live root it starts, and what is presented over it.
TEST_F(IntroTest, ThePagerAndTheLiveRootItStartsRunUnderTheStatusBar)
{
    AppDelegate *d = launchRoot(QStringLiteral("intro"));
    IntroControll *intro = swipeIntro(d);
    ASSERT_NE(intro, nullptr);
    AppWindow *window = d->window();
    StatusBar *bar = window->statusBar();
    // The intro fills the window from its very top and the bar covers the same top strip, which
    // together mean that the picture lies beneath the bar.
    EXPECT_EQ(QRect(intro->mapTo(window, QPoint(0, 0)), intro->size()),
              QRect(0, 0, AppWindow::kPhoneWidth, AppWindow::kPhoneHeight));
    EXPECT_EQ(bar->geometry(), QRect(0, 0, AppWindow::kPhoneWidth, StatusBar::kHeight));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->accessibleName().isEmpty());
    const QImage image = Screenshot::save(window, QStringLiteral("intro_under_status_bar"));
    // Beside the clock, inside the bar: the first page's colour, not the bar's white.
    const QColor page(85, 191, 209);
    for (const QPoint at : {QPoint(100, 2), QPoint(300, 18), QPoint(100, 30)}) {
        SCOPED_TRACE(at.y());
        // The image has two pixels for each window unit, so the point (300, 18) is read at (600,
        // 36).
        const QColor c = image.pixelColor(at * 2);
        // Adds up the differences of the three channels. The bar's white would be 170 + 64 + 46 =
        // 280 away from the page colour, far above the limit of 30.
        EXPECT_LT(std::abs(c.red() - page.red()) + std::abs(c.green() - page.green()) + std::abs(c.blue() - page.blue()), 30);
    }
    // The clock is still drawn over the picture (dark ink at the bar's middle).
    int ink = 0;
    // These are image pixels, 165 to 210 across in window units. The page colour has a lightness
    // of 147, so only darker strokes count as ink.
    for (int x = 330; x < 420; ++x)
        for (int y = 10; y < 30; ++y)
            ink += image.pixelColor(x, y).lightness() < 80 ? 1 : 0;
    EXPECT_GT(ink, 20);

    intro->setFocus();
    for (int page = 1; page < 5; ++page)
        QTest::keyClick(intro, Qt::Key_Right);
    tapAt(intro, QPoint(intro->width() / 2, intro->height() - 80));
    flushDeletes();
    ASSERT_TRUE(liveRootShown(d));
    QWidget *root = window->rootViewController()->view();
    EXPECT_EQ(root->mapTo(window, QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(root->height(), AppWindow::kPhoneHeight);
    // Without a score yet, score entry is presented over the root: its white bar's ground runs up
    // under the status bar, dark content over it.
    ASSERT_FALSE(window->presentedViewControllers().isEmpty());
    // The pixels (200, 4) and (200, 60) are (100, 2) and (100, 30) in the window, so the white
    // must be the same at the top edge and further down.
    const QImage after = Screenshot::render(window);
    EXPECT_EQ(after.pixelColor(200, 4), QColor(Qt::white));
    EXPECT_EQ(after.pixelColor(200, 4), after.pixelColor(200, 60));
    EXPECT_EQ(bar->style(), StatusBarStyle::Default);
}

TEST_F(IntroTest, TheStartButtonIsPressedThroughAccessibilityAndAnIntroWithoutDelegateStaysPut)
{
    AppDelegate *d = launchRoot(QStringLiteral("intro"));
    IntroControll *intro = swipeIntro(d);
    ASSERT_NE(intro, nullptr);
    QPushButton *start = intro->startButton();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->accessibleName(), "开始使用");
    EXPECT_EQ(start->geometry(), QRect(0, intro->height() - 667 / 2, intro->width(), 667 / 2));

    intro->setDelegate(nullptr);
    // The pager is still on its first page, where a tap at this place does nothing. click() goes
    // straight to the button, as an accessibility press does, and works on any page.
    start->click();
    EXPECT_EQ(swipeIntro(d), intro);
    EXPECT_FALSE(openedRecorded());

    // With the delegate back, the same press records the opening and changes the root, so both
    // depend on the delegate.
    intro->setDelegate(qobject_cast<WelcomeViewController *>(d->window()->rootViewController()));
    start->click();
    flushDeletes();
    EXPECT_TRUE(liveRootShown(d));
    EXPECT_TRUE(openedRecorded());
}

TEST_F(IntroTest, TheAnimatedIntroRunsItsTimelineToTheOpenButton)
{
    AppDelegate *d = launchRoot(QStringLiteral("animated-intro"));
    auto *intro = qobject_cast<AnimatedIntroView *>(d->window()->rootViewController()->view());
    ASSERT_NE(intro, nullptr);
    // Like the swipe intro, it fills the window under the status bar.
    EXPECT_EQ(QRect(intro->mapTo(d->window(), QPoint(0, 0)), intro->size()),
              QRect(0, 0, AppWindow::kPhoneWidth, AppWindow::kPhoneHeight));
    // Places are read before the clock moves; the moments below compare against them, as distances
    // and not as absolute positions.
    const QPoint figureAt = intro->figure()->pos();
    const QPoint firstTextAt = intro->firstText()->pos();
    const QPoint secondTextAt = intro->secondText()->pos();
    EXPECT_EQ(firstTextAt, QPoint(0, 40));
    // QRect's bottom() is the last row inside the rectangle, hence the + 1.
    EXPECT_EQ(intro->figure()->geometry().bottom() + 1, intro->height()) << "the figure stands on the bottom";

    EXPECT_EQ(intro->finishedSteps(), 0) << "the timeline starts once the intro is in place";

    // The state expected once the clock stands at atMs. The moves add up from the starting places,
    // and finished counts every step so far.
    struct Moment
    {
        int atMs;
        qreal sea, blur, figure, firstText, secondText, button;
        QPoint figureMoved, firstMoved, secondMoved;
        int finished;
    };
    const Moment moments[] = {
        {0, 1, 0, 1, 0, 0, 0, {0, -3}, {0, 0}, {0, 0}, 1},
        {1150, 1, 0, 1, 0, 0, 0, {16, -3}, {0, 0}, {0, 0}, 2},
        {3000, 1, 0, 1, 1, 0, 0, {16, -3}, {1, -16}, {0, 0}, 3},
        {3320, 1, 0, 1, 1, 1, 1, {16, -3}, {1, -16}, {7, -12}, 5},
    };
    // Animations are off here, so each step ends where it starts: the moments are the step starts.
    int now = 0;
    for (const Moment &m : moments) {
        SCOPED_TRACE(m.atMs);
        // The clock takes a difference, here 0, 1150, 1850 and 320. Advancing by 0 still matters:
        // it runs the step due at once, which takes the finished count from 0 to 1.
        StepClock::advanceForTesting(m.atMs - now);
        now = m.atMs;
        EXPECT_DOUBLE_EQ(ViewAlpha::alpha(intro->sea()), m.sea);
        EXPECT_DOUBLE_EQ(ViewAlpha::alpha(intro->blur()), m.blur);
        EXPECT_DOUBLE_EQ(ViewAlpha::alpha(intro->figure()), m.figure);
        EXPECT_DOUBLE_EQ(ViewAlpha::alpha(intro->firstText()), m.firstText);
        EXPECT_DOUBLE_EQ(ViewAlpha::alpha(intro->secondText()), m.secondText);
        EXPECT_DOUBLE_EQ(ViewAlpha::alpha(intro->openButton()), m.button);
        EXPECT_EQ(intro->figure()->pos() - figureAt, m.figureMoved);
        EXPECT_EQ(intro->firstText()->pos() - firstTextAt, m.firstMoved);
        EXPECT_EQ(intro->secondText()->pos() - secondTextAt, m.secondMoved);
        EXPECT_EQ(intro->finishedSteps(), m.finished);
        if (m.atMs < 3320) {
            EXPECT_FALSE(intro->openButton()->isVisible()) << "a clear button takes no touch";
        }
        // The blur's alpha is 0 at every moment of the table, so its picture is the only sign that
        // it was filled.
        if (m.atMs == 0) {
            EXPECT_FALSE(intro->blur()->picture().isNull()) << "the blur took what lay beneath it";
        }
    }
    // No step is left waiting, so the state at 3320 is the final one.
    EXPECT_EQ(StepClock::pendingForTesting(), 0);
    EXPECT_EQ(intro->openButton()->text(), "开启志愿之旅");
    Screenshot::save(d->window(), QStringLiteral("intro_animated"));

    QTest::mouseClick(intro->openButton(), Qt::LeftButton);
    flushDeletes();
    EXPECT_TRUE(ToolsUtil::getAppConfig().value(QStringLiteral("is_not_first_open_app")).toBool());
    EXPECT_TRUE(liveRootShown(d));
}

} // namespace
