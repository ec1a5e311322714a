// The score-history graph as the score home places it: labels and bands from a batch-line answer,
// one column per saved score at the height its band gives, the content's width, the scroll on
// selection, the dashed dream line, and a whole redraw on every answer and every replacement.
#include "AccessibleTreeAudit.h"
#include "TempHome.h"
#include "TestUtil.h"

#include "Util/DBUtil.h"
#include "Util/ToolsUtil.h"
#include "View/ScoreColumnStrip.h"
#include "View/ScoreColumnView.h"
#include "View/ScoreGraphView.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"

#include <QAccessible>
#include <QPushButton>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QVariantMap kLines{{"bk1", 520}, {"bk2", 450}, {"zk1", 300}, {"zk2", 0}};

class ScoreGraphViewTest : public AppHomeTest
{
protected:
    static constexpr int kWidth = 365;
    static constexpr int kChart = 180;

    void SetUp() override
    {
        Animations::setEnabled(false);
        QVariantMap user = ToolsUtil::getUserConfig();
        user.insert(QStringLiteral("gaokao_max_score"), QStringLiteral("750"));
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
        host = std::make_unique<QWidget>();
        host->resize(kWidth, 400);
        graph = new ScoreGraphView(host.get());
        graph->setGeometry(0, 70, kWidth, kChart + int(ScoreGraphView::kDateStripHeight));
        graph->initUI();
        host->show();
    }
    void TearDown() override
    {
        host.reset();
        DBUtil::sharedInstance().closeDB();
        Animations::setEnabled(true);
    }

    static void saveScores(const QList<int> &scores)
    {
        DBUtil &db = DBUtil::sharedInstance();
        db.openDB();
        qint64 time = 1719792000;
        for (int s : scores)
            db.insertUserScoreData({{"score_id", ""}, {"score", s}, {"grade_rank", 10}, {"time", time += 86400}});
        db.closeDB();
    }
    static void postLines(const QVariantMap &lines = kLines)
    {
        NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Get_Batch_Score"), lines);
    }
    static QVariantMap row(int score, qint64 time = 1719792000)
    {
        return {{"score", score}, {"grade_rank", 5}, {"school_option_numbers", 12}, {"time", time}};
    }

    std::unique_ptr<QWidget> host;
    ScoreGraphView *graph = nullptr;
};

TEST_F(ScoreGraphViewTest, LinesGiveLabelsFromTheBottomAndBandsOfEqualDepth)
{
    postLines();
    QStringList fromBottom;
    QList<ScoreGraphView::Label> labels = graph->labels();
    std::sort(labels.begin(), labels.end(), [](const auto &a, const auto &b) { return a.frame.top() > b.frame.top(); });
    for (const auto &l : labels)
        fromBottom << l.text;
    EXPECT_EQ(fromBottom, (QStringList{"专一", "二本", "一本"}));
    // The lowest label's band ends at the chart's foot; the top band has none.
    EXPECT_EQ(labels.first().frame.bottom(), kChart);
    EXPECT_EQ(labels.last().frame.top(), kChart / 4);

    const QList<ScoreGraphView::Band> bands = graph->bands();
    ASSERT_EQ(bands.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bands.at(i).frame, QRectF(0, i * kChart / 4, kWidth - 20, kChart / 4));
        EXPECT_EQ(bands.at(i).tinted, i % 2 == 1);
    }
}

// The labels are painted by the graph, yet each reads as a static text at its band, in the lines'
// order, after the columns' area; an answer with other lines replaces them for screen readers.
TEST_F(ScoreGraphViewTest, LabelsReadAsStaticTextsWhereTheyAreDrawn)
{
    postLines();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(graph);
    ASSERT_NE(iface, nullptr);
    const auto labelNodes = [iface] {
        QList<QAccessibleInterface *> out;
        for (int i = 0; i < iface->childCount(); ++i)
            if (QAccessibleInterface *c = iface->child(i); c && c->role() == QAccessible::StaticText)
                out << c;
        return out;
    };
    QList<QAccessibleInterface *> nodes = labelNodes();
    ASSERT_EQ(nodes.size(), 3);
    const QList<ScoreGraphView::Label> labels = graph->labels();
    const QPoint origin = graph->mapToGlobal(QPoint(0, 0));
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(nodes.at(j)->text(QAccessible::Name), labels.at(j).text);
        EXPECT_EQ(nodes.at(j)->rect(), labels.at(j).frame.toAlignedRect().translated(origin));
        EXPECT_EQ(iface->indexOfChild(nodes.at(j)), iface->indexOfChild(QAccessible::queryAccessibleInterface(graph->graphView())) + 1 + j);
        EXPECT_EQ(iface->childAt(nodes.at(j)->rect().center().x(), nodes.at(j)->rect().center().y()), nodes.at(j));
    }
    EXPECT_TRUE(AccessibleTreeAudit::faultsUnder(host.get()).isEmpty()) << AccessibleTreeAudit::faultsUnder(host.get()).join('\n').toStdString();

    postLines({{"bk1", 520}, {"zk1", 300}});
    nodes = labelNodes();
    ASSERT_EQ(nodes.size(), 2);
    EXPECT_EQ(nodes.at(0)->text(QAccessible::Name), graph->labels().at(0).text);
    EXPECT_EQ(nodes.at(0)->rect(), graph->labels().at(0).frame.toAlignedRect().translated(origin));
}

struct ColumnCase
{
    const char *name;
    QVariantMap lines;
    int score;
    double ratio;
};

TEST_F(ScoreGraphViewTest, AColumnStandsAsHighAsItsBandGivesOverEveryKindOfLines)
{
    const ColumnCase cases[] = {
        {"inside a band", kLines, 480, (30.0 / 70 + 1) / 4},
        {"on a line", kLines, 450, 0.25},
        {"above the top line", kLines, 600, (80.0 / 230 + 2) / 4},
        {"below the lowest line", kLines, 100, 0},
        {"above the full mark", kLines, 900, 0.75},
        {"no line known", {}, 375, 0.5},
        {"a top line at the full mark", {{"bk1", 750}, {"bk2", 450}}, 750, 1.0 / 3},
        {"equal lines", {{"bk1", 450}, {"bk2", 450}}, 500, (50.0 / 300 + 1) / 3},
    };
    for (const ColumnCase &c : cases) {
        SCOPED_TRACE(c.name);
        postLines(c.lines);
        graph->strokeScoreLine(row(c.score), false);
        ScoreColumnView *column = graph->columns().constLast();
        const double height = kChart * c.ratio + ScoreGraphView::kColumnBoxHeight;
        // The box's lower edge stands H * ratio above the chart's foot; the date hangs under the foot.
        EXPECT_NEAR(column->geometry().top() + ScoreGraphView::kColumnBoxHeight, kChart - kChart * c.ratio, 1.0);
        EXPECT_NEAR(column->height(), height + ScoreColumnView::kDateHeight, 1.0);
        EXPECT_EQ(column->width(), 70);
        EXPECT_GE(column->geometry().top() + ScoreGraphView::kColumnBoxHeight, 0);
    }
}

TEST_F(ScoreGraphViewTest, ColumnsFollowOneAnotherAndScrollFromTheFourth)
{
    saveScores({480, 500, 520});
    postLines();
    ASSERT_EQ(graph->columns().size(), 3);
    EXPECT_EQ(graph->scoreListCount, 3);
    const int area = graph->graphView()->width();
    EXPECT_EQ(graph->contentView()->width(), area);
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(graph->columns().at(j)->x(), 10 + 80 * j);
    // The last saved score is the selected one.
    EXPECT_TRUE(graph->columns().at(2)->isSelected());
    EXPECT_FALSE(graph->columns().at(0)->isSelected());

    graph->scoreListCount = 4;
    graph->strokeScoreLine(row(530), false);
    EXPECT_EQ(graph->contentView()->width(), 320);
}

TEST_F(ScoreGraphViewTest, SelectingAColumnAnnouncesItAndScrollsByTheBarWidth)
{
    saveScores({480, 500, 520, 540, 560, 580});
    postLines();
    QList<QVariant> heard;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("Notification_Select_Score"),
                                                    [&heard](const QVariant &o) { heard << o; });
    const struct
    {
        int index;
        qreal x;
    } cases[] = {{0, -70}, {5, 280}, {2, 70}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        heard.clear();
        QTest::mouseClick(graph->contentView(), Qt::LeftButton, {}, graph->columns().at(c.index)->boxRect().center());
        ASSERT_EQ(heard.size(), 1);
        EXPECT_EQ(heard.first().toList(), (QVariantList{"10", QString::number(480 + 20 * c.index), "(null)", c.index}));
        EXPECT_EQ(graph->contentOffset().x(), c.x);
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(graph->columns().at(j)->isSelected(), j == c.index);
    }
    NotificationCenter::defaultCenter().removeObserver(&observer);

    // A single saved score scrolls to -70.
    graph->reloadScores({row(500)});
    EXPECT_EQ(graph->contentOffset().x(), -70);
}

TEST_F(ScoreGraphViewTest, EveryAnswerAndEveryReplacementDrawsTheGraphWhole)
{
    saveScores({480, 500, 520});
    postLines();
    postLines();
    EXPECT_EQ(graph->columns().size(), 3);
    EXPECT_EQ(graph->bands().size(), 4);
    EXPECT_EQ(graph->labels().size(), 3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Nothing of the first answer is left: the graph holds no widget but the columns' area.
    EXPECT_EQ(graph->findChildren<QWidget *>(Qt::FindDirectChildrenOnly), QList<QWidget *>{graph->graphView()});
    EXPECT_EQ(QAccessible::queryAccessibleInterface(graph->contentView())->childCount(), 3);

    // Four scores from the server in place of the three: four columns, the last selected.
    graph->reloadScores({row(400), row(450), row(500), row(560)});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(graph->columns().size(), 4);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(graph->contentView())->childCount(), 4);
    EXPECT_EQ(graph->scoreListCount, 4);
    EXPECT_TRUE(graph->columns().at(3)->isSelected());
}

TEST_F(ScoreGraphViewTest, DreamLineRunsAlongTheBoxOfAnEqualScore)
{
    saveScores({480});
    postLines();
    EXPECT_FALSE(graph->dreamLineY().has_value());
    graph->strokeDreamLine(480);
    ASSERT_TRUE(graph->dreamLineY().has_value());
    ScoreColumnView *column = graph->columns().constFirst();
    EXPECT_NEAR(*graph->dreamLineY(), column->geometry().top() + ScoreGraphView::kColumnBoxHeight, 1.0);

    // The stored dream school's score is drawn with the next answer.
    QVariantMap user = ToolsUtil::getUserConfig();
    user.insert(QStringLiteral("user_dream_sch_avg_score"), 600);
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
    postLines();
    EXPECT_NEAR(*graph->dreamLineY(), kChart * (1 - (80.0 / 230 + 2) / 4), 1.0);
}

TEST_F(ScoreGraphViewTest, DateUnderAColumnIsMonthAndDayWithoutLeadingZeros)
{
    const QDateTime morning(QDate(2024, 7, 1), QTime(8, 0));
    EXPECT_EQ(ScoreColumnView::dateText(double(morning.toSecsSinceEpoch())), QStringLiteral("7-1"));
    const QDateTime june(QDate(2024, 6, 3), QTime(23, 59));
    EXPECT_EQ(ScoreColumnView::dateText(double(june.toSecsSinceEpoch())), QStringLiteral("6-3"));
}

TEST_F(ScoreGraphViewTest, ScreenReadersReachEveryColumnAsAToggleButtonThatSelectsIt)
{
    saveScores({480, 500, 520, 540, 560, 580});
    postLines();
    QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(graph->contentView());
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->childCount(), 6);
    for (int j = 0; j < 6; ++j) {
        SCOPED_TRACE(j);
        QAccessibleInterface *box = strip->child(j);
        ASSERT_NE(box, nullptr);
        const ScoreColumnView *column = graph->columns().at(j);
        EXPECT_EQ(box->text(QAccessible::Name), Strings::localizedFormat("home_score_column", {column->xLabelText(), "10", column->scoreText}));
        EXPECT_EQ(box->role(), QAccessible::Button);
        EXPECT_TRUE(box->state().checkable);
        EXPECT_EQ(box->state().checked, j == 5);
        EXPECT_EQ(box->parent(), strip);
        EXPECT_EQ(strip->indexOfChild(box), j);
        const QRect onScreen = box->rect();
        // The box lies where its score puts it, between whole points as often as not: a screen reader
        // is given the whole points it covers.
        EXPECT_EQ(onScreen.size(), column->boxFrame().toAlignedRect().size());
        EXPECT_TRUE(QRectF(onScreen.translated(-graph->contentView()->mapToGlobal(QPoint()))).contains(column->boxFrame()));
        EXPECT_LE(onScreen.height(), 36);
        EXPECT_EQ(onScreen.topLeft(), graph->contentView()->mapToGlobal(column->geometry().topLeft()));
        EXPECT_EQ(strip->childAt(onScreen.center().x(), onScreen.center().y()), box);
    }
    // The last column is scrolled into view, the first is out of it: there, but not showing.
    EXPECT_FALSE(strip->child(5)->state().offscreen);
    EXPECT_TRUE(strip->child(0)->state().offscreen);

    QList<QVariant> heard;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("Notification_Select_Score"),
                                                    [&heard](const QVariant &o) { heard << o; });
    QAccessibleActionInterface *press = strip->child(1)->actionInterface();
    ASSERT_NE(press, nullptr);
    EXPECT_TRUE(press->actionNames().contains(QAccessibleActionInterface::pressAction()));
    press->doAction(QAccessibleActionInterface::pressAction());
    NotificationCenter::defaultCenter().removeObserver(&observer);
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard.first().toList(), (QVariantList{"10", "500", "(null)", 1}));
    EXPECT_TRUE(graph->columns().at(1)->isSelected());
    EXPECT_TRUE(strip->child(1)->state().checked);
    EXPECT_FALSE(strip->child(5)->state().checked);
    EXPECT_EQ(graph->contentOffset().x(), 0);

    // The graph as a whole reads well: every column named in words and large enough to find.
    EXPECT_TRUE(AccessibleTreeAudit::faultsUnder(host.get()).isEmpty()) << AccessibleTreeAudit::faultsUnder(host.get()).join('\n').toStdString();

    // A redraw replaces the children: what a screen reader held of the old ones is no longer valid.
    QAccessibleInterface *old = strip->child(0);
    graph->reloadScores({row(400), row(450)});
    EXPECT_FALSE(old->isValid());
    EXPECT_EQ(strip->childCount(), 2);
    EXPECT_TRUE(strip->child(1)->state().checked);
}

TEST_F(ScoreGraphViewTest, TheKeyboardMovesAlongTheColumnsAndSelectsOne)
{
    saveScores({480, 500, 520, 540});
    postLines();
    ScoreColumnStrip *strip = graph->contentView();
    ASSERT_EQ(strip->focusPolicy(), Qt::StrongFocus);
    // The keyboard starts on the selected column, the last: two to the left is the second.
    QTest::keyClick(strip, Qt::Key_Left);
    QTest::keyClick(strip, Qt::Key_Left);
    QTest::keyClick(strip, Qt::Key_Space);
    EXPECT_TRUE(graph->columns().at(1)->isSelected());
    EXPECT_FALSE(graph->columns().at(3)->isSelected());
    EXPECT_EQ(strip->paintedItemFocus(), 1);
    EXPECT_EQ(graph->contentOffset().x(), 0);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(strip, Qt::Key_Right);
    QTest::keyClick(strip, Qt::Key_Return);
    EXPECT_TRUE(graph->columns().at(3)->isSelected());

    // With no column there is nothing to land on.
    graph->reloadScores({});
    EXPECT_EQ(strip->focusPolicy(), Qt::NoFocus);
}

TEST_F(ScoreGraphViewTest, AThousandSavedScoresAddNoWidgetPerColumn)
{
    const int before = int(graph->findChildren<QWidget *>().size());
    QList<QVariantMap> rows;
    for (int i = 0; i < 1000; ++i)
        rows << row(400 + i % 300, 1719792000 + i * 86400);
    postLines();
    // The lines' bands and labels are painted by the graph: no widget for them either.
    const int withLines = int(graph->findChildren<QWidget *>().size());
    EXPECT_EQ(withLines, before);
    graph->reloadScores(rows);
    EXPECT_EQ(graph->columns().size(), 1000);
    EXPECT_EQ(int(graph->findChildren<QWidget *>().size()), withLines);
    EXPECT_EQ(graph->contentView()->width(), 80000);
    EXPECT_TRUE(graph->columns().constLast()->isSelected());
    // What shows is where the selection scrolled (by the bar width per column, so short of the last).
    const QRect shown = graph->contentView()->visibleRegion().boundingRect();
    EXPECT_EQ(shown.left(), qRound(graph->contentOffset().x()));
    const int inView = qRound(graph->contentOffset().x()) / 80 + 1;
    EXPECT_TRUE(shown.intersects(graph->columns().at(inView)->boxRect()));
    EXPECT_FALSE(shown.intersects(graph->columns().constFirst()->boxRect()));
}

} // namespace
