/*
 * Checks the flow layout's arithmetic, the grid that shows it, the stacking of sibling widgets and
 * the animation helpers. The grid tests share one pattern: a cell maker is registered, a size is
 * set, and then the data source is attached, which fills the grid with cells. Items plays both
 * data source and delegate, so a test changes its count, reloads, and reads back what was made or
 * tapped. The animation switch outlives a single call, so the tests that turn it off turn it on
 * again.
 */
#include "TestUtil.h"

#include "ui/Animations.h"
#include "ui/CollectionView.h"
#include "ui/CollectionViewCell.h"
#include "ui/CollectionViewDataSource.h"
#include "ui/CollectionViewDelegate.h"
#include "ui/CollectionViewFlowLayout.h"
#include "ui/ViewHierarchy.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include <gtest/gtest.h>

namespace {

CollectionViewFlowLayout menuGrid(qreal width)
{
    CollectionViewFlowLayout layout;
    // At 375 wide an item is (375 - 1) / 2 = 187, so two take 374. The point left over is split
    // between the right inset of 0.5 and the half point between the columns.
    layout.itemSize = QSizeF((width - 1) / 2, 38);
    layout.minimumInteritemSpacing = 0;
    layout.minimumLineSpacing = 0.5;
    // QMarginsF takes left, top, right, bottom: this is 0.5 at the right and 1 at the bottom.
    layout.sectionInset = QMarginsF(0, 0, 0.5, 1);
    return layout;
}

TEST(CollectionViewFlowLayoutTest, TwoColumnGridLeavesHairlinesBetweenItems)
{
    const auto r = menuGrid(375).layout(375, {5});
    ASSERT_EQ(r.frames.size(), 1u);
    const std::vector<QRectF> &f = r.frames[0];
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[0], QRectF(0, 0, 187, 38));
    EXPECT_EQ(f[1], QRectF(187.5, 0, 187, 38)); // the spare half point goes between the two
    EXPECT_EQ(f[2], QRectF(0, 38.5, 187, 38));
    EXPECT_EQ(f[4], QRectF(0, 77, 187, 38)); // an odd last item on a line of its own, at the left
    // Five items in two columns make three lines with two gaps, and the bottom inset is added
    // once: 114 + 1 + 1 = 116.
    EXPECT_DOUBLE_EQ(r.contentHeight, 3 * 38 + 2 * 0.5 + 1);
}

TEST(CollectionViewFlowLayoutTest, LinesAndSections)
{
    CollectionViewFlowLayout layout;
    layout.itemSize = QSizeF(100, 20);
    layout.minimumInteritemSpacing = 10;
    layout.minimumLineSpacing = 5;
    layout.sectionInset = QMarginsF(10, 4, 10, 6);
    struct Case
    {
        qreal width;
        int perLine;
    };
    // The side insets take 20. At 340 the remaining 320 is exactly 3 * 100 + 2 * 10, at 339 the
    // third item no longer fits, and at 50 not even one fits, yet a line still holds one.
    for (const Case c : {Case{340, 3}, Case{339, 2}, Case{50, 1}})
        EXPECT_EQ(layout.itemsPerLine(c.width), c.perLine) << c.width;
    const auto r = layout.layout(340, {4, 0, 1});
    // The fourth item wraps to the second line, below the top inset, one line and one gap: y = 29.
    EXPECT_EQ(r.frames[0][3], QRectF(10, 4 + 20 + 5, 100, 20));
    EXPECT_TRUE(r.frames[1].empty());
    // Section 0: 4 + 2 lines + 6; section 1: insets only; section 2: one line.
    EXPECT_DOUBLE_EQ(r.frames[2][0].y(), (4 + 45 + 6) + (4 + 6) + 4);
    // The last section is one line between its insets: 4 + 20 + 6 = 30.
    EXPECT_DOUBLE_EQ(r.contentHeight, 55 + 10 + 30);
}

class Items : public CollectionViewDataSource, public CollectionViewDelegate
{
public:
    // Tests change this directly; the grid takes up the new number at the next reload.
    int count = 0;
    int made = 0;
    std::vector<TableViewIndexPath> tapped;
    int numberOfItems(CollectionView *, int) override { return count; }
    CollectionViewCell *cellForItem(CollectionView *grid, const TableViewIndexPath &p) override
    {
        // The result is used without a check, so "Item" must be registered before the data source
        // is set: an identifier that was not registered gives null.
        CollectionViewCell *cell = grid->dequeueReusableCell("Item");
        cell->setAccessibleName(QStringLiteral("第%1项").arg(p.row));
        return cell;
    }
    void didSelectItem(CollectionView *, const TableViewIndexPath &p) override { tapped.push_back(p); }
};

TEST(CollectionViewTest, ReloadReusesCellsAndTapsReachTheDelegate)
{
    // Declared before the grid, so it is destroyed after it: the grid is given pointers to it, and
    // the cell maker captures it by reference.
    Items items;
    items.count = 6;
    CollectionView grid(menuGrid(375));
    grid.registerCell("Item", [&items] {
        ++items.made;
        return new CollectionViewCell("Item");
    });
    EXPECT_FALSE(grid.dequeueReusableCell("Unknown"));
    grid.resize(375, 190);
    grid.setDataSource(&items);
    grid.setDelegate(&items);
    grid.show();
    EXPECT_EQ(grid.numberOfItems(0), 6);
    EXPECT_EQ(items.made, 6);
    items.count = 4;
    grid.reloadData();
    EXPECT_EQ(items.made, 6); // taken from the pool
    EXPECT_EQ(grid.numberOfItems(0), 4);
    // With four items the last row is 3, so a row dropped by the reload no longer has a cell.
    EXPECT_FALSE(grid.cellForItem({0, 4}));

    CollectionViewCell *third = grid.cellForItem({0, 3});
    ASSERT_TRUE(third);
    // Row 3 is the right column of the second line: x = 187 + 0.5 and y = 38 + 0.5.
    EXPECT_EQ(third->frame(), QRectF(187.5, 38.5, 187, 38));
    QTest::mouseClick(third, Qt::LeftButton, {}, third->rect().center());
    ASSERT_EQ(items.tapped.size(), 1u);
    EXPECT_EQ(items.tapped[0], (TableViewIndexPath{0, 3}));

    QAccessibleInterface *item = QAccessible::queryAccessibleInterface(grid.cellForItem({0, 1}));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->role(), QAccessible::ListItem);
    EXPECT_EQ(item->text(QAccessible::Name), "第1项");
    // A press through the accessibility interface has to reach the delegate just as the mouse
    // click does.
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(items.tapped.back(), (TableViewIndexPath{0, 1}));
}

TEST(CollectionViewTest, ContentTallerThanTheFrameScrolls)
{
    Items items;
    items.count = 12;
    CollectionView grid(menuGrid(375));
    grid.registerCell("Item", [] { return new CollectionViewCell("Item"); });
    grid.resize(375, 190);
    grid.setDataSource(&items);
    // Twelve items in two columns make six lines and five gaps: 228 + 2.5 + 1 = 231.5.
    EXPECT_DOUBLE_EQ(grid.contentHeight(), 6 * 38 + 5 * 0.5 + 1);
    grid.setContentOffset(10000);
    // The offset is held to the end of the content, with the height rounded up to whole points:
    // 232 - 190 = 42.
    EXPECT_EQ(grid.contentOffset(), int(std::ceil(grid.contentHeight())) - 190);
    // The last item ends at 230.5, which is 188.5 once scrolled by 42, and its whole-point
    // geometry reaches 189. QRect::bottom() is the last row inside, hence the + 1.
    EXPECT_EQ(grid.cellForItem({0, 11})->geometry().bottom() + 1, 190 - 1);
}

TEST(ViewHierarchyTest, OverlaysGoAboveOrBelowTheirSibling)
{
    QWidget superview;
    auto *list = new QWidget(&superview);
    auto *bar = new QWidget(&superview);
    auto *footer = new QWidget(&superview);
    // These two live on the stack while the three above belong to the superview. Declared after
    // it, they are destroyed first, so the superview never tries to delete them as children.
    QWidget backdrop;
    QWidget panel;
    auto order = [&] {
        // Qt keeps a widget's children in stacking order, the backmost first, so this list shows
        // what covers what.
        std::vector<QObject *> out;
        for (QObject *o : superview.children())
            out.push_back(o);
        return out;
    };
    backdrop.setGeometry(0, 10, 50, 60);
    ViewHierarchy::addSubview(&superview, &backdrop);
    EXPECT_EQ(backdrop.geometry(), QRect(0, 10, 50, 60));
    EXPECT_EQ(order(), (std::vector<QObject *>{list, bar, footer, &backdrop}));
    ViewHierarchy::addSubview(&superview, bar); // again: to the front
    EXPECT_EQ(order(), (std::vector<QObject *>{list, footer, &backdrop, bar}));
    // The panel has no parent yet; it gets the one its sibling has.
    ViewHierarchy::insertSubviewAbove(&panel, list);
    EXPECT_EQ(order(), (std::vector<QObject *>{list, &panel, footer, &backdrop, bar}));
    ViewHierarchy::insertSubviewBelow(&panel, bar);
    EXPECT_EQ(order(), (std::vector<QObject *>{list, footer, &backdrop, &panel, bar}));
    EXPECT_TRUE(ViewHierarchy::isInSuperview(&panel, &superview));
    ViewHierarchy::removeFromSuperview(&panel);
    ViewHierarchy::removeFromSuperview(&backdrop);
    EXPECT_FALSE(ViewHierarchy::isInSuperview(&panel));
    EXPECT_EQ(order(), (std::vector<QObject *>{list, footer, bar}));
}

TEST(AnimationsTest, FrameAnimationEndsWhereTheLastCallSays)
{
    QWidget host;
    QWidget view(&host);
    view.setGeometry(0, 0, 100, 0);

    Animations::setEnabled(false);
    bool done = false;
    Animations::animateFrame(&view, QRect(0, 40, 100, 200), 200, [&] { done = true; });
    // With animations off the completion has run before the call returns, so no waiting is needed.
    EXPECT_TRUE(done);
    EXPECT_EQ(view.geometry(), QRect(0, 40, 100, 200));
    Animations::setEnabled(true);

    // Grow, then shrink before the growth ends: the shrink wins and only its completion runs.
    int grown = 0, shrunk = 0;
    Animations::animateFrame(&view, QRect(0, 40, 100, 400), 150, [&] { ++grown; });
    Animations::animateFrame(&view, QRect(0, 40, 100, 0), 150, [&] { ++shrunk; });
    EXPECT_TRUE(TestUtil::waitUntil([&] { return shrunk == 1; }));
    // Longer than the 150 of either animation, so that a late completion of the replaced growth
    // would be counted.
    TestUtil::spin(250);
    EXPECT_EQ(grown, 0);
    EXPECT_EQ(view.geometry(), QRect(0, 40, 100, 0));
}

TEST(AnimationsTest, TimingCurveRunsFromZeroToOneThroughItsControlPoints)
{
    const QEasingCurve curve = Animations::timingCurve(0.4, 0.0, 0.2, 1.0);
    EXPECT_NEAR(curve.valueForProgress(0), 0, 1e-6);
    EXPECT_NEAR(curve.valueForProgress(1), 1, 1e-6);
    EXPECT_GT(curve.valueForProgress(0.5), 0.5); // eases out: past half way at half time
    // A value outside the range 0 to 180, so the final check fails if the callback was not called.
    double last = -1;
    Animations::setEnabled(false);
    QObject context;
    Animations::animateValue(&context, 0, 180, 250, [&](qreal v) { last = v; }, {}, curve);
    Animations::setEnabled(true);
    EXPECT_DOUBLE_EQ(last, 180);
}

} // namespace

namespace {

TEST(CollectionViewTest, AFocusedItemIsTappedWithSpaceOrReturn)
{
    Items items;
    items.count = 3;
    CollectionView grid(menuGrid(375));
    grid.registerCell("Item", [] { return new CollectionViewCell("Item"); });
    grid.resize(375, 190);
    grid.setDataSource(&items);
    grid.setDelegate(&items);
    grid.show();
    CollectionViewCell *second = grid.cellForItem({0, 1});
    second->setFocus();
    QTest::keyClick(second, Qt::Key_Space);
    QTest::keyClick(second, Qt::Key_Return);
    QTest::keyClick(second, Qt::Key_A);
    // Three keys were pressed but only Space and Return count as taps.
    ASSERT_EQ(items.tapped.size(), 2u);
    EXPECT_EQ(items.tapped[1], (TableViewIndexPath{0, 1}));
}

} // namespace
