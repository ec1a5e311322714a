/*
 * Follows a score through the overlay: typing and clamping at step 3, the rules that turn the
 * action on, the submission to the host, and the step 4 page built from the host's answer.
 * enterAtStep3 loads the step and advances the clock until the score field gets the keyboard,
 * which marks a direct entry; calling loadStep3 takes the path that waits for an answer. Some
 * rules apply while typing and others when a field loses focus, so the tests choose between type
 * alone and type followed by leaveField. Stored settings decide the full mark, the grade size and
 * the next step, so they are set before the overlay is made.
 */
#include "HomeMaskFixture.h"

#include "View/Form/PlacedLabel.h"
#include "View/MeterPointerView.h"
#include "foundation/Strings.h"
#include "ui/BarChartView.h"

#include <QLabel>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using ScoreStep = HomeMaskTest;

// Leaving the score field clamps it to the full mark, colours the dial and turns the pointer.
TEST_F(ScoreStep, LeavingTheScoreFieldClampsItAndTurnsThePointer)
{
    struct Case
    {
        QString fullMark;
        QString typed;
        QString shown;
        bool clampText;
        QString dial;
        double angle;
    };
    // The expected angle is the shown score divided by the full mark, times pi: 375 of 750 gives a
    // quarter turn, and 800 is first cut to 750 and gives the full half turn. A score of 1 already
    // colours the dial, while 0 and an empty field leave it gray.
    const Case cases[] = {
        {"750", "800", "750", true, "Table yellow", M_PI},
        {"750", "375", "375", false, "Table yellow", M_PI / 2},
        {"750", "0", "0", false, "Table gray", 0},
        {"750", "", "", false, "Table gray", 0},
        {"480", "500", "480", true, "Table yellow", M_PI},
        {"900", "1", "1", false, "Table yellow", M_PI / 900},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.fullMark + " / " + c.typed).toStdString());
        // Replaces all the user settings, so this full mark is the only thing stored when the
        // overlay starts.
        ToolsUtil::saveUserConfigToNSUserDefaults({{"gaokao_max_score", c.fullMark}});
        ProgressHUD::dismiss();
        showOverlay();
        enterAtStep3();
        EXPECT_EQ(qobject_cast<QLabel *>(mask->viewWithTag(HomeMaskView::TagMaxLabel))->text(), c.fullMark);
        type(HomeMaskView::TagScoreField, c.typed);
        // Clamping and turning belong to the end of editing, so the field has to lose focus before
        // anything is checked.
        leaveField();
        EXPECT_EQ(field(HomeMaskView::TagScoreField)->text(), c.shown);
        // Comparing the combined condition with the flag checks both ways: the message must appear
        // for 800 of 750 and must not appear for 375.
        EXPECT_EQ(ProgressHUD::isVisible() && ProgressHUD::status() == "分数不能高于满分", c.clampText);
        EXPECT_EQ(mask->dialImageName(), c.dial);
        EXPECT_NEAR(mask->pointerTarget(), c.angle, 1e-9);
        auto *pointer = qobject_cast<MeterPointerView *>(mask->viewWithTag(HomeMaskView::TagPointer));
        // pointerTarget is the angle aimed for, rotation the angle the pointer view has reached;
        // they agree at once only without animation.
        EXPECT_NEAR(pointer->rotation(), c.angle, 1e-9) << "with animations off the turn has ended";
    }
}

// The action needs a score, a rank and a grade size not below the rank.
TEST_F(ScoreStep, TheActionNeedsARankWithinTheGradeSize)
{
    struct Case
    {
        QString score, rank, size;
        bool enabled;
    };
    // A rank equal to the grade size is allowed, as the last of 300 pupils has rank 300; rank 100
    // among 50 is not. The remaining cases leave out one of the three values in turn.
    const Case cases[] = {
        {"600", "30", "300", true},  {"600", "300", "300", true}, {"600", "100", "50", false},
        {"", "30", "300", false},    {"600", "", "300", false},   {"600", "30", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.score + "/" + c.rank + "/" + c.size).toStdString());
        // A stored grade size would lock its field, and the next case could not type its own.
        ToolsUtil::saveUserConfigToNSUserDefaults({});
        showOverlay();
        enterAtStep3();
        type(HomeMaskView::TagScoreField, c.score);
        type(HomeMaskView::TagRankField, c.rank);
        type(HomeMaskView::TagGradeSizeField, c.size);
        // The last field still has focus here, so the action must follow the typing and not wait
        // for the field to be left.
        EXPECT_EQ(mask->actionButton()->isEnabled(), c.enabled);
    }
}

TEST_F(ScoreStep, LeavingAGradeSizeBelowTheRankIsRefusedWithAMessage)
{
    showOverlay();
    enterAtStep3();
    type(HomeMaskView::TagScoreField, "600");
    type(HomeMaskView::TagRankField, "100");
    type(HomeMaskView::TagGradeSizeField, "50");
    EXPECT_FALSE(mask->actionButton()->isEnabled());
    QLineEdit *size = field(HomeMaskView::TagGradeSizeField);
    // The action is already off from typing alone; leaving the field is what brings up the message
    // and the focus back.
    leaveField();
    EXPECT_TRUE(ProgressHUD::isVisible());
    EXPECT_EQ(ProgressHUD::status(), "年级排名不能大于年级人数");
    // Focus may return a little after the click has been handled, so this waits for it instead of
    // checking once.
    EXPECT_TRUE(TestUtil::waitUntil([&] { return size->hasFocus(); })) << "the field keeps the keyboard";
    EXPECT_FALSE(mask->actionButton()->isEnabled());

    // Corrected, it lets go and the action turns on.
    type(HomeMaskView::TagGradeSizeField, "500");
    EXPECT_TRUE(mask->actionButton()->isEnabled());
    leaveField();
    EXPECT_FALSE(size->hasFocus());
}

TEST_F(ScoreStep, TheGradeSizeIsAskedOnce)
{
    // Must be stored before the overlay is made, since a grade size known at that point is what
    // locks the field.
    setUser("user_grade_count", "300");
    showOverlay();
    enterAtStep3();
    QLineEdit *size = field(HomeMaskView::TagGradeSizeField);
    EXPECT_FALSE(size->isEnabled());
    EXPECT_EQ(size->text(), "300");
    EXPECT_TRUE(size->styleSheet().contains("border: none"));
    type(HomeMaskView::TagScoreField, "620");
    // The rank is checked against the stored 300 even though the size field cannot be edited: 400
    // is refused, 120 accepted.
    type(HomeMaskView::TagRankField, "400");
    EXPECT_FALSE(mask->actionButton()->isEnabled()) << "a rank above the stored grade size";
    type(HomeMaskView::TagRankField, "120");
    EXPECT_TRUE(mask->actionButton()->isEnabled());
    tapAction();
    ASSERT_EQ(host.names(), QStringList{"gotoSubmitLastScoreInfo"});
    // A copy of the settings as they were when the host was asked, so the values must have been
    // stored before the submission.
    const QVariantMap stored = host.calls.first().settings;
    EXPECT_EQ(stored.value("user_last_score").toString(), "620");
    EXPECT_EQ(stored.value("user_grade_ranking").toString(), "120");
    EXPECT_EQ(stored.value("user_grade_count").toString(), "300");
    EXPECT_EQ(size->text(), "300") << "the grade size stays for the next score";
}

// A direct score entry goes on to the shares when none were saved, and waits for the host otherwise.
TEST_F(ScoreStep, ADirectScoreEntrySubmitsWithoutACompletionThenShowsTheSharesWhenNoneWereSaved)
{
    struct Case
    {
        QVariant noRatio;
        int stepAfter;
    };
    // An unset flag counts like "true" and leads to step 5; only "false" keeps the overlay on step
    // 3.
    for (const Case &c : {Case{QVariant(), 5}, Case{QString("true"), 5}, Case{QString("false"), 3}}) {
        SCOPED_TRACE(c.noRatio.toString().toStdString());
        ToolsUtil::saveUserConfigToNSUserDefaults(c.noRatio.isValid() ? QVariantMap{{"user_school_no_bk_ratio", c.noRatio}}
                                                                      : QVariantMap{});
        host.calls.clear();
        showOverlay();
        enterAtStep3();
        type(HomeMaskView::TagScoreField, "800"); // still being typed when the action comes
        type(HomeMaskView::TagRankField, "12");
        type(HomeMaskView::TagGradeSizeField, "400");
        // Puts the focus back on the score, so the action arrives while that field is being
        // edited.
        field(HomeMaskView::TagScoreField)->setFocus();
        settle();
        // Called directly because a mouse click on the button could move the focus first and end
        // the editing by itself.
        mask->clickActionButton();
        StepClock::advanceForTesting(HomeMaskView::kActionDelayMs);
        settle();
        ASSERT_EQ(host.names(), QStringList{"gotoSubmitLastScoreInfo"});
        EXPECT_FALSE(host.calls.first().withCompletion);
        // No full mark was set in this test, so the 750 stored on creation is the limit that 800
        // is cut to.
        EXPECT_EQ(host.calls.first().settings.value("user_last_score").toString(), "750") << "clamped before it is stored";
        EXPECT_EQ(host.calls.first().settings.value("user_grade_count").toString(), "400");
        EXPECT_EQ(field(HomeMaskView::TagScoreField)->text(), "");
        EXPECT_EQ(field(HomeMaskView::TagRankField)->text(), "");
        // Score and rank are emptied for the next entry, but the grade size stays because it is
        // asked once.
        EXPECT_EQ(field(HomeMaskView::TagGradeSizeField)->text(), "400");
        EXPECT_EQ(mask->visibleStep(), c.stepAfter);
        EXPECT_FALSE(mask->isHidden()) << "the host closes it when its answer comes";
    }
}

// Without the direct flag the host's answer to the score leads to step 4.
TEST_F(ScoreStep, TheAnswerToAScoreShowsWhereItStands)
{
    setLocation("山东");
    setUser("user_wenli", "wen");
    showOverlay();
    // Goes straight to the page builder. loadStep(3) would mark a direct entry, and the host would
    // then be given no completion to answer.
    mask->loadStep3();
    type(HomeMaskView::TagScoreField, "612");
    type(HomeMaskView::TagRankField, "8");
    type(HomeMaskView::TagGradeSizeField, "320");
    tapAction();
    ASSERT_EQ(host.names(), QStringList{"gotoSubmitLastScoreInfo"});
    ASSERT_TRUE(host.calls.first().withCompletion);
    EXPECT_EQ(button(HomeMaskView::TagHeaderButton)->text(), "山东文科612分");
    EXPECT_FALSE(mask->isHeaderTitleRaised());
    EXPECT_EQ(mask->visibleStep(), 3) << "the page waits for the answer";
    // On this path the grade size is emptied too, unlike after a direct entry.
    EXPECT_EQ(field(HomeMaskView::TagGradeSizeField)->text(), "");

    QVariantList list;
    // Counts rise from 100 to 2000 in steps of 100, which makes the ratio between two bars easy to
    // predict.
    for (int i = 0; i < 20; ++i)
        list << QVariantMap{{"score", 600 + i}, {"people_cnt", 100 * (i + 1)}};
    host.lastCompletion({{"year", "2025"}, {"win_ratio", 0.9123}, {"rank_province", "<b>1520</b>"}, {"score_list", list}});
    // The answer is given by hand through the kept completion, and the page may need some turns of
    // the event loop to appear.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return mask->visibleStep() == 4; }));
    QWidget *page = mask->step4View();
    auto *beat = page->findChild<PlacedLabel *>("beatLine");
    auto *rank = page->findChild<PlacedLabel *>("rankLine");
    // The ratio 0.9123 is shown with one decimal as 91.2%, and the stored track "wen" supplies the
    // word 文科.
    EXPECT_EQ(beat->text(), "你的成绩超过了全省91.2%的文科考生");
    EXPECT_EQ(rank->text(), "你在全省文科考生中排名第<b>1520</b>名") << "the server's text stays text";
    BarChartView *chart = mask->rankingBarChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->bars().size(), 20);
    // Just the two ends of the axis are labelled, by index: the first bar and the last of twenty.
    EXPECT_EQ(chart->shownXLabels(), (QList<int>{0, 19}));
    EXPECT_EQ(chart->bars().first().color, QColor(223, 223, 223));
    // Bar 19 holds 2000 and bar 9 holds 1000, so the heights must be 2 to 1 whatever the scale of
    // the chart.
    EXPECT_NEAR(chart->barRect(19).height() / chart->barRect(9).height(), 2.0, 0.01);
}

TEST_F(ScoreStep, AnAnswerWithoutCountsDrawsEmptyBars)
{
    struct Case
    {
        const char *name;
        QVariant list;
    };
    const Case cases[] = {
        {"zero counts", QVariantList{QVariantMap{{"score", 600}, {"people_cnt", 0}}, QVariantMap{{"score", 601}, {"people_cnt", "0"}}}},
        {"missing counts", QVariantList{QVariantMap{{"score", 600}}, QVariantMap{{"score", 601}, {"people_cnt", QVariant()}}}},
        {"counts that are no numbers", QVariantList{QVariantMap{{"score", 600}, {"people_cnt", "nan"}}, QVariantMap{{"score", 601}, {"people_cnt", "-40"}}}},
        {"no list", QVariant()},
    };
    // One overlay serves all the cases, so each loadStep4 also has to replace the chart of the
    // case before it.
    showOverlay();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mask->loadStep4({{"score_list", c.list}});
        BarChartView *chart = mask->rankingBarChart();
        ASSERT_NE(chart, nullptr);
        // The bound comes from the chart itself, so the number of bars is left open and a chart
        // without bars passes.
        for (int i = 0; i < chart->bars().size(); ++i) {
            const QRectF bar = chart->barRect(i);
            // If heights are scaled by the largest count, a largest count of zero can give NaN or
            // infinity, so the position is checked as well as the height.
            EXPECT_TRUE(std::isfinite(bar.height()) && std::isfinite(bar.top()));
            EXPECT_EQ(bar.height(), 0.0);
        }
        // None of these answers carries a rank, and the line must then show a dash in its place.
        EXPECT_NE(mask->step4View()->findChild<PlacedLabel *>("rankLine")->text().indexOf("第-名"), -1);
    }
}

// The full-mark dialog takes a whole number from 100 to 1000; anything else keeps the old one and says why.
TEST_F(ScoreStep, TheFullMarkDialogTakesOnlyASaneWholeNumber)
{
    struct Case
    {
        QString entry;
        QString stored;
    };
    // The upper limit is inclusive: 1000 is stored and 1001 refused. The twenty-digit entry does
    // not fit a 64-bit integer, so it must be refused and not wrap round to some other number.
    const Case cases[] = {{"0", "750"}, {"-5", "750"}, {"99999999999999999999", "750"}, {"abc", "750"},
                          {"", "750"},  {"680", "680"}, {"1000", "1000"}, {"1001", "750"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        ToolsUtil::saveUserConfigToNSUserDefaults({{"gaokao_max_score", "750"}});
        ProgressHUD::dismiss();
        showOverlay();
        enterAtStep3();
        tap(mask->maxScoreButton());
        AlertController *alert = AlertController::current();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "当前满分为750分，修改满分");
        ASSERT_EQ(alert->textFields().size(), 1);
        QLineEdit *entry = alert->textFields().first();
        entry->setFocus();
        QTest::keyClicks(entry, c.entry);
        // Confirms that the dialog's field took every key, so a refusal comes from the check on
        // confirming and not from a field that dropped characters.
        ASSERT_EQ(entry->text(), c.entry);
        ASSERT_TRUE(alert->triggerAction("确定"));
        settle();
        EXPECT_EQ(user("gaokao_max_score").toString(), c.stored);
        EXPECT_EQ(qobject_cast<QLabel *>(mask->viewWithTag(HomeMaskView::TagMaxLabel))->text(), c.stored);
        // A refused entry leaves 750 in place, so stored and typed differ: "1001" against "750" is
        // refused, "680" against "680" is not.
        const bool refused = c.stored != c.entry;
        EXPECT_EQ(ProgressHUD::isVisible() && ProgressHUD::status() == "满分须为100到1000之间的整数", refused);
    }
    // Cancel changes nothing.
    tap(mask->maxScoreButton());
    // The last case was refused, so the overlay still on screen has 750 as its full mark and 300
    // would be an acceptable new one.
    QTest::keyClicks(AlertController::current()->textFields().first(), "300");
    AlertController::current()->triggerAction("取消");
    settle();
    EXPECT_EQ(user("gaokao_max_score").toString(), "750");
}

TEST_F(ScoreStep, ANewFullMarkAppliesAtTheNextEndOfEditing)
{
    showOverlay();
    enterAtStep3();
    type(HomeMaskView::TagScoreField, "600");
    leaveField();
    // With the default full mark the angle is 600 / 750 = 0.8 of pi. After the change to 900 it
    // must become two thirds of pi, but not before editing ends again.
    EXPECT_NEAR(mask->pointerTarget(), 600.0 / 750 * M_PI, 1e-9);
    tap(mask->maxScoreButton());
    QTest::keyClicks(AlertController::current()->textFields().first(), "900");
    AlertController::current()->triggerAction("确定");
    settle();
    EXPECT_NEAR(mask->pointerTarget(), 600.0 / 750 * M_PI, 1e-9) << "the pointer is not turned at once";
    // leaveField has an effect on the score only if that field has focus, so it is entered again;
    // nothing needs to be typed.
    field(HomeMaskView::TagScoreField)->setFocus();
    leaveField();
    EXPECT_NEAR(mask->pointerTarget(), 600.0 / 900 * M_PI, 1e-9);
}

} // namespace

TEST_F(ScoreStep, TheScoreFieldTakesTheKeyboardUnlessAFieldWasChosenFirst)
{
    for (bool chosenFirst : {false, true}) {
        SCOPED_TRACE(chosenFirst);
        ToolsUtil::saveUserConfigToNSUserDefaults({});
        showOverlay();
        // The step is loaded without enterAtStep3, because that helper also advances the clock and
        // would leave no moment to choose another field first.
        mask->loadStep(3);
        settle();
        QLineEdit *rank = field(HomeMaskView::TagRankField);
        ASSERT_NE(rank, nullptr);
        if (chosenFirst)
            rank->setFocus(Qt::MouseFocusReason); // tapped before the step hands the keyboard to the score
        // The manual clock has stood still until now, so the handover to the score field comes due
        // here, after the rank field had its chance to be chosen.
        StepClock::advanceForTesting(HomeMaskView::kPrepareInputMs);
        settle();
        // The two checks are opposites: the score field gets the keyboard by default, but a field
        // that already has it must not lose it.
        EXPECT_EQ(field(HomeMaskView::TagScoreField)->hasFocus(), !chosenFirst);
        EXPECT_EQ(rank->hasFocus(), chosenFirst);
    }
}
