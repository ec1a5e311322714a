#include "ui/CellNode.h"
#include "ui/NodeTableView.h"

#include "TestUtil.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class GrowingNode : public CellNode
{
public:
    explicit GrowingNode(qreal h) { setPreferredHeight(h); }
    void grow(qreal by)
    {
        setPreferredHeight(preferredHeight() + by);
        setNeedsLayout();
    }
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
    table.insertNode(1, b);
    EXPECT_EQ(table.count(), 3);
    EXPECT_EQ(table.rowOf(b), 1);
    EXPECT_EQ(table.rectForRow(0), QRect(0, 0, table.viewport()->width(), 30));
    EXPECT_EQ(table.rectForRow(1).top(), 30);
    EXPECT_EQ(table.rectForRow(2).top(), 90);
    EXPECT_EQ(table.contentHeight(), 214);
}

TEST(NodeTableViewTest, ANodeThatChangesSizeMovesTheRowsBelow)
{
    NodeTableView table;
    table.resize(375, 300);
    table.setScrollEnabled(false);
    auto *a = new GrowingNode(124), *b = new GrowingNode(60);
    table.appendNode(a);
    table.appendNode(b);
    QSignalSpy heights(&table, &NodeTableView::contentHeightChanged);
    a->grow(80);
    EXPECT_EQ(table.rectForRow(1).top(), 204);
    EXPECT_EQ(table.contentHeight(), 264);
    EXPECT_EQ(table.sizeHint().height(), 264); // without scrolling it is as high as its content
    a->grow(-80);
    EXPECT_EQ(table.rectForRow(1).top(), 124);
    EXPECT_EQ(heights.count(), 2);
    const int before = a->layoutPasses;
    a->setNeedsLayout();
    EXPECT_TRUE(TestUtil::waitUntil([&] { return a->layoutPasses > before; }));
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
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.at(0).at(0).toInt(), 1);
    QPointer<CellNode> watch(a);
    table.clear();
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(table.contentHeight(), 0);
}
