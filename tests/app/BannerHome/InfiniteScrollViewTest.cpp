// The endless carousel: the repeated pages and the indicator, the automatic moves on a clock the test
// moves, a drag that pauses them, relayouts that must not add timers or jump back, and the equal-size
// row and column layouts.
#include "PointerDrag.h"
#include "TempHome.h"

#include "View/HXInfiniteScrollView.h"
#include "View/JWEqualHeightConstraint.h"
#include "View/JWEqualWidthConstraint.h"
#include "foundation/RepeatingTimer.h"
#include "ui/Animations.h"
#include "ui/PageControl.h"
#include "ui/PagingScrollView.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Drives the carousel on a clock that the tests move by hand, with animations off, so each
// automatic move happens at an exact moment and is finished when the call returns. make() builds a
// carousel inside a host widget and records which pages were asked for; shown() and drag() then
// read and move the page in view. The rest checks the helpers that share a widget's width or
// height equally among several views, by the exact rectangles they give.
constexpr int kWidth = 375;
constexpr int kHeight = 140;
constexpr int kIntervalMs = 5000;

class CarouselTest : public AppHomeTest
{
protected:
    void SetUp() override
    {
        // Both switches are global, so TearDown() has to put them back for the tests that follow.
        // They are set before a carousel exists, so its timer starts on the manual clock.
        Animations::setEnabled(false);
        RepeatingTimer::setManualClockForTesting(true);
    }
    void TearDown() override
    {
        // The host goes first and takes the carousel with it, so its timer is gone before the
        // clock is switched back to real time.
        host.reset();
        RepeatingTimer::setManualClockForTesting(false);
        Animations::setEnabled(true);
    }

    // A carousel of that many items, each page a label with its item, shown at phone width.
    HXInfiniteScrollView *make(int count)
    {
        QVariantList items;
        for (int i = 0; i < count; ++i)
            items << QStringLiteral("item %1").arg(i);
        // Forgets the pages of an earlier carousel, so made describes just the one built next.
        // Several tests call make() once per case.
        made.clear();
        // Replacing the host destroys the old one together with the carousel in it. A pointer from
        // an earlier make() must not be used afterwards.
        host = std::make_unique<QWidget>();
        host->resize(kWidth, kHeight);
        auto *carousel = HXInfiniteScrollView::initWithDataSource(
            items,
            [this](const QVariant &item) {
                // Noted for each call, so repeated pages appear as often as they were really
                // built.
                made << item.toString();
                auto *label = new QLabel(item.toString());
                // A fixed label would keep its own small size in a layout. That makes the later
                // check meaningful that the carousel stretches the page in view to its full size.
                label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
                label->setObjectName(item.toString());
                return label;
            },
            host.get());
        carousel->setGeometry(0, 0, kWidth, kHeight);
        host->show();
        return carousel;
    }

    // The item shown in the middle container.
    static QString shown(HXInfiniteScrollView *carousel)
    {
        // Of the three containers the middle one is in view. It should hold exactly one page;
        // otherwise the number found is returned as text, so a failed comparison says what went
        // wrong.
        const auto labels = carousel->contentContainerViews().at(1)->findChildren<QLabel *>();
        return labels.size() == 1 ? labels.first()->text() : QStringLiteral("<%1 pages>").arg(labels.size());
    }

    // A finger drag across the page in view by dx points (positive: towards the next page), lifted
    // while still moving (a swipe) or after holding still (no speed left).
    enum class Lift { Moving, Held };
    static void drag(HXInfiniteScrollView *carousel, int dx, Lift lift = Lift::Moving)
    {
        // The press goes to the page itself, as a real finger's would, at the carousel's middle
        // translated into the page's coordinates.
        QWidget *page = carousel->currentView();
        PointerDrag finger(page, page->mapFrom(carousel, QPoint(kWidth / 2, kHeight / 2)));
        // The sign is turned round because the finger moves left to bring in the next page from
        // the right.
        finger.moveBy(QPointF(-dx, 0), 5);
        finger.release(lift == Lift::Held ? 500 : 0);
    }

    // Owns the carousel and, through it, the pages.
    std::unique_ptr<QWidget> host;
    QStringList made;
};

// The three containers need a widget each, and a widget can be in just one place. One item is
// therefore built three times, and two items twice over, since item 1 is both the page before and
// the page after item 0. Five items are enough as they are.
TEST_F(CarouselTest, ShortListsAreRepeatedAndTheIndicatorCountsTheItems)
{
    struct Case
    {
        int items;
        // The pages in the order they were built, repeats included.
        QStringList made;
        bool dots;
        QString left, right;
    } cases[] = {
        {1, {"item 0", "item 0", "item 0"}, false, "item 0", "item 0"},
        {2, {"item 0", "item 1", "item 0", "item 1"}, true, "item 1", "item 1"},
        {5, {"item 0", "item 1", "item 2", "item 3", "item 4"}, true, "item 4", "item 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.items);
        HXInfiniteScrollView *carousel = make(c.items);
        EXPECT_EQ(made, c.made);
        EXPECT_EQ(carousel->views().size(), c.made.size());
        EXPECT_EQ(carousel->numberOfPages(), c.items);
        // The indicator goes by the items and not by the built pages, so two items give two dots
        // although there are four views.
        EXPECT_EQ(carousel->pageControl()->numberOfPages(), c.items);
        EXPECT_EQ(carousel->pageControl()->showsDots(), c.dots);
        EXPECT_EQ(carousel->pageControl()->currentPage(), 0);
        EXPECT_EQ(carousel->currentPageIndex(), 0);
        EXPECT_EQ(shown(carousel), QStringLiteral("item 0"));
        // One page cannot be dragged; more can.
        EXPECT_EQ(carousel->scrollView()->isScrollEnabled(), c.items != 1);
        // The neighbours hold the pages before and after, each container a page of its own.
        const auto containers = carousel->contentContainerViews();
        // Fatal, as the containers are read by index below.
        ASSERT_EQ(containers.size(), 3);
        EXPECT_EQ(containers[0]->findChild<QLabel *>()->text(), c.left);
        EXPECT_EQ(containers[2]->findChild<QLabel *>()->text(), c.right);
        // Three containers side by side make 3 * 375 = 1125, and an offset of 375 puts the middle
        // one in view.
        EXPECT_EQ(carousel->scrollView()->contentWidth(), 3 * kWidth);
        // The page in view fills the carousel, whatever size it would take by itself.
        EXPECT_EQ(carousel->currentView()->size(), QSize(kWidth, kHeight));
        EXPECT_EQ(carousel->scrollView()->contentOffset(), kWidth);
        // At rest only the page in view is there for the keyboard and screen readers.
        EXPECT_FALSE(containers[0]->isVisible());
        EXPECT_TRUE(containers[1]->isVisible());
        EXPECT_FALSE(containers[2]->isVisible());
    }
}

TEST_F(CarouselTest, MovesOnOncePerIntervalAndWrapsAfterTheLastPage)
{
    struct Case
    {
        int items;
        // The index runs over the built pages, the dots over the items. With two items the index
        // goes 1, 2, 3, 0 while the dot is the index modulo 2: 1, 0, 1, 0.
        QList<int> indexes; // after each interval
        QList<int> dots;
        QStringList shown;
    } cases[] = {
        {1, {1, 2, 0, 1}, {0, 0, 0, 0}, {"item 0", "item 0", "item 0", "item 0"}},
        {2, {1, 2, 3, 0}, {1, 0, 1, 0}, {"item 1", "item 0", "item 1", "item 0"}},
        {5, {1, 2, 3, 4, 0, 1}, {1, 2, 3, 4, 0, 1}, {"item 1", "item 2", "item 3", "item 4", "item 0", "item 1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.items);
        HXInfiniteScrollView *carousel = make(c.items);
        EXPECT_EQ(carousel->runningTimerCount(), 1);
        // One millisecond short of the interval nothing may have moved; the single millisecond
        // after it brings the first move.
        RepeatingTimer::advanceForTesting(kIntervalMs - 1);
        EXPECT_EQ(carousel->currentPageIndex(), 0) << "moved before the interval";
        RepeatingTimer::advanceForTesting(1);
        for (int step = 0; step < c.indexes.size(); ++step) {
            // The first step has already been taken by the two advances above, so the clock moves
            // on only from the second step.
            if (step > 0)
                RepeatingTimer::advanceForTesting(kIntervalMs);
            EXPECT_EQ(carousel->currentPageIndex(), c.indexes[step]) << "step " << step;
            EXPECT_EQ(carousel->pageControl()->currentPage(), c.dots[step]) << "step " << step;
            EXPECT_EQ(shown(carousel), c.shown[step]) << "step " << step;
            // After each move the pages are dealt out again and the view is back on the middle
            // container, so there is always a neighbour on both sides.
            EXPECT_EQ(carousel->scrollView()->contentOffset(), kWidth) << "step " << step;
        }
    }
}

TEST_F(CarouselTest, ADragPausesTheMovesAndTheyResumeTwiceTheIntervalAfterTheFingerLifts)
{
    HXInfiniteScrollView *carousel = make(5);
    // Four of the five seconds have passed. If the drag did not stop the running interval, a move
    // would follow one second later and the index would be 2 too early.
    RepeatingTimer::advanceForTesting(kIntervalMs - 1000); // a move was nearly due
    drag(carousel, kWidth / 2);
    EXPECT_EQ(carousel->currentPageIndex(), 1);
    EXPECT_EQ(shown(carousel), QStringLiteral("item 1"));
    EXPECT_EQ(carousel->scrollView()->contentOffset(), kWidth);

    // From the lift of the finger: 5000 and then 4999 ms bring no move, and one more makes 10000,
    // twice the interval.
    RepeatingTimer::advanceForTesting(kIntervalMs);
    EXPECT_EQ(carousel->currentPageIndex(), 1) << "resumed after one interval";
    RepeatingTimer::advanceForTesting(kIntervalMs - 1);
    EXPECT_EQ(carousel->currentPageIndex(), 1);
    RepeatingTimer::advanceForTesting(1);
    EXPECT_EQ(carousel->currentPageIndex(), 2) << "not resumed at twice the interval";
    // The longer wait applies once; after it the moves are one interval apart again.
    RepeatingTimer::advanceForTesting(kIntervalMs);
    EXPECT_EQ(carousel->currentPageIndex(), 3);
    EXPECT_EQ(carousel->runningTimerCount(), 1);

    // Back from the first page shows the last.
    carousel->scrollToFirstPage();
    // The drag goes towards the page before. From index 0 that wraps round to 4, the last of the
    // five.
    drag(carousel, -kWidth / 2);
    EXPECT_EQ(carousel->currentPageIndex(), 4);
    EXPECT_EQ(shown(carousel), QStringLiteral("item 4"));
    EXPECT_EQ(carousel->pageControl()->currentPage(), 4);
    // A short drag held still before the finger lifts settles back on the same page.
    drag(carousel, 30, Lift::Held);
    EXPECT_EQ(carousel->currentPageIndex(), 4);
}

TEST_F(CarouselTest, RelayoutsNeitherAddTimersNorJumpBack)
{
    HXInfiniteScrollView *carousel = make(5);
    // Starts away from the first page, so that a relayout which resets the position would be seen.
    RepeatingTimer::advanceForTesting(2 * kIntervalMs);
    ASSERT_EQ(carousel->currentPageIndex(), 2);
    for (int i = 0; i < 20; ++i) {
        // The width runs through 374, 373 and 372, so each resize differs from the one before and
        // really causes a relayout.
        carousel->resize(kWidth - 1 - i % 3, kHeight);
        QCoreApplication::processEvents();
    }
    carousel->resize(kWidth, kHeight);
    EXPECT_EQ(carousel->runningTimerCount(), 1);
    EXPECT_EQ(carousel->currentPageIndex(), 2);
    EXPECT_EQ(carousel->scrollView()->contentOffset(), kWidth);
    // Each extra timer would add a move of its own, so anything above 3 after one interval means
    // the relayouts had started some.
    RepeatingTimer::advanceForTesting(kIntervalMs);
    EXPECT_EQ(carousel->currentPageIndex(), 3) << "more than one move per interval";
}

TEST_F(CarouselTest, RunsOnlyWhileShown)
{
    HXInfiniteScrollView *carousel = make(3);
    host->hide();
    EXPECT_EQ(carousel->runningTimerCount(), 0);
    RepeatingTimer::advanceForTesting(3 * kIntervalMs);
    EXPECT_EQ(carousel->currentPageIndex(), 0);
    // Showing, hiding and showing again must leave one timer, not one for each time it was shown.
    host->show();
    host->hide();
    host->show();
    EXPECT_EQ(carousel->runningTimerCount(), 1);
    // The interval starts afresh when the carousel is shown, so a full one brings the first move.
    RepeatingTimer::advanceForTesting(kIntervalMs);
    EXPECT_EQ(carousel->currentPageIndex(), 1);
}

// A positive interval below one second is raised to one: 0.5 is stored as 1.0. Zero and negative
// values are stored as a number so large that it never comes due, and no timer runs.
TEST_F(CarouselTest, TheIntervalHasAFloorAndZeroOrLessMeansNever)
{
    struct Case
    {
        double set;
        double stored; // < 0: "never"
        bool moves;
    } cases[] = {{7, 7, true}, {0.5, 1.0, true}, {1, 1, true}, {0, -1, false}, {-3, -1, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.set);
        HXInfiniteScrollView *carousel = make(3);
        carousel->setAutoScrollInterval(c.set);
        if (c.stored > 0)
            EXPECT_DOUBLE_EQ(carousel->autoScrollInterval(), c.stored);
        else
            EXPECT_GT(carousel->autoScrollInterval(), 1e30);
        EXPECT_EQ(carousel->shouldAutoScroll(), c.moves);
        EXPECT_EQ(carousel->runningTimerCount(), c.moves ? 1 : 0);
        // Advances by the interval in force, 7000 ms for 7 and 1000 ms for 0.5. The "never" cases
        // have -1 here and are given one second instead.
        RepeatingTimer::advanceForTesting(int(std::max(c.stored, 1.0) * 1000));
        EXPECT_EQ(carousel->currentPageIndex(), c.moves ? 1 : 0);
    }
}

TEST_F(CarouselTest, ReadyViewsAreTakenAsTheyAreWithoutDots)
{
    host = std::make_unique<QWidget>();
    QList<QWidget *> views;
    for (int i = 0; i < 4; ++i)
        views << new QLabel(QString::number(i));
    auto *carousel = HXInfiniteScrollView::initWithViews(views, false, host.get());
    carousel->resize(kWidth, kHeight);
    host->show();
    EXPECT_EQ(carousel->views(), views);
    // Ready views come without items to count, so the number of pages is 0 and there are no dots,
    // although four views take turns.
    EXPECT_EQ(carousel->numberOfPages(), 0);
    EXPECT_FALSE(carousel->pageControl()->showsDots());
    EXPECT_FALSE(carousel->shouldAutoScroll());
    RepeatingTimer::advanceForTesting(kIntervalMs);
    EXPECT_EQ(carousel->currentPageIndex(), 0);
    // Automatic moves are off for ready views until they are started by hand; then the usual
    // interval applies.
    carousel->startAutoScroll();
    RepeatingTimer::advanceForTesting(kIntervalMs);
    EXPECT_EQ(carousel->currentPageIndex(), 1);

    struct Wrap
    {
        // Neighbours are found by stepping one past either end: -1 becomes the last of the four
        // views, 3, and 4 becomes 0. Indexes within range stay as they are.
        int in, out;
    } wraps[] = {{-1, 3}, {4, 0}, {0, 0}, {2, 2}, {3, 3}};
    for (const Wrap &w : wraps)
        EXPECT_EQ(carousel->getValidNextPageIndexWithPageIndex(w.in), w.out) << w.in;
}

// ---------------------------------------------------------------------------------------- layouts

TEST(EqualSizeLayouts, EachOverloadPlacesTheViewsWithItsMargins)
{
    using Make = std::function<void(QWidget *, const QList<QWidget *> &)>;
    struct Case
    {
        const char *name;
        Make make;
        bool row;
        // What is left after margins and gaps is shared equally. For "row LR gap" that is (215 -
        // 20 - 5) / 2 = 95, with the second view at 10 + 95 + 5 = 110. An odd remainder goes to
        // the first view, as 108 and 107 for 215. "column all" takes left 1, right 2, top 3,
        // bottom 5 and gap 2: width 212, height (100 - 3 - 5 - 2) / 2 = 45, second view at 50.
        QList<QRect> frames; // in a 215 x 100 receiver
    } cases[] = {
        {"row", [](QWidget *r, const QList<QWidget *> &v) { JWEqualWidthConstraint::makeEqualWidthViews(r, v); }, true,
         {{0, 0, 108, 100}, {108, 0, 107, 100}}},
        {"row LR", [](QWidget *r, const QList<QWidget *> &v) { JWEqualWidthConstraint::makeEqualWidthViewsLRpadding(r, v, 10); }, true,
         {{10, 0, 98, 100}, {108, 0, 97, 100}}},
        {"row TB", [](QWidget *r, const QList<QWidget *> &v) { JWEqualWidthConstraint::makeEqualWidthViewsTBpadding(r, v, 10); }, true,
         {{0, 10, 108, 80}, {108, 10, 107, 80}}},
        {"row gap", [](QWidget *r, const QList<QWidget *> &v) { JWEqualWidthConstraint::makeEqualWidthViewsViewPadding(r, v, 5); }, true,
         {{0, 0, 105, 100}, {110, 0, 105, 100}}},
        {"row LR gap", [](QWidget *r, const QList<QWidget *> &v) { JWEqualWidthConstraint::makeEqualWidthViewsLRpaddingViewPadding(r, v, 10, 5); }, true,
         {{10, 0, 95, 100}, {110, 0, 95, 100}}},
        {"row LR TB gap", [](QWidget *r, const QList<QWidget *> &v) { JWEqualWidthConstraint::makeEqualWidthViewsLRpaddingTBpaddingViewPadding(r, v, 10, 20, 5); }, true,
         {{10, 20, 95, 60}, {110, 20, 95, 60}}},
        {"column", [](QWidget *r, const QList<QWidget *> &v) { JWEqualHeightConstraint::makeEqualHeightViews(r, v); }, false,
         {{0, 0, 215, 50}, {0, 50, 215, 50}}},
        {"column LR TB gap", [](QWidget *r, const QList<QWidget *> &v) { JWEqualHeightConstraint::makeEqualHeightViewsLRpaddingTBpaddingViewPadding(r, v, 10, 20, 4); }, false,
         {{10, 20, 195, 28}, {10, 52, 195, 28}}},
        {"column all", [](QWidget *r, const QList<QWidget *> &v) { JWEqualHeightConstraint::makeEqualHeightViews(r, v, 1, 2, 3, 5, 2); }, false,
         {{1, 3, 212, 45}, {1, 50, 212, 45}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget receiver;
        receiver.resize(215, 100);
        // Created without a parent. The helper makes the receiver their parent, which also
        // destroys them with it at the end of each case.
        QList<QWidget *> views{new QWidget, new QWidget};
        c.make(&receiver, views);
        for (int i = 0; i < views.size(); ++i) {
            EXPECT_EQ(views[i]->parentWidget(), &receiver);
            // The receiver is never shown here, so the views have to be placed by the call itself
            // and not by a later layout pass.
            EXPECT_EQ(views[i]->geometry(), c.frames[i]) << i;
        }
    }
}

TEST(EqualSizeLayouts, TheViewsFollowTheReceiverAndAnEmptyListDoesNothing)
{
    QWidget receiver;
    receiver.resize(215, 100);
    receiver.show(); // a hidden widget hears of its new size only once shown
    QList<QWidget *> views{new QWidget, new QWidget, new QWidget};
    JWEqualWidthConstraint::makeEqualWidthViewsLRpaddingViewPadding(&receiver, views, 10, 5);
    receiver.resize(315, 40);
    // At the new width each view gets (315 - 20 - 2 * 5) / 3 = 95, and they start 100 apart, one
    // width and one gap.
    EXPECT_EQ(views[0]->geometry(), QRect(10, 0, 95, 40));
    EXPECT_EQ(views[1]->geometry(), QRect(110, 0, 95, 40));
    EXPECT_EQ(views[2]->geometry(), QRect(210, 0, 95, 40));
    // Too narrow for the margins: the views shrink to nothing instead of crossing the leading margin.
    receiver.resize(20, 40);
    // Of 20 points the margins take 20 and the gaps 10, which leaves -10 to share. The width stops
    // at 0 instead of going negative, and no view starts before the left margin.
    for (QWidget *view : views) {
        EXPECT_GE(view->x(), 10);
        EXPECT_EQ(view->width(), 0);
    }

    QWidget empty;
    // The children are counted before and after, so even a helper object left behind for an empty
    // list would be noticed.
    const int children = int(empty.children().size());
    JWEqualHeightConstraint::makeEqualHeightViews(&empty, {});
    EXPECT_EQ(empty.children().size(), children);
}

} // namespace
