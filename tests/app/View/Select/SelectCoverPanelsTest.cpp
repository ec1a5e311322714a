/*
 * Drives the school and major filter panels by tapping buttons and moving range rows, then checks
 * the field map and condition count they pass to a recording delegate on OK. The fixture stores
 * the user settings and owns the one delegate both panels report to, so its counters mix calls
 * from the panels a test builds. The panels also meet through NotificationCenter: a batch chosen
 * in the school panel retypes the major panel. Settings and saved scores are stored before a panel
 * is built, because its starting state comes from them.
 */
#include "TempHome.h"

#include "Util/DBUtil.h"
#include "Util/ToolsUtil.h"
#include "View/ScopeSlider.h"
#include "View/ScopeSliderHandle.h"
#include "View/Select/SelectBatchView.h"
#include "View/Select/SelectCheckBoxView.h"
#include "View/Select/SelectCheckButton.h"
#include "View/Select/SelectCoverViewDelegate.h"
#include "View/Select/SelectHeaderView.h"
#include "View/Select/SelectMajorCoverView.h"
#include "View/Select/SelectMultiView.h"
#include "View/Select/SelectRadioButton.h"
#include "View/Select/SelectSchoolCoverView.h"
#include "View/Select/SelectScopleView.h"
#include "View/Select/SelectScoreView.h"
#include "foundation/NotificationCenter.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Records a panel's reports. The three lists grow together in one gotoSelect call, so index 0 in
// each belongs to the same OK tap; an OK tap also raises hides by one.
struct Delegate : SelectCoverViewDelegate
{
    QList<QVariantMap> handBacks;
    QList<int> types, counts;
    int hides = 0;
    void gotoSelect(const QVariantMap &conditions, int type, int count) override
    {
        handBacks.append(conditions);
        types.append(type);
        counts.append(count);
    }
    void gotoHiddeCoverView() override { ++hides; }
};

const QRect kFrame(0, 0, 375, 667);

void tap(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// A grid button by its shown text.
QPushButton *option(SelectMultiView *grid, const QString &text)
{
    // Compares the whole shown text and takes the first match. Without one, the failure names the
    // missing text and the caller gets null.
    for (QPushButton *button : grid->buttons())
        if (button->text() == text)
            return button;
    ADD_FAILURE() << "no option " << text.toStdString();
    return nullptr;
}

// Turns a batch code into a button by position, so batchArr and radioButtons() must keep the same
// order and length. The buttons themselves show the batch name, not its code.
SelectRadioButton *batchButton(SelectSchoolCoverView &panel, const QString &code)
{
    for (int i = 0; i < panel.batchArr.size(); ++i)
        if (panel.batchArr[i].value("value").toString() == code)
            return panel.batchView->radioButtons()[i];
    ADD_FAILURE() << "no batch " << code.toStdString();
    return nullptr;
}

// Goes through the accessible value of the minimum handle, in the row's own units: 5000 gives a
// salary of "5000,15887". The calls to moveSlidersToPosition use positions from 0 to 100 instead.
void setLower(SelectScopleView *row, double value)
{
    QAccessible::queryAccessibleInterface(row->slider()->minHandle())->valueInterface()->setCurrentValue(value);
}

class SelectCoverPanelsTest : public AppHomeTest
{
protected:
    void SetUp() override
    {
        ToolsUtil::saveAppConfigToNSUserDefaults(
            {{"current_location", "湖北"}, {"current_true_city", "武汉"}});
        // The hand-backs carry user_wenli as wl and the vip and plain ratios as vip_bk_ratio and
        // bk_ratio. The major panel also starts from the stored diploma and batch, while the
        // school panel hands back no batch until one is tapped. The last score and
        // user_school_no_bk_ratio let the enrolment row move.
        ToolsUtil::saveUserConfigToNSUserDefaults({{"user_wenli", "l"},
                                                   {"user_diploma", "bk"},
                                                   {"batch", "bk1"},
                                                   {"user_last_score", 580},
                                                   {"user_school_no_bk_ratio", 0.2},
                                                   {"user_school_vip_bk_ratio", 0.3},
                                                   {"user_school_bk_ratio", 0.6}});
    }
    // The shared instance outlives the test, so a connection left open would carry this test's
    // database into the next one.
    void TearDown() override { DBUtil::sharedInstance().closeDB(); }

    // Scores rise and ranks improve with time: n = 2 saves 560 at rank 3000, then 570 at rank
    // 2900. A failed ASSERT_TRUE leaves this helper, not the calling test.
    void saveScores(int n)
    {
        ASSERT_TRUE(DBUtil::sharedInstance().openDB());
        for (int i = 0; i < n; ++i)
            DBUtil::sharedInstance().insertUserScoreData({{"score_id", QString::number(i + 1)},
                                                          {"score", QString::number(560 + 10 * i)},
                                                          {"grade_rank", QString::number(3000 - 100 * i)},
                                                          {"grade_cnt", "40000"},
                                                          {"time", 1000 + i}});
    }

    std::unique_ptr<SelectSchoolCoverView> schoolPanel()
    {
        auto panel = std::make_unique<SelectSchoolCoverView>(kFrame);
        panel->delegate = &delegate;
        // Comes back as the type argument of gotoSelect; the major panel uses 1, which tells the
        // two apart in the shared delegate.
        panel->selectInfoType = 0;
        panel->loadSubviews();
        return panel;
    }
    std::unique_ptr<SelectMajorCoverView> majorPanel()
    {
        auto panel = std::make_unique<SelectMajorCoverView>(kFrame);
        panel->delegate = &delegate;
        panel->selectInfoType = 1;
        panel->loadSubviews();
        return panel;
    }

    Delegate delegate;
};

} // namespace

TEST_F(SelectCoverPanelsTest, SchoolPanelHandsBackSeventeenFieldsAndCountsTheConditionsInForce)
{
    struct Case
    {
        const char *what;
        int scores;
        std::function<void(SelectSchoolCoverView &)> act;
        // Two conditions count even in an untouched panel, so an expected number is 2 plus what
        // the gestures and saved scores add.
        int count;
        QVariantMap expect; // the fields to check
    };
    const Case cases[] = {
        {"nothing touched, no score", 0, [](SelectSchoolCoverView &) {}, 2,
         {{"score", ""}, {"grade_cnt", ""}, {"grade_rank", ""}, {"touch_ratio", "0.500000,1.000000"},
          {"girl_ratio", "0.000000,1.000000"}, {"graduate_ratio", "0.000000,0.748300"},
          {"abord_ratio", "0.000000,0.294500"}, {"batch", ""}, {"region", ""}, {"area", ""}, {"sch_type", ""},
          {"sch_level", ""}, {"loc_name", "湖北"}, {"wl", "l"}, {"loc_city", "武汉"}, {"vip_bk_ratio", "0.3"},
          {"bk_ratio", "0.6"}}},
        {"one saved score", 1, [](SelectSchoolCoverView &) {}, 3,
         {{"score", "560"}, {"grade_cnt", "40000"}, {"grade_rank", "3000"}}},
        {"two hot cities and a province", 0,
         [](SelectSchoolCoverView &p) {
             // The hot city and province grids feed one region field and count as one condition
             // together: 2 + 1 = 3.
             tap(option(p.hotCityView, "北京"));
             tap(option(p.hotCityView, "武汉"));
             tap(p.seeAllButton());
             tap(option(p.allProvinceView, "湖南"));
         },
         3, {{"region", "110000,420100,430000"}, {"area", ""}}},
        {"only provinces", 0,
         [](SelectSchoolCoverView &p) {
             tap(p.seeAllButton());
             tap(option(p.allProvinceView, "湖南"));
         },
         3, {{"region", "430000"}}},
        {"areas and cities count once", 0,
         [](SelectSchoolCoverView &p) {
             // 本省 is tapped first, yet area reads "city,province": ticks are kept in a set, so the
             // tap order does not reach the joined text. Area and region together add one
             // condition, not two.
             tap(option(p.areaView, "本省"));
             tap(option(p.areaView, "本市"));
             tap(option(p.hotCityView, "上海"));
         },
         3, {{"area", "city,province"}, {"region", "310000"}}},
        {"a range moved away and back does not count", 0,
         [](SelectSchoolCoverView &p) {
             // What counts is a difference from the starting range, not whether the row was ever
             // touched, so the count stays at 2.
             p.femaleRatioScopeView->slider()->moveSlidersToPosition(20, 80, false);
             p.femaleRatioScopeView->slider()->moveSlidersToPosition(0, 100, false);
         },
         2, {{"girl_ratio", "0.000000,1.000000"}}},
        {"everything chosen, every range moved", 2,
         [](SelectSchoolCoverView &p) {
             // The later score starts chosen, so this tap moves the choice from 570 to 560. Eleven
             // is the base 2 plus nine: score, enrolment range, area, batch, level, the two types
             // as one, and the three other ranges.
             tap(p.selectScoreView->radioButtons()[0]);
             p.enrollScopeView->slider()->moveSlidersToPosition(60, 100, false);
             tap(option(p.areaView, "本省"));
             tap(batchButton(p, "bk2"));
             tap(option(p.schoolLevelView, "211"));
             tap(option(p.schoolTypeView, "师范"));
             tap(option(p.schoolTypeView, "工科"));
             p.femaleRatioScopeView->slider()->moveSlidersToPosition(0, 50, false);
             p.postgraduateRatioScopeView->slider()->moveSlidersToPosition(50, 100, false);
             p.abroadRatioScopeView->slider()->moveSlidersToPosition(0, 50, false);
         },
         11,
         {{"score", "560"}, {"touch_ratio", "0.600000,1.000000"}, {"batch", "bk2"}, {"sch_level", "211"},
          {"sch_type", "工科,师范"}, {"girl_ratio", "0.000000,0.500000"}, {"area", "province"}}},
        {"a vocational batch: what it hides does not filter", 0,
         [](SelectSchoolCoverView &p) {
             // Both settings are made while their rows still show. Choosing zk1 afterwards hides
             // the rows, so OK hands back no level and the starting graduate range, and only the
             // batch adds to the 2.
             tap(option(p.schoolLevelView, "985"));
             p.postgraduateRatioScopeView->slider()->moveSlidersToPosition(50, 100, false);
             tap(batchButton(p, "zk1"));
         },
         3, {{"batch", "zk1"}, {"sch_level", ""}, {"graduate_ratio", "0.000000,0.748300"}}},
    };
    for (const Case &c : cases) {
        // The cases share one home, so each starts by dropping the last one's scores. The
        // connection is closed before its file is removed, or it could go on serving the old rows.
        // A leftover score would make the next count one too high, 4 instead of 3.
        DBUtil::sharedInstance().closeDB();
        QFile::remove(DBUtil::dbPath());
        if (c.scores)
            saveScores(c.scores);
        // Assignment clears the earlier calls but keeps the object's address, which is what a
        // panel is given.
        delegate = Delegate();
        auto panel = schoolPanel();
        c.act(*panel);
        tap(panel->okButton());
        // Fatal, because the checks below index element 0 of each list.
        ASSERT_EQ(delegate.handBacks.size(), 1) << c.what;
        // The field loop reads an absent key as empty text, so this size is what notices a lost
        // field.
        EXPECT_EQ(delegate.handBacks[0].size(), 17) << c.what;
        EXPECT_EQ(delegate.types[0], 0);
        EXPECT_EQ(delegate.counts[0], c.count) << c.what;
        EXPECT_EQ(panel->conditionCount, c.count) << c.what;
        EXPECT_EQ(delegate.hides, 1) << c.what;
        for (auto it = c.expect.begin(); it != c.expect.end(); ++it)
            EXPECT_EQ(delegate.handBacks[0].value(it.key()).toString(), it.value().toString())
                << c.what << ": " << it.key().toStdString();
    }
}

TEST_F(SelectCoverPanelsTest, ABatchSwitchRetypesTheMajorPanelWithoutTouchingTheStoredPlacement)
{
    auto school = schoolPanel();
    auto major = majorPanel();
    ASSERT_EQ(major->typeView->buttons().size(), 12);
    tap(option(major->typeView, "工学"));
    // Collecting starts after both panels are built, so only posts from here on are seen. The list
    // is declared before the observer and therefore outlives it.
    QList<QVariant> told;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, "Notification_Select_BK_or_ZK",
                                                    [&](const QVariant &o) { told.append(o); });

    tap(batchButton(*school, "zk1"));
    EXPECT_EQ(told, QList<QVariant>{QVariant("zk1")});
    EXPECT_EQ(major->typeView->buttons().size(), 19);
    // The nineteenth button has index 18, so with two a line it stands in row 18 / 2 = 9, at 32 +
    // 378 = 410.
    EXPECT_EQ(major->typeView->buttons()[18]->geometry().top(), 32 + 42 * 9); // two a line, ten rows
    EXPECT_TRUE(major->typeView->selectResultSet.isEmpty());
    // isHidden asks about the widget's own flag. isVisible would be no use here, since it is false
    // for any child of a panel that is not on screen.
    EXPECT_TRUE(major->abroadView->isHidden());
    EXPECT_FALSE(major->abroadHeaderView->isHidden());
    EXPECT_TRUE(school->schoolLevelView->isHidden());
    EXPECT_TRUE(school->postgraduateRatioScopeView->isHidden());
    EXPECT_TRUE(school->abroadRatioScopeView->isHidden());
    EXPECT_FALSE(school->schoolTypeView->isHidden());

    tap(major->okButton());
    ASSERT_EQ(delegate.handBacks.size(), 1);
    // The diploma follows the announced batch, not the stored "bk".
    EXPECT_EQ(delegate.handBacks[0].value("diploma").toString(), QStringLiteral("zk"));
    EXPECT_EQ(delegate.handBacks[0].value("batch").toString(), QStringLiteral("zk1"));
    EXPECT_EQ(delegate.handBacks[0].value("maj_type").toString(), QStringLiteral(""));
    // The student's stored placement is the live screens'; browsing leaves it.
    EXPECT_EQ(ToolsUtil::getUserConfig().value("user_diploma").toString(), QStringLiteral("bk"));
    EXPECT_EQ(ToolsUtil::getUserConfig().value("batch").toString(), QStringLiteral("bk1"));

    tap(batchButton(*school, "bk2"));
    EXPECT_EQ(major->typeView->buttons().size(), 12);
    EXPECT_FALSE(major->abroadView->isHidden());
    EXPECT_FALSE(school->schoolLevelView->isHidden());
}

// Works like the school table, but the count starts at 0: each of the four filters adds one,
// however many options are ticked in it.
TEST_F(SelectCoverPanelsTest, MajorPanelHandsBackTenFieldsAndCountsZeroToFour)
{
    struct Case
    {
        const char *what;
        std::function<void(SelectMajorCoverView &)> act;
        int count;
        QVariantMap expect;
    };
    const Case cases[] = {
        {"nothing touched", [](SelectMajorCoverView &) {}, 0,
         {{"maj_type", ""}, {"salary", "3825,15887"}, {"girl_ratio", "0.000000,1.000000"}, {"abord_degree", ""},
          {"diploma", "bk"}, {"batch", "bk1"}, {"loc_name", "湖北"}, {"wl", "l"}, {"vip_bk_ratio", "0.3"},
          {"bk_ratio", "0.6"}}},
        {"salary from 5000", [](SelectMajorCoverView &p) { setLower(p.salary5ScopeView, 5000); }, 1,
         {{"salary", "5000,15887"}}},
        {"two disciplines and lv1",
         [](SelectMajorCoverView &p) {
             tap(option(p.typeView, "哲学"));
             tap(option(p.typeView, "工学"));
             tap(p.abroadView->buttons()[0]);
         },
         2, {{"maj_type", "哲学,工学"}, {"abord_degree", "lv1"}}},
        {"everything",
         [](SelectMajorCoverView &p) {
             tap(option(p.typeView, "医学"));
             tap(p.abroadView->buttons()[4]);
             p.salary5ScopeView->slider()->moveSlidersToPosition(0, 50, false);
             p.femaleRatioScopeView->slider()->moveSlidersToPosition(30, 100, false);
         },
         4, {{"girl_ratio", "0.300000,1.000000"}, {"abord_degree", "lv5"}}},
        {"ticks hidden by a vocational batch do not filter",
         [](SelectMajorCoverView &p) {
             // The major panel listens on the notification centre, so a direct post does the work
             // of a batch tap without a school panel. The tick is made first; once its grid is
             // hidden it is left out of both the field and the count.
             tap(p.abroadView->buttons()[1]);
             NotificationCenter::defaultCenter().post("Notification_Select_BK_or_ZK", QStringLiteral("zk2"));
         },
         0, {{"abord_degree", ""}, {"diploma", "zk"}, {"batch", "zk2"}}},
    };
    for (const Case &c : cases) {
        delegate = Delegate();
        auto panel = majorPanel();
        c.act(*panel);
        tap(panel->okButton());
        ASSERT_EQ(delegate.handBacks.size(), 1) << c.what;
        EXPECT_EQ(delegate.handBacks[0].size(), 10) << c.what;
        EXPECT_EQ(delegate.types[0], 1);
        EXPECT_EQ(delegate.counts[0], c.count) << c.what;
        for (auto it = c.expect.begin(); it != c.expect.end(); ++it)
            EXPECT_EQ(delegate.handBacks[0].value(it.key()).toString(), it.value().toString())
                << c.what << ": " << it.key().toStdString();
    }
}

TEST_F(SelectCoverPanelsTest, ClearInOnePanelLeavesTheOthersSelections)
{
    saveScores(2);
    auto school = schoolPanel();
    auto major = majorPanel();
    tap(school->selectScoreView->radioButtons()[0]);
    // Tapped before the major grid is ticked below, because a batch notification can rebuild that
    // grid and drop its ticks.
    tap(batchButton(*school, "bk2"));
    tap(option(school->schoolTypeView, "综合"));
    school->femaleRatioScopeView->slider()->moveSlidersToPosition(10, 90, false);
    tap(option(major->typeView, "法学"));
    tap(major->abroadView->buttons()[2]);
    major->femaleRatioScopeView->slider()->moveSlidersToPosition(10, 90, false);

    tap(major->clearButton());
    EXPECT_TRUE(major->typeView->selectResultSet.isEmpty());
    EXPECT_TRUE(major->abroadView->selectResultSet.isEmpty());
    EXPECT_DOUBLE_EQ(major->femaleRatioScopeView->minValue, 0);
    EXPECT_EQ(school->schoolTypeView->joinedSelection(), QStringLiteral("综合"));
    EXPECT_DOUBLE_EQ(school->femaleRatioScopeView->minValue, 10);

    tap(school->clearButton());
    EXPECT_TRUE(school->schoolTypeView->selectResultSet.isEmpty());
    // The enrolment row has its own starting point of 50, where the female ratio rows go back to
    // 0.
    EXPECT_DOUBLE_EQ(school->enrollScopeView->minValue, 50);
    // The chosen score and batch stay.
    EXPECT_EQ(school->selectScoreView->selectScore, QStringLiteral("560"));
    EXPECT_EQ(school->batchView->selectBatch, QStringLiteral("bk2"));
}

TEST_F(SelectCoverPanelsTest, TheFrameTitlesTheBandClosesAndAnAnnouncedScoreBecomesTheChosenOne)
{
    auto school = schoolPanel();
    auto major = majorPanel();
    EXPECT_EQ(school->titleLabel()->text(), QStringLiteral("筛选学校"));
    EXPECT_EQ(major->titleLabel()->text(), QStringLiteral("筛选专业"));
    EXPECT_EQ(school->headBar()->geometry(), QRect(0, 150, 375, 38));
    EXPECT_EQ(school->okButton()->geometry(), QRect(285, 150, 100, 38));
    EXPECT_EQ(school->okButton()->text(), QStringLiteral("确定"));
    EXPECT_EQ(school->clearButton()->text(), QStringLiteral("清空"));

    // The band and the Escape key ask for hiding without handing anything back. The counter is
    // shared, so the school panel's tap makes it 1 and the major panel's key makes it 2.
    tap(school->closeBand());
    EXPECT_EQ(delegate.hides, 1);
    EXPECT_TRUE(delegate.handBacks.isEmpty());
    EXPECT_EQ(school->closeBand()->accessibleName(), QStringLiteral("关闭筛选"));
    QTest::keyClick(major.get(), Qt::Key_Escape);
    EXPECT_EQ(delegate.hides, 2);

    // Without a stored score and rating the enrolment row cannot be moved.
    EXPECT_TRUE(school->enrollScopeView->slider()->isEnabled());
    // Stores the score without any ratio. The panel built after this has its row disabled, while
    // the earlier one was built from the fixture's full settings.
    ToolsUtil::saveUserConfigToNSUserDefaults({{"user_last_score", 580}});
    auto noRatio = schoolPanel();
    EXPECT_FALSE(noRatio->enrollScopeView->slider()->isEnabled());

    // The open panel holds no score at this point. The post alone gives it one radio button,
    // already checked, and lifts its count from 2 to 3.
    NotificationCenter::defaultCenter().post("Notification_Add_Score",
                                             QVariantMap{{"score", "633"}, {"grade_cnt", "40000"}, {"grade_rank", "800"}});
    ASSERT_EQ(school->selectScoreView->radioButtons().size(), 1);
    EXPECT_TRUE(school->selectScoreView->radioButtons()[0]->isChecked());
    EXPECT_EQ(school->selectScoreView->selectScore, QStringLiteral("633"));
    tap(school->okButton());
    EXPECT_EQ(delegate.counts.last(), 3);
}
