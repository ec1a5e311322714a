// The pager under the pointer, the keys and a screen reader: it moves as every scrolling view does and
// comes to rest on a page: a drag past half a page or a flick turns it, its ends give and spring back.
#include "PointerDrag.h"
#include "TestUtil.h"
#include "ui/Animations.h"
#include "ui/PagingScrollView.h"
#include "ui/PointerScroller.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Three pages 300 wide, each one button that records its taps.
class PagerDrag : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Animations::setEnabled(false);
        pager = std::make_unique<PagingScrollView>();
        pager->resize(kWidth, 200);
        for (int i = 0; i < kPages; ++i) {
            auto *button = new QPushButton(QStringLiteral("页%1").arg(i));
            QObject::connect(button, &QPushButton::clicked, [this, i] { tapped << i; });
            pager->addPage(button);
            buttons << button;
        }
        pager->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pager.get()));
        QObject::connect(pager.get(), &PagingScrollView::scrolled, [this](int x) { told << x; });
    }
    void TearDown() override
    {
        pager.reset();
        Animations::setEnabled(true);
    }

    // Where page i's left edge is drawn in the pager: what the person sees.
    int pageLeft(int i) const { return buttons.at(i)->mapTo(pager.get(), QPoint(0, 0)).x(); }
    int lastTold() const { return told.value(told.size() - 1, -1); }

    static constexpr int kWidth = 300;
    static constexpr int kPages = 3;
    std::unique_ptr<PagingScrollView> pager;
    QList<QPushButton *> buttons;
    QList<int> tapped;
    QList<int> told;
};

} // namespace

TEST_F(PagerDrag, DraggedMoreThanHalfAPageAndLetGoItTurnsAndRestsExactlyOnThePage)
{
    Animations::setEnabled(true);
    struct Case
    {
        const char *what;
        int from; // page
        int dx;   // pointer travel, held still before the release
        int page; // where the pages rest
    } cases[] = {
        {"just over half a page on", 0, -151, 1},
        {"just under half a page on", 0, -149, 0},
        {"over half a page back", 1, 160, 0},
        {"under half a page back", 2, 100, 2},
        {"a page and a half on", 0, -460, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        pager->setContentOffset(c.from * kWidth);
        QSignalSpy began(pager.get(), &PagingScrollView::willBeginDragging);
        QSignalSpy lifted(pager.get(), &PagingScrollView::didEndDragging);
        QSignalSpy rested(pager.get(), &PagingScrollView::didEndDecelerating);

        PointerDrag drag(buttons.at(c.from), QPointF(150, 100));
        drag.moveBy(QPointF(c.dx, 0), 6);
        EXPECT_EQ(pager->contentOffset(), c.from * kWidth - c.dx) << "the pages follow the pointer";
        EXPECT_EQ(lastTold(), c.from * kWidth - c.dx);
        EXPECT_EQ(began.count(), 1);
        drag.release(500);
        EXPECT_EQ(lifted.count(), 1);
        ASSERT_TRUE(TestUtil::waitUntil([&] { return rested.count() == 1; }));
        EXPECT_EQ(pager->contentOffset(), c.page * kWidth);
        EXPECT_EQ(pageLeft(c.page), 0) << "the page lies exactly in view";
        EXPECT_EQ(lastTold(), c.page * kWidth);
        EXPECT_EQ(pager->currentPage(), c.page);
        EXPECT_FALSE(pager->scroller()->isDecelerating());
    }
    EXPECT_TRUE(tapped.isEmpty()) << "a drag taps nothing";

    // A tap is still a tap.
    QTest::mouseClick(buttons.at(2), Qt::LeftButton, {}, QPoint(150, 100));
    EXPECT_EQ(tapped, QList<int>{2});
}

TEST_F(PagerDrag, AShortFastFlickTurnsOnePageItsWay)
{
    struct Case
    {
        const char *what;
        int from;
        int dx;
        int page;
    } cases[] = {
        {"on", 0, -40, 1},
        {"back", 1, 40, 0},
        {"on from the middle", 1, -40, 2},
        {"longer than a page: still one page", 0, -450, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        pager->setContentOffset(c.from * kWidth);
        QSignalSpy rested(pager.get(), &PagingScrollView::didEndDecelerating);
        PointerDrag flick(buttons.at(c.from), QPointF(150, 100));
        flick.moveBy(QPointF(c.dx, 0), 4, 4); // 40 points in 16 ms
        ASSERT_EQ(pager->contentOffset(), c.from * kWidth - c.dx);
        flick.release();
        ASSERT_TRUE(TestUtil::waitUntil([&] { return rested.count() == 1; }));
        EXPECT_EQ(pager->contentOffset(), c.page * kWidth);
        EXPECT_EQ(pageLeft(c.page), 0);
    }
    EXPECT_TRUE(tapped.isEmpty());
}

TEST_F(PagerDrag, PulledPastTheFirstOrLastPageItGivesAndSpringsBack)
{
    Animations::setEnabled(true);
    QSignalSpy rested(pager.get(), &PagingScrollView::didEndDecelerating);
    PointerDrag pull(buttons.at(0), QPointF(150, 100));
    pull.moveBy(QPointF(60, 0), 4);
    EXPECT_EQ(pager->contentOffset(), -60) << "past the first page, the pages give";
    EXPECT_EQ(lastTold(), -60) << "the screen hears the offset beyond the end";
    EXPECT_EQ(pageLeft(0), 60) << "the first page comes along with the pointer";
    pull.release(500);
    EXPECT_TRUE(pager->scroller()->isDecelerating()) << "let go, it springs back";
    ASSERT_TRUE(TestUtil::waitUntil([&] { return rested.count() == 1; }));
    EXPECT_EQ(pager->contentOffset(), 0);
    EXPECT_EQ(pageLeft(0), 0);
    EXPECT_EQ(lastTold(), 0);

    // Past the last page, let go while still moving outwards: it springs back all the same.
    const int last = (kPages - 1) * kWidth;
    pager->setContentOffset(last);
    PointerDrag push(buttons.at(kPages - 1), QPointF(150, 100));
    push.moveBy(QPointF(-60, 0), 4, 4);
    EXPECT_EQ(pager->contentOffset(), last + 60);
    EXPECT_EQ(pageLeft(kPages - 1), -60);
    push.release();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return rested.count() == 2; }));
    EXPECT_EQ(pager->contentOffset(), last);
    EXPECT_EQ(pageLeft(kPages - 1), 0);
    EXPECT_EQ(lastTold(), last);
}

TEST_F(PagerDrag, AScreenReaderTheKeysAndTheWheelTurnPages)
{
    QSignalSpy rested(pager.get(), &PagingScrollView::didEndDecelerating);
    QAccessibleInterface *area = QAccessible::queryAccessibleInterface(pager.get());
    ASSERT_NE(area, nullptr);
    QAccessibleActionInterface *actions = area->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::scrollRightAction()));
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::scrollLeftAction()))
        << "nothing before the first page";

    // Each action turns one page, and the move comes to rest there, as a swipe's does.
    actions->doAction(QAccessibleActionInterface::scrollRightAction());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return rested.count() == 1; }));
    EXPECT_EQ(pager->contentOffset(), kWidth);
    EXPECT_EQ(pageLeft(1), 0);
    actions->doAction(QAccessibleActionInterface::scrollRightAction());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return rested.count() == 2; }));
    EXPECT_EQ(pager->contentOffset(), 2 * kWidth);
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::scrollRightAction()))
        << "nothing after the last page";
    actions->doAction(QAccessibleActionInterface::scrollLeftAction());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return rested.count() == 3; }));
    EXPECT_EQ(pager->contentOffset(), kWidth);

    // A key turns a page.
    pager->setFocus();
    QTest::keyClick(pager.get(), Qt::Key_Left);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return rested.count() == 4; }));
    EXPECT_EQ(pager->contentOffset(), 0);

    // One step of a horizontal wheel moves part of a page; once the wheel is still, the pages rest on
    // the page it moved towards.
    const QPointF at(150, 100);
    QWheelEvent wheel(at, pager->viewport()->mapToGlobal(at), QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(pager->viewport(), &wheel);
    const int moved = pager->contentOffset();
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, kWidth);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return rested.count() == 5; }));
    EXPECT_EQ(pager->contentOffset(), kWidth);
    EXPECT_EQ(pageLeft(1), 0);
    EXPECT_TRUE(tapped.isEmpty());

    // Switched off, the person turns nothing; code still does.
    pager->setScrollEnabled(false);
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::scrollRightAction()));
    actions->doAction(QAccessibleActionInterface::scrollRightAction());
    QTest::keyClick(pager.get(), Qt::Key_Right);
    PointerDrag drag(buttons.at(1), QPointF(150, 100));
    drag.moveBy(QPointF(-200, 0), 5);
    drag.release(500);
    TestUtil::spin(PointerScroller::kStepRestMs * 2);
    EXPECT_EQ(pager->contentOffset(), kWidth);
    EXPECT_EQ(rested.count(), 5);
    pager->setContentOffset(0);
    EXPECT_EQ(pager->contentOffset(), 0);
}

TEST_F(PagerDrag, ATouchStopsPagesMovingFromCodeAndLetGoTheyRestOnThePageNearest)
{
    Animations::setEnabled(true);
    QSignalSpy rested(pager.get(), &PagingScrollView::didEndDecelerating);
    pager->setContentOffset(170);
    pager->setContentOffset(2 * kWidth, true); // as a tab's tap turns the pages
    ASSERT_TRUE(pager->scroller()->isDecelerating());
    EXPECT_EQ(rested.count(), 0) << "a move from code does not end as a person's";
    // No frame of the move has run yet: the pages are where the move starts.
    QWidget *under = pager->viewport()->childAt(150, 100);
    ASSERT_NE(under, nullptr);
    PointerDrag touch(under, under->mapFrom(pager->viewport(), QPoint(150, 100)));
    EXPECT_FALSE(pager->scroller()->isDecelerating()) << "the touch stops the pages";
    EXPECT_EQ(pager->contentOffset(), 170);
    touch.release();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return rested.count() == 1; }));
    EXPECT_EQ(pager->contentOffset(), kWidth);
    EXPECT_EQ(pageLeft(1), 0);
    EXPECT_TRUE(tapped.isEmpty()) << "a touch on moving pages is no tap";

    // Left alone, a move from code ends where it was sent, with no rest of a person's move.
    pager->setContentOffset(0, true);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !pager->scroller()->isDecelerating(); }));
    EXPECT_EQ(pager->contentOffset(), 0);
    EXPECT_EQ(rested.count(), 1);
}
