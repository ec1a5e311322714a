// Every tap of the score home over the states a student can be in (signed in or out, with or without
// saved scores, the school-level step saved or skipped): where each one leads.
#include "ScoreHomeScreenFixture.h"

#include "Controller/HTML5/WebContentViewController.h"
#include "Controller/HomePage/ScoreHomeSync.h"
#include "Controller/HomePage/SetupDreamSchoolTableViewController.h"
#include "Controller/Select/SelectMainViewController.h"
#include "Controller/User/LoginAndRegisterViewController.h"
#include "Controller/User/UserMainViewController.h"
#include "View/EditScoreView.h"
#include "View/HomeIconTextButton.h"
#include "View/ScoreGraphView.h"

#include "View/ScoreColumnStrip.h"
#include "View/ScoreColumnView.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QUrlQuery>

#include <atomic>

#include <functional>

namespace {

// Runs the score home through a table of taps and stored states. For each row the fixture rebuilds
// the screen with prepare, finds the widget with target, taps it and polls observed until it
// recognises where the app landed. The remaining tests start from prepare or launch and check the
// card's buttons, the analysis page's address, the recommendation text, the first-run mask and the
// graph after a sign-in sync. Settings, database and progress HUD are shared between rows, so
// stored data has to be in place before launch and leftovers cleared before the next row.
enum class Outcome { WizardStep3, WizardStep5, PopUp, SignIn, Picker, AnalysisPage, SelectTab, NotOnline, MeScreen };

// The table test compares outcomes through these texts, so a failure reads in words instead of
// enum numbers. Each text must stay distinct: two outcomes with the same text would compare as
// equal.
const char *nameOf(Outcome o)
{
    switch (o) {
    case Outcome::WizardStep3: return "wizard at step 3";
    case Outcome::WizardStep5: return "wizard at step 5";
    case Outcome::PopUp: return "edit pop-up";
    case Outcome::SignIn: return "sign-in form";
    case Outcome::Picker: return "dream-school picker";
    case Outcome::AnalysisPage: return "analysis page";
    case Outcome::SelectTab: return "select tab";
    case Outcome::NotOnline: return "not-online text";
    case Outcome::MeScreen: return "me screen";
    }
    // Reached only by a value outside the enumerators. With no default in the switch, a compiler
    // can warn when a new enumerator has no case.
    return "?";
}

// A new entry needs a case in nameOf and in target; without the latter, target gives a null
// widget.
enum class Tap { AddScoreButton, EditButton, PopUpAddScore, PopUpDreamSchool, SetNow, SchoolRow, AnalysisHalf, RecommendHalf, MajorRow, JobRow, UserButton };

const char *nameOf(Tap t)
{
    switch (t) {
    case Tap::AddScoreButton: return "add-score button";
    case Tap::EditButton: return "edit button";
    case Tap::PopUpAddScore: return "pop-up: add score";
    case Tap::PopUpDreamSchool: return "pop-up: dream school";
    case Tap::SetNow: return "set-now button";
    case Tap::SchoolRow: return "school row";
    case Tap::AnalysisHalf: return "analysis half";
    case Tap::RecommendHalf: return "recommendation half";
    case Tap::MajorRow: return "major row";
    case Tap::JobRow: return "job row";
    case Tap::UserButton: return "user button";
    }
    return "?";
}

// What is stored before the screen launches. prepare turns it into settings and at most one saved
// score.
struct State
{
    bool signedIn;
    bool withScore;
    // Kept as text because the setting is stored as "true" or "false". When it is given, prepare
    // stores two fixed ratios with it; when it is null, none of the three keys is written.
    const char *noBkRatio; // "user_school_no_bk_ratio", nullptr: not stored
};

struct TapCase
{
    Tap tap;
    State state;
    Outcome outcome;
};

class ScoreHomeTaps : public ScoreHomeScreenTest
{
protected:
    // Builds the state from the ground up so that no row leans on the one before. The old screen
    // goes first, then the stored data changes, and launch comes last so that the new screen
    // starts over finished data.
    void prepare(const State &state)
    {
        window.reset();
        // Qt objects released with deleteLater live until their DeferredDelete event is handled.
        // Handling it here keeps remains of the old screen from living on while the data below
        // changes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // observed reads the HUD, so a text left by the previous row would count as this row's
        // result. Two major-row cases follow each other and both expect the not-online text: the
        // second could pass without its tap doing anything.
        ProgressHUD::dismiss();
        DBUtil &db = DBUtil::sharedInstance();
        db.openDB();
        db.deleteUserScoreData();
        db.closeDB();
        // The user settings are written from a new map, while the app settings below are read,
        // extended and written back so that their other keys stay in the map.
        ToolsUtil::saveUserConfigToNSUserDefaults({{"gaokao_max_score", "750"}});
        QVariantMap app = ToolsUtil::getAppConfig();
        app.insert(QStringLiteral("app_guide_home_intro"), QStringLiteral("YES"));
        ToolsUtil::saveAppConfigToNSUserDefaults(app);
        // Each pair is a score and its grade rank: {480, 12} comes back as score=480 and
        // grade_rank=12 in the analysis page's address. An empty list means no saved score.
        returningStudent(state.withScore ? QList<QPair<int, int>>{{480, 12}} : QList<QPair<int, int>>{});
        if (state.signedIn)
            setUser({{"user_didLogin", true}, {"user_token", "token-1"}});
        if (state.noBkRatio)
            setUser({{"user_school_no_bk_ratio", state.noBkRatio}, {"user_school_bk_ratio", "0.6"}, {"user_school_vip_bk_ratio", "0.2"}});
        launch();
    }

    // Not a plain lookup: for the two pop-up taps it first opens the pop-up through
    // clickEditScore, so that the tap under test is the one on the pop-up's own button. Call it
    // after prepare, once per row.
    QWidget *target(Tap tap)
    {
        switch (tap) {
        case Tap::AddScoreButton: return home->setScoreButton();
        case Tap::EditButton: return home->myScoreEditButton();
        case Tap::PopUpAddScore:
            home->clickEditScore();
            return home->editScorePopView()->addScoreButton();
        case Tap::PopUpDreamSchool:
            home->clickEditScore();
            return home->editScorePopView()->setDreamSchoolButton();
        case Tap::SetNow: return home->viewWithTag(HomeV2ViewController::TagSetNow);
        case Tap::SchoolRow: return home->viewWithTag(HomeV2ViewController::TagSchoolRow);
        case Tap::AnalysisHalf: return home->viewWithTag(HomeV2ViewController::TagAnalysisHalf);
        case Tap::RecommendHalf: return home->viewWithTag(HomeV2ViewController::TagRecommendHalf);
        case Tap::MajorRow: return home->majorRow();
        case Tap::JobRow: return home->jobRow();
        case Tap::UserButton: return home->userButton();
        }
        return nullptr;
    }

    // What the tap led to, as a person sees it.
    std::optional<Outcome> observed()
    {
        // The order matters: a changed tab and a pushed screen are looked for first, then the mask
        // and the HUD, and the pop-up last. A pop-up still on screen therefore counts only when
        // nothing else has come up.
        if (tabs->selectedIndex() == 1)
            return Outcome::SelectTab;
        // The login screen counts only while isLoginOrRegister is set. Otherwise the answer is
        // empty at once, without trying the later checks, and the caller goes on polling.
        if (auto *login = qobject_cast<LoginAndRegisterViewController *>(topOfHome()))
            return login->isLoginOrRegister ? std::optional(Outcome::SignIn) : std::nullopt;
        if (qobject_cast<SetupDreamSchoolTableViewController *>(topOfHome()))
            return Outcome::Picker;
        if (qobject_cast<WebContentViewController *>(topOfHome()))
            return Outcome::AnalysisPage;
        if (qobject_cast<UserMainViewController *>(topOfHome()))
            return Outcome::MeScreen;
        // A mask at a step other than 3 or 5 is no outcome of this table, so the checks below
        // still run.
        if (HomeMaskView *mask = home->maskView(); mask && mask->isVisible()) {
            if (mask->visibleStep() == 3)
                return Outcome::WizardStep3;
            if (mask->visibleStep() == 5)
                return Outcome::WizardStep5;
        }
        if (ProgressHUD::isVisible() && ProgressHUD::status() == text("home_alert_no_online"))
            return Outcome::NotOnline;
        if (home->editScorePopView() && home->editScorePopView()->isVisible())
            return Outcome::PopUp;
        return std::nullopt;
    }
};

TEST_F(ScoreHomeTaps, EachTapOpensWhatItsStateCallsFor)
{
    // The prefix tells signed out from signed in. The two shares states differ in sign-in as well:
    // sharesSaved is signed in, sharesSkipped signed out.
    const State outNone{false, false, nullptr};
    const State outScore{false, true, nullptr};
    const State inNone{true, false, nullptr};
    const State inScore{true, true, nullptr};
    const State sharesSaved{true, true, "false"};
    const State sharesSkipped{false, true, "true"};
    // The recommendation half shows how the stored shares decide: with nothing stored or with
    // "true" it leads to step 5 of the wizard, and with "false" to the select tab.
    const TapCase cases[] = {
        {Tap::AddScoreButton, outNone, Outcome::WizardStep3},
        {Tap::AddScoreButton, inNone, Outcome::WizardStep3},
        {Tap::EditButton, outScore, Outcome::PopUp},
        {Tap::EditButton, inScore, Outcome::PopUp},
        // Signed out, the device keeps one score: a second one needs a sign-in first.
        {Tap::PopUpAddScore, outScore, Outcome::SignIn},
        {Tap::PopUpAddScore, inScore, Outcome::WizardStep3},
        {Tap::PopUpDreamSchool, outScore, Outcome::Picker},
        {Tap::PopUpDreamSchool, inScore, Outcome::Picker},
        {Tap::SetNow, outNone, Outcome::Picker},
        {Tap::SetNow, inScore, Outcome::Picker},
        {Tap::SchoolRow, outNone, Outcome::WizardStep3},
        {Tap::SchoolRow, inNone, Outcome::WizardStep3},
        {Tap::AnalysisHalf, outScore, Outcome::AnalysisPage},
        {Tap::AnalysisHalf, sharesSaved, Outcome::AnalysisPage},
        {Tap::RecommendHalf, outScore, Outcome::WizardStep5},
        {Tap::RecommendHalf, sharesSkipped, Outcome::WizardStep5},
        {Tap::RecommendHalf, sharesSaved, Outcome::SelectTab},
        {Tap::MajorRow, outNone, Outcome::NotOnline},
        {Tap::MajorRow, inScore, Outcome::NotOnline},
        {Tap::JobRow, outScore, Outcome::NotOnline},
        {Tap::JobRow, inNone, Outcome::NotOnline},
        {Tap::UserButton, outNone, Outcome::MeScreen},
        {Tap::UserButton, inScore, Outcome::MeScreen},
    };
    for (const TapCase &c : cases) {
        // Names the row in a failure, for example "pop-up: add score, signed out, a saved score,
        // shares none -> sign-in form".
        SCOPED_TRACE(std::string(nameOf(c.tap)) + (c.state.signedIn ? ", signed in" : ", signed out")
                     + (c.state.withScore ? ", a saved score" : ", no score") + ", shares " + (c.state.noBkRatio ? c.state.noBkRatio : "none")
                     + " -> " + nameOf(c.outcome));
        prepare(c.state);
        ASSERT_NE(home, nullptr);
        // Looked up anew in each row, because prepare has replaced the window and its widgets.
        QWidget *w = target(c.tap);
        tap(w);
        // The wait ends at the first outcome recognised, right or wrong, and the comparison below
        // judges it. It has to be an ASSERT because the next line dereferences the optional.
        ASSERT_TRUE(TestUtil::waitUntil([&] { return observed().has_value(); }));
        EXPECT_STREQ(nameOf(*observed()), nameOf(c.outcome));
        // The pop-up closes behind every entry but the edit button.
        if (c.tap != Tap::EditButton && home->editScorePopView()) {
            // The edit button is exempt because the open pop-up is its result. In the rows that
            // never created a pop-up there is nothing to check.
            EXPECT_FALSE(home->editScorePopView()->isVisible());
        }
    }
}

TEST_F(ScoreHomeTaps, CardShowsTheButtonsAndHalvesOfItsState)
{
    const struct
    {
        State state;
        // In these rows addScore is the opposite of withScore, while edit and halves equal it.
        // Signing in and storing shares, as in the last row, changes none of the three.
        bool addScore, edit, halves;
    } cases[] = {
        {{false, false, nullptr}, true, false, false},
        {{false, true, nullptr}, false, true, true},
        {{true, true, "false"}, false, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state.withScore ? "with a score" : "without a score");
        prepare(c.state);
        // Qt's isVisible is true only when the ancestors are shown too, so these checks need the
        // window that launch puts up.
        EXPECT_EQ(home->setScoreButton()->isVisible(), c.addScore);
        EXPECT_EQ(home->myScoreEditButton()->isVisible(), c.edit);
        EXPECT_EQ(home->viewWithTag(HomeV2ViewController::TagAnalysisHalf)->isVisible(), c.halves);
        EXPECT_EQ(home->viewWithTag(HomeV2ViewController::TagRecommendHalf)->isVisible(), c.halves);
        EXPECT_EQ(home->scoreGraphView()->columns().size(), c.state.withScore ? 1 : 0);
    }
}

TEST_F(ScoreHomeTaps, RecommendationSwitchesToTheSelectTabWithItsGuide)
{
    prepare({true, true, "false"});
    tap(home->viewWithTag(HomeV2ViewController::TagRecommendHalf));
    // Checked without a wait, unlike in the table test: the tab must have changed by the time tap
    // returns.
    ASSERT_EQ(tabs->selectedIndex(), 1);
    auto *nav = qobject_cast<NavigationController *>(tabs->viewControllers().at(1));
    auto *select = qobject_cast<SelectMainViewController *>(nav->visibleViewController());
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(select->shouldLoadGuide);
    EXPECT_EQ(select->currentPage, 0);
}

TEST_F(ScoreHomeTaps, AnalysisPageCarriesTheSelectedScoreAndLeavesOutWhatIsNotSet)
{
    prepare({false, true, nullptr});
    // The selected column is the saved score; no shares are stored yet.
    tap(home->viewWithTag(HomeV2ViewController::TagAnalysisHalf));
    auto *page = qobject_cast<WebContentViewController *>(topOfHome());
    ASSERT_NE(page, nullptr);
    // Parsed instead of compared as one string, so the order of the parameters does not matter.
    const QUrl url(page->url);
    EXPECT_EQ(url.path(), QStringLiteral("/web/tools/analyze/analysis_report"));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue("score"), QStringLiteral("480"));
    EXPECT_EQ(query.queryItemValue("grade_rank"), QStringLiteral("12"));
    // prepare sets neither this count nor the "li" below; both come with the student the fixture
    // stores.
    EXPECT_EQ(query.queryItemValue("grade_cnt"), QStringLiteral("300"));
    EXPECT_EQ(query.queryItemValue("wl"), QStringLiteral("li"));
    EXPECT_FALSE(query.hasQueryItem("vip_bk_ratio"));
    // "(null)" is what Foundation's string formatting prints for a missing object. A value that is
    // not set must be left out, not sent as that text.
    EXPECT_FALSE(page->url.contains(QStringLiteral("(null)")));
}

TEST_F(ScoreHomeTaps, SelectedColumnNamesTheRecommendationCount)
{
    prepare({false, true, nullptr});
    const struct
    {
        // As the checks below show, the first entry is the grade rank, the second the score and
        // the third the recommendation count. An empty or "(null)" count is shown as 0.
        QVariantList object;
        QString shown;
    } cases[] = {
        {{"7", "512", "23", 0}, Strings::localizedFormat("home_choose_school", {"23"})},
        {{"7", "512", "", 0}, Strings::localizedFormat("home_choose_school", {"0"})},
        {{"7", "512", "(null)", 0}, Strings::localizedFormat("home_choose_school", {"0"})},
    };
    for (const auto &c : cases) {
        // The label is read right after the post, so the screen must have handled the notification
        // before post returns.
        NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Select_Score"), c.object);
        auto *half = static_cast<HomeIconTextButton *>(home->viewWithTag(HomeV2ViewController::TagRecommendHalf));
        EXPECT_EQ(half->labelTitle(), c.shown);
        EXPECT_EQ(half->accessibleName(), c.shown);
        // The saved score is 480 with rank 12, so 512 and 7 can only have come from the
        // notification.
        EXPECT_EQ(home->selectedScore, QStringLiteral("512"));
        EXPECT_EQ(home->selectedGradeRanking, QStringLiteral("7"));
    }
}

TEST_F(ScoreHomeTaps, FirstRunOpensTheWizardAtItsFirstStepOverAnEmptyScreen)
{
    // Goes without prepare, which would store the intro flag and the student's settings; the
    // launch runs on what the fixture left.
    window.reset();
    launch();
    ASSERT_NE(home->maskView(), nullptr);
    EXPECT_TRUE(home->maskView()->isVisible());
    EXPECT_EQ(home->maskView()->visibleStep(), 1);
    EXPECT_FALSE(home->isContentLoaded());
    EXPECT_EQ(requestsTo("get_batch_score"), 0);
}

TEST_F(ScoreHomeTaps, SignInSyncReplacingThreeScoresWithFourDrawsExactlyFour)
{
    // Gives the uploads the ids 70, 71 and 72 in the order they arrive, matching the first three
    // entries of the list below.
    std::atomic<int> nextId{70};
    server.setResponder(QStringLiteral("/api/add_self_score"), [&nextId](const FakeServer::Request &) {
        return FakeServer::Reply::json(QJsonObject{{"code", 0}, {"data", QJsonObject{{"score_id", QString::number(nextId++)}}}});
    });
    // The first three entries are the scores saved below; 60 exists only on the server. The times
    // are one day (86400 seconds) apart, which makes 540 the newest.
    server.setReply(QStringLiteral("/api/get_self_score"), FakeServer::Reply::json(json(R"({"code":0,"data":{"score_list":[
        {"score_id":"70","score":480,"grade_rank":12,"grade_cnt":300,"time":1719878400},
        {"score_id":"71","score":500,"grade_rank":10,"grade_cnt":300,"time":1719964800},
        {"score_id":"72","score":520,"grade_rank":8,"grade_cnt":300,"time":1720051200},
        {"score_id":"60","score":540,"grade_rank":6,"grade_cnt":300,"time":1720137600}]}})")));
    window.reset();
    returningStudent({{480, 12}, {500, 10}, {520, 8}});
    launch();
    ASSERT_EQ(home->scoreGraphView()->columns().size(), 3);
    // Set up before the notification is posted, so that a sync finishing early is still counted.
    QSignalSpy finished(home->sync(), &ScoreHomeSync::signInSyncFinished);
    setUser({{"user_didLogin", true}, {"user_token", "token-5"}});
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Login_Success"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return finished.count() == 1; }, 15000));
    // Columns replaced by the sync may still await deletion as children of the graph. Left alone,
    // the three old ones could be counted along with the four new ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ScoreGraphView *graph = home->scoreGraphView();
    EXPECT_EQ(graph->columns().size(), 4);
    // Counts what a screen reader finds, where columns() gives only the graph's own list.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(graph->contentView())->childCount(), 4);
    EXPECT_EQ(graph->scoreListCount, 4);
    EXPECT_EQ(graph->columns().constLast()->scoreText, QStringLiteral("540"));
    EXPECT_TRUE(graph->columns().constLast()->isSelected());
    EXPECT_TRUE(home->myScoreEditButton()->isVisible());
}

} // namespace
