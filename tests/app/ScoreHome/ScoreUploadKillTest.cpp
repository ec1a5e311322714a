// Scores saved signed out go up at the next sign-in. The app may die at any moment of that sync, the
// server may die in it, and an answer may be lost after the server stored its score (the network layer
// then sends the request again): in the end the account holds every saved score exactly once, none is
// lost, and the device holds the account's list with nothing left waiting.
#include "ScoreHomeSyncFixture.h"

#include "DevServerProcess.h"
#include "KillWhileSaving.h"

#include "Network/BaseRequestInfo.h"
#include "Network/UserNetworkUtil.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {

const char *kScoreSyncServer = "BRIGHTPATH_CHILD_SERVER";

void pointScoreSyncAt(const QString &base)
{
    ServerUtil::setApiBase(base + QStringLiteral("api/"));
    ServerUtil::setAccountSite(base + QStringLiteral("account/"));
    ServerUtil::setAccountApiHost(base + QStringLiteral("account/"));
    HttpClient::shared().clearConnections();
}

// Stands between the app and the server and, for the first `cuts` requests whose bytes hold `path`,
// closes the app's connection as soon as the server's answer begins: the server has acted, the app never
// hears so.
class AnswerCuttingProxy
{
public:
    AnswerCuttingProxy(quint16 serverPort, const QByteArray &path, int cuts)
        : m_serverPort(serverPort), m_path(path), m_cutsLeft(cuts)
    {
        m_listener.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_listener, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *client = m_listener.nextPendingConnection())
                relay(client);
        });
    }

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_listener.serverPort()); }
    int cutsMade() const { return m_cutsMade; }

private:
    void relay(QTcpSocket *client)
    {
        auto *server = new QTcpSocket(client);
        auto pending = std::make_shared<QByteArray>();
        auto cutAtAnswer = std::make_shared<bool>(false);
        QObject::connect(server, &QTcpSocket::connected, client, [server, pending] {
            server->write(*pending);
            pending->clear();
        });
        QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, server, pending, cutAtAnswer] {
            const QByteArray bytes = client->readAll();
            if (bytes.contains(m_path) && m_cutsLeft > 0) {
                --m_cutsLeft;
                *cutAtAnswer = true;
            }
            if (server->state() == QAbstractSocket::ConnectedState)
                server->write(bytes);
            else
                pending->append(bytes);
        });
        QObject::connect(server, &QTcpSocket::readyRead, client, [this, client, server, cutAtAnswer] {
            const QByteArray bytes = server->readAll();
            if (*cutAtAnswer) {
                *cutAtAnswer = false;
                ++m_cutsMade;
                server->abort();
                client->disconnectFromHost();
                return;
            }
            client->write(bytes);
        });
        QObject::connect(server, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
        QObject::connect(client, &QTcpSocket::disconnected, client, [client, server] {
            server->abort();
            client->deleteLater();
        });
        server->connectToHost(QHostAddress::LocalHost, m_serverPort);
    }

    QTcpServer m_listener;
    quint16 m_serverPort;
    QByteArray m_path;
    int m_cutsLeft;
    int m_cutsMade = 0;
};

class ScoreUploadKillTest : public ScoreHomeSyncTest
{
protected:
    void SetUp() override
    {
        ScoreHomeSyncTest::SetUp();
        ASSERT_FALSE(DevServerProcess::program().isEmpty()) << "BRIGHTPATH_DEVSERVER is not set";
        ASSERT_TRUE(devServer.start()) << qPrintable(devServer.output());
        pointScoreSyncAt(devServer.baseUrl());
        token = registerAccount();
        ASSERT_FALSE(token.isEmpty());
    }
    void TearDown() override
    {
        qunsetenv(kScoreSyncServer);
        ScoreHomeSyncTest::TearDown();
    }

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

    QString registerAccount()
    {
        const QString mobile = QStringLiteral("13700003001");
        await([&](auto cb) { UserNetworkUtil().userGetAuthCode({{"mobile", mobile}, {"authtype", "reg"}}, cb); });
        const QString code = devServer.smsCodeFor(mobile);
        const auto made = await([&](auto cb) {
            UserNetworkUtil().userRegister({{"account", mobile}, {"password", "secret123"}, {"authCode", code}}, cb);
        });
        return made ? made->value("data").toObject().value("token").toString() : QString();
    }

    // The account's scores on the server as "score:id", oldest first.
    QStringList scoresOnServer()
    {
        BaseRequestInfo info;
        info.token = token;
        const auto answer = await([&](auto cb) { UserNetworkUtil().getUserScoreInfo(info, cb); });
        QStringList out;
        if (answer)
            for (const QJsonValue &v : answer->value("data").toObject().value("score_list").toArray())
                out << QString::number(v["score"].toInt()) + u':' + v["score_id"].toString();
        return out;
    }

    // The next scores saved while signed out, as the wizard's step 3 saves them; then a sign-in.
    void saveSignedOut(int count)
    {
        setUser({{"user_didLogin", false}});
        for (int k = 0; k < count; ++k) {
            const QString score = QString::number(300 + saved.size());
            submitScore(score, QString::number(1 + k));
            saved << score;
        }
        signIn(token);
    }

    // One more sign-in with nothing in the way; then every saved score is on the server exactly once, and
    // the device holds just the server's list.
    void expectEachSavedScoreOnceEverywhere()
    {
        const ScoreHomeSync::SignInOutcome outcome = signInSync();
        EXPECT_EQ(outcome.failed, 0);
        EXPECT_TRUE(outcome.listed);
        const QStringList onServer = scoresOnServer();
        QMap<QString, int> copies;
        for (const QString &entry : onServer)
            ++copies[entry.section(u':', 0, 0)];
        for (const QString &score : std::as_const(saved))
            EXPECT_EQ(copies.value(score), 1) << "score " << score.toStdString();
        EXPECT_EQ(onServer.size(), saved.size());
        EXPECT_EQ(savedScores(), onServer);
        EXPECT_TRUE(DBUtil::sharedInstance().selectUnacknowledgedUserScoreData().isEmpty());
    }

    DevServerProcess devServer;
    QString token;
    QStringList saved; // every score saved so far
};

// The child: the app hears of a sign-in and syncs; the parent kills it somewhere along the way.
TEST(ScoreUploadChild, SyncAtSignIn)
{
    if (!KillWhileSaving::isChild("score-sync"))
        GTEST_SKIP() << "runs only as the child of ScoreUploadKillTest";
    KillWhileSaving::childLoop([](int i) {
        if (i > 0) {
            TestUtil::spin(5);
            return;
        }
        pointScoreSyncAt(qEnvironmentVariable(kScoreSyncServer));
        static ScoreHomeSync sync;
        bool finished = false;
        QObject::connect(&sync, &ScoreHomeSync::signInSyncFinished, [&finished] { finished = true; });
        sync.handleUserLoginSuccess();
        TestUtil::waitUntil([&] { return finished; }, 20000);
    });
}

TEST_F(ScoreUploadKillTest, EveryScoreIsOnTheServerOnceHoweverOftenTheAppIsKilledInTheSync)
{
    qputenv(kScoreSyncServer, devServer.baseUrl().toUtf8());
    for (int round = 0; round < 30; ++round) {
        saveSignedOut(3);
        DBUtil::sharedInstance().closeDB(); // the child has the store to itself
        // Strikes spread over the sync: before it, while uploads are out, after some answers.
        const int settleMs = (round * 11) % 90;
        ASSERT_TRUE(KillWhileSaving::runAndKill(QStringLiteral("ScoreUploadChild.SyncAtSignIn"), "score-sync", home.path(),
                                                settleMs, KillWhileSaving::Moment::FirstSave))
            << "round " << round;
    }
    expectEachSavedScoreOnceEverywhere();
}

TEST_F(ScoreUploadKillTest, EveryScoreIsOnTheServerOnceHoweverOftenTheServerIsKilledInTheSync)
{
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        saveSignedOut(3);
        QSignalSpy finished(&sync, &ScoreHomeSync::signInSyncFinished);
        bool killed = false;
        QTimer::singleShot((round * 7) % 50, [&] {
            devServer.kill();
            killed = true;
        });
        sync.handleUserLoginSuccess();
        ASSERT_TRUE(TestUtil::waitUntil([&] { return finished.count() == 1 && killed; }, 60000));
        ASSERT_TRUE(devServer.start()) << qPrintable(devServer.output());
        pointScoreSyncAt(devServer.baseUrl());
    }
    expectEachSavedScoreOnceEverywhere();
}

struct LostAnswer
{
    const char *name;
    bool whileSignedIn; // a score submitted signed in, else one saved signed out and sent at sign-in
    int cuts;           // answers lost in a row
};

TEST_F(ScoreUploadKillTest, AScoreWhoseAnswerWasLostEndsOnTheServerOnce)
{
    const LostAnswer cases[] = {
        {"the sign-in sync's answer lost once: the network layer sends it again", false, 1},
        {"lost twice: the server's list holds it under its key", false, 2},
        {"a submission's answer lost twice: sent again at the next sign-in", true, 2},
    };
    for (const LostAnswer &c : cases) {
        SCOPED_TRACE(c.name);
        AnswerCuttingProxy proxy(devServer.port(), "/api/add_self_score", c.cuts);
        pointScoreSyncAt(proxy.baseUrl());
        if (c.whileSignedIn) {
            signIn(token);
            QSignalSpy uploaded(&sync, &ScoreHomeSync::scoreUploadFinished);
            saved << QString::number(300 + saved.size());
            submitScore(saved.last(), QStringLiteral("5"));
            ASSERT_TRUE(TestUtil::waitUntil([&] { return uploaded.count() == 1; }, 30000));
            EXPECT_FALSE(uploaded.first().at(1).toBool());
        } else {
            saveSignedOut(1);
            const ScoreHomeSync::SignInOutcome outcome = signInSync();
            EXPECT_EQ(outcome.uploaded, c.cuts == 1 ? 1 : 0);
            EXPECT_TRUE(outcome.listed);
            // Known by its key in the server's list, the score shows once on the device already.
            EXPECT_EQ(savedScores(), scoresOnServer());
        }
        EXPECT_EQ(proxy.cutsMade(), c.cuts);
        pointScoreSyncAt(devServer.baseUrl());
        expectEachSavedScoreOnceEverywhere();
    }
}

} // namespace
