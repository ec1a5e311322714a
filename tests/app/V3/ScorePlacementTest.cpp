/*
 * Drives the score entry screen against a local server and checks three results of a placement:
 * what is stored, what is posted and whether the screen closes. A test points the API base at its
 * server, builds a RefreshObserver, opens the screen, enters the profile, confirms, and then waits
 * for a visible effect. The stored score, track, batch, diploma and filter count as one profile: a
 * successful answer replaces it, while a refusal, a broken answer or leaving early keeps the
 * earlier one whole. Server and stored values must be ready before the screen opens.
 */
#include "ScoreEntryFixture.h"

#include "DevServerProcess.h"
#include "FakeServer.h"

#include "foundation/NetworkActivity.h"
#include "foundation/Strings.h"
#include "ui/NavigationBar.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

const QString kPlacementPath = QStringLiteral("/api/native_get_score_location");
const QString kRefresh = QStringLiteral("Notification_Home_Refresh_Data");

// Counts "Notification_Home_Refresh_Data" and notes the placement stored when it was posted.
class RefreshObserver : public QObject
{
public:
    // Counting starts at construction, so the observer has to exist before confirm is pressed.
    RefreshObserver()
    {
        NotificationCenter::defaultCenter().addObserver(this, kRefresh, [this](const QVariant &) {
            ++count;
            // Read inside the callback, since a look at the end of the test could not tell a batch
            // stored before the post from one stored after it.
            batchAtPost = ToolsUtil::getUserConfig().value("batch").toString();
        });
    }
    int count = 0;
    QString batchAtPost;
};

class ScorePlacementTest : public ScoreEntryTest
{
protected:
    // The base URL has to end in a slash because "api/" is joined straight on; the result then
    // matches the "/api/" that kPlacementPath starts with.
    void pointAt(const QString &baseUrl) { ServerUtil::setApiBase(baseUrl + QStringLiteral("api/")); }

    // A person enters 河南, arts and 600 and confirms.
    void enterProfileAndConfirm()
    {
        chooseProvince("河南");
        tapChip(InputViewController::WenChip);
        // With an earlier profile stored, the last score is 520; clearing first means the field
        // holds 600 whatever it opened with.
        clearScore();
        typeScore("600");
        // The button follows the field a moment after the change (a loaded machine may need longer).
        ASSERT_TRUE(TestUtil::waitUntil([&] { return input->actionButton()->isEnabled(); }));
        // A failed wait above returns from this helper only: confirm is not pressed, and the
        // calling test runs on into its own waits.
        pressConfirm();
    }

    static QVariantMap storedFilter() { return ToolsUtil::getUserConfig().value("recommend_filter_param_dict").toMap(); }

    // The profile of an earlier placement (in another province, science, 520).
    static QVariantMap earlierFilter()
    {
        // Score, province and track differ from what enterProfileAndConfirm enters (520 and 600,
        // 江苏 and 河南, li and wen), and bk1 differs from the bk2 that later replies carry, so even a
        // partly stored new profile shows up.
        return {{"batch", "bk1"}, {"score", "520"}, {"loc_name", "江苏"}, {"wl", "li"}, {"sch_type", "[\"985\",]"}};
    }
    // Score, track and batch are stored twice, under their own keys and inside the filter, and the
    // two copies have to agree.
    static void storeEarlierProfile()
    {
        setUser("user_last_score", "520");
        setUser("user_wenli", "li");
        setUser("batch", "bk1");
        setUser("user_diploma", "bk");
        setUser("recommend_filter_param_dict", earlierFilter());
    }
    static void expectEarlierProfile()
    {
        EXPECT_EQ(user("user_last_score").toString(), "520");
        EXPECT_EQ(user("user_wenli").toString(), "li");
        EXPECT_EQ(user("batch").toString(), "bk1");
        EXPECT_EQ(user("user_diploma").toString(), "bk");
        // The whole map is compared, so a key added or lost fails as well as a changed value.
        EXPECT_EQ(storedFilter(), earlierFilter());
    }
};

} // namespace

TEST_F(ScorePlacementTest, AnswerWithoutBatchOrDiplomaStoresBk1DropsDiplomaAndKeepsOtherFilterKeys)
{
    FakeServer server;
    // The answer succeeds but names neither batch nor diploma, which makes the batch fall back to
    // bk1.
    server.setReply(kPlacementPath, FakeServer::Reply::json({{"code", 0}, {"data", QJsonObject{{"rank", 100}}}}));
    pointAt(server.baseUrl());
    setUser("user_diploma", "bk");
    // Starting from zk1 keeps the fallback apart from a batch that was simply left alone.
    setUser("batch", "zk1");
    setUser("recommend_filter_param_dict",
            QVariantMap{{"sch_type", "[\"985\",]"}, {"cp_result", "INTJ"}, {"score", "300"}, {"batch", "zk1"}});
    RefreshObserver refresh;

    openPushed();
    enterProfileAndConfirm();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return scoreEntryClosed(); }));

    EXPECT_EQ(user("batch").toString(), "bk1");
    // An invalid QVariant means that no value is stored, so the earlier "bk" is removed and not
    // just blanked.
    EXPECT_FALSE(user("user_diploma").isValid());
    EXPECT_EQ(user("user_last_score").toString(), "600");
    EXPECT_EQ(user("user_wenli").toString(), "wen");
    // The filter is merged, not replaced: sch_type and cp_result survive, score goes from 300 to
    // 600 and batch from zk1 to bk1, and loc_name and wl are added.
    const QVariantMap expected{{"sch_type", "[\"985\",]"}, {"cp_result", "INTJ"}, {"score", "600"},
                               {"batch", "bk1"},           {"loc_name", "河南"},   {"wl", "wen"}};
    EXPECT_EQ(storedFilter(), expected);
    EXPECT_EQ(refresh.count, 1);
    EXPECT_EQ(refresh.batchAtPost, "bk1"); // stored before the post

    const FakeServer::Request sent = server.lastRequest();
    EXPECT_EQ(sent.queryValue("score"), "600");
    EXPECT_EQ(sent.queryValue("wl"), "wen");
    EXPECT_EQ(sent.queryValue("loc_name"), "河南");
}

TEST_F(ScorePlacementTest, ModalScoreEntryIsDismissedAfterAPlacement)
{
    FakeServer server;
    server.setReply(kPlacementPath, FakeServer::Reply::json(
                                        {{"code", 0}, {"data", QJsonObject{{"batch", "bk2"}, {"diploma", "bk"}}}}));
    pointAt(server.baseUrl());
    RefreshObserver refresh;

    openPresented();
    enterProfileAndConfirm();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return scoreEntryClosed(); }));
    // A batch named in the answer is taken as it is, here bk2 instead of the fallback bk1.
    EXPECT_EQ(user("batch").toString(), "bk2");
    EXPECT_EQ(user("user_diploma").toString(), "bk");
    EXPECT_EQ(storedFilter().value("batch").toString(), "bk2");
    EXPECT_EQ(refresh.count, 1);
}

TEST_F(ScorePlacementTest, RefusedPlacementShowsTheErrorTextStaysOpenAndLeavesTheProfileAsItWas)
{
    FakeServer server;
    server.setReply(kPlacementPath, FakeServer::Reply::json({{"code", 11003}, {"msg", "not supported"}}));
    pointAt(server.baseUrl());
    storeEarlierProfile();
    RefreshObserver refresh;

    openPushed();
    enterProfileAndConfirm();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() == 1; }));
    // The expected status is the app's own localized string for code 11003, not the msg sent in
    // the reply.
    ASSERT_TRUE(TestUtil::waitUntil(
        [&] { return ProgressHUD::status() == Strings::localized("http_response_province_not_support"); }));

    EXPECT_FALSE(scoreEntryClosed());
    expectEarlierProfile();
    EXPECT_EQ(refresh.count, 0);

    // A second try that succeeds then stores the whole new profile at once.
    server.setReply(kPlacementPath, FakeServer::Reply::json({{"code", 0}, {"data", QJsonObject{{"batch", "bk2"}}}}));
    // Only confirm is pressed again: the screen stayed open with its entries, so 600 and wen below
    // come from the first try.
    pressConfirm();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return scoreEntryClosed(); }));
    EXPECT_EQ(user("user_last_score").toString(), "600");
    EXPECT_EQ(user("user_wenli").toString(), "wen");
    EXPECT_EQ(user("batch").toString(), "bk2");
    EXPECT_EQ(storedFilter().value("score").toString(), "600");
}

// However the placement ends without a usable answer, the stored score, track, batch and filter
// stay those of the earlier placement (they belong together).
TEST_F(ScorePlacementTest, PlacementWithoutASuccessfulAnswerLeavesTheProfileAsItWas)
{
    struct Case
    {
        const char *name;
        FakeServer::Reply reply;
    };
    // The last body starts with code 0 but lacks its closing brace, so it does not parse as JSON.
    const Case cases[] = {
        {"refused", FakeServer::Reply::json({{"code", 1}, {"msg", "bad score"}})},
        {"server error", FakeServer::Reply::text("oops", "text/plain", 500)},
        {"connection closed", FakeServer::Reply::closeConnection()},
        {"answer without data", FakeServer::Reply::text("{\"code\": 0, \"data\": 5", "application/json")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeServer server;
        server.setReply(kPlacementPath, c.reply);
        pointAt(server.baseUrl());
        // Stored anew in each round, so that no case depends on what the one before it left
        // behind.
        storeEarlierProfile();
        RefreshObserver refresh;

        openPushed();
        enterProfileAndConfirm();
        ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() == 1; }));
        // The order matters: the activity count could still be 0 before the request starts, so the
        // request is awaited first. Once the count is back to 0, settle() lets remaining work run
        // before checking that nothing changed.
        ASSERT_TRUE(TestUtil::waitUntil([] { return NetworkActivity::shared().count() == 0; }));
        settle();

        EXPECT_FALSE(scoreEntryClosed());
        expectEarlierProfile();
        EXPECT_EQ(refresh.count, 0);
        // The screen goes away before this round's server and observer leave scope, and the next
        // round starts without an old window or message.
        window.reset();
        flushDeletes();
        ProgressHUD::dismiss();
    }
}

TEST_F(ScorePlacementTest, LeavingBeforeTheAnswerDropsItAndLeavesTheProfileAsItWas)
{
    FakeServer server;
    // The delayed answer is a success that would store bk2 and close the screen if it were still
    // acted on.
    server.setReply(kPlacementPath,
                    FakeServer::Reply::slow(400, FakeServer::Reply::json(
                                                     {{"code", 0}, {"data", QJsonObject{{"batch", "bk2"}}}})));
    pointAt(server.baseUrl());
    storeEarlierProfile();
    RefreshObserver refresh;

    openPushed();
    // A QPointer turns null if the controller is deleted, so the comparisons below would then fail
    // instead of using a dangling pointer.
    QPointer<BaseViewController> below = qobject_cast<BaseViewController *>(nav->viewControllers().value(0));
    enterProfileAndConfirm();
    // Going back only after the request has arrived makes sure that it is under way when the
    // screen is left.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() == 1; }));
    // The person goes back while the server is still working on it.
    tap(nav->navigationBar()->backButton());
    ASSERT_EQ(nav->topViewController(), below.data());
    ASSERT_TRUE(TestUtil::waitUntil([] { return NetworkActivity::shared().count() == 0; }));
    settle();

    expectEarlierProfile();
    EXPECT_EQ(refresh.count, 0);
    EXPECT_EQ(nav->topViewController(), below.data()); // the late answer popped nothing
}

TEST_F(ScorePlacementTest, EndToEndAgainstTheStandInServer)
{
    DevServerProcess server;
    ASSERT_TRUE(server.start()) << qPrintable(server.output());
    pointAt(server.baseUrl());
    // A placement does not set major_type, so this key shows that the merge keeps what it does not
    // own.
    setUser("recommend_filter_param_dict", QVariantMap{{"major_type", "[\"08\",]"}});
    RefreshObserver refresh;

    openPushed();
    enterProfileAndConfirm();
    // The wait gets a larger limit than the default because a separate process answers here.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return scoreEntryClosed(); }, 20000));

    // The test does not fix which batch the server picks, so it checks the form and the link to
    // the diploma, which is the first two characters: "bk2" would give "bk".
    const QString batch = user("batch").toString();
    EXPECT_TRUE(batch.startsWith("bk") || batch.startsWith("zk")) << batch.toStdString();
    EXPECT_EQ(user("user_diploma").toString(), batch.left(2));
    EXPECT_EQ(user("user_last_score").toString(), "600");
    EXPECT_EQ(user("gaokao_max_score").toString(), "750");
    EXPECT_EQ(app("current_location").toString(), "河南");
    const QVariantMap expected{{"major_type", "[\"08\",]"}, {"score", "600"}, {"batch", batch},
                               {"loc_name", "河南"},         {"wl", "wen"}};
    EXPECT_EQ(storedFilter(), expected);
    EXPECT_EQ(refresh.count, 1);
    EXPECT_EQ(nav->topViewController(), nav->viewControllers().value(0));
}
