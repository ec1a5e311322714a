// The sync against scripted answers: the order of the sign-in sync's requests, what a failing list
// answer leaves on the device, and how each settings answer is taken.
#include "ScoreHomeSyncFixture.h"

#include "FakeServer.h"

#include <QJsonDocument>
#include <QSet>

#include <sqlite3.h>

namespace {

// Scripts the server's answers to pin down cases that a real server rarely gives: refusals,
// dropped connections, late replies and malformed lists. Each test sets the replies and the
// device's data, runs the sync and then checks both the saved state and the requests the server
// recorded. Two tests run tables of cases, clearing the recorded requests between cases because
// the server and the student's settings live on through the whole test. This helper turns the JSON
// text of a reply into an object; text that does not parse gives an empty one.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

class ScoreHomeSyncScripted : public ScoreHomeSyncTest
{
protected:
    // The default reply is a success with empty data, so requests a test does not script still get
    // an answer. Replies set for a path take its place.
    void SetUp() override
    {
        ScoreHomeSyncTest::SetUp();
        ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
        server.setDefaultReply(FakeServer::Reply::json(json(R"({"code":0,"data":{}})")));
    }

    // Keeps the last part of each path, so "/api/add_self_score" becomes "add_self_score". The
    // order is that of server.requests(), which lets an index found here pick the full request
    // there.
    QStringList paths() const
    {
        QStringList out;
        for (const FakeServer::Request &r : server.requests())
            out << r.path.section(u'/', -1);
        return out;
    }

    FakeServer server;
};

// One answer to the list request, and what the device must hold afterwards. The upload before it
// succeeds in every case.
struct ListCase
{
    const char *name;
    FakeServer::Reply reply;
    QStringList after; // the saved scores, "score:id"
};

TEST_F(ScoreHomeSyncScripted, TheListComesAfterTheUploadAndOnlyAUsableListReplacesScores)
{
    // The first five answers hold no usable list, so both rows stay, and the 600 still shows the
    // id 8 from its upload. Only the last replaces the rows.
    const ListCase cases[] = {
        {"no answer", FakeServer::Reply::closeConnection(), {"600:8", "610:7"}},
        {"a server error", FakeServer::Reply::text("oops", "text/html", 500), {"600:8", "610:7"}},
        {"a refusal", FakeServer::Reply::json(json(R"({"code":11004,"msg":"not signed in"})")), {"600:8", "610:7"}},
        {"no list in the answer", FakeServer::Reply::json(json(R"({"code":0,"data":{}})")), {"600:8", "610:7"}},
        {"a list that is no list", FakeServer::Reply::json(json(R"({"code":0,"data":{"score_list":"600"}})")),
         {"600:8", "610:7"}},
        // The server's list: the score it does not hold (610) goes, the uploaded one comes back as the server has it.
        {"the server's list",
         FakeServer::Reply::json(json(R"({"code":0,"data":{"score_list":[
            {"score_id":"8","score":600,"grade_rank":12,"grade_cnt":300,"time":1700000000,"school_option_numbers":9}]}})")),
         {"600:8"}},
    };
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.name);
        DBUtil &db = DBUtil::sharedInstance();
        // Starts each case from the same two rows: 600 without an id, waiting for its upload, and
        // 610, which the server acknowledged earlier as 7.
        ASSERT_TRUE(db.deleteUserScoreData());
        ASSERT_TRUE(db.insertUserScoreData({{"score_id", ""}, {"score", "600"}, {"grade_rank", "12"}, {"grade_cnt", "300"}, {"time", "100"}}));
        ASSERT_TRUE(db.insertUserScoreData({{"score_id", "7"}, {"score", "610"}, {"grade_rank", "9"}, {"grade_cnt", "300"}, {"time", "50"}}));
        server.clearRequests();
        // The upload answers late; the list must still come after it.
        server.setReply("/api/add_self_score",
                        FakeServer::Reply::slow(300, FakeServer::Reply::json(json(R"({"code":0,"data":{"score_id":8}})"))));
        // Answers at once, while the upload takes 300 ms; a sync that sent both together would
        // show up in the order of requests below.
        server.setReply("/api/get_self_score", c.reply);
        signIn("tk1");

        const ScoreHomeSync::SignInOutcome outcome = signInSync();
        EXPECT_EQ(outcome.uploaded, 1);
        EXPECT_EQ(outcome.failed, 0);
        // The one case that leaves a single row is the one with a usable list, so the size of the
        // expected result tells whether listed must be true.
        EXPECT_EQ(outcome.listed, c.after.size() == 1);
        // The filter drops the sync's other requests. The exact pair also proves that 610 is not
        // sent again, since its id marks it as acknowledged.
        EXPECT_EQ(paths().filter(QRegularExpression("self_score")), (QStringList{"add_self_score", "get_self_score"}));
        const FakeServer::Request add = server.requests().at(paths().indexOf("add_self_score"));
        EXPECT_EQ(add.queryValue("score"), "600");
        EXPECT_EQ(add.queryValue("grade_rank"), "12");
        EXPECT_EQ(add.queryValue("token"), "tk1");
        QStringList after = savedScores();
        // The order of the rows is not the point here, so sorting makes the comparison independent
        // of it.
        after.sort();
        EXPECT_EQ(after, c.after);
    }
}

TEST_F(ScoreHomeSyncScripted, AFailedUploadKeepsItsScoreAndTheNextUploadDoesNotStampIt)
{
    signIn("tk1");
    // The replies are used up in order: the first 600 is refused, 620 gets 41, and the 600 sent
    // again at sign-in gets 42.
    server.queueReplies("/api/add_self_score",
                        {FakeServer::Reply::json(json(R"({"code":10004,"msg":"busy"})")),
                         FakeServer::Reply::json(json(R"({"code":0,"data":{"score_id":"41"}})")),
                         FakeServer::Reply::json(json(R"({"code":0,"data":{"score_id":"42"}})"))});
    QSignalSpy uploaded(&sync, &ScoreHomeSync::scoreUploadFinished);
    submitScore("600", "12");
    // Waits for the refusal before the next submission, so that the queued replies meet the
    // intended scores.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return uploaded.count() == 1; }, 30000));
    submitScore("620", "8");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return uploaded.count() == 2; }, 30000));
    // The signal's second argument tells whether the upload succeeded.
    EXPECT_FALSE(uploaded.at(0).at(1).toBool());
    EXPECT_TRUE(uploaded.at(1).at(1).toBool());
    EXPECT_EQ(savedScores(), (QStringList{"600:", "620:41"}));

    // The next sign-in sends the one still waiting, and only that one.
    server.setReply("/api/get_self_score", FakeServer::Reply::closeConnection());
    const ScoreHomeSync::SignInOutcome outcome = signInSync();
    EXPECT_EQ(outcome.uploaded, 1);
    EXPECT_EQ(savedScores(), (QStringList{"600:42", "620:41"}));
    QStringList scoresSent, keysSent;
    for (const FakeServer::Request &r : server.requests()) {
        if (r.path.endsWith("add_self_score")) {
            scoresSent << r.queryValue("score");
            keysSent << r.queryValue("save_id");
        }
    }
    // The 620 appears once: its id kept it out of the uploads at sign-in.
    EXPECT_EQ(scoresSent, (QStringList{"600", "620", "600"}));
    // The score sent again goes under the key it was first sent with, so the server keeps it once.
    ASSERT_EQ(keysSent.size(), 3);
    // The length check matters for the comparison after it, which two empty keys would also pass.
    EXPECT_EQ(keysSent[0].size(), 36) << keysSent[0].toStdString();
    EXPECT_EQ(keysSent[2], keysSent[0]);
    EXPECT_NE(keysSent[1], keysSent[0]);
}

// A score kept by an earlier version has no save key: it gets one on its first upload, keeps it when
// that upload fails, and the next sign-in sends it under the same key.
TEST_F(ScoreHomeSyncScripted, AScoreKeptWithoutAKeyGetsOneOnItsFirstUploadAndKeepsIt)
{
    DBUtil &db = DBUtil::sharedInstance();
    const auto rowId = db.insertUserScoreData({{"score_id", ""}, {"score", "590"}, {"grade_rank", "14"},
                                               {"grade_cnt", "300"}, {"time", "100"}, {"save_id", ""}});
    ASSERT_TRUE(rowId.has_value());
    // As an earlier version left it: the key column empty.
    sqlite3 *raw = nullptr;
    // The app's own connection is closed while a second one changes the same database file.
    db.closeDB();
    ASSERT_EQ(sqlite3_open(DBUtil::dbPath().toUtf8().constData(), &raw), SQLITE_OK);
    // Writes NULL straight into the column, a state different from the empty text inserted above;
    // the app must read it back as an empty key.
    ASSERT_EQ(sqlite3_exec(raw, "UPDATE user_score SET save_id = NULL", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    ASSERT_EQ(db.selectUnacknowledgedUserScoreData().value(0).saveId, "");

    server.queueReplies("/api/add_self_score", {FakeServer::Reply::json(json(R"({"code":10004,"msg":"busy"})")),
                                                FakeServer::Reply::json(json(R"({"code":0,"data":{"score_id":"44"}})"))});
    server.setReply("/api/get_self_score", FakeServer::Reply::closeConnection());
    signIn("tk1");
    // The refused upload is the step under test: the key made for it has to be in the database
    // afterwards, not just in the request.
    EXPECT_EQ(signInSync().failed, 1);
    const QString key = db.selectUnacknowledgedUserScoreData().value(0).saveId;
    EXPECT_EQ(key.size(), 36);
    EXPECT_EQ(signInSync().uploaded, 1);
    EXPECT_EQ(savedScores(), QStringList{"590:44"});
    // A set folds equal keys together, so two uploads under one key leave one entry, while a new
    // key on the second attempt would leave two.
    QSet<QString> keysSent;
    for (const FakeServer::Request &r : server.requests())
        if (r.path.endsWith("add_self_score"))
            keysSent << r.queryValue("save_id");
    EXPECT_EQ(keysSent, QSet<QString>{key});
}

// One answer to the settings request. Only the keys named in the expected settings are compared,
// so a case may list just those it is about.
struct ConfigCase
{
    const char *name;
    QVariantMap device;   // user settings before
    FakeServer::Reply reply;
    ScoreHomeSync::ConfigSync result;
    QVariantMap after;    // user settings after (an invalid value: absent)
    bool posted;          // the device's settings went up
};

TEST_F(ScoreHomeSyncScripted, TheSettingsSyncTakesTheServersCopyOrSendsTheDevicesAsTheAnswerSays)
{
    using R = FakeServer::Reply;
    using S = ScoreHomeSync::ConfigSync;
    // A device with step 5 filled in. This map and the next name the same four keys, so setUser
    // leaves nothing of the previous case in them.
    const QVariantMap saved{{"user_school_vip_bk_ratio", 0.2}, {"user_school_bk_ratio", 0.5},
                            {"user_school_no_bk_ratio", "false"}, {"user_dream_sch_id", "10001"}};
    // A device with step 5 skipped: the shares are empty texts and the invalid value removes the
    // dream school.
    const QVariantMap skipped{{"user_school_vip_bk_ratio", ""}, {"user_school_bk_ratio", ""},
                              {"user_school_no_bk_ratio", "true"}, {"user_dream_sch_id", QVariant()}};
    // Three things decide the result. With code 0, a province marks a copy worth taking; within
    // it, shares of -1 leave the device's own, while the dream school is taken or removed. With
    // code 0 and no province, the device's settings go up unless the step was skipped. Any other
    // code, 200 included, or no answer changes nothing.
    const ConfigCase cases[] = {
        {"the server's copy wins", saved,
         R::json(json(R"({"code":0,"data":{"province_id":"410000","vip_bk_ratio":0.1,"bk_ratio":"0.4","dream_sch_id":"10002"}})")),
         S::TakenFromServer,
         {{"user_school_vip_bk_ratio", 0.1}, {"user_school_bk_ratio", 0.4}, {"user_school_no_bk_ratio", "false"},
          {"user_dream_sch_id", "10002"}},
         false},
        {"the server's copy over a skipped step", skipped,
         R::json(json(R"({"code":0,"data":{"province_id":"410000","vip_bk_ratio":0.1,"bk_ratio":0.4,"dream_sch_id":"10002"}})")),
         S::TakenFromServer,
         {{"user_school_vip_bk_ratio", 0.1}, {"user_school_bk_ratio", 0.4}, {"user_school_no_bk_ratio", "false"},
          {"user_dream_sch_id", "10002"}},
         false},
        {"no shares on the server: the device keeps its own but takes the dream school", saved,
         R::json(json(R"({"code":0,"data":{"province_id":"410000","vip_bk_ratio":-1,"bk_ratio":-1,"dream_sch_id":"10003"}})")),
         S::TakenFromServer,
         {{"user_school_vip_bk_ratio", 0.2}, {"user_school_bk_ratio", 0.5}, {"user_school_no_bk_ratio", "false"},
          {"user_dream_sch_id", "10003"}},
         false},
        {"a dream school missing on the server is removed", saved,
         R::json(json(R"({"code":0,"data":{"province_id":"410000","vip_bk_ratio":-1}})")), S::TakenFromServer,
         {{"user_school_vip_bk_ratio", 0.2}, {"user_dream_sch_id", QVariant()}}, false},
        {"the server has none: the device's go up", saved,
         R::json(json(R"({"code":0,"data":{"province_id":"","vip_bk_ratio":-1}})")), S::SentToServer, saved, true},
        {"no data at all: the device's go up", saved, R::json(json(R"({"code":0})")), S::SentToServer, saved, true},
        {"the server has none and the step was skipped: nothing goes up", skipped,
         R::json(json(R"({"code":0,"data":{"province_id":""}})")), S::Unchanged, skipped, false},
        {"code 200 is not taken", saved,
         R::json(json(R"({"code":200,"data":{"province_id":"410000","vip_bk_ratio":0.1,"bk_ratio":0.4}})")),
         S::Unchanged, saved, false},
        {"a refusal changes nothing", saved, R::json(json(R"({"code":11004,"msg":"not signed in"})")), S::Unchanged,
         saved, false},
        {"no answer changes nothing", saved, R::closeConnection(), S::Unchanged, saved, false},
    };
    for (const ConfigCase &c : cases) {
        SCOPED_TRACE(c.name);
        setUser(c.device);
        signIn("tk1");
        server.clearRequests();
        server.setReply("/api/get_user_cfg", c.reply);
        // Made anew for each case, so a count of 1 always means this case's sync.
        QSignalSpy synced(&sync, &ScoreHomeSync::userConfigSynced);
        sync.syncUserConfig();
        ASSERT_TRUE(TestUtil::waitUntil([&] { return synced.count() == 1; }, 30000));
        EXPECT_EQ(synced.first().first().value<S>(), c.result);
        // An absent key reads as an invalid value, so an invalid expectation checks that the
        // setting is gone.
        for (auto it = c.after.cbegin(); it != c.after.cend(); ++it)
            EXPECT_EQ(user(it.key()), it.value()) << qPrintable(it.key());
        if (c.posted) {
            // The result signal may come before the upload reaches the server, so the recorded
            // request is awaited by itself.
            ASSERT_TRUE(TestUtil::waitUntil([&] { return paths().contains("save_user_cfg"); }, 30000));
            const FakeServer::Request post = server.requests().at(paths().indexOf("save_user_cfg"));
            EXPECT_EQ(post.method, "POST");
            EXPECT_EQ(post.partValue("token"), "tk1");
            EXPECT_EQ(post.partValue("wl"), "li");
            EXPECT_EQ(post.partValue("loc_name"), "河南");
            // The settings go up under last year, the same year the wizard's figures use: 2024
            // when the current year is 2025.
            EXPECT_EQ(post.partValue("year"), QString::number(ToolsUtil::getCurrentYear() - 1));
            EXPECT_EQ(post.partValue("vip_bk_ratio"), "0.2");
            EXPECT_EQ(post.partValue("bk_ratio"), "0.5");
            // Carries the device's user_school_no_bk_ratio, which is "false" when the shares were
            // filled in.
            EXPECT_EQ(post.partValue("unknown"), "false");
            EXPECT_EQ(post.partValue("dream_sch_id"), "10001");
        }
    }
}

} // namespace
