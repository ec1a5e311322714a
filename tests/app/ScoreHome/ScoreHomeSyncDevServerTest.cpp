// The sync against the stand-in server: scores saved signed out reach the account once each after a
// sign-in, also when the first sign-in could not reach the server; the step-5 settings between two
// devices of one account; the wizard's step-1 and step-3 submissions with the batch lines, the
// recommended-school count and the notifications.
#include "ScoreHomeSyncFixture.h"

#include "DevServerProcess.h"

#include "Network/BaseNetworkUtil.h"
#include "Network/UserNetworkUtil.h"
#include "foundation/NotificationCenter.h"

#include <QJsonArray>

namespace {

// Runs the sync against a real server process, started afresh for each test, and compares what the
// device has saved with what the server returns when asked directly. A test registers an account,
// stores its token with signIn, lets the sync work and then reads the account back through
// serverScores or serverConfig. Sending the API base to a dead address and back again plays a lost
// connection in the middle of a test. Requests are asynchronous, so each step waits for a signal,
// a callback or a notification before its results are checked.
class ScoreHomeSyncDevServer : public ScoreHomeSyncTest
{
protected:
    void SetUp() override
    {
        // The base set-up stores the student the tests start from. The addresses come last because
        // they are built from the base URL of the started server.
        ScoreHomeSyncTest::SetUp();
        ASSERT_FALSE(DevServerProcess::program().isEmpty()) << "BRIGHTPATH_DEVSERVER is not set";
        ASSERT_TRUE(devServer.start()) << qPrintable(devServer.output());
        pointAtServer();
    }

    // Also brings the sync back after pointAtNothing(). That call moves the API base alone, so the
    // two account addresses stay on the server throughout.
    void pointAtServer()
    {
        ServerUtil::setApiBase(devServer.baseUrl() + QStringLiteral("api/"));
        ServerUtil::setAccountSite(devServer.baseUrl() + QStringLiteral("account/"));
        ServerUtil::setAccountApiHost(devServer.baseUrl() + QStringLiteral("account/"));
    }

    // Turns a callback request into a plain return value by waiting until the callback has run. An
    // empty result means that the callback brought no answer or that 30 seconds passed; the second
    // also fails the test.
    template <typename Start>
    std::optional<QJsonObject> await(Start start)
    {
        bool done = false;
        std::optional<QJsonObject> answer;
        start([&](const std::optional<QJsonObject> &a) {
            answer = a;
            done = true;
        });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return done; }, 30000));
        return answer;
    }

    // A new account (SMS code from the server's console); its token.
    QString registerAccount(const QString &mobile)
    {
        // The code has to be requested before smsCodeFor can find one for this number in the
        // server's output.
        const auto sent = await([&](auto cb) { UserNetworkUtil().userGetAuthCode({{"mobile", mobile}, {"authtype", "reg"}}, cb); });
        EXPECT_TRUE(sent.has_value());
        const QString code = devServer.smsCodeFor(mobile);
        const auto made = await([&](auto cb) {
            UserNetworkUtil().userRegister({{"account", mobile}, {"password", "secret123"}, {"authCode", code}}, cb);
        });
        // A missing answer, data object or token all end as an empty string, so the one check
        // below covers every case.
        const QString token = made ? made->value("data").toObject().value("token").toString() : QString();
        EXPECT_FALSE(token.isEmpty());
        return token;
    }

    // The account's scores on the server as "score:id".
    QStringList serverScores(const QString &token)
    {
        // Asks with the given token rather than the stored one, so the result does not depend on
        // who is signed in on the device. The entries keep the order of the server's list.
        BaseRequestInfo info;
        info.token = token;
        const auto answer = await([&](auto cb) { UserNetworkUtil().getUserScoreInfo(info, cb); });
        QStringList out;
        if (answer)
            for (const QJsonValue &v : answer->value("data").toObject().value("score_list").toArray())
                out << QString::number(v["score"].toInt()) + u':' + v["score_id"].toString();
        return out;
    }

    // An absent answer gives an empty object, in which a number reads as 0 and a text as empty. A
    // check for -1 therefore proves that the server really sent the field.
    QJsonObject serverConfig(const QString &token)
    {
        BaseRequestInfo info;
        info.token = token;
        const auto answer = await([&](auto cb) { UserNetworkUtil().getUserConfig(info, cb); });
        return answer ? answer->value("data").toObject() : QJsonObject();
    }

    // The ids are given out by the server and can't be known beforehand, so tests compare the part
    // before the colon: "600:8" becomes "600".
    static QStringList scoresOnly(const QStringList &scoreIds)
    {
        QStringList out;
        for (const QString &s : scoreIds)
            out << s.section(u':', 0, 0);
        return out;
    }

    DevServerProcess devServer;
};

TEST_F(ScoreHomeSyncDevServer, ScoresSavedSignedOutReachTheAccountOnceEachAfterAFailedSignInSync)
{
    QSignalSpy added(&sync, &ScoreHomeSync::scoreAdded);
    submitScore("600", "12");
    submitScore("585", "20");
    // Both scores are added while signed out, so neither row has an id yet and nothing follows the
    // colon below.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return added.count() == 2; }, 30000));
    EXPECT_EQ(savedScores(), (QStringList{"600:", "585:"}));

    const QString token = registerAccount(QStringLiteral("13700002001"));
    signIn(token);

    // The first sign-in cannot reach the server: nothing is lost.
    pointAtNothing();
    // The token is already stored here, so it is the transfer that fails and not the sign-in. Both
    // rows keep their empty id, which is what lets the next sync find them.
    ScoreHomeSync::SignInOutcome outcome = signInSync();
    EXPECT_EQ(outcome.uploaded, 0);
    EXPECT_EQ(outcome.failed, 2);
    EXPECT_FALSE(outcome.listed);
    EXPECT_EQ(savedScores(), (QStringList{"600:", "585:"}));

    // The next one sends both, then takes the server's list.
    pointAtServer();
    // Created after the failed sync, so the single signal expected below belongs to the successful
    // one.
    QSignalSpy replaced(&sync, &ScoreHomeSync::scoresReplaced);
    outcome = signInSync();
    EXPECT_EQ(outcome.uploaded, 2);
    EXPECT_EQ(outcome.failed, 0);
    EXPECT_TRUE(outcome.listed);
    const QStringList onServer = serverScores(token);
    EXPECT_EQ(scoresOnly(onServer), (QStringList{"600", "585"}));
    // Compares the ids as well as the scores: after the sync the device holds the server's rows in
    // the server's order.
    EXPECT_EQ(savedScores(), onServer);
    ASSERT_EQ(replaced.count(), 1);
    const auto rows = replaced.first().first().value<QList<QVariantMap>>();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_FALSE(rows[1].value("time").toString().isEmpty());
    // The same maximum as the fixture's gaokao_max_score setting.
    EXPECT_EQ(rows[1].value("max_score").toString(), "750");

    // A sign-in after that sends nothing again.
    outcome = signInSync();
    // Each row now carries an id, so none is waiting for an upload, yet the list is still fetched.
    EXPECT_EQ(outcome.uploaded, 0);
    EXPECT_TRUE(outcome.listed);
    EXPECT_EQ(serverScores(token), onServer);
    EXPECT_EQ(savedScores(), onServer);
}

TEST_F(ScoreHomeSyncDevServer, AScoreSubmittedSignedInIsAcknowledgedOnItsOwnRow)
{
    const QString token = registerAccount(QStringLiteral("13700002002"));
    signIn(token);
    QSignalSpy uploaded(&sync, &ScoreHomeSync::scoreUploadFinished);
    // The first score is submitted to the dead address and the second to the server. This leaves
    // an older row without an id beside the new one when the server's id arrives.
    pointAtNothing();
    submitScore("600", "12");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return uploaded.count() == 1; }, 30000));
    pointAtServer();
    submitScore("620", "8");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return uploaded.count() == 2; }, 30000));

    const QStringList onServer = serverScores(token);
    ASSERT_EQ(scoresOnly(onServer), QStringList{"620"});
    // The id must land on the row of 620, not on the 600 that is still waiting.
    EXPECT_EQ(savedScores(), (QStringList{"600:", onServer[0]}));

    EXPECT_EQ(signInSync().uploaded, 1);
    // The score that waited reaches the server second, so it stands second in the list, and the
    // device takes over that order.
    EXPECT_EQ(scoresOnly(serverScores(token)), (QStringList{"620", "600"}));
    EXPECT_EQ(savedScores(), serverScores(token));
}

TEST_F(ScoreHomeSyncDevServer, StepFiveSettingsGoUpFromTheFirstDeviceAndComeDownOnTheSecond)
{
    const QString token = registerAccount(QStringLiteral("13700002003"));
    // A new account has an empty province and a share of -1; these stand for settings that were
    // never stored.
    EXPECT_TRUE(serverConfig(token).value("province_id").toString().isEmpty());
    EXPECT_EQ(serverConfig(token).value("vip_bk_ratio").toDouble(), -1);

    // The first device saved step 5; the account has nothing yet: the device's settings go up.
    setUser({{"user_school_vip_bk_ratio", 0.2}, {"user_school_bk_ratio", 0.5}, {"user_school_no_bk_ratio", "false"},
             {"user_dream_sch_id", "10001"}});
    signIn(token);
    QSignalSpy synced(&sync, &ScoreHomeSync::userConfigSynced);
    sync.syncUserConfig();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return synced.count() == 1; }, 30000));
    // Taking the signal out empties the spy, so the wait for a count of 1 works again for the
    // second sync.
    EXPECT_EQ(synced.takeFirst().first().value<ScoreHomeSync::ConfigSync>(), ScoreHomeSync::ConfigSync::SentToServer);
    // The signal alone does not show that the server has stored the settings, so the account is
    // read again until its province appears.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !serverConfig(token).value("province_id").toString().isEmpty(); }, 30000));
    const QJsonObject stored = serverConfig(token);
    EXPECT_EQ(stored.value("loc_name").toString(), "河南");
    EXPECT_DOUBLE_EQ(stored.value("vip_bk_ratio").toDouble(), 0.2);
    EXPECT_DOUBLE_EQ(stored.value("bk_ratio").toDouble(), 0.5);
    EXPECT_EQ(stored.value("dream_sch_id").toString(), "10001");

    // A second device with the step skipped takes the account's settings.
    setUser({{"user_school_vip_bk_ratio", ""}, {"user_school_bk_ratio", ""}, {"user_school_no_bk_ratio", "true"},
             {"user_dream_sch_id", QVariant()}});
    // Only the four settings of step 5 were changed above; the token is still stored, so this is
    // the same account on what looks like another device.
    sync.syncUserConfig();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return synced.count() == 1; }, 30000));
    EXPECT_EQ(synced.takeFirst().first().value<ScoreHomeSync::ConfigSync>(), ScoreHomeSync::ConfigSync::TakenFromServer);
    EXPECT_DOUBLE_EQ(user("user_school_vip_bk_ratio").toDouble(), 0.2);
    EXPECT_DOUBLE_EQ(user("user_school_bk_ratio").toDouble(), 0.5);
    // Taking the shares also turns this from "true" to "false", as the step no longer counts as
    // skipped.
    EXPECT_EQ(user("user_school_no_bk_ratio").toString(), "false");
    EXPECT_EQ(user("user_dream_sch_id").toString(), "10001");
}

TEST_F(ScoreHomeSyncDevServer, TheWizardsSubmissionsBringBatchLinesFiguresAndTheSchoolCount)
{
    QVariantList batchLines, addScores;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, "Notification_Get_Batch_Score",
                                                    [&](const QVariant &o) { batchLines << o; });
    NotificationCenter::defaultCenter().addObserver(&observer, "Notification_Add_Score",
                                                    [&](const QVariant &o) { addScores << o; });

    // Step 1: the province's figures for the wizard, last year's lines, and a row of education basics.
    std::optional<QJsonObject> figures;
    sync.gotoSubmitEducationBasicInfo([&](const QJsonObject &data) { figures = data; });
    // The callback and the notification are separate results, so the wait covers both whichever
    // comes first.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return figures.has_value() && batchLines.size() == 1; }, 30000));
    // The figures are those of the last completed year: in 2025 this expects 2024.
    EXPECT_EQ(figures->value("year").toInt(), ToolsUtil::getCurrentYear() - 1);
    EXPECT_GT(figures->value("people_cnt").toInt(), figures->value("enroll_cnt").toInt());
    EXPECT_GT(figures->value("bk_touch_ratio").toDouble(), 0.0);
    const QVariantMap lines = batchLines.first().toMap();
    EXPECT_TRUE(lines.contains("bk1") && lines.contains("zk1")) << lines.keys().join(',').toStdString();
    EXPECT_GT(lines.value("bk1").toInt(), lines.value("zk1").toInt());
    const QList<QVariantMap> education = DBUtil::sharedInstance().selectUserEducationInfoData();
    ASSERT_EQ(education.size(), 1);
    EXPECT_EQ(education[0].value("user_gaokao_location"), "河南");
    EXPECT_EQ(education[0].value("user_wenli"), "li");
    // The row is written although nobody is signed in, with an empty token.
    EXPECT_EQ(education[0].value("user_token"), "");

    // Step 3 with step 5 saved before: where the score stands, and how many schools fit it.
    setUser({{"user_school_vip_bk_ratio", 0.2}, {"user_school_bk_ratio", 0.6}, {"user_school_no_bk_ratio", "false"}});
    // The spies must exist before the submission, or a signal sent early would be missed.
    QSignalSpy added(&sync, &ScoreHomeSync::scoreAdded);
    QSignalSpy counted(&sync, &ScoreHomeSync::recommendSchoolCountChanged);
    std::optional<QJsonObject> standing;
    setUser({{"user_last_score", "598"}, {"user_grade_ranking", "30"}});
    sync.gotoSubmitLastScoreInfo([&](const QJsonObject &data) { standing = data; });
    // Checked without a wait: the notification has to be posted before gotoSubmitLastScoreInfo
    // returns, not when the server answers.
    ASSERT_EQ(addScores.size(), 1);
    // The whole map is compared, so an extra key would fail too. The score and rank were set just
    // above; the 300 is the fixture's grade count.
    EXPECT_EQ(addScores.first().toMap(), (QVariantMap{{"score", "598"}, {"grade_cnt", "300"}, {"grade_rank", "30"}}));
    // The analysis and the school count are reported by separate signals, so both are awaited
    // before either is read.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return added.count() == 1 && counted.count() == 1; }, 30000));
    ASSERT_TRUE(standing.has_value());
    EXPECT_GT(standing->value("win_ratio").toDouble(), 0.0);
    EXPECT_LE(standing->value("win_ratio").toDouble(), 1.0);
    EXPECT_FALSE(standing->value("score_list").toArray().isEmpty());
    const QVariantMap entry = added.first().at(0).toMap();
    EXPECT_EQ(entry.value("score"), "598");
    EXPECT_EQ(entry.value("grade_rank"), "30");
    EXPECT_TRUE(added.first().at(1).toBool()); // the shares were saved: the analysis page opens

    const QString count = counted.first().first().toString();
    EXPECT_GT(count.toInt(), 0);
    // One count has to agree in three places: the signal, the user settings and the saved score's
    // row.
    EXPECT_EQ(user("user_school_option_nums").toString(), count);
    const QList<QVariantMap> rows = DBUtil::sharedInstance().selectUserScoreData();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("school_option_numbers"), count);
    // Submitted signed out, so the row has no id from the server.
    EXPECT_EQ(rows[0].value("score_id"), "");

    // A province without data: the wizard is told.
    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert("current_location", "西藏");
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    QSignalSpy incomplete(&sync, &ScoreHomeSync::provinceDataIncomplete);
    bool called = false;
    sync.gotoSubmitEducationBasicInfo([&](const QJsonObject &) { called = true; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return incomplete.count() == 1; }, 30000));
    // The signal replaces the callback here: a caller that waits only for its callback would never
    // hear of the missing data.
    EXPECT_FALSE(called);
}

} // namespace
