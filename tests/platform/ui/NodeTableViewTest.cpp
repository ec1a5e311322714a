/*
 * Exercises a NodeTableView holding CellNode rows through its public calls: where rows land, when
 * heights are announced, how presses, keys and screen readers reach a row, and which rows exist as
 * widgets. Two helper nodes feed the tests, one that changes its height and counts its layout
 * passes, and one that shows two labels. A fixture fills a table with rows described by a factory,
 * a height and a name, so that building can be counted. Tests that depend on focus, building or
 * delayed layout show the table first and then wait on a condition, because that work may need the
 * event loop.
 */
#include "ui/CellNode.h"
#include "ui/NodeTableView.h"

#include "TestUtil.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Row whose height a test can change after it was handed to the table, and which counts how often
// it is laid out.
class GrowingNode : public CellNode
{
public:
    explicit GrowingNode(qreal h) { setPreferredHeight(h); }
    // A negative value shrinks the row. The new height is set before layout is requested, so the
    // pass that follows already works with it.
    void grow(qreal by)
    {
        setPreferredHeight(preferredHeight() + by);
        setNeedsLayout();
    }
    // Only ever grows, so tests save a value and compare against it instead of expecting an exact
    // number of passes.
    int layoutPasses = 0;

protected:
    void layout() override { ++layoutPasses; }
};

} // namespace

TEST(NodeTableViewTest, StacksNodesAtTheirMeasuredHeights)
{
    NodeTableView table;
    table.resize(375, 300);
    auto *a = new GrowingNode(30), *b = new GrowingNode(60), *c = new GrowingNode(124);
    table.appendNode(a);
    table.appendNode(c);
    // c already sits at row 1 here, so inserting b there must push it to row 2. The tops are
    // running sums of the heights: 0, 30, 30 + 60 = 90, and the end is 90 + 124 = 214.
    table.insertNode(1, b);
    EXPECT_EQ(table.count(), 3);
    EXPECT_EQ(table.rowOf(b), 1);
    EXPECT_EQ(table.rectForRow(0), QRect(0, 0, table.width(), 30));
    EXPECT_EQ(table.rectForRow(1).top(), 30);
    EXPECT_EQ(table.rectForRow(2).top(), 90);
    EXPECT_EQ(table.contentHeight(), 214);
}

// Rows below follow a height change at once, with no event loop turn in between: 124 + 80 puts b
// at 204 and the end at 204 + 60 = 264.
TEST(NodeTableViewTest, ANodeThatChangesSizeMovesTheRowsBelow)
{
    NodeTableView table;
    table.resize(375, 300);
    table.setScrollEnabled(false);
    auto *a = new GrowingNode(124), *b = new GrowingNode(60);
    table.appendNode(a);
    table.appendNode(b);
    // Created after the appends, so it counts only the two changes made by grow, one up and one
    // down.
    QSignalSpy heights(&table, &NodeTableView::contentHeightChanged);
    a->grow(80);
    EXPECT_EQ(table.rectForRow(1).top(), 204);
    EXPECT_EQ(table.contentHeight(), 264);
    EXPECT_EQ(table.sizeHint().height(), 264); // without scrolling it is as high as its content
    a->grow(-80);
    EXPECT_EQ(table.rectForRow(1).top(), 124);
    EXPECT_EQ(heights.count(), 2);
    // Here the height stays the same, so this covers a layout request alone. The pass may come
    // later from the event loop, hence the wait.
    const int before = a->layoutPasses;
    a->setNeedsLayout();
    EXPECT_TRUE(TestUtil::waitUntil([&] { return a->layoutPasses > before; }));
}

TEST(NodeTableViewTest, RowsInsertedInOneUpdateArePlacedTogetherAtItsEnd)
{
    NodeTableView table;
    table.resize(375, 300);
    table.appendNode(new GrowingNode(40));
    QSignalSpy heights(&table, &NodeTableView::contentHeightChanged);
    auto *a = new GrowingNode(30), *b = new GrowingNode(60), *c = new GrowingNode(124);
    table.beginUpdates();
    table.appendNode(a);
    table.beginUpdates(); // nested: only the outer end places the rows
    // a was appended as row 1 and moves to row 2 when b takes its place, so the final order is the
    // first row, b, a, c.
    table.insertNode(1, b);
    a->grow(10); // a size change inside the update waits for its end as well
    table.endUpdates();
    table.appendNode(c);
    EXPECT_EQ(heights.count(), 0);
    // Still the height from before the update, although three rows were added and one of them
    // grew.
    EXPECT_EQ(table.contentHeight(), 40);
    // Read just before the outer end, so that only passes caused by that end can raise the counts.
    const int aPasses = a->layoutPasses, cPasses = c->layoutPasses;
    table.endUpdates();

    EXPECT_EQ(heights.count(), 1);
    // a counts with 40, its first 30 plus the 10 it grew during the update.
    EXPECT_EQ(table.contentHeight(), 40 + 60 + 40 + 124);
    EXPECT_EQ(table.rectForRow(1), QRect(0, 40, table.width(), 60));
    EXPECT_EQ(table.rectForRow(2).top(), 100);
    EXPECT_EQ(table.rectForRow(3).top(), 140);
    EXPECT_GT(a->layoutPasses, aPasses) << "a row inserted in the update is laid out at its place";
    EXPECT_GT(c->layoutPasses, cPasses);

    // If a surplus end upset the nesting, the next append might be held back or misplaced; d must
    // land directly at the old end, 264.
    table.endUpdates(); // an end without a beginning changes nothing
    auto *d = new GrowingNode(10);
    table.appendNode(d);
    EXPECT_EQ(table.rectForRow(4).top(), 264) << "after the update, rows are placed as they come";
}

TEST(NodeTableViewTest, APressOnARowSelectsItAndClearDeletesTheNodes)
{
    NodeTableView table;
    table.resize(375, 300);
    table.show();
    auto *a = new GrowingNode(40), *b = new GrowingNode(40);
    table.appendNode(a);
    table.appendNode(b);
    QSignalSpy rows(&table, &NodeTableView::didSelectRow);
    // Neither node was made selectable, yet the mouse press is expected to report its row; the
    // selectable flag matters for keyboard and screen reader use.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.at(0).at(0).toInt(), 1);
    // Turns null when the node is destroyed. It is checked right after clear without running
    // events, so a deletion put off to the event loop would not pass.
    QPointer<CellNode> watch(a);
    table.clear();
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(table.contentHeight(), 0);
}

namespace {

// A row showing two texts side by side, as the value rows of the school tabs do.
class TextRowNode : public CellNode
{
public:
    TextRowNode(const QString &left, const QString &right, qreal height = 60)
    {
        setPreferredHeight(height);
        (new QLabel(right, this))->setGeometry(200, 5, 100, 20); // made first, read second
        (new QLabel(left, this))->setGeometry(10, 5, 150, 20);
    }
};

// Qt keeps the returned interface in its own cache, so callers must not delete it.
QAccessibleInterface *accessible(QWidget *w)
{
    return QAccessible::queryAccessibleInterface(w);
}

} // namespace

TEST(NodeTableViewTest, SelectableRowsArePressedByKeyboardAndScreenReaderOthersAreNot)
{
    NodeTableView table;
    table.resize(375, 300);
    auto *title = new TextRowNode(QStringLiteral("专业名称"), QStringLiteral("2016"));
    auto *major = new TextRowNode(QStringLiteral("计算机科学与技术"), QStringLiteral("668"));
    auto *named = new TextRowNode(QStringLiteral("数学与应用数学"), QStringLiteral("662"));
    major->setSelectable(true);
    named->setSelectable(true);
    named->setAccessibleName(QStringLiteral("数学与应用数学 平均分 662"));
    table.appendNode(title);
    table.appendNode(major);
    table.appendNode(named);
    table.show();
    table.activateWindow();
    // Keyboard focus only takes hold in an active window; without this wait the hasFocus checks
    // below could fail for reasons unrelated to the table.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return table.isActiveWindow(); }));
    QSignalSpy rows(&table, &NodeTableView::didSelectRow);

    EXPECT_EQ(title->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(accessible(title)->role(), QAccessible::Grouping);
    EXPECT_TRUE(accessible(title)->actionInterface()->actionNames().isEmpty());
    EXPECT_EQ(accessible(major)->role(), QAccessible::ListItem);
    EXPECT_EQ(accessible(major)->text(QAccessible::Name), QStringLiteral("计算机科学与技术 668")); // in reading order
    EXPECT_EQ(accessible(named)->text(QAccessible::Name), QStringLiteral("数学与应用数学 平均分 662"));

    // Tab reaches the selectable rows only; Return and Space press the focused one.
    major->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(major->hasFocus());
    QTest::keyClick(major, Qt::Key_Tab);
    EXPECT_TRUE(named->hasFocus());
    QTest::keyClick(named, Qt::Key_Space);
    QTest::keyClick(named, Qt::Key_Backtab);
    EXPECT_TRUE(major->hasFocus());
    QTest::keyClick(major, Qt::Key_Return);
    // The event goes straight to the title although it has no focus, so the row itself has to
    // ignore the key.
    QTest::keyClick(title, Qt::Key_Return); // not a row to press
    // Space on named came first and Return on major second, which gives rows 2 and 1 in that
    // order.
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.at(0).at(0).toInt(), 2);
    EXPECT_EQ(rows.at(1).at(0).toInt(), 1);

    // A screen reader's press selects the row as a finger would; the title row offers none.
    accessible(named)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    accessible(title)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(rows.count(), 3);
    EXPECT_EQ(rows.at(2).at(0).toInt(), 2);

    // A row no longer selectable is neither focusable nor pressable.
    major->setSelectable(false);
    EXPECT_EQ(major->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(accessible(major)->role(), QAccessible::ListItem);
    // Sent directly to the row again, so losing the focus policy is not enough to pass: the key
    // handling must respect the flag too.
    QTest::keyClick(major, Qt::Key_Return);
    EXPECT_EQ(rows.count(), 3);
}

// Row 8 spans 640 to 720 in a list 800 high, while the window shows 200. It fits entirely only
// when the scroll position is between 520 and 600, the latter being the end of the range.
TEST(NodeTableViewTest, ARowTakingTheFocusIsScrolledIntoView)
{
    for (const bool ownScrolling : {true, false}) {
        SCOPED_TRACE(ownScrolling ? "the list scrolls" : "the page around the list scrolls");
        auto *table = new NodeTableView;
        QList<CellNode *> nodes;
        for (int i = 0; i < 10; ++i) {
            auto *node = new TextRowNode(QStringLiteral("专业 %1").arg(i), QString::number(600 + i), 80);
            node->setSelectable(true);
            table->appendNode(node);
            nodes << node;
        }
        // Owns whichever widget is outermost. In the second mode that is the page, which takes
        // over the table through setWidget, so the table is deleted once in both modes.
        std::unique_ptr<QWidget> window;
        QScrollArea *scroller = nullptr;
        if (ownScrolling) {
            window.reset(table);
            scroller = table->scrollArea();
        } else {
            auto *page = new QScrollArea; // without bars, as the pages around lists are
            page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            page->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            table->setScrollEnabled(false);
            // With its own scrolling off the table must be as tall as its content, or the page
            // would have nothing to scroll.
            table->resize(375, table->contentHeight());
            page->setWidget(table);
            window.reset(page);
            scroller = page;
        }
        ASSERT_NE(scroller, nullptr);
        window->resize(375, 200);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(TestUtil::waitUntil([&] { return window->isActiveWindow(); }));
        nodes.at(8)->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(nodes.at(8)->hasFocus());
        // Position relative to the visible area, so a row cut off at the top gives a negative
        // value and one cut off below exceeds the viewport height.
        const int top = nodes.at(8)->mapTo(scroller->viewport(), QPoint(0, 0)).y();
        EXPECT_GT(scroller->verticalScrollBar()->value(), 0);
        EXPECT_GE(top, 0);
        EXPECT_LE(top + nodes.at(8)->height(), scroller->viewport()->height());
    }
}

namespace {

// Forty lazy value rows of 60 below one built title row of 50; each press-able, named after its texts.
struct LazyRowsFixture
{
    // Counts factory calls, not distinct rows: a row dropped and built again counts twice. The
    // title row is never included.
    int made = 0;
    void fill(NodeTableView &table)
    {
        table.appendNode(new TextRowNode(QStringLiteral("专业名称"), QStringLiteral("2024"), 50));
        for (int i = 0; i < 40; ++i) {
            NodeTableView::LazyNode lazy;
            const QString name = QStringLiteral("专业 %1").arg(i), score = QString::number(600 + i);
            // The factory keeps a pointer to this fixture, so the fixture must stay alive and in
            // place for as long as the table may build rows.
            lazy.make = [this, name, score]() -> CellNode * {
                ++made;
                auto *node = new TextRowNode(name, score);
                node->setSelectable(true);
                return node;
            };
            // Must equal the default height of TextRowNode, since the tests expect a built row to
            // fill the place reserved for it.
            lazy.height = 60;
            // Gives the same text a built row derives from its two labels, so a screen reader
            // hears no difference between the two states.
            lazy.accessibleName = [name, score]() -> QString { return name + QLatin1Char(' ') + score; };
            lazy.selectable = true;
            table.appendLazyNode(std::move(lazy));
        }
    }
};

// Asks isRowBuilt and not nodeAt, because nodeAt builds a missing row and would change what is
// being measured. The result is in ascending order.
QList<int> builtRows(const NodeTableView &table)
{
    QList<int> rows;
    for (int i = 0; i < table.count(); ++i)
        if (table.isRowBuilt(i))
            rows << i;
    return rows;
}

} // namespace

TEST(NodeTableViewTest, LazyRowsAreBuiltWhileInViewAndMeasuredWithoutNodesOtherwise)
{
    for (const bool ownScrolling : {true, false}) {
        SCOPED_TRACE(ownScrolling ? "the list scrolls" : "the page around the list scrolls");
        auto *table = new NodeTableView;
        LazyRowsFixture rows;
        rows.fill(*table);
        EXPECT_EQ(table->count(), 41);
        EXPECT_EQ(table->contentHeight(), 50 + 40 * 60);
        // Lazy row n starts at 50 + (n - 1) * 60, so row 3 starts at 170.
        EXPECT_EQ(table->rectForRow(3), QRect(0, 50 + 2 * 60, table->width(), 60));
        EXPECT_EQ(rows.made, 0) << "nothing is built before the list shows";

        std::unique_ptr<QWidget> window;
        QScrollBar *bar = table->verticalScrollBar();
        if (ownScrolling) {
            window.reset(table);
        } else {
            auto *page = new QScrollArea;
            page->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            table->setScrollEnabled(false);
            table->resize(375, table->contentHeight());
            page->setWidget(table);
            window.reset(page);
            bar = page->verticalScrollBar();
        }
        window->resize(375, 300);
        window->show();
        ASSERT_TRUE(TestUtil::waitUntil([&] { return rows.made > 0; }));
        // The view shows rows 0 to 5; half a view's margin below brings rows up to 8.
        const QList<int> first = builtRows(*table);
        EXPECT_EQ(first.first(), 0);
        EXPECT_GE(first.last(), 5);
        EXPECT_LE(first.last(), 9);
        // The list is ascending and starts at 0, so this equality means that there is no gap among
        // the built rows.
        EXPECT_EQ(first.size(), first.last() + 1);
        EXPECT_EQ(table->nodeAt(3)->geometry(), table->rectForRow(3));

        // Scrolled to the end: the rows there are built, those far above are dropped.
        bar->setValue(bar->maximum());
        TestUtil::spin(0);
        EXPECT_TRUE(table->isRowBuilt(40));
        // The content is 2450 high, so the end of the scroll range is 2150, exactly where row 36
        // starts. Row 1 ends at 110, far above the view and its margin.
        EXPECT_TRUE(table->isRowBuilt(36));
        EXPECT_FALSE(table->isRowBuilt(1));
        EXPECT_TRUE(table->isRowBuilt(0)) << "a row given as a node stays";
        const QRect last = table->nodeAt(40)->geometry();
        EXPECT_EQ(last, table->rectForRow(40));
        EXPECT_LT(rows.made, 41);

        // A row asked for by its number is built for the caller and kept, wherever it is.
        CellNode *far = table->nodeAt(2);
        ASSERT_NE(far, nullptr);
        QPointer<CellNode> kept(far);
        // One step away from the end, because setting an unchanged value would emit no signal and
        // give the table no reason to drop rows.
        bar->setValue(bar->maximum() - 1);
        TestUtil::spin(0);
        EXPECT_FALSE(kept.isNull());
        EXPECT_EQ(table->rowOf(far), 2);
    }
}

// The frame that shows the list waits for the rows in view alone; the margin below follows.
TEST(NodeTableViewTest, RowsInViewAreBuiltAtOnceAndTheMarginJustAfter)
{
    NodeTableView table;
    LazyRowsFixture rows;
    rows.fill(table);
    table.resize(375, 300);
    table.show(); // no event handled yet: the margin cannot have followed
    EXPECT_EQ(builtRows(table), (QList<int>{0, 1, 2, 3, 4, 5})) << "row 5 starts at 290, in view";
    ASSERT_TRUE(TestUtil::waitUntil([&] { return table.isRowBuilt(7); }));
    // The margin reaches down to 300 + 150 = 450. Row 7 starts at 410 and is included; row 8
    // starts at 470 and is not.
    EXPECT_EQ(builtRows(table), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "half a view below";
}

TEST(NodeTableViewTest, LazyRowsNotBuiltAnswerScreenReadersInTheirPlaceAmongTheBuiltOnes)
{
    NodeTableView table;
    LazyRowsFixture rows;
    rows.fill(table);
    table.resize(375, 300);
    table.show();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return rows.made > 0; }));
    QSignalSpy selected(&table, &NodeTableView::didSelectRow);

    QAccessibleInterface *content = accessible(table.contentWidget());
    ASSERT_NE(content, nullptr);
    // The count covers unbuilt rows as well, so a child's index equals its row number throughout.
    ASSERT_EQ(content->childCount(), 41);
    int pressed = 0;
    for (int row = 0; row < 41; ++row) {
        QAccessibleInterface *child = content->child(row);
        ASSERT_NE(child, nullptr) << row;
        EXPECT_EQ(content->indexOfChild(child), row);
        if (row == 0) {
            EXPECT_EQ(child->object(), table.nodeAt(0));
            continue;
        }
        const QString name = QStringLiteral("专业 %1 %2").arg(row - 1).arg(600 + row - 1);
        EXPECT_EQ(child->text(QAccessible::Name), name) << row;
        EXPECT_EQ(child->role(), QAccessible::ListItem) << row;
        ASSERT_NE(child->actionInterface(), nullptr) << row;
        EXPECT_EQ(child->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        EXPECT_EQ(child->rect().size(), QSize(table.width(), 60)) << row;
        if (table.isRowBuilt(row)) {
            EXPECT_EQ(child->object(), table.nodeAt(row)) << row;
            EXPECT_FALSE(child->state().offscreen) << row;
        } else {
            // An unbuilt row has no widget behind it, so its interface must answer name, role,
            // size and state from the lazy description.
            EXPECT_EQ(child->object(), nullptr) << row;
            EXPECT_TRUE(child->state().offscreen) << row;
            EXPECT_TRUE(child->state().focusable) << row;
            // Counts the unbuilt rows but presses only the first one, so exactly one selection is
            // expected.
            if (pressed++ == 0) {
                child->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                ASSERT_EQ(selected.count(), 1);
                EXPECT_EQ(selected.at(0).at(0).toInt(), row) << "pressed as the built row would be";
            }
        }
    }
    EXPECT_GT(pressed, 20) << "most rows were not built";
}

TEST(NodeTableViewTest, TabGoesFromRowToRowAlsoIntoRowsBuiltOnTheWay)
{
    // Allocated on the heap because the page on the stack takes ownership of it.
    auto *table = new NodeTableView;
    LazyRowsFixture rows;
    rows.fill(*table);
    table->setScrollEnabled(false);
    table->resize(375, table->contentHeight());
    QScrollArea page; // the page around the list scrolls, as on the school page
    page.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page.setWidget(table);
    page.resize(375, 300);
    page.show();
    page.activateWindow();
    // Also waits for row 1, since calling nodeAt on an unbuilt row would build it and keep it,
    // bypassing the building that this test is about.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page.isActiveWindow() && table->isRowBuilt(1); }));
    table->nodeAt(1)->setFocus(Qt::TabFocusReason);
    for (int row = 1; row < 40; ++row) {
        QWidget *focused = QApplication::focusWidget();
        // The focused row is already built, so nodeAt merely returns it. That must not pin the
        // row, as the last check expects row 2 to be gone.
        ASSERT_EQ(focused, table->nodeAt(row)) << row;
        // Tab often has to move to a row that was not built when the list appeared; 39 presses
        // lead from row 1 to row 40.
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), table->nodeAt(40));
    EXPECT_GT(page.verticalScrollBar()->value(), 0);
    EXPECT_FALSE(table->isRowBuilt(2)) << "rows left far behind were dropped";
}
