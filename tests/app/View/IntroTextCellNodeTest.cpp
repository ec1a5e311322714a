/*
 * Checks how the intro cell folds and unfolds its text and how it reports the change in height.
 * Heights are compared with the measured text height H plus fixed parts: 70 + 54 when collapsed, H
 * + 54 when expanded and H + 16 when no action is wanted. The first tests use a cell on its own
 * with a recording delegate; a later one puts the cell in a table and watches the row below it
 * move. The last test covers the caption row, whose height is fixed.
 */
#include "View/IntroTextCellNode.h"
#include "View/IntroTextCellNodeDelegate.h"
#include "View/TabHeaderNode.h"
#include "foundation/Strings.h"
#include "ui/AttributedLabel.h"
#include "ui/NodeTableView.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Keeps the reported changes in order, so a test can check their number as well as their sum.
class RecordingDelegate : public IntroTextCellNodeDelegate
{
public:
    void didChangeShowArea(double delta) override { deltas.push_back(delta); }
    std::vector<double> deltas;
};

// Repeated so that it stands taller than the 70 points of the collapsed text at phone width.
const QString kLong = QStringLiteral("北京大学创办于1898年，初名京师大学堂，是中国近现代第一所国立综合性大学。").repeated(8);

std::unique_ptr<IntroTextCellNode> cell(const QVariantMap &dict)
{
    // No table takes this node, so the test has to own it.
    std::unique_ptr<IntroTextCellNode> node(IntroTextCellNode::initWithParamDict(dict));
    // Qt reports a child of a hidden widget as not visible, so without this the checks on the
    // button would fail whatever the cell decided.
    node->show();
    return node;
}

int heightOf(const IntroTextCellNode &node)
{
    return node.heightForWidth(375);
}

} // namespace

TEST(IntroTextCellNodeTest, ShowAllAndCollapseReportDeltasThatSumToZero)
{
    auto node = cell({{"text", kLong}});
    RecordingDelegate delegate;
    node->delegate = &delegate;
    const qreal h = node->measuredTextHeight();
    // The font decides the real height. If the text fitted into 70 points, the checks below would
    // not describe a long text.
    ASSERT_GT(h, 70);
    EXPECT_EQ(heightOf(*node), 124);
    EXPECT_TRUE(node->showAllButton()->isVisible());
    EXPECT_EQ(node->textNode()->height(), 70); // the collapsed text is cut to 70 points

    QTest::mouseClick(node->showAllButton(), Qt::LeftButton);
    ASSERT_EQ(delegate.deltas.size(), 1u);
    // The change is the new text height less the old: a text 200 high reports 130, and the cell
    // grows from 124 to 254.
    EXPECT_DOUBLE_EQ(delegate.deltas[0], h - 70);
    // The text height may have a fraction while the row height is whole, so it is rounded up:
    // 190.4 + 54 gives 245.
    EXPECT_EQ(heightOf(*node), int(std::ceil(h + 54)));
    EXPECT_EQ(node->showAllButton()->text(), Strings::localized("collapse"));
    // The bottom of a QRect is its last row, one less than top plus height, hence the + 1; the 10
    // is the gap. Text at y 0 and 70 high has bottom 69, which puts the button at 80.
    EXPECT_EQ(node->showAllButton()->y(), node->textNode()->geometry().bottom() + 1 + 10);

    QTest::mouseClick(node->showAllButton(), Qt::LeftButton);
    ASSERT_EQ(delegate.deltas.size(), 2u);
    EXPECT_DOUBLE_EQ(delegate.deltas[0] + delegate.deltas[1], 0);
    EXPECT_EQ(heightOf(*node), 124);
    EXPECT_EQ(node->showAllButton()->text(), Strings::localized("show_all"));
}

TEST(IntroTextCellNodeTest, AShortTextKeepsTheButtonAndTheCollapsedCellAndExpandingShrinksIt)
{
    // The second text contains "null" inside its words and must be shown as it is; just the bare
    // word counts as no text, as the next test shows.
    for (const QString &text : {QStringLiteral("一句话介绍。"), QStringLiteral("annulled nullable")}) {
        auto node = cell({{"text", text}});
        RecordingDelegate delegate;
        node->delegate = &delegate;
        const qreal h = node->measuredTextHeight();
        ASSERT_LT(h, 70);
        EXPECT_EQ(node->textNode()->text(), text);
        EXPECT_TRUE(node->showAllButton()->isVisible()) << text.toStdString();
        EXPECT_EQ(node->textNode()->height(), 70);
        EXPECT_EQ(heightOf(*node), 124);

        QTest::mouseClick(node->showAllButton(), Qt::LeftButton);
        ASSERT_EQ(delegate.deltas.size(), 1u);
        // Negative for a short text: with 20 points of text the change is 20 - 70 = -50, and the
        // cell shrinks from 124 to 74.
        EXPECT_DOUBLE_EQ(delegate.deltas[0], h - 70);
        EXPECT_LT(delegate.deltas[0], 0);
        EXPECT_EQ(heightOf(*node), int(std::ceil(h + 54)));
        EXPECT_LT(heightOf(*node), 124);

        QTest::mouseClick(node->showAllButton(), Qt::LeftButton);
        ASSERT_EQ(delegate.deltas.size(), 2u);
        EXPECT_DOUBLE_EQ(delegate.deltas[0] + delegate.deltas[1], 0);
        EXPECT_EQ(heightOf(*node), 124);
    }
}

TEST(IntroTextCellNodeTest, NoActionShowsTheWholeTextAndAnEmptyTextSaysSoWithoutButton)
{
    struct Case
    {
        QVariantMap dict;
        QString shown;
        bool whole; // H + 16 high; else the collapsed 124
    };
    // The flag works as the number 1 and as true. An empty text, the word "null" and a missing key
    // give the same notice, and the flag alone decides the height, even when there is no text.
    const QList<Case> cases{
        {{{"text", kLong}, {"isShouldNotShowAction", 1}}, kLong, true},
        {{{"text", QStringLiteral("一句话介绍。")}, {"isShouldNotShowAction", true}}, QStringLiteral("一句话介绍。"), true},
        {{{"text", QString()}}, Strings::localized("no_desc"), false},
        {{{"text", QStringLiteral("null")}}, Strings::localized("no_desc"), false},
        {{}, Strings::localized("no_desc"), false},
        {{{"text", QString()}, {"isShouldNotShowAction", 1}}, Strings::localized("no_desc"), true},
    };
    for (const Case &c : cases) {
        auto node = cell(c.dict);
        RecordingDelegate delegate;
        node->delegate = &delegate;
        EXPECT_EQ(node->textNode()->text(), c.shown);
        EXPECT_FALSE(node->showAllButton()->isVisible()) << c.shown.toStdString();
        const int height = c.whole ? int(std::ceil(node->measuredTextHeight() + 16)) : 124;
        EXPECT_EQ(heightOf(*node), height) << c.shown.toStdString();
        // Called directly, since the hidden button cannot be clicked. It must change nothing here:
        // no report to the delegate and the same height as before.
        node->showAll(node->showAllButton());
        EXPECT_TRUE(delegate.deltas.empty());
        EXPECT_EQ(heightOf(*node), height) << c.shown.toStdString();
    }
}

TEST(IntroTextCellNodeTest, TheTableGivesTheRowItsNewHeight)
{
    NodeTableView table;
    table.resize(375, 667);
    table.show();
    auto *intro = IntroTextCellNode::initWithParamDict({{"text", kLong}});
    table.appendNode(intro);
    table.appendNode(TabHeaderNode::initWithParam(QStringLiteral("数据可信度：高")));
    // Row 1 starts where the intro ends, so its top is the intro's height as the table sees it.
    // The test sets no delegate, so the table has to learn of the change without one from here.
    EXPECT_EQ(table.rectForRow(1).top(), 124);
    QTest::mouseClick(intro->showAllButton(), Qt::LeftButton);
    EXPECT_EQ(table.rectForRow(1).top(), int(std::ceil(intro->measuredTextHeight() + 54)));
    QTest::mouseClick(intro->showAllButton(), Qt::LeftButton);
    EXPECT_EQ(table.rectForRow(1).top(), 124);
}

TEST(TabHeaderNodeTest, CaptionIsThirtyHighWhateverItsLength)
{
    for (const QString &text : {QString(), QStringLiteral("短"), QStringLiteral("很长的说明文字").repeated(20)}) {
        std::unique_ptr<TabHeaderNode> node(TabHeaderNode::initWithParam(text));
        EXPECT_EQ(node->heightForWidth(375), 30);
        // No table lays out this node, so it is given its size by hand before the label's place is
        // checked.
        node->resize(375, 30);
        EXPECT_EQ(node->textLabel()->geometry(), QRect(0, 0, 375, 30));
        EXPECT_EQ(node->textLabel()->text(), text);
        // Plain text keeps the label from reading markup in a caption as formatting.
        EXPECT_EQ(node->textLabel()->textFormat(), Qt::PlainText);
    }
}
