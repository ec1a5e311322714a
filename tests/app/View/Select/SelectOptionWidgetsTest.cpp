/*
 * Tests the option widgets of the filter panels one at a time: score and batch radio rows, the
 * multi-choice grid, the check boxes and the section header. A test fills the widget's data array,
 * sets a width of 375 and calls loadSubviews, which builds the buttons, places them and sets the
 * height. Taps, keys and screen reader actions must then all change the same selection fields.
 * Choices leave a widget through a delegate or a notification, and a clear signal reaches the
 * widgets of one panel only.
 */
#include "ui/ExactPlacement.h"
#include "View/Select/SelectBatchView.h"
#include "View/Select/SelectBatchViewDelegate.h"
#include "View/Select/SelectCheckBoxView.h"
#include "View/Select/SelectCheckButton.h"
#include "View/Select/SelectClearSignal.h"
#include "View/Select/SelectHeaderView.h"
#include "View/Select/SelectMultiView.h"
#include "View/Select/SelectRadioButton.h"
#include "View/Select/SelectScoreView.h"
#include "foundation/NotificationCenter.h"

#include <QAccessible>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QVariantMap score(const QString &s, const QString &cnt, const QString &rank)
{
    return {{"score", s}, {"grade_cnt", cnt}, {"grade_rank", rank}};
}

// Collects the objects posted under one name from its construction on, so where it is declared
// decides which posts it sees. The callback captures this, so the recorder has to stay in place;
// its QObject member already rules out copying.
struct Recorder
{
    QObject owner;
    QList<QVariant> objects;
    explicit Recorder(const QString &name)
    {
        NotificationCenter::defaultCenter().addObserver(&owner, name, [this](const QVariant &o) { objects.append(o); });
    }
};

struct BatchSink : SelectBatchViewDelegate
{
    QStringList batches;
    void gotoSwitchBatch(const QString &batch) override { batches.append(batch); }
};

} // namespace

TEST(SelectScoreViewTest, TheLastScoreStartsChosenAndATapSwitchesAndReportsIt)
{
    SelectScoreView view;
    view.resize(375, 10);
    view.scoreArr = {score("580", "30000", "2100"), score("600", "30000", "1500"), score("620", "31000", "900")};
    view.loadSubviews();
    // These pointers stay useful only until the next rebuild; after a reloadData the list has to
    // be fetched again.
    const auto radios = view.radioButtons();
    ASSERT_EQ(radios.size(), 3);
    EXPECT_TRUE(radios[2]->isChecked());
    EXPECT_EQ(view.selectScore, QStringLiteral("620"));
    // Rows at 17, 56, 94; two columns.
    EXPECT_EQ(ExactPlacement::frame(radios[0]), QRectF(20, 17, 147.5, 21));
    // The width splits into halves of 187.5, and a button is inset by 20 on each side: 187.5 + 20
    // = 207.5 here, and 187.5 - 40 = 147.5 wide.
    EXPECT_EQ(ExactPlacement::frame(radios[1]).topLeft(), QPointF(207.5, 17));
    EXPECT_EQ(radios[2]->geometry().top(), 56);
    // 56 + 21 + 21.5 = 98.5. The view ends another 21.5 below the button: 98.5 + 32 + 21.5 = 152.
    EXPECT_EQ(ExactPlacement::frame(view.addButton()), QRectF(20, 98.5, 70, 32)); // 21.5 below the last row
    EXPECT_EQ(view.height(), 152);
    EXPECT_EQ(radios[0]->accessibleName(), QStringLiteral("580分，第2100名"));

    Recorder switched(QStringLiteral("Notification_Select_Switch_Score"));
    QTest::mouseClick(radios[0], Qt::LeftButton);
    EXPECT_TRUE(radios[0]->isChecked());
    EXPECT_FALSE(radios[1]->isChecked());
    EXPECT_FALSE(radios[2]->isChecked());
    ASSERT_EQ(switched.objects.size(), 1);
    // The posted object is a list whose order matters to receivers: score, then grade_cnt, then
    // grade_rank.
    EXPECT_EQ(switched.objects[0].toStringList(), (QStringList{"580", "30000", "2100"}));
    // Tapping the chosen one again keeps it chosen.
    QTest::keyClick(radios[0], Qt::Key_Space);
    EXPECT_TRUE(radios[0]->isChecked());
    EXPECT_EQ(view.selectGradeRank, QStringLiteral("2100"));

    Recorder add(QStringLiteral("Notification_Goto_Add_Score"));
    QTest::mouseClick(view.addButton(), Qt::LeftButton);
    EXPECT_EQ(add.objects.size(), 1);
}

TEST(SelectScoreViewTest, EmptyOrIncompleteScores)
{
    SelectScoreView empty;
    empty.resize(375, 10);
    empty.loadSubviews();
    // Null, not merely empty, marks that no score is chosen. The partial score below shows the
    // other case, where fields that are absent from a chosen score become empty but not null.
    EXPECT_TRUE(empty.selectScore.isNull());
    EXPECT_EQ(ExactPlacement::frame(empty.addButton()).top(), 21.5);

    SelectScoreView partial;
    partial.resize(375, 10);
    partial.scoreArr = {{{"score", "590"}}};
    partial.loadSubviews();
    EXPECT_EQ(partial.selectScore, QStringLiteral("590"));
    EXPECT_EQ(partial.selectGradeRank, QStringLiteral(""));
    EXPECT_FALSE(partial.selectGradeCnt.isNull());
    // An appended score is shown after a reload and becomes the chosen one.
    partial.scoreArr.append(score("610", "1", "2"));
    // Changing scoreArr alone shows nothing; the reload rebuilds the buttons and moves the choice
    // from 590 to the new last entry.
    partial.reloadData();
    ASSERT_EQ(partial.radioButtons().size(), 2);
    EXPECT_TRUE(partial.radioButtons()[1]->isChecked());
    EXPECT_EQ(partial.selectScore, QStringLiteral("610"));
}

TEST(SelectBatchViewTest, NothingChosenUntilATapWhichTellsTheDelegate)
{
    SelectBatchView view;
    BatchSink sink;
    view.resize(375, 10);
    view.delegate = &sink;
    view.batchArr = {{{"name", "本科第一批"}, {"value", "bk1"}},
                     {{"name", "本科第二批"}, {"value", "bk2"}},
                     {{"name", "专科第一批"}, {"value", "zk1"}}};
    view.loadSubviews();
    // Unlike the score rows, loading chooses nothing here, and null is how that reads.
    EXPECT_TRUE(view.selectBatch.isNull());
    const auto radios = view.radioButtons();
    ASSERT_EQ(radios.size(), 3);
    EXPECT_EQ(radios[2]->geometry().top(), 67);
    // Top of the last row, plus its height of 32, plus a margin of 25. With no batches only the
    // margin is left, as the last check shows.
    EXPECT_EQ(view.height(), 67 + 32 + 25);
    EXPECT_EQ(radios[2]->text(), QStringLiteral("专科第一批"));
    QTest::mouseClick(radios[2], Qt::LeftButton);
    QTest::mouseClick(radios[1], Qt::LeftButton);
    EXPECT_EQ(view.selectBatch, QStringLiteral("bk2"));
    // The delegate hears of each newly chosen batch in tap order, but not of zk1 being unchecked
    // by the second tap.
    EXPECT_EQ(sink.batches, (QStringList{"zk1", "bk2"}));
    EXPECT_FALSE(radios[2]->isChecked());
    // Read as radio buttons.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(radios[0])->role(), QAccessible::RadioButton);

    SelectBatchView none;
    none.resize(375, 10);
    none.loadSubviews();
    EXPECT_EQ(none.height(), 25);
}

TEST(SelectMultiViewTest, GridGeometryFollowsTheNumberOfButtonsALine)
{
    struct Case
    {
        // A perLine of 0 stands for the default of four.
        int options, perLine;
        int rows;
        QRectF last;
        int bottom;
    };
    const Case cases[] = {
        {14, 0, 4, QRectF(91.5, 158, 65.5, 32), 215}, // 4 a line by default: the last row holds two
        {4, 4, 1, QRectF(234.5, 32, 65.5, 32), 89},   // four columns end at 300
        {5, 2, 3, QRectF(20, 116, 161.5, 32), 173},   // two a line: the fifth alone in column 0
    };
    // Rows start at 32 and step by 42, and the view ends 25 below the last 32-high button. For 14
    // options the last has index 13, so row 3, column 1: top 32 + 126 = 158, left 20 + 71.5 =
    // 91.5, height 158 + 32 + 25 = 215.
    for (const Case &c : cases) {
        SelectMultiView view;
        view.resize(375, 10);
        for (int i = 0; i < c.options; ++i)
            view.dataArr.append(QStringLiteral("选项%1").arg(i));
        view.numberInLine = c.perLine;
        view.loadSubviews();
        ASSERT_EQ(view.buttons().size(), c.options);
        EXPECT_EQ(ExactPlacement::frame(view.buttons().last()), c.last) << c.options;
        EXPECT_EQ(view.height(), c.bottom) << c.options;
    }
    SelectMultiView two;
    two.resize(375, 10);
    two.dataArr = {QStringLiteral("a"), QStringLiteral("b")};
    two.numberInLine = 2;
    two.loadSubviews();
    EXPECT_EQ(ExactPlacement::frame(two.buttons()[1]), QRectF(187.5, 32, 161.5, 32)); // from the centre to 26 inside the edge
}

TEST(SelectMultiViewTest, TapsToggleValuesAndARebuildDropsThem)
{
    SelectMultiView view;
    view.resize(375, 10);
    // In this mode an entry is a map: keyString names the field shown on the button and
    // valueString the field kept in the selection. Without it the entries are plain texts that
    // serve as both.
    view.isKeyValue = true;
    view.keyString = QStringLiteral("loc_namecn");
    view.valueString = QStringLiteral("loc_id");
    view.dataArr = {QVariantMap{{"loc_namecn", "北京"}, {"loc_id", "110000"}},
                    QVariantMap{{"loc_namecn", "武汉"}, {"loc_id", "420100"}}};
    view.loadSubviews();
    EXPECT_EQ(view.buttons()[1]->text(), QStringLiteral("武汉"));
    QTest::mouseClick(view.buttons()[1], Qt::LeftButton);
    QTest::mouseClick(view.buttons()[0], Qt::LeftButton);
    // 武汉 was tapped first but stands second, so the joined text does not follow the tap order.
    EXPECT_EQ(view.joinedSelection(), QStringLiteral("110000,420100"));
    QTest::mouseClick(view.buttons()[0], Qt::LeftButton);
    EXPECT_EQ(view.selectResultSet, (QSet<QString>{"420100"}));
    EXPECT_FALSE(view.buttons()[0]->isChecked());
    // The keyboard presses as the pointer does.
    view.buttons()[0]->setFocus();
    QTest::keyClick(view.buttons()[0], Qt::Key_Space);
    EXPECT_TRUE(view.selectResultSet.contains(QStringLiteral("110000")));

    view.loadSubviews();
    EXPECT_TRUE(view.selectResultSet.isEmpty());
    // Building twice must not register the view twice, or it would be notified twice for one post.
    EXPECT_EQ(NotificationCenter::defaultCenter().registrationCount(&view), 1);
}

// Two parent widgets stand for two panels. Both grids get the same tick, so grid B shows that the
// clear is told apart by panel and not by content.
TEST(SelectOptionWidgetsTest, AClearEmptiesTheGridsAndBoxesOfItsOwnPanelOnly)
{
    QWidget panelA, panelB;
    auto *gridA = new SelectMultiView(&panelA);
    auto *boxesA = new SelectCheckBoxView(&panelA);
    auto *gridB = new SelectMultiView(&panelB);
    auto *scoresA = new SelectScoreView(&panelA);
    for (SelectMultiView *grid : {gridA, gridB}) {
        grid->resize(375, 10);
        grid->dataArr = {QStringLiteral("工科"), QStringLiteral("综合")};
        grid->loadSubviews();
        QTest::mouseClick(grid->buttons()[0], Qt::LeftButton);
    }
    boxesA->resize(375, 10);
    boxesA->dataArr = {{{"name", "易出国，好就业"}, {"value", "lv1"}}, {{"name", "不易出国"}, {"value", "lv5"}}};
    boxesA->loadSubviews();
    QTest::mouseClick(boxesA->buttons()[1], Qt::LeftButton);
    EXPECT_EQ(boxesA->joinedSelection(), QStringLiteral("lv5"));
    scoresA->resize(375, 10);
    scoresA->scoreArr = {score("600", "1", "2"), score("610", "1", "3")};
    scoresA->loadSubviews();
    // Moves the choice off the last score, which is the default, so the final check can tell a
    // kept choice from one that was reset.
    QTest::mouseClick(scoresA->radioButtons()[0], Qt::LeftButton);

    SelectClearSignal::post(&panelA);
    EXPECT_TRUE(gridA->selectResultSet.isEmpty());
    EXPECT_FALSE(gridA->buttons()[0]->isChecked());
    EXPECT_TRUE(boxesA->selectResultSet.isEmpty());
    EXPECT_FALSE(boxesA->buttons()[1]->isChecked());
    EXPECT_EQ(gridB->joinedSelection(), QStringLiteral("工科"));
    EXPECT_TRUE(gridB->buttons()[0]->isChecked());
    // The chosen score stays.
    EXPECT_EQ(scoresA->selectScore, QStringLiteral("600"));
}

TEST(SelectCheckBoxViewTest, TwoColumnsOfBoxesReadAsCheckBoxes)
{
    SelectCheckBoxView view;
    view.resize(375, 10);
    for (int i = 0; i < 5; ++i)
        view.dataArr.append({{"name", QStringLiteral("lv%1").arg(i + 1)}, {"value", QStringLiteral("lv%1").arg(i + 1)}});
    view.loadSubviews();
    EXPECT_EQ(ExactPlacement::frame(view.buttons()[0]), QRectF(20, 18, 167.5, 20));
    // The first box ends exactly where the second column begins: 20 + 167.5 = 187.5, the middle of
    // the view.
    EXPECT_EQ(ExactPlacement::frame(view.buttons()[1]).left(), 187.5);
    EXPECT_EQ(view.buttons()[2]->geometry().top(), 57);
    // The rows stand at 18, 57 and 95, so the whole-number steps are 39 and 38, not equal. The
    // height adds no margin: 95 + 20 = 115.
    EXPECT_EQ(view.buttons()[4]->geometry().top(), 95);
    EXPECT_EQ(view.height(), 115);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(view.buttons()[0])->role(), QAccessible::CheckBox);
    QTest::keyClick(view.buttons()[3], Qt::Key_Space);
    EXPECT_EQ(view.joinedSelection(), QStringLiteral("lv4"));
}

TEST(SelectHeaderViewTest, TheTitleStandsRightOfTheMarkerAsWideAsItMeasures)
{
    SelectHeaderView header;
    header.resize(375, 27);
    header.title = QStringLiteral("院校类型");
    header.loadSubviews();
    ASSERT_NE(header.titleLabel, nullptr);
    EXPECT_EQ(header.titleLabel->text(), QStringLiteral("院校类型"));
    EXPECT_EQ(header.titleLabel->geometry().left(), 30);
    EXPECT_EQ(header.titleLabel->height(), 27);
    // The measured width depends on the font in use, so only a lower bound is checked.
    EXPECT_GT(header.titleLabel->width(), 20);
}

TEST(SelectOptionWidgetsTest, AScreenReadersToggleChoosesAsATapDoes)
{
    // Toggles a button the way assistive software does. Qt answers this action with toggle(),
    // which emits toggled but not clicked, so a view that listened to clicks alone would miss the
    // choice. The assertions return from the lambda only.
    auto toggle = [](QWidget *button) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(face, nullptr);
        ASSERT_NE(face->actionInterface(), nullptr);
        ASSERT_TRUE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        // Lets events already queued run before the caller looks at the result.
        QTest::qWait(0);
    };
    SelectMultiView grid;
    grid.resize(375, 10);
    grid.dataArr = {QStringLiteral("工科"), QStringLiteral("师范")};
    grid.loadSubviews();
    toggle(grid.buttons()[1]);
    EXPECT_EQ(grid.joinedSelection(), QStringLiteral("师范"));

    SelectCheckBoxView boxes;
    boxes.resize(375, 10);
    boxes.dataArr = {{{"name", "不易出国"}, {"value", "lv5"}}};
    boxes.loadSubviews();
    toggle(boxes.buttons()[0]);
    EXPECT_EQ(boxes.joinedSelection(), QStringLiteral("lv5"));

    SelectBatchView batches;
    BatchSink sink;
    batches.resize(375, 10);
    batches.delegate = &sink;
    batches.batchArr = {{{"name", "本科第一批"}, {"value", "bk1"}}, {{"name", "专科第一批"}, {"value", "zk1"}}};
    batches.loadSubviews();
    toggle(batches.radioButtons()[1]);
    EXPECT_EQ(batches.selectBatch, QStringLiteral("zk1"));
    // One action gives one report, even though it bypasses the click.
    EXPECT_EQ(sink.batches, QStringList{"zk1"});

    SelectScoreView scores;
    scores.resize(375, 10);
    scores.scoreArr = {score("600", "1", "2"), score("610", "1", "3")};
    // Set up before loadSubviews so that a report of the default choice would be caught; the check
    // that follows expects none.
    Recorder switched(QStringLiteral("Notification_Select_Switch_Score"));
    scores.loadSubviews();
    EXPECT_TRUE(switched.objects.isEmpty()) << "the first choice is not reported";
    toggle(scores.radioButtons()[0]);
    EXPECT_EQ(scores.selectScore, QStringLiteral("600"));
    // The toggle also unchecks the default 610, and that must not add a second report.
    EXPECT_EQ(switched.objects.size(), 1);
}
