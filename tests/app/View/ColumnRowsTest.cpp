#include "Screenshot.h"

#include "View/BarView.h"
#include "View/SubTitleBarCellNode.h"
#include "View/SubTitleBarView.h"
#include "View/TabListBarCellNode.h"
#include "View/TabListBarCellView.h"
#include "View/TabListCellNode.h"
#include "View/TabListCellView.h"
#include "foundation/Strings.h"

#include <QAccessible>
#include <QLabel>
#include <QLocale>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QColor kBlue(0, 175, 240);
const QColor kValue(102, 102, 118);
const QColor kName(57, 57, 74);

QLabel *column(QWidget *row, int i)
{
    return row->findChild<QLabel *>(QStringLiteral("column%1").arg(i));
}

QColor textColor(QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

std::unique_ptr<TabListCellNode> row(const QStringList &texts, qint64 index = 0, bool badge = false, bool noArrow = false)
{
    std::unique_ptr<TabListCellNode> node(TabListCellNode::initWithParam(texts, index, badge));
    node->isShouldNotShowArrow = noArrow;
    node->resize(375, 60);
    node->show();
    node->setNeedsLayout();
    node->layoutIfNeeded();
    return node;
}

class ColumnRowsTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

} // namespace

TEST_F(ColumnRowsTest, ValueRowsShowTextsByTheDashAndMoneyRules)
{
    const QString fen = Strings::localized("score"), ren = Strings::localized("people");
    struct Case
    {
        QStringList texts;
        QStringList shown;
        QColor lastColor;
    };
    const QList<Case> cases{
        {{"北京大学", "5800"}, {"北京大学", "￥5,800"}, kBlue},
        {{"北京大学", "1000"}, {"北京大学", "1000"}, kValue},
        {{"1", "计算机科学与技术", "12500"}, {"1", "计算机科学与技术", "￥12,500"}, kBlue},
        {{"临床医学", "612" + fen, "40" + ren, "35%"}, {"临床医学", "612" + fen, "40" + ren, "35%"}, kValue},
        {{"法学", "-1", "-1" + fen, "-1"}, {"法学", "-", "-", "-"}, kValue},
        // Only "-1" itself (or before a unit) is "no value": other numbers keep their text.
        {{"法学", "-15", "-100", "2010-11"}, {"法学", "-15", "-100", "2010-11"}, kValue},
        {{"软件工程", "1500-1800"}, {"软件工程", "1500-1800"}, kValue},
        {{"软件工程", "0"}, {"软件工程", "0"}, kValue},
        {{"软件工程", "-2000"}, {"软件工程", "-2000"}, kValue},
    };
    for (const Case &c : cases) {
        auto node = row(c.texts);
        for (int i = 0; i < c.texts.size(); ++i) {
            QLabel *label = column(node->cellView(), i);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), c.shown.at(i)) << c.texts.join('|').toStdString();
            EXPECT_EQ(label->property("tag").toInt(), i);
        }
        EXPECT_EQ(textColor(column(node->cellView(), int(c.texts.size()) - 1)), c.lastColor) << c.texts.join('|').toStdString();
        EXPECT_EQ(column(node->cellView(), int(c.texts.size())), nullptr);
    }
}

TEST_F(ColumnRowsTest, ANameIsDarkAndLargerAndANumberInColumnZeroTakesTheValueStyle)
{
    auto named = row({"北京大学", "650"});
    EXPECT_EQ(textColor(column(named->cellView(), 0)), kName);
    EXPECT_EQ(column(named->cellView(), 0)->font().pixelSize(), 16);
    auto numbered = row({"2024", "650"});
    EXPECT_EQ(textColor(column(numbered->cellView(), 0)), kValue);
    EXPECT_EQ(column(numbered->cellView(), 0)->font().pixelSize(), 15);
}

TEST_F(ColumnRowsTest, ColumnsFollowTheGeometryForTwoThreeAndFour)
{
    auto two = row({"北京大学", "650"}, 1, true);
    QLabel *badge = two->cellView()->findChild<QLabel *>("badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->geometry(), QRect(10, 19, 22, 22));
    EXPECT_EQ(column(two->cellView(), 0)->x(), 48);
    EXPECT_EQ(column(two->cellView(), 1)->geometry().right() + 1, qRound(375 - 35.5));
    EXPECT_TRUE(column(two->cellView(), 1)->alignment() & Qt::AlignRight);
    ASSERT_NE(two->cellView()->findChild<QLabel *>("arrow"), nullptr);
    EXPECT_EQ(two->cellView()->findChild<QLabel *>("arrow")->geometry().right() + 1, qRound(375 - 10.0));

    auto three = row({"1", "计算机", "12500"});
    EXPECT_EQ(column(three->cellView(), 0)->geometry(), QRect(10, 0, 30, 60));
    EXPECT_EQ(column(three->cellView(), 2)->geometry(), QRect(275, 0, 100, 60));
    EXPECT_EQ(column(three->cellView(), 1)->geometry(), QRect(40, 0, 235, 60));

    const qreal w = 375;
    auto four = row({"临床医学", "610", "615", "620"});
    EXPECT_EQ(column(four->cellView(), 0)->width(), qRound(w / 2 - 10));
    EXPECT_NEAR(column(four->cellView(), 2)->width(), (w / 2 - 35.5) / 3, 1);
    EXPECT_TRUE(column(four->cellView(), 3)->alignment() & Qt::AlignHCenter);
    auto wide = row({"临床医学", "610", "615", "620"}, 0, false, true);
    EXPECT_EQ(column(wide->cellView(), 0)->width(), qRound(w / 2 - 30));
    EXPECT_NEAR(column(wide->cellView(), 3)->width(), (w / 2 + 20) / 3, 1);
    EXPECT_EQ(wide->cellView()->findChild<QLabel *>("arrow"), nullptr);

    // The title bar above carries the same flag and gets the same column widths (its view is 11 narrower).
    std::unique_ptr<SubTitleBarCellNode> bar(SubTitleBarCellNode::initWithParam({"专业", "2023", "2024", "2025"}));
    bar->isShouldNotShowArrow = true;
    bar->resize(375, 30);
    bar->setNeedsLayout();
    bar->layoutIfNeeded();
    const qreal bw = bar->cellView()->width();
    EXPECT_EQ(bar->cellView()->x(), 6);
    EXPECT_EQ(column(bar->cellView(), 0)->width(), qRound(bw / 2 - 30));
    EXPECT_EQ(textColor(column(bar->cellView(), 1)), QColor(181, 181, 181));
    EXPECT_EQ(column(bar->cellView(), 3)->height(), 30);
}

TEST_F(ColumnRowsTest, RankBadgesAreWhiteOnBlueForTheTopThreeAndBlueOnGreyAfter)
{
    for (const int rank : {1, 2, 3, 4, 12}) {
        auto node = row({"北京大学", "650"}, rank, true);
        QLabel *badge = node->cellView()->findChild<QLabel *>("badge");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->text(), QString::number(rank));
        const QImage image = Screenshot::render(badge);
        const QColor fill = image.pixelColor(6, image.height() / 2); // inside the corner, left of the digit
        if (rank <= 3)
            EXPECT_EQ(fill, kBlue) << rank;
        else
            EXPECT_EQ(fill, QColor(239, 239, 239)) << rank;
        int white = 0, blue = 0;
        for (int x = 10; x < image.width() - 10; ++x)
            for (int y = 10; y < image.height() - 10; ++y) {
                const QColor c = image.pixelColor(x, y);
                white += c.red() > 245 && c.green() > 245 && c.blue() > 245;
                blue += c.red() < 60 && c.blue() > 200;
            }
        if (rank <= 3)
            EXPECT_GT(white, 5) << rank; // the digit
        else
            EXPECT_GT(blue, 5) << rank;
    }
}

TEST_F(ColumnRowsTest, ARowLaidOutAgainAfterItsFieldsChangedShowsOnlyTheNewFields)
{
    // A row keeps its labels across layouts; what a change of fields leaves behind must not show.
    auto node = row({"北京大学", "650", "3", "5800"}, 2, true);
    TabListCellView *view = node->cellView();
    ASSERT_NE(view->findChild<QLabel *>("badge"), nullptr);
    ASSERT_NE(view->findChild<QLabel *>("arrow"), nullptr);
    ASSERT_NE(column(view, 3), nullptr);
    const QColor topThree = Screenshot::render(view->findChild<QLabel *>("badge")).pixelColor(6, 22);

    view->titleArr = {"650", "-1"};
    view->index = 12;
    view->isShouldNotShowArrow = true;
    view->loadSubviews();
    EXPECT_EQ(view->findChildren<QLabel *>(QRegularExpression("^column")).size(), 2);
    EXPECT_EQ(column(view, 2), nullptr);
    EXPECT_EQ(column(view, 0)->text(), QStringLiteral("650"));
    EXPECT_EQ(textColor(column(view, 0)), kValue) << "a number in column 0 takes the value style";
    EXPECT_EQ(column(view, 1)->text(), QStringLiteral("-"));
    EXPECT_EQ(textColor(column(view, 1)), kValue) << "no longer the last column of four with money";
    EXPECT_EQ(view->findChild<QLabel *>("arrow"), nullptr);
    QLabel *badge = view->findChild<QLabel *>("badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->text(), QStringLiteral("12"));
    EXPECT_NE(Screenshot::render(badge).pixelColor(6, 22), topThree) << "rank 12 is blue on grey";

    view->isShouldShowIndex = false;
    view->isShouldNotShowArrow = false;
    view->titleArr = {"北京大学", "7200"};
    view->loadSubviews();
    EXPECT_EQ(view->findChild<QLabel *>("badge"), nullptr);
    EXPECT_NE(view->findChild<QLabel *>("arrow"), nullptr);
    EXPECT_EQ(textColor(column(view, 0)), kName);
    EXPECT_EQ(textColor(column(view, 1)), kBlue);
    EXPECT_EQ(column(view, 1)->text(), QStringLiteral("￥7,200"));
}

TEST_F(ColumnRowsTest, BarRowsShowTheShareAsBarAndWholePercent)
{
    struct Case
    {
        QVariant value;
        QString percent;
        double ratio;
    };
    for (const Case &c : {Case{0.256, "26%", 0.256}, Case{QStringLiteral("0.5"), "50%", 0.5}, Case{QVariant(), "0%", 0}}) {
        std::unique_ptr<TabListBarCellNode> node(TabListBarCellNode::initWithParam({{"text", "互联网/IT"}, {"value", c.value}}));
        node->resize(375, 60);
        node->setNeedsLayout();
        node->layoutIfNeeded();
        auto *percent = node->cellView()->findChild<QLabel *>("percent");
        auto *bar = node->cellView()->findChild<BarView *>("bar");
        ASSERT_TRUE(percent && bar);
        EXPECT_EQ(percent->text(), c.percent);
        EXPECT_DOUBLE_EQ(bar->ratio(), c.ratio);
        EXPECT_EQ(bar->size(), QSize(120, 6));
        EXPECT_EQ(qRound(bar->geometry().center().x() + 0.5), qRound(375 / 2.0 + 10));
        EXPECT_EQ(percent->x(), bar->geometry().right() + 1 + 20);
        EXPECT_EQ(node->cellView()->findChild<QLabel *>("name")->text(), QStringLiteral("互联网/IT"));
        // Laying out again rebuilds, never piles up, the labels.
        node->setNeedsLayout();
        node->layoutIfNeeded();
        EXPECT_EQ(node->cellView()->findChildren<QLabel *>().size(), 2);
    }
}

TEST_F(ColumnRowsTest, ARowBuiltOnlyInViewReadsBeforehandAsItsNodeReads)
{
    struct Case
    {
        QStringList texts;
        qint64 index;
        bool badge;
    };
    const QList<Case> cases{
        {{"北京大学", "5800"}, 0, false},
        {{"法学", "-1", "-1" + Strings::localized("score"), "-1"}, 0, false},
        {{"计算机科学与技术", ""}, 3, true},
        {{"2024", "650", " 612 "}, 12, true},
    };
    for (const Case &c : cases) {
        const NodeTableView::LazyNode lazy = TabListCellNode::lazyRow(c.texts, c.index, c.badge, true);
        std::unique_ptr<CellNode> node(lazy.make());
        ASSERT_TRUE(node);
        node->resize(375, lazy.height);
        QAccessibleInterface *built = QAccessible::queryAccessibleInterface(node.get());
        EXPECT_EQ(lazy.accessibleName, built->text(QAccessible::Name)) << c.texts.join('|').toStdString();
        EXPECT_EQ(built->role(), QAccessible::ListItem);
        EXPECT_TRUE(lazy.selectable);
        EXPECT_TRUE(node->isSelectable());
        EXPECT_EQ(lazy.height, node->height());
    }
}
