/*
 * Drives keyed animations, the dimming view and the paging view with direct calls and synthetic
 * mouse input, then reads back offsets, visibility and signal counts. Animations::setEnabled is
 * one switch shared by the whole process: with it on, the tests wait on the event loop for
 * results; with it off, they check straight after the call. Tests that turn it off turn it on
 * again at their end for those that follow.
 */
#include "PointerDrag.h"
#include "TestUtil.h"

#include "ui/Animations.h"
#include "ui/DimmingView.h"
#include "ui/PagingScrollView.h"

#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Animations on for the test's length.
class AnimationsOn : public ::testing::Test
{
protected:
    void SetUp() override { Animations::setEnabled(true); }
};

TEST_F(AnimationsOn, ANewAnimationUnderAKeyStopsTheOldOneWithoutItsCompletion)
{
    QObject owner;
    int firstDone = 0;
    int secondDone = 0;
    qreal lastSecond = 0;
    QVariantAnimation *first = Animations::run(&owner, QStringLiteral("fade"), 400, {}, [&] { ++firstDone; });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Animations::running(&owner, QStringLiteral("fade")), first);
    Animations::run(&owner, QStringLiteral("fade"), 50, [&](qreal t) { lastSecond = t; }, [&] { ++secondDone; });
    // Another key runs alongside.
    int otherDone = 0;
    Animations::run(&owner, QStringLiteral("slide"), 50, {}, [&] { ++otherDone; });

    ASSERT_TRUE(TestUtil::waitUntil([&] { return secondDone == 1 && otherDone == 1; }));
    // The replaced run would have ended 400 ms after its start. Another 450 ms goes past that
    // point, so a completion that was merely late would still be counted.
    TestUtil::spin(450);
    EXPECT_EQ(firstDone, 0);
    EXPECT_DOUBLE_EQ(lastSecond, 1.0);
    EXPECT_EQ(Animations::running(&owner, QStringLiteral("fade")), nullptr);
}

TEST(AnimationsOff, AKeyedAnimationEndsInsideTheCall)
{
    Animations::setEnabled(false);
    QObject owner;
    qreal at = 0;
    bool done = false;
    // The final step (1.0) and the completion are both called before run() returns null, so the
    // checks need no event loop.
    EXPECT_EQ(Animations::run(&owner, QStringLiteral("fade"), 300, [&](qreal t) { at = t; }, [&] { done = true; }),
              nullptr);
    EXPECT_DOUBLE_EQ(at, 1.0);
    EXPECT_TRUE(done);
    Animations::setEnabled(true);
}

TEST(DimmingView, ShowsAndTakesTapsOnlyWhileItsOpacityIsAboveZero)
{
    QWidget window;
    window.resize(375, 667);
    QWidget content(&window);
    content.setGeometry(window.rect());
    window.show();
    DimmingView veil(&window);
    QSignalSpy tapped(&veil, &DimmingView::tapped);
    veil.setGeometry(0, 0, 375, 300);

    EXPECT_FALSE(veil.isVisible());
    veil.tap();
    EXPECT_EQ(tapped.count(), 0) << "a veil at opacity 0 is gone";

    veil.setOpacity(0.5);
    EXPECT_TRUE(veil.isVisible());
    EXPECT_EQ(window.childAt(10, 10), &veil) << "it lies above the window's content";
    QTest::mouseClick(&veil, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(tapped.count(), 1);
    // A press that ends outside is no tap.
    QTest::mousePress(&veil, Qt::LeftButton, {}, QPoint(20, 20));
    // y 400 is inside the 667-high window but below the veil's 300. QTest hands the release to the
    // veil itself, so the veil has to judge the position.
    QTest::mouseRelease(&veil, Qt::LeftButton, {}, QPoint(20, 400));
    EXPECT_EQ(tapped.count(), 1);

    veil.setOpacity(-1);
    EXPECT_DOUBLE_EQ(veil.opacity(), 0.0);
    EXPECT_FALSE(veil.isVisible());
}

TEST(PagingScrollView, PagesSitSideBySideAndOffsetsAreClamped)
{
    PagingScrollView pager;
    pager.resize(300, 200);
    auto *a = new QWidget;
    auto *b = new QWidget;
    pager.addPage(a);
    pager.addPage(b);
    pager.show();
    QSignalSpy scrolled(&pager, &PagingScrollView::scrolled);

    EXPECT_EQ(pager.contentWidth(), 600);
    EXPECT_EQ(b->geometry(), QRect(300, 0, 300, 200));
    // The largest offset is content less view, 600 - 300 = 300, so 1000 stops there, on page 1.
    pager.setContentOffset(1000);
    EXPECT_EQ(pager.contentOffset(), 300);
    EXPECT_EQ(pager.currentPage(), 1);
    EXPECT_EQ(b->mapTo(&pager, QPoint(0, 0)), QPoint(0, 0));
    pager.setContentOffset(-5);
    EXPECT_EQ(pager.contentOffset(), 0);
    ASSERT_EQ(scrolled.count(), 2);
    EXPECT_EQ(scrolled.last().value(0).toInt(), 0);

    // A resize keeps the page shown.
    pager.setContentOffset(300);
    // Page 1 starts one page width in, so its offset goes from 300 to 200 with the view.
    pager.resize(200, 200);
    EXPECT_EQ(pager.contentOffset(), 200);
}

TEST(PagingScrollView, AShortDragSettlesBackAndALongOneTurnsThePage)
{
    Animations::setEnabled(false);
    PagingScrollView pager;
    pager.resize(300, 200);
    auto *page = new QWidget;
    pager.addPage(page);
    pager.addPage(new QWidget);
    pager.show();
    QSignalSpy rested(&pager, &PagingScrollView::didEndDecelerating);

    // The finger moves over the screen while the page under it moves along; held still before it
    // lifts, it leaves the pages no speed.
    auto drag = [&](int dx) {
        PointerDrag finger(page, QPointF(150, 100));
        finger.moveBy(QPointF(-dx, 0), 5);
        finger.release(500);
    };
    // Half a page is 150: a drag of 40 falls short and returns to 0, one of 160 is past it and
    // goes on to 300. Both end in one rest.
    drag(40);
    EXPECT_EQ(pager.contentOffset(), 0);
    EXPECT_EQ(rested.count(), 1);
    drag(160);
    EXPECT_EQ(pager.contentOffset(), 300);
    EXPECT_EQ(rested.count(), 2);
    // A vertical drag leaves the pages alone.
    PointerDrag down(pager.pages().at(1), QPointF(150, 20));
    // 130 down against 10 across counts as vertical: the offset stays and no further rest is told.
    down.moveBy(QPointF(-10, 130), 3);
    down.release();
    EXPECT_EQ(pager.contentOffset(), 300);
    EXPECT_EQ(rested.count(), 2);
    Animations::setEnabled(true);
}

} // namespace
