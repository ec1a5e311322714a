// Which answers count as received, and what a failure does: the stored title, the callbacks, the
// global overlay notification, the log line, the time-out, the main thread and the activity counter.
#include "NetworkTestFixture.h"

#include "Network/BaseNetworkUtil.h"
#include "Network/UserNetworkUtil.h"
#include "foundation/Dispatch.h"
#include "foundation/HttpClient.h"
#include "foundation/Logger.h"
#include "foundation/NetworkActivity.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"

#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Has to equal the name the request code posts under; otherwise hudCount stays at 0 and the tests
// that expect no overlay would prove nothing.
const QString kHud = QStringLiteral("Notification_Show_Global_HUD");

// Two fields because a failed request also runs its callback, with an empty answer. Only done
// tells a failure from a callback that never came.
struct Outcome
{
    bool done = false;
    std::optional<QJsonObject> answer;
};

} // namespace

// Adds to the network fixture a counter for overlay notifications, two recognisable titles and
// helpers that run one request to its end.
class FailurePathTest : public NetworkTest
{
protected:
    // Serves only as the identity under which the notification handler is added and later removed.
    QObject observer;
    int hudCount = 0;
    QVariant hudObject;

    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so what this class adds lives
        // within its lifetime.
        NetworkTest::SetUp();
        // The two titles differ so that a test can tell which kind of failure was recorded.
        Strings::setTableForTesting({{QStringLiteral("alert_cannot_connect_server"), QStringLiteral("CANNOT-CONNECT")},
                                     {QStringLiteral("alert_server_died"), QStringLiteral("SERVER-DIED")}});
        NotificationCenter::defaultCenter().addObserver(&observer, kHud, [this](const QVariant &object) {
            ++hudCount;
            hudObject = object;
        });
    }

    void TearDown() override
    {
        // The handler captures this fixture, so it must be gone before the fixture is destroyed; a
        // later notification would otherwise write into dead members.
        NotificationCenter::defaultCenter().removeObserver(&observer);
        Strings::setTableForTesting({});
        // Some tests cut the time-out to 300 ms. It is a process-wide setting, so it is put back
        // for whatever test runs next.
        ServerUtil::setTimeoutMs(HttpClient::kDefaultTimeoutMs);
        NetworkTest::TearDown();
    }

    // Uses the form with a single callback, so a failure also raises the overlay. The path is
    // relative to the API base: the default one reaches the fake server as /api/x.
    Outcome get(const QString &path = QStringLiteral("x?a=1"))
    {
        Outcome outcome;
        BaseNetworkUtil().getToServer(path, {}, [&](const std::optional<QJsonObject> &answer) {
            outcome.answer = answer;
            outcome.done = true;
        });
        // ASSERT_TRUE cannot be used in a function that returns a value. A wait that runs out is
        // reported here, and the caller gets an outcome with done still false.
        EXPECT_TRUE(TestUtil::waitUntil([&] { return outcome.done; }, 10000));
        return outcome;
    }

    Outcome post()
    {
        Outcome outcome;
        // This call takes a complete URL, unlike getToServer, so the API base is put in front by
        // hand to reach the same /api/x.
        BaseNetworkUtil().postToServerForCustomURL(ServerUtil::apiBase() + QStringLiteral("x"), QVariantMap(),
                                                   [&](const std::optional<QJsonObject> &answer) {
                                                       outcome.answer = answer;
                                                       outcome.done = true;
                                                   });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return outcome.done; }, 10000));
        return outcome;
    }
};

TEST_F(FailurePathTest, ContentTypesAndStatusesAcceptedAsEachMethodAllows)
{
    struct Case
    {
        const char *name;
        bool isGet;
        QByteArray contentType;
        int status;
        QByteArray body;
        bool accepted;
    };
    const QByteArray ok = R"({"code":0,"data":{"a":1}})";
    // GET takes three JSON content types and refuses HTML; POST takes HTML and application/json
    // but refuses the other two. The 201 row shows that success is not limited to 200. The array
    // row is valid JSON and still fails, because an answer must be an object.
    const QList<Case> cases = {
        {"GET json", true, "application/json", 200, ok, true},
        {"GET json with charset", true, "application/json; charset=utf-8", 200, ok, true},
        {"GET text/json", true, "text/json", 200, ok, true},
        {"GET javascript", true, "text/javascript", 200, ok, true},
        {"GET html", true, "text/html", 200, ok, false},
        {"GET plain", true, "text/plain", 200, ok, false},
        {"GET 201", true, "application/json", 201, ok, true},
        {"GET 404", true, "application/json", 404, ok, false},
        {"GET 500", true, "application/json", 500, ok, false},
        {"GET not json", true, "application/json", 200, "<html>", false},
        {"GET json array", true, "application/json", 200, "[1,2]", false},
        {"GET empty", true, "application/json", 200, "", false},
        {"POST html", false, "text/html", 200, ok, true},
        {"POST json", false, "application/json", 200, ok, true},
        {"POST text/json", false, "text/json", 200, ok, false},
        {"POST javascript", false, "text/javascript", 200, ok, false},
        {"POST 503", false, "application/json", 503, ok, false},
        {"POST not json", false, "text/html", 200, "{broken", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row replaces the reply for the same path, so the rows must run one after another.
        server.setReply(QStringLiteral("/api/x"), FakeServer::Reply::text(c.body, c.contentType, c.status));
        const Outcome outcome = c.isGet ? get() : post();
        EXPECT_EQ(outcome.answer.has_value(), c.accepted);
        if (c.accepted) {
            // Reading data.a back shows that the body was really parsed, not merely that some
            // object was handed over.
            EXPECT_EQ(outcome.answer->value(QStringLiteral("data")).toObject().value(QStringLiteral("a")).toInt(), 1);
        }
    }
}

TEST_F(FailurePathTest, OneCallbackGetsNothingThenTheOverlayWithTheStoredTitleAlreadyThere)
{
    server.setReply(QStringLiteral("/api/x"), FakeServer::Reply::text("{}", "application/json", 500));
    QString titleSeenInCallback;
    // Starts at -1, a value hudCount cannot have, so the check for 0 below holds only if the
    // callback took its sample.
    int hudsSeenInCallback = -1;
    Outcome outcome;
    UserNetworkUtil().getUserConfig(BaseRequestInfo(), [&](const std::optional<QJsonObject> &answer) {
        // Sampling inside the callback pins the order: the title is stored first, then the
        // callback runs, then the overlay is raised. A screen may therefore read the title in its
        // callback.
        titleSeenInCallback = errorTitle();
        hudsSeenInCallback = hudCount;
        outcome.answer = answer;
        outcome.done = true;
    });
    server.setReply(QStringLiteral("/api/get_user_cfg"), FakeServer::Reply::text("{}", "application/json", 500));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return outcome.done; }));
    EXPECT_FALSE(outcome.answer.has_value());
    EXPECT_EQ(titleSeenInCallback, QStringLiteral("SERVER-DIED"));
    EXPECT_EQ(hudsSeenInCallback, 0); // the callback runs first
    EXPECT_EQ(hudCount, 1);
    // The overlay carries the cannot-connect text although the stored title for the same failure
    // is the server one, so the two must not be assumed equal.
    EXPECT_EQ(hudObject.toString(), QStringLiteral("CANNOT-CONNECT"));
}

TEST_F(FailurePathTest, OneCallbackWithoutACompletionStillRaisesTheOverlay)
{
    server.setDefaultReply(FakeServer::Reply::text("{}", "text/plain"));
    UserNetworkUtil().saveUserConfig(QVariantMap{{QStringLiteral("token"), QStringLiteral("t")}});
    // With no completion to wait for, the overlay itself is the sign that the request has failed.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return hudCount == 1; }));
    EXPECT_EQ(errorTitle(), QStringLiteral("SERVER-DIED"));
}

TEST_F(FailurePathTest, TwoCallbacksGetTheirFailureCallbackAndNoOverlay)
{
    server.setDefaultReply(FakeServer::Reply::text("{}", "text/plain"));
    int failures = 0;
    int successes = 0;
    UserNetworkUtil().getHomeActivity(BaseRequestInfo(), [&](const QJsonObject &) { ++successes; }, [&] { ++failures; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return failures == 1; }));
    // The extra 50 ms of event handling give an unwanted overlay or a late callback time to
    // arrive; checking for zero straight away would prove little.
    TestUtil::spin(50);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(hudCount, 0);

    // Without a failure callback the overlay stands in for it.
    UserNetworkUtil().getHomeActivity(BaseRequestInfo(), [&](const QJsonObject &) { ++successes; }, RequestFailure());
    // hudCount was 0 until here, so reaching 1 can only come from the second request, whose
    // failure callback is empty.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return hudCount == 1; }));
    EXPECT_EQ(successes, 0);
}

TEST_F(FailurePathTest, TwoCallbacksSuccessRunsWithTheAnswerWhateverItsCode)
{
    // 11004 is an error to the user but not to the transfer. The success callback only says that a
    // JSON object arrived, so callers have to map the code themselves.
    server.setDefaultReply(FakeServer::Reply::json(QJsonObject{{QStringLiteral("code"), 11004}}));
    std::optional<QJsonObject> answer;
    bool failed = false;
    UserNetworkUtil().getCollectionCount(BaseRequestInfo(), [&](const QJsonObject &a) { answer = a; }, [&] { failed = true; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(failed);
    EXPECT_EQ(answer->value(QStringLiteral("code")).toInt(), 11004);
    EXPECT_EQ(hudCount, 0);
}

TEST_F(FailurePathTest, ATimeOutStoresTheCannotConnectTitle)
{
    ServerUtil::setTimeoutMs(300);
    // The reply comes after 3000 ms against a time-out of 300 ms, so the time-out ends the request
    // well before the answer.
    server.setReply(QStringLiteral("/api/x"), FakeServer::Reply::slow(3000, FakeServer::Reply::json(QJsonObject{})));
    const Outcome outcome = get();
    EXPECT_FALSE(outcome.answer.has_value());
    EXPECT_EQ(errorTitle(), QStringLiteral("CANNOT-CONNECT"));
    EXPECT_EQ(hudCount, 1);
}

TEST_F(FailurePathTest, ABodyCutShortFailsAtTheTimeOutInsteadOfHanging)
{
    ServerUtil::setTimeoutMs(300);
    server.setReply(QStringLiteral("/api/x"), FakeServer::Reply::cutShort(R"({"code":0,"data":{"long":"xxxxxxxxxxxx"}})"));
    const Outcome outcome = get();
    EXPECT_TRUE(outcome.done);
    EXPECT_FALSE(outcome.answer.has_value());
    // The title of a time-out, not the SERVER-DIED that a closed connection gives, shows that the
    // request waited for the missing bytes until its time ran out.
    EXPECT_EQ(errorTitle(), QStringLiteral("CANNOT-CONNECT"));
}

TEST_F(FailurePathTest, AClosedConnectionWhileTheNetworkIsUpIsAServerFailure)
{
    server.setReply(QStringLiteral("/api/x"), FakeServer::Reply::closeConnection());
    const Outcome outcome = get();
    EXPECT_FALSE(outcome.answer.has_value());
    // With the network up, a dropped connection is blamed on the server. The next test has a
    // failed connection without network and gets the other title.
    EXPECT_EQ(errorTitle(), QStringLiteral("SERVER-DIED"));
}

TEST_F(FailurePathTest, NoNetworkStoresTheCannotConnectTitle)
{
    // A port nobody listens on, while the machine reports no network.
    reachability.reachable = false;
    quint16 deadPort;
    {
        // Lives only in this block: its port number is read while it listens, and leaving the
        // block closes it, so the request below finds nobody there.
        FakeServer gone;
        deadPort = gone.port();
    }
    ServerUtil::setApiBase(QStringLiteral("http://127.0.0.1:%1/api/").arg(deadPort));
    const Outcome outcome = get();
    EXPECT_FALSE(outcome.answer.has_value());
    EXPECT_EQ(errorTitle(), QStringLiteral("CANNOT-CONNECT"));
}

TEST_F(FailurePathTest, TheErrorLogLineCarriesNoToken)
{
    QStringList lines;
    Logger::setCaptureHook([&](Logger::Level, const QString &line) { lines.append(line); }, false);
    server.setDefaultReply(FakeServer::Reply::text("{}", "application/json", 404));
    BaseRequestInfo info;
    info.token = QStringLiteral("SECRET-TOKEN-123");
    bool done = false;
    UserNetworkUtil().loadGaokaoInfo(info, [&](const std::optional<QJsonObject> &) { done = true; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return done; }));
    // The hook appends to the local list, so it has to be removed before that list goes out of
    // scope.
    Logger::setCaptureHook({});

    const QStringList errors = lines.filter(QStringLiteral("HTTP request error"));
    // Exactly one line is required, so first() is valid and the token check cannot pass merely
    // because nothing was logged.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(errors.first().contains(QStringLiteral("SECRET-TOKEN-123"))) << errors.first().toStdString();
    // The log line must still name the request, so hiding the token may not swallow the whole URL.
    EXPECT_TRUE(errors.first().contains(QStringLiteral("load_gaokao_info")));
}

TEST(ServerUtilRedaction, SecretQueryValuesAreReplaced)
{
    const QUrl url(QStringLiteral("http://h/api/p?token=abc&wl=li&check_sum=ff00&password=pw&accessToken=q"));
    const QString redacted = ServerUtil::redactedURL(url);
    // The two short values are searched with their equals sign, since a bare "q" could turn up
    // elsewhere in the text and fail the test for no reason.
    for (const char *secret : {"abc", "ff00", "=pw", "=q"})
        EXPECT_FALSE(redacted.contains(QLatin1String(secret))) << redacted.toStdString();
    // wl is not a secret, so its value must come through unchanged.
    EXPECT_TRUE(redacted.contains(QStringLiteral("wl=li")));
}

TEST_F(FailurePathTest, CompletionsRunOnTheMainThreadWhenStartedFromAWorker)
{
    bool onMainThread = false;
    bool done = false;
    bool failureOnMainThread = false;
    bool failed = false;
    server.setReply(QStringLiteral("/api/bad"), FakeServer::Reply::text("{}", "text/plain"));
    std::thread worker([&] {
        BaseNetworkUtil().getToServer(QStringLiteral("x?a=1"), {}, [&](const std::optional<QJsonObject> &) {
            onMainThread = Dispatch::isMainThread();
            done = true;
        });
        // The form with two callbacks is covered too: /api/bad answers with text/plain, which
        // makes this request fail and run the second one.
        BaseNetworkUtil().postToServerForCustomURL(ServerUtil::apiBase() + QStringLiteral("bad"), QVariantMap(),
                                                   [](const QJsonObject &) {}, [&] {
                                                       failureOnMainThread = Dispatch::isMainThread();
                                                       failed = true;
                                                   });
    });
    // Joining only waits until both requests have been started. Their callbacks arrive later,
    // while waitUntil handles events on the main thread.
    worker.join();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return done && failed; }));
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(failureOnMainThread);
}

TEST_F(FailurePathTest, TheActivityIndicatorStaysOnWhileAnyRequestRuns)
{
    server.setReply(QStringLiteral("/api/slow"), FakeServer::Reply::slow(600, FakeServer::Reply::json(QJsonObject{})));
    QList<bool> changes;
    // Declared after changes and so destroyed before it, which ends the connection before the list
    // it writes to is gone.
    QObject context;
    QObject::connect(&NetworkActivity::shared(), &NetworkActivity::activeChanged, &context,
                     [&](bool active) { changes.append(active); });

    Outcome quick;
    Outcome slow;
    BaseNetworkUtil().getToServer(QStringLiteral("slow?a=1"), {}, [&](const std::optional<QJsonObject> &) {
        slow.done = true;
    });
    BaseNetworkUtil().getToServer(QStringLiteral("x?a=1"), {}, [&](const std::optional<QJsonObject> &) {
        quick.done = true;
    });
    // Checked before any waiting: starting a request has to switch the indicator on at once.
    EXPECT_TRUE(NetworkActivity::shared().isActive());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return quick.done; }));
    // If the slow request had ended already, the next check would say nothing about overlapping
    // requests; its 600 ms delay is there to outlast the quick one.
    ASSERT_FALSE(slow.done);
    // Leaves a moment for the activity count to drop, in case that happens after the callback.
    TestUtil::spin(10);
    EXPECT_TRUE(NetworkActivity::shared().isActive()); // the quick one ended, the slow one still runs
    ASSERT_TRUE(TestUtil::waitUntil([&] { return slow.done; }));
    TestUtil::spin(10);
    EXPECT_FALSE(NetworkActivity::shared().isActive());
    // Two overlapping requests take the count through 1, 2, 1 and 0, but only leaving and reaching
    // zero are announced, hence one true and one false.
    EXPECT_EQ(changes, QList<bool>({true, false}));
}
