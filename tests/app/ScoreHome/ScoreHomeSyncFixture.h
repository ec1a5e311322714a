#pragma once

#include "TempHome.h"
#include "TestUtil.h"

#include "Controller/HomePage/ScoreHomeSync.h"
#include "Network/ServerUtil.h"
#include "Util/DBUtil.h"
#include "Util/ToolsUtil.h"
#include "foundation/HttpClient.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

// The sync with a fresh app home and a student of 河南 (science track, 600 points, 12th of 300 in the
// grade) who has not signed in. Tests point the API base where they need it.
class ScoreHomeSyncTest : public AppHomeTest
{
protected:
    void SetUp() override
    {
        QVariantMap app = ToolsUtil::getAppConfig();
        app.insert(QStringLiteral("current_location"), QStringLiteral("河南"));
        ToolsUtil::saveAppConfigToNSUserDefaults(app);
        setUser({{"user_wenli", "li"}, {"user_last_score", "600"}, {"user_grade_ranking", "12"},
                 {"user_grade_count", "300"}, {"gaokao_max_score", "750"}, {"user_didLogin", false}});
    }
    void TearDown() override
    {
        DBUtil::sharedInstance().closeDB();
        HttpClient::shared().clearConnections();
        ServerUtil::resetEndpoints();
    }

    // Sets (or, with an invalid value, removes) user settings.
    static void setUser(const QVariantMap &values)
    {
        QVariantMap user = ToolsUtil::getUserConfig();
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.value().isValid())
                user.insert(it.key(), it.value());
            else
                user.remove(it.key());
        }
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
    }
    static QVariant user(const QString &key) { return ToolsUtil::getUserConfig().value(key); }

    static void signIn(const QString &token) { setUser({{"user_token", token}, {"user_didLogin", true}}); }

    // A server address where nothing listens: every request fails as a transfer.
    static void pointAtNothing() { ServerUtil::setApiBase(QStringLiteral("http://127.0.0.1:1/api/")); }

    // The saved scores as "score:id" texts, in the graph's order.
    static QStringList savedScores()
    {
        QStringList out;
        for (const QVariantMap &row : DBUtil::sharedInstance().selectUserScoreData())
            out << row.value("score").toString() + u':' + row.value("score_id", "<null>").toString();
        return out;
    }

    // Submits a score as the wizard's step 3 does (the inputs stored first), and waits until the
    // submission has no request left out when waitFor is a signal of the sync.
    void submitScore(const QString &score, const QString &rank)
    {
        setUser({{"user_last_score", score}, {"user_grade_ranking", rank}});
        sync.gotoSubmitLastScoreInfo();
    }

    ScoreHomeSync::SignInOutcome signInSync()
    {
        QSignalSpy finished(&sync, &ScoreHomeSync::signInSyncFinished);
        sync.handleUserLoginSuccess();
        EXPECT_TRUE(TestUtil::waitUntil([&] { return finished.count() == 1; }, 30000));
        return finished.isEmpty() ? ScoreHomeSync::SignInOutcome{}
                                  : finished.first().first().value<ScoreHomeSync::SignInOutcome>();
    }

    ScoreHomeSync sync;
};
