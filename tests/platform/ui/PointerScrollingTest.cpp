// Scrolling as a finger scrolls: the pointer drags, flicks and pulls every scrolling view, the ends
// give and spring back, taps stay taps, and the thin indicator shows only while the content moves.
#include "PointerDrag.h"
#include "TestUtil.h"
#include "ui/AccessibleScrollArea.h"
#include "ui/Animations.h"
#include "ui/PointerScroller.h"
#include "ui/ScrollIndicator.h"
#include "ui/ScrollView.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A column of buttons, 44 high each, in a scroll view 400 high.
class ScrollViewDrag : public ::testing::Test
{
protected:
    // Animations go off first, so what a release sets going, a spring back or a flick, is over
    // when release() returns and a test can read the offset at once. Tests that watch the motion
    // switch them on again. The content is 60 times 44 = 2640 high, far taller than the view.
    void SetUp() override
    {
        Animations::setEnabled(false);
        view = std::make_unique<ScrollView>();
        view->resize(320, 400);
        auto *content = new QWidget;
        content->resize(320, 44 * kButtons);
        for (int i = 0; i < kButtons; ++i) {
            auto *button = new QPushButton(QStringLiteral("行%1").arg(i), content);
            button->setGeometry(0, 44 * i, 320, 44);
            QObject::connect(button, &QPushButton::clicked, [this, i] { clicked << i; });
            buttons << button;
        }
        view->setWidget(content);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    void TearDown() override
    {
        // The view goes while animations are still off. The switch is shared by the whole program,
        // so it is put back on for the tests that follow.
        view.reset();
        Animations::setEnabled(true);
    }

    PointerScroller *scroller() const { return view->scroller(); }
    // Unlike the scroll bar's value, this goes below zero when the content is pulled past its top
    // and above the bar's maximum when it is pushed past its end.
    int offset() const { return scroller()->contentOffset().y(); }
    QPushButton *button(int i) const { return buttons.at(i); }
    // Where the button's middle is on the view, whatever the content's offset.
    QPointF middleOf(int i) const { return QRectF(button(i)->rect()).center(); }

    static constexpr int kButtons = 60;
    std::unique_ptr<ScrollView> view;
    // In row order, and pointing at children of the content widget: a test that deletes a button
    // must take it out of this list first.
    QList<QPushButton *> buttons;
    QList<int> clicked;
};

} // namespace

// Each gesture uses a button of its own, and the list of taps is not cleared in between, so a
// stray tap would show as an extra number: {2} after the click, {2, 3} after the jitter, and still
// {2, 3} after the drag.
TEST_F(ScrollViewDrag, APressThatDoesNotMoveIsATapAndADragIsNone)
{
    QTest::mouseClick(button(2), Qt::LeftButton, {}, button(2)->rect().center());
    EXPECT_EQ(clicked, QList<int>{2}) << "a click without movement reaches the button";
    EXPECT_EQ(offset(), 0);

    // A few points of jitter are still a tap.
    PointerDrag jitter(button(3), middleOf(3));
    jitter.moveBy(QPointF(3, -PointerScroller::kDragThreshold + 2), 2);
    jitter.release();
    EXPECT_EQ(clicked, (QList<int>{2, 3}));
    EXPECT_EQ(offset(), 0);

    // A drag that starts on a button moves the content with the pointer and taps nothing.
    PointerDrag drag(button(4), middleOf(4));
    drag.moveBy(QPointF(0, -100), 5);
    EXPECT_TRUE(scroller()->isDragging());
    EXPECT_EQ(offset(), 100) << "the content follows the pointer point for point, from where it was pressed";
    EXPECT_FALSE(button(4)->isDown()) << "the pressed button lets go as the drag starts";
    // Holding still lets the speed of the drag run out. Released straight after the move, the
    // content could carry on and leave 100 behind.
    drag.release(500);
    EXPECT_FALSE(scroller()->isDragging());
    EXPECT_EQ(offset(), 100) << "held still before the release, it stays where it was let go";
    EXPECT_EQ(clicked, (QList<int>{2, 3})) << "the drag tapped nothing";
}

TEST_F(ScrollViewDrag, AFlickCarriesOnAfterTheReleaseAndComesToRestWithinTheContent)
{
    // The flick has to be caught in flight: with animations off it would be over before
    // isDecelerating() could be asked.
    Animations::setEnabled(true);
    QSignalSpy rested(scroller(), &PointerScroller::didEndDecelerating);
    PointerDrag flick(button(5), middleOf(5));
    flick.moveBy(QPointF(0, -120), 6, 10); // 2 points a millisecond
    ASSERT_EQ(offset(), 120);
    flick.release();
    EXPECT_TRUE(scroller()->isDecelerating()) << "let go at speed, the content carries on";
    ASSERT_TRUE(TestUtil::waitUntil([&] { return rested.count() == 1; }, 5000));
    EXPECT_GT(offset(), 120) << "it moved on after the release";
    EXPECT_LE(offset(), view->verticalScrollBar()->maximum()) << "and came to rest within the content";
    EXPECT_TRUE(scroller()->overshoot().isNull());

    // A press on the moving content stops it, and is no tap.
    view->verticalScrollBar()->setValue(0);
    PointerDrag again(button(5), middleOf(5));
    again.moveBy(QPointF(0, -120), 6, 10);
    again.release();
    ASSERT_TRUE(scroller()->isDecelerating());
    const int before = int(clicked.size());
    // The click goes to a fixed point of the viewport, because the buttons are moving beneath it.
    // Its press must stop the motion, and its release must not reach the row lying there as a tap.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_FALSE(scroller()->isDecelerating());
    EXPECT_EQ(clicked.size(), before);
}

TEST_F(ScrollViewDrag, PulledPastTheTopTheContentGivesTellsTheOffsetAndSpringsBack)
{
    QList<int> told;
    QObject::connect(scroller(), &PointerScroller::contentOffsetChanged, [&](const QPoint &o) { told << o.y(); });
    QSignalSpy ended(scroller(), &PointerScroller::didEndDragging);

    PointerDrag pull(button(1), middleOf(1));
    pull.moveBy(QPointF(0, 40), 4);
    // Pulling down lowers the offset, and the whole pull counts: 40 points down give -40, with no
    // damping.
    EXPECT_EQ(offset(), -40);
    EXPECT_EQ(told.value(told.size() - 1), -40) << "the screen hears the offset beyond the top";
    EXPECT_EQ(view->viewport()->y(), 40) << "the content comes down with the pointer";
    // The scroll bar cannot go below its minimum, so it stays at 0 and the part beyond the edge is
    // shown by shifting the viewport the other way: offset -40 puts it at y 40.
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    ScrollIndicator *indicator = scroller()->indicator();
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->isVisible()) << "the thin indicator shows while the content moves";
    EXPECT_LE(indicator->width(), 4);

    pull.release();
    ASSERT_EQ(ended.count(), 1);
    // The signal carries the offset at the moment of letting go, before the spring, so a listener
    // can still tell how far the content was pulled.
    EXPECT_EQ(ended.at(0).at(0).toPoint(), QPoint(0, -40));
    EXPECT_EQ(offset(), 0) << "let go, it springs back to its top";
    EXPECT_EQ(view->viewport()->y(), 0);
    EXPECT_EQ(told.value(told.size() - 1), 0);
    EXPECT_FALSE(indicator->isVisible()) << "and the indicator has gone once it rests";

    // The same past the end, with the spring animated.
    Animations::setEnabled(true);
    const int end = view->verticalScrollBar()->maximum();
    view->verticalScrollBar()->setValue(end);
    PointerDrag push(button(kButtons - 2), middleOf(kButtons - 2));
    push.moveBy(QPointF(0, -30), 3);
    EXPECT_EQ(offset(), end + 30);
    EXPECT_EQ(view->viewport()->y(), -30);
    push.release(500);
    // The hold rules out a flick, so the spring is the motion waited for here, and
    // isDecelerating() has to stay true until it ends.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !scroller()->isDecelerating(); }, 5000));
    EXPECT_EQ(offset(), end);
    EXPECT_EQ(view->viewport()->y(), 0);
}

TEST_F(ScrollViewDrag, TheWheelTheKeysAndAScreenReaderScrollItToo)
{
    QList<int> told;
    QObject::connect(scroller(), &PointerScroller::contentOffsetChanged, [&](const QPoint &o) { told << o.y(); });
    const QPointF at(100, 100);
    // There is no pixel delta, so the angle decides: -120 is one notch of an ordinary wheel,
    // towards the user. How far that scrolls is left open, and the later steps count from wherever
    // it ended.
    QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    const int afterWheel = offset();
    EXPECT_GT(afterWheel, 0);
    EXPECT_EQ(told.value(told.size() - 1), afterWheel);

    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(offset(), afterWheel + 20);

    QAccessibleInterface *area = QAccessible::queryAccessibleInterface(view.get());
    ASSERT_NE(area, nullptr);
    QAccessibleActionInterface *actions = area->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::scrollDownAction()));
    const int before = offset();
    actions->doAction(QAccessibleActionInterface::scrollDownAction());
    EXPECT_EQ(offset(), before + view->verticalScrollBar()->pageStep()) << "a page at a time";
    EXPECT_EQ(told.value(told.size() - 1), offset());
    view->verticalScrollBar()->setValue(0);
    // The action names follow the current offset, so they are asked for again after the move:
    // scrolling down was on offer while content lay below, scrolling up is not at offset 0.
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::scrollUpAction())) << "nothing above the top";
}

TEST_F(ScrollViewDrag, WhatCannotMoveAlongADragLetsItThrough)
{
    // Sideways, a list that scrolls only up and down leaves the drag to what lies under it.
    PointerDrag sideways(button(2), middleOf(2));
    sideways.moveBy(QPointF(-80, 0), 4);
    EXPECT_FALSE(scroller()->isDragging());
    sideways.release();
    EXPECT_EQ(offset(), 0);

    // Content no taller than its view does not move, unless told to bounce anyway.
    view->widget()->resize(320, 300);
    PointerDrag shortList(button(1), middleOf(1));
    shortList.moveBy(QPointF(0, 40), 4);
    EXPECT_EQ(offset(), 0);
    shortList.release();
    // The content and the pull stay the same as just before, so the setting alone makes the
    // difference between 0 and -40.
    scroller()->setAlwaysBounceVertical(true);
    PointerDrag bouncing(button(1), middleOf(1));
    bouncing.moveBy(QPointF(0, 40), 4);
    EXPECT_EQ(offset(), -40);
    bouncing.release();
    EXPECT_EQ(offset(), 0);

    // Switched off, a drag moves nothing and the press stays the button's.
    view->widget()->resize(320, 44 * kButtons);
    scroller()->setScrollEnabled(false);
    PointerDrag off(button(2), middleOf(2));
    off.moveBy(QPointF(0, -60), 4);
    EXPECT_EQ(offset(), 0);
    off.release();
}

TEST_F(ScrollViewDrag, AViewThatKeepsItsDragsMovesNothingUntilItLetsThemGo)
{
    // Returns how far the content followed, measured before the release and from where it stood,
    // since the drags of this test add up. Two of the four move it by 60, so it ends at 120, where
    // button 5, its middle at 242, is still in view at 122. The hold keeps a flick from adding to
    // the distance.
    const auto dragOn = [this](int i) {
        const int before = offset();
        PointerDrag drag(button(i), middleOf(i));
        drag.moveBy(QPointF(0, -60), 4);
        const int moved = offset() - before;
        drag.release(500);
        return moved;
    };
    PointerScroller::setKeepsDrags(button(5));
    EXPECT_TRUE(PointerScroller::keepsDrags(button(5)));
    EXPECT_EQ(dragOn(5), 0) << "a drag starting on a view that keeps its drags leaves the content";
    EXPECT_EQ(dragOn(6), 60) << "the other buttons still let the content follow";

    PointerScroller::setKeepsDrags(button(5), false);
    EXPECT_FALSE(PointerScroller::keepsDrags(button(5)));
    EXPECT_EQ(dragOn(5), 60);
    PointerScroller::setKeepsDrags(button(5));
    PointerScroller::setKeepsDrags(button(5));
    EXPECT_EQ(dragOn(5), 0) << "kept again, and once is as twice";

    // A view that is gone is forgotten: another made where it lay in memory does not keep drags.
    QPushButton *gone = buttons.takeAt(5);
    const QObject *address = gone;
    delete gone;
    EXPECT_FALSE(PointerScroller::keepsDrags(static_cast<const QWidget *>(address)));
}

namespace {

// A long list of plain rows that records its selections.
class LongRows : public TableViewDataSource, public TableViewDelegate
{
public:
    int count = 2000;
    int made = 0;
    QList<TableViewIndexPath> selected;
    int numberOfSections(TableView *) override { return 1; }
    int numberOfRows(TableView *, int) override { return count; }
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &p) override
    {
        // A null answer means no cell is free for reuse. The new one gets the same identifier, or
        // it could not be found here again later.
        TableViewCell *cell = table->dequeueReusableCell(QStringLiteral("Row"));
        if (!cell) {
            cell = new TableViewCell(QStringLiteral("Row"));
            ++made;
        }
        cell->textLabel()->setText(QString::number(p.row));
        return cell;
    }
    void didSelectRow(TableView *, const TableViewIndexPath &p) override { selected << p; }
};

} // namespace

TEST(TableViewDrag, AFlickOnALongListMovesItOnAfterTheReleaseMakingOnlyTheRowsInView)
{
    Animations::setEnabled(false);
    // Declared before the table, so it is destroyed after it and the table's source and delegate
    // outlive it.
    LongRows rows;
    TableView table;
    table.resize(375, 440);
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    PointerScroller *scroller = PointerScroller::of(&table);
    ASSERT_NE(scroller, nullptr);

    TableViewCell *pressed = table.cellForRow({0, 3});
    ASSERT_NE(pressed, nullptr);
    PointerDrag flick(pressed, QPointF(100, 20));
    flick.moveBy(QPointF(0, -200), 5, 10);
    ASSERT_EQ(table.contentOffset(), 200);
    flick.release();
    EXPECT_GT(table.contentOffset(), 200) << "the list moved on after the release";
    EXPECT_TRUE(rows.selected.isEmpty()) << "the row the drag started on is not selected";
    EXPECT_LE(table.visibleCells().size(), 12) << "only the rows in view are widgets";
    EXPECT_LE(rows.made, 16) << "rows are reused as they scroll, not made for each row passed";

    // A tap on a row still selects it.
    TableViewCell *row = table.visibleCells().value(2);
    ASSERT_NE(row, nullptr);
    // After the flick the row at this place is not known in advance, so its path is read before
    // the tap and compared with the one reported.
    const std::optional<TableViewIndexPath> path = table.indexPathForCell(row);
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    ASSERT_EQ(rows.selected.size(), 1);
    EXPECT_EQ(rows.selected.first(), *path);
    Animations::setEnabled(true);
}
