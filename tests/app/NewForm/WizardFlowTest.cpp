// The wizard host: the whole road from the intro to the opened form, step by step on the manual clock;
// the meetings of answers and animations; failures; the form request's body on the first run and after.
#include "WizardFixture.h"

#include <gtest/gtest.h>

namespace {

using WizardFlowTest = WizardTest;

// Both paths must match the ones scriptServer() scripts. The tests also use them to override
// replies and to count requests, and under a different spelling requestsTo() would count nothing.
const QString kAnalyze = QStringLiteral("/api/get_score_general_analyze");
const QString kBuild = QStringLiteral("/api/zyb_intelligence_zy");

// Two kinds of time meet here. Server answers arrive through the event loop, so they are awaited
// with waitUntil, while the wizard's timed steps move only with advance(). Pairs such as
// advance(499) and advance(1) pin a step to its exact millisecond: nothing just before, done right
// on it.
TEST_F(WizardFlowTest, WalksFromTheIntroToTheOpenedFormStepByStep)
{
    openWizard();
    ASSERT_NE(wizard->firstShowView(), nullptr) << "outside the first run the intro comes first";
    EXPECT_EQ(wizard->title(), Strings::localized(QStringLiteral("nf_nav_main_title")));
    ASSERT_NE(wizard->backButton(), nullptr);

    // Intro -> score step, with the step picture in the bar.
    tap(wizard->firstShowView()->startButton());
    // Runs the pending deleteLater calls now, so that the check for the vanished intro below does
    // not depend on when the event loop gets round to them.
    flushDeletes();
    ASSERT_NE(wizard->inputVC(), nullptr);
    EXPECT_EQ(wizard->currentVC(), wizard->inputVC());
    EXPECT_EQ(wizard->firstShowView(), nullptr) << "the intro is gone once the score step slid in";
    EXPECT_EQ(wizard->backButton(), nullptr) << "no way back once the steps began";
    EXPECT_EQ(wizard->progressImageName(), QStringLiteral("volunteer_progress_one"));
    EXPECT_TRUE(wizard->inputVC()->hasAppeared());

    // Score step -> job step: the stored score and track are placed.
    tap(wizard->inputVC()->actionButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->selectTradeVC() != nullptr; }));
    // Nothing was typed: 588 is the user_last_score stored by SetUp, which the score step sends as
    // it stands. The batch checked below, bk1, comes from the scripted answer to this request.
    EXPECT_EQ(lastRequestTo(QStringLiteral("/api/native_get_score_location")).queryValue("score"), "588");
    EXPECT_EQ(wizard->progressImageName(), QStringLiteral("volunteer_progress_two"));
    EXPECT_EQ(wizard->currentVC(), wizard->selectTradeVC());
    EXPECT_EQ(user("batch").toString(), "bk1");

    // Industry -> jobs -> data gathering, with the analysis asked for at once.
    FSelectTradeViewController *trade = wizard->selectTradeVC();
    ASSERT_EQ(trade->rowsView()->rowCount(), 12);
    tapRow(trade, 0);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return trade->isJobTable; }));
    // The same industry has two spellings: the request joins its parts with a vertical bar, while
    // selectedTrade, checked further down, keeps them joined with a middle dot.
    EXPECT_EQ(lastRequestTo(QStringLiteral("/api/get_zhineng_list_by_jobcate")).queryValue("job_cate"),
              QStringLiteral("IT|互联网|通信"));
    // Neither call moves the time; each runs what is already due. Two are needed because the
    // industry name moves up first and the job list slides in after it. The two rows expected next
    // are the two entries of the scripted zhineng_list.
    advance(0);
    advance(0);
    ASSERT_EQ(trade->rowsView()->rowCount(), 2);
    tapRow(trade, 0);
    FirstAnalyzeViewController *gathering = wizard->firstAnalyzeVC();
    ASSERT_NE(gathering, nullptr);
    EXPECT_EQ(wizard->selectedTrade, QStringLiteral("IT·互联网·通信"));
    EXPECT_EQ(wizard->selectedZhinengId, QStringLiteral("软件开发工程师"));
    EXPECT_EQ(wizard->progressImageName(), QStringLiteral("volunteer_progress_three"));
    // The clock has not moved since the tap, so a count of one shows that the request leaves with
    // the tap and does not wait for the gathering log.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kAnalyze) == 1; }));
    const FakeServer::Request analysis = lastRequestTo(kAnalyze);
    // The size is asserted first because the pairs are then read by position. The order wl, score,
    // zhineng_id is part of what is checked; further parameters after these three would be
    // accepted.
    ASSERT_GE(analysis.query.size(), 3);
    EXPECT_EQ(analysis.query.at(0), qMakePair(QStringLiteral("wl"), QStringLiteral("li")));
    EXPECT_EQ(analysis.query.at(1), qMakePair(QStringLiteral("score"), QStringLiteral("588")));
    EXPECT_EQ(analysis.query.at(2), qMakePair(QStringLiteral("zhineng_id"), QStringLiteral("软件开发工程师")));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->isLoadAnalyzeDataSuccess; }));

    // The gathering log: a line every half second; the answer waits for the end of the log.
    EXPECT_TRUE(gathering->firstAnimationLabel2()->isHidden());
    // Counted from the tap, the log changes at 500 and 1000 ms and ends at 1500 ms. The answer is
    // already in by now, yet the wizard moves on only when isFinishFirstAnimation and
    // isLoadAnalyzeDataSuccess are both set, so the distribution appears at 2000 ms.
    advance(499);
    EXPECT_TRUE(gathering->firstAnimationLabel2()->isHidden());
    advance(1);
    EXPECT_FALSE(gathering->firstAnimationLabel2()->isHidden());
    EXPECT_EQ(gathering->firstAnimationLabel3()->text(), Strings::localized(QStringLiteral("nf_employ_data")));
    advance(500);
    EXPECT_EQ(gathering->firstAnimationLabel1()->text(), Strings::localized(QStringLiteral("nf_ready_data_ing")));
    EXPECT_FALSE(wizard->isFinishFirstAnimation);
    advance(500);
    EXPECT_TRUE(wizard->isFinishFirstAnimation);
    EXPECT_EQ(gathering->firstAnimationLabel1()->text(), Strings::localized(QStringLiteral("nf_finish_data")))
        << "the answer was there: the finished line at once";
    EXPECT_EQ(wizard->analyzeScoreVC(), nullptr);
    advance(499);
    EXPECT_EQ(wizard->analyzeScoreVC(), nullptr);
    advance(1);
    FAnalyzeScoreViewController *distribution = wizard->analyzeScoreVC();
    ASSERT_NE(distribution, nullptr) << "the distribution half a second after the finished line";
    ASSERT_NE(wizard->titleLabel(), nullptr);
    EXPECT_EQ(wizard->titleLabel()->text(), Strings::localized(QStringLiteral("nf_finish_data")))
        << "the finished line rides on as the heading";
    // The heading is one label handed from step to step: it must now be a child of the
    // distribution's view, and its text is replaced by the ranking sentence when the job analysis
    // begins.
    EXPECT_EQ(wizard->titleLabel()->parentWidget(), distribution->view());

    // Score distribution: counter, chart at 2 s, lines 0.1 s later, the ranking sentence 1.2 s after.
    advance(0);
    // The expected 123456 is register_count from analysisData(), complete without any time
    // passing. Counted from here, the chart is due at 2000 ms, the lines at 2100 ms and the job
    // analysis at 2100 + 1200 = 3300 ms.
    EXPECT_EQ(distribution->countingLabel()->text(), ToolsUtil::getDecimalStyleNumberString(123456));
    advance(1999);
    EXPECT_EQ(distribution->scoreChart(), nullptr);
    advance(1);
    ASSERT_NE(distribution->scoreChart(), nullptr);
    advance(100);
    EXPECT_EQ(ViewAlpha::alpha(distribution->firstLine()), 1.0);
    EXPECT_EQ(wizard->analyzeJobVC(), nullptr);
    advance(1200);
    FAnalyzeJobViewController *job = wizard->analyzeJobVC();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(wizard->titleLabel()->text(), Strings::localizedFormat(QStringLiteral("nf_score_ranking_text"), {588, 1234}));

    // Job analysis: schools (3 s + 0.7 s), job (about 2.1 s), majors (3 s + 0.7 s), then the sheet.
    advance(0);
    // 37 is sch_count. From this point the schools fill 3000 + 700 = 3700 ms, the job part has
    // given way to the majors by 3700 + 250 + 1550 = 5500 ms, and the sheet is up at 5500 + 3700 =
    // 9200 ms. reachPrioritySheet() advances 15000 ms, well beyond that.
    EXPECT_EQ(job->countingLabel()->text(), QStringLiteral("37"));
    EXPECT_EQ(ViewAlpha::alpha(job->schoolBottomView()), 0.0);
    advance(3000);
    EXPECT_EQ(ViewAlpha::alpha(job->schoolBottomView()), 1.0);
    EXPECT_EQ(job->bottomCountingView(), nullptr);
    advance(700);
    ASSERT_NE(job->bottomCountingView(), nullptr);
    advance(250);
    EXPECT_EQ(job->bottomCountingLabel()->text(), ToolsUtil::getDecimalStyleNumberString(12345));
    EXPECT_FALSE(job->isAnalyzingMajor);
    advance(1550);
    EXPECT_TRUE(job->isAnalyzingMajor);
    advance(0);
    // The label that counted the schools is used again for the majors, so the same getter now
    // gives major_count, 12, in place of 37.
    EXPECT_EQ(job->countingLabel()->text(), QStringLiteral("12"));
    advance(3000);
    EXPECT_EQ(AlertController::current(), nullptr);
    advance(700);
    AlertController *sheet = AlertController::current();
    ASSERT_NE(sheet, nullptr);

    // School first: the form is asked for; the loading runs 2 s, then the presenter opens the form.
    ASSERT_TRUE(sheet->triggerAction(Strings::localized(QStringLiteral("nf_action_school_priority"))));
    settle();
    EXPECT_EQ(wizard->priority, QStringLiteral("sch"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->isLoadFormSuccess; }));
    // Opening needs both the answer and the end of the 2000 ms loading. The answer is in, so only
    // the clock holds the form back: still nothing at 1999 ms, opened at 2000 ms.
    EXPECT_TRUE(presenter->opened.isEmpty()) << "the form waits for the loading animation";
    EXPECT_TRUE(wizardShown());
    advance(1999);
    EXPECT_TRUE(presenter->opened.isEmpty());
    advance(1);
    flushDeletes();
    // The presenter records "formId|remarks". The id 77 is the scripted zyb_id, and the remarks
    // are the priority's text and the chosen job joined by the mark "、".
    EXPECT_EQ(presenter->opened, QStringList{QStringLiteral("77|") + Strings::localized(QStringLiteral("nf_school_priority"))
                                             + QStringLiteral("、软件开发工程师")});
    EXPECT_FALSE(wizardShown()) << "the wizard dismissed itself after telling its presenter";
    EXPECT_EQ(user("user_form_list_count").toString(), QStringLiteral("1"));
    EXPECT_TRUE(presenter->lost.isEmpty());

    const QStringList seen = events();
    for (const char *id : {"score_done", "new_form_ai_sch_priority"})
        EXPECT_TRUE(seen.contains(QLatin1String(id))) << id;
    // indexOf gives -1 for a missing event, so a lost score_done would pass this comparison by
    // itself. The loop above, which requires both events to be present, is what gives the order
    // its meaning.
    EXPECT_LT(seen.indexOf("score_done"), seen.indexOf("new_form_ai_sch_priority"));
}

TEST_F(WizardFlowTest, AnAnalysisAnswerAfterTheLogShowsTheResultAtOnce)
{
    // Replaces the prompt answer from SetUp. The 400 ms delay does not follow the manual clock, so
    // advance(1500) can finish the whole log while the answer is still on its way.
    server.setReply(kAnalyze, FakeServer::Reply::slow(400, FakeServer::Reply::json({{"code", 0}, {"data", analysisData()}})));
    openWizard();
    reachJobList();
    tapRow(wizard->selectTradeVC(), 0);
    advance(1500);
    EXPECT_TRUE(wizard->isFinishFirstAnimation);
    EXPECT_NE(wizard->firstAnalyzeVC()->firstAnimationLabel1()->text(), Strings::localized(QStringLiteral("nf_finish_data")))
        << "the last log state stays until the answer";
    ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->isLoadAnalyzeDataSuccess; }));
    EXPECT_EQ(wizard->firstAnalyzeVC()->firstAnimationLabel1()->text(), Strings::localized(QStringLiteral("nf_finish_data")));
    // The half second before the distribution starts with the finished line, which here came with
    // the answer and not with the end of the log.
    advance(500);
    EXPECT_NE(wizard->analyzeScoreVC(), nullptr);
}

// One row for the two tries of the analysis request: the reply to each, and whether the wizard is
// expected to end. The name becomes the last part of the test's name.
struct AnalysisFailure
{
    const char *name;
    FakeServer::Reply first;
    FakeServer::Reply second;
    bool endsWizard;
};

class AnalysisFailureTest : public WizardTest, public ::testing::WithParamInterface<AnalysisFailure>
{
};

TEST_P(AnalysisFailureTest, IsTriedTwiceAndEndsTheWizardOnlyWhenTheLogHasEnded)
{
    const AnalysisFailure &c = GetParam();
    server.queueReplies(kAnalyze, {c.first, c.second});
    openWizard();
    reachJobList();
    tapRow(wizard->selectTradeVC(), 0);
    // Both tries are over before the clock moves, so the second one follows the first failure
    // without waiting for a timed step. The outcome is then only kept in a flag until the log ends
    // at 1500 ms.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kAnalyze) == 2; }));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->isLoadAnalyzeDataLose || wizard->isLoadAnalyzeDataSuccess; }));
    settle();
    EXPECT_TRUE(presenter->lost.isEmpty()) << "nothing ends in the middle of the log";
    advance(1500);
    flushDeletes();
    if (c.endsWizard) {
        EXPECT_EQ(presenter->lost, QStringList{Strings::localized(QStringLiteral("nf_network_error_title"))});
        EXPECT_FALSE(wizardShown());
    } else {
        EXPECT_TRUE(presenter->lost.isEmpty());
        // The log has just ended with good data in hand, so the distribution is still the usual
        // half second away.
        advance(500);
        EXPECT_NE(wizard->analyzeScoreVC(), nullptr) << "the second try carried the wizard on";
    }
    // Counted once more at the very end, so that a third try made while the log was finishing
    // would show up.
    EXPECT_EQ(requestsTo(kAnalyze), 2);
    EXPECT_FALSE(user("user_form_list_count").isValid()) << "no form, no count";
}

// A code of 0 is not enough: without a data object the answer counts as a failed try. In the good
// reply below, data holding just an empty score_list is enough to carry the wizard on.
const FakeServer::Reply kNoData = FakeServer::Reply::json({{"code", 0}});
const FakeServer::Reply kGood = FakeServer::Reply::json({{"code", 0}, {"data", QJsonObject{{"score_list", QJsonArray{}}}}});

// The lambda turns each row's name into the test's suffix. GoogleTest requires these to be unique
// and made of letters, digits and underscores, so a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, AnalysisFailureTest,
                         ::testing::Values(AnalysisFailure{"no_data_twice", kNoData, kNoData, true},
                                           AnalysisFailure{"transfer_failed_twice", FakeServer::Reply::closeConnection(),
                                                           FakeServer::Reply::closeConnection(), true},
                                           AnalysisFailure{"failed_then_good", FakeServer::Reply::closeConnection(), kGood,
                                                           false}),
                         [](const auto &info) { return std::string(info.param.name); });

// One row for the form request: the replies in the order of the tries, and whether a form is
// expected to open. Each list needs two entries, because the test waits for exactly two requests.
struct BuildCase
{
    const char *name;
    QList<FakeServer::Reply> replies;
    bool opens;
};

class FormBuildTest : public WizardTest, public ::testing::WithParamInterface<BuildCase>
{
};

TEST_P(FormBuildTest, IsTriedTwiceAndMeetsTheLoadingAnimation)
{
    const BuildCase &c = GetParam();
    server.queueReplies(kBuild, c.replies);
    openWizard();
    reachPrioritySheet();
    AlertController::current()->triggerAction(Strings::localized(QStringLiteral("nf_action_major_priority")));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kBuild) == 2; }));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->isLoadFormLose || wizard->isLoadFormSuccess; }));
    settle();
    EXPECT_TRUE(presenter->opened.isEmpty());
    EXPECT_TRUE(presenter->lost.isEmpty()) << "a loss waits for the loading animation";
    // Completes the 2000 ms loading. Up to here success and loss look alike to the presenter; now
    // the kept result is delivered, as an opened form or as a loss, and in both cases the wizard
    // closes.
    advance(2000);
    flushDeletes();
    if (c.opens) {
        EXPECT_EQ(presenter->opened, QStringList{QStringLiteral("77|") + Strings::localized(QStringLiteral("nf_major_priority"))
                                                 + QStringLiteral("、软件开发工程师")});
        EXPECT_EQ(user("user_form_list_count").toString(), "1");
    } else {
        EXPECT_EQ(presenter->lost, QStringList{Strings::localized(QStringLiteral("nf_network_error_title"))});
        EXPECT_FALSE(user("user_form_list_count").isValid());
    }
    EXPECT_FALSE(wizardShown());
    EXPECT_EQ(requestsTo(kBuild), 2);
}

// A non-zero code uses up a try just as a dropped connection does. The cases below put each kind
// of failure once before a built form and twice in a row.
const FakeServer::Reply kRefused = FakeServer::Reply::json({{"code", 11004}, {"msg", "token"}});
const FakeServer::Reply kBuilt = FakeServer::Reply::json({{"code", 0}, {"data", QJsonObject{{"zyb_id", "77"}}}});

INSTANTIATE_TEST_SUITE_P(Cases, FormBuildTest,
                         ::testing::Values(BuildCase{"refused_then_built", {kRefused, kBuilt}, true},
                                           BuildCase{"failed_then_built", {FakeServer::Reply::closeConnection(), kBuilt}, true},
                                           BuildCase{"refused_twice", {kRefused, kRefused}, false},
                                           BuildCase{"failed_twice",
                                                     {FakeServer::Reply::closeConnection(),
                                                      FakeServer::Reply::closeConnection()},
                                                     false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(WizardFlowTest, AFormBuiltAfterTheLoadingAnimationOpensAtOnceAndTheCountGrowsFromStored)
{
    // The count is stored as text, so the test needs it read as a number and written back as text:
    // "3" becomes "4". With nothing stored, the walk through the wizard above ends with "1".
    setUser("user_form_list_count", "3");
    server.setReply(kBuild, FakeServer::Reply::slow(300, kBuilt));
    openWizard();
    reachPrioritySheet();
    AlertController::current()->triggerAction(Strings::localized(QStringLiteral("nf_action_school_priority")));
    advance(2000);
    EXPECT_TRUE(wizard->isEndLoadingForm);
    EXPECT_TRUE(presenter->opened.isEmpty());
    // No advance() is needed: the loading has already ended, which isEndLoadingForm records, so
    // the answer itself opens the form.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !presenter->opened.isEmpty(); }));
    EXPECT_EQ(user("user_form_list_count").toString(), "4");
}

// The two flags are independent, and the four rows below cover each combination of them.
struct BodyCase
{
    const char *name;
    bool firstRun;
    bool signedIn;
};

class FormBodyTest : public WizardTest, public ::testing::WithParamInterface<BodyCase>
{
};

TEST_P(FormBodyTest, CarriesTheCheckOnTheFirstRunAndTheTokenOtherwise)
{
    const BodyCase &c = GetParam();
    // The stored state is changed before openWizard(), because the wizard already depends on the
    // first run when it opens: it then starts at the score step and shows no intro.
    if (!c.signedIn)
        removeUser("user_token");
    if (c.firstRun)
        makeFirstRun();
    openWizard();
    reachPrioritySheet();
    AlertController::current()->triggerAction(Strings::localized(QStringLiteral("nf_action_school_priority")));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kBuild) == 1; }));
    const FakeServer::Request body = lastRequestTo(kBuild);
    EXPECT_EQ(body.partValue("loc_name"), QStringLiteral("河南"));
    EXPECT_EQ(body.partValue("wl"), "li");
    EXPECT_EQ(body.partValue("score"), "588");
    EXPECT_EQ(body.partValue("zhineng_id"), QStringLiteral("软件开发工程师"));
    EXPECT_EQ(body.partValue("priority"), "sch");
    if (c.firstRun) {
        // The check is computed from the same wl and score that the body carries, "li" and "588".
        // It goes in place of the token, so a first run sends check_sum alone, a later run sends
        // the token if one is stored, and a later run while signed out sends neither.
        EXPECT_EQ(body.partValue("check_sum"), FormNetworkUtil::checkSum("li", "588"));
        EXPECT_EQ(body.partValue("check_sum").size(), 32);
        EXPECT_FALSE(body.partNames().contains("token")) << "no token on the first run, even when one is stored";
    } else {
        EXPECT_FALSE(body.partNames().contains("check_sum"));
        EXPECT_EQ(body.partNames().contains("token"), c.signedIn);
        if (c.signedIn) {
            EXPECT_EQ(body.partValue("token"), "tok-1");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FormBodyTest,
                         ::testing::Values(BodyCase{"first_run_signed_out", true, false},
                                           BodyCase{"first_run_signed_in", true, true},
                                           BodyCase{"later_signed_in", false, true},
                                           BodyCase{"later_signed_out", false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(WizardFlowTest, OnTheFirstRunTheFormOpensInsideTheWizardAndTheEditorsDoneLeavesForHome)
{
    makeFirstRun();
    openWizard();
    EXPECT_EQ(wizard->firstShowView(), nullptr) << "the first run starts at the score step";
    ASSERT_NE(wizard->inputVC(), nullptr);
    // The helper works without an intro too, since reachJobList() taps the start button only if
    // the intro is there.
    reachPrioritySheet();
    AlertController::current()->triggerAction(Strings::localized(QStringLiteral("nf_action_school_priority")));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->isLoadFormSuccess; }));
    advance(2000);
    settle();
    // qobject_cast gives null for any other kind of screen, so the assertion checks both that
    // something was pushed and that it is the form editor.
    auto *editor = qobject_cast<FormDetailViewController *>(wizardNav->topViewController());
    ASSERT_NE(editor, nullptr) << "the editor is pushed on the wizard's own stack";
    EXPECT_EQ(editor->formId(), "77");
    EXPECT_EQ(editor->remarksAI, Strings::localized(QStringLiteral("nf_school_priority")) + QStringLiteral("、软件开发工程师"));
    EXPECT_TRUE(presenter->opened.isEmpty());
    EXPECT_EQ(presenter->openHomeCalls, 0);
    EXPECT_TRUE(wizardShown());

    // Calls the wizard's handler directly. Only now does the presenter hear of anything, one
    // openHome() call, and the wizard, which stayed up beneath the editor, is dismissed.
    wizard->clickDoneToReturnHome();
    flushDeletes();
    EXPECT_EQ(presenter->openHomeCalls, 1);
    EXPECT_FALSE(wizardShown());
}

TEST_F(WizardFlowTest, AJobListThatFailsTwiceEndsTheWizardAtOnce)
{
    // setReply answers each request alike, so both tries get a reply without data. The steps are
    // tapped out by hand because reachJobList() would wait for a job list that does not come here.
    server.setReply(QStringLiteral("/api/get_zhineng_list_by_jobcate"), FakeServer::Reply::json({{"code", 0}}));
    openWizard();
    tap(wizard->firstShowView()->startButton());
    tap(wizard->inputVC()->actionButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->selectTradeVC() != nullptr; }));
    tapRow(wizard->selectTradeVC(), 6);
    // The clock is never moved in this test: with no animation to wait for, the second failure
    // ends the wizard by itself, unlike a lost analysis or form.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !presenter->lost.isEmpty(); }));
    flushDeletes();
    EXPECT_EQ(requestsTo(QStringLiteral("/api/get_zhineng_list_by_jobcate")), 2);
    EXPECT_EQ(lastRequestTo(QStringLiteral("/api/get_zhineng_list_by_jobcate")).queryValue("job_cate"), QStringLiteral("金融"));
    EXPECT_EQ(presenter->lost, QStringList{Strings::localized(QStringLiteral("nf_network_error_title"))});
    EXPECT_FALSE(wizardShown());
}

// Leaving from the intro is a plain dismissal: the wizard disappears while the presenter's three
// records, home calls, opened forms and losses, stay empty.
TEST_F(WizardFlowTest, TheBackButtonOfTheIntroLeavesWithoutTellingThePresenter)
{
    openWizard();
    tap(wizard->backButton());
    flushDeletes();
    EXPECT_FALSE(wizardShown());
    EXPECT_EQ(presenter->openHomeCalls, 0);
    EXPECT_TRUE(presenter->opened.isEmpty());
    EXPECT_TRUE(presenter->lost.isEmpty());
}

} // namespace
