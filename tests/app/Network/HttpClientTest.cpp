/*
 * Drives HttpClient against a local fake server and checks what it sends and how each kind of
 * ending is reported. An ending has two layers: errorCode says whether the transfer worked,
 * statusCode what the server answered. Most tests go through run(), which sends a request and
 * waits for its response, and then look at the response or at what the server received. The client
 * and the cookie store are shared objects, so the cookie test clears the store before and after.
 * The mapping of Qt's errors and the URL escaping are checked without a server.
 */
#include "NetworkTestFixture.h"

#include "foundation/CookieStore.h"
#include "foundation/HttpClient.h"
#include "foundation/NetworkActivity.h"

#include <QNetworkReply>
#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(HttpClientErrorCodes, TransferErrorsMapToThePlatformCodes)
{
    struct Case
    {
        QNetworkReply::NetworkError error;
        bool timedOut;
        bool cancelled;
        // Turns a refused connection or an unknown host into NotConnectedToInternet when false. It
        // does not override a time-out, as the third row shows.
        bool reachable;
        int code;
    };
    const Case cases[] = {
        // Qt reports our time-out and a cancel alike; the flags tell them apart.
        {QNetworkReply::OperationCanceledError, true, false, true, HttpClient::TimedOut},
        {QNetworkReply::OperationCanceledError, false, true, true, HttpClient::Cancelled},
        {QNetworkReply::OperationCanceledError, true, false, false, HttpClient::TimedOut},
        {QNetworkReply::TimeoutError, false, false, true, HttpClient::TimedOut},
        {QNetworkReply::ConnectionRefusedError, false, false, true, HttpClient::CannotConnectToHost},
        {QNetworkReply::ConnectionRefusedError, false, false, false, HttpClient::NotConnectedToInternet},
        {QNetworkReply::HostNotFoundError, false, false, true, HttpClient::CannotFindHost},
        {QNetworkReply::HostNotFoundError, false, false, false, HttpClient::NotConnectedToInternet},
        {QNetworkReply::TemporaryNetworkFailureError, false, false, true, HttpClient::NotConnectedToInternet},
        {QNetworkReply::NetworkSessionFailedError, false, false, true, HttpClient::NotConnectedToInternet},
        {QNetworkReply::RemoteHostClosedError, false, false, true, HttpClient::NetworkConnectionLost},
        {QNetworkReply::SslHandshakeFailedError, false, false, true, HttpClient::SecureConnectionFailed},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(HttpClient::errorCodeFor(int(c.error), c.timedOut, c.cancelled, c.reachable), c.code)
            << int(c.error) << " timedOut=" << c.timedOut << " cancelled=" << c.cancelled << " reachable=" << c.reachable;
    }
}

class HttpClientTest : public NetworkTest
{
protected:
    // Blocks until the completion has run. A cancelled request must complete as well, since the
    // wait depends on it.
    HttpClient::Response run(HttpClient::Request request, bool cancelAtOnce = false)
    {
        HttpClient::Response result;
        bool done = false;
        const quint64 id = HttpClient::shared().send(request, [&](const HttpClient::Response &response) {
            result = response;
            done = true;
        });
        // The cancel comes before waitUntil starts handling events, so the transfer has no chance
        // to finish first.
        if (cancelAtOnce)
            HttpClient::shared().cancel(id);
        EXPECT_TRUE(TestUtil::waitUntil([&] { return done; }, 10000));
        return result;
    }
};

TEST_F(HttpClientTest, EveryTransferCarriesTheDefaultHeaders)
{
    HttpClient::Request request;
    request.url = server.url(QStringLiteral("h"));
    const HttpClient::Response response = run(request);
    EXPECT_EQ(response.errorCode, HttpClient::NoError);

    const QByteArray agent = server.lastRequest().header("User-Agent");
    // Expects the form name/version (device; iOS version; Scale/2.00), with printable ASCII before
    // the slash and exactly two decimals in the scale.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^[\x20-\x7e]+/[^ ]+ \([^;]+; iOS [^;]*; Scale/\d+\.\d\d\)$)"))
                    .match(QString::fromLatin1(agent))
                    .hasMatch())
        << agent.toStdString();
    const QByteArray languages = server.lastRequest().header("Accept-Language");
    EXPECT_TRUE(languages.contains(";q=1")) << languages.toStdString();
    // Five commas separate six entries, so at most six languages are sent.
    EXPECT_LE(languages.count(','), 5);
}

TEST_F(HttpClientTest, ACancelIsNotATimeOut)
{
    server.setReply(QStringLiteral("/slow"), FakeServer::Reply::slow(2000, FakeServer::Reply::json(QJsonObject{})));
    HttpClient::Request request;
    request.url = server.url(QStringLiteral("slow"));
    request.timeoutMs = 200;
    EXPECT_EQ(run(request).errorCode, HttpClient::TimedOut);

    // Far longer than the server's 2000 ms delay, so a time-out cannot be what ends the second
    // run.
    request.timeoutMs = 30000;
    EXPECT_EQ(run(request, true).errorCode, HttpClient::Cancelled);
}

TEST_F(HttpClientTest, ClearingConnectionsLetsATransferUnderWayEndWithItsAnswer)
{
    server.setReply(QStringLiteral("/slow"), FakeServer::Reply::slow(300, FakeServer::Reply::json(QJsonObject{{QStringLiteral("a"), 1}})));
    HttpClient::Request request;
    request.url = server.url(QStringLiteral("slow"));
    request.timeoutMs = 20000;
    HttpClient::Response result;
    bool done = false;
    // The count afterwards is compared with this value instead of zero, so the test only measures
    // its own transfer.
    const int busyBefore = NetworkActivity::shared().count();
    HttpClient::shared().send(request, [&](const HttpClient::Response &response) {
        result = response;
        done = true;
    });
    // Clearing must meet a transfer under way, so the test waits until the server has the request;
    // the 300 ms delay keeps the answer outstanding. run() would not do here, as it returns only
    // after the end.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() == 1; }));
    // As a test's tear-down or a change of server does, while the answer is still coming.
    HttpClient::shared().clearConnections();
    // The wait of 10000 ms is shorter than the request's 20000 ms time-out, so a dropped transfer
    // fails here and cannot pass as one that ended late.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return done; }, 10000)) << "the transfer was dropped and waits for its time-out";
    EXPECT_EQ(result.errorCode, HttpClient::NoError);
    EXPECT_EQ(result.body, QByteArray(R"({"a":1})"));
    EXPECT_EQ(NetworkActivity::shared().count(), busyBefore);

    // The connection it used is closed once it ended: the next request opens a new one and is answered.
    request.url = server.url(QStringLiteral("after"));
    request.timeoutMs = 5000;
    EXPECT_EQ(run(request).errorCode, HttpClient::NoError);
}

TEST_F(HttpClientTest, StatusesAreAnswersNotTransferErrors)
{
    server.setReply(QStringLiteral("/missing"), FakeServer::Reply::text("gone", "text/plain; charset=utf-8", 404));
    HttpClient::Request request;
    request.url = server.url(QStringLiteral("missing"));
    const HttpClient::Response response = run(request);
    EXPECT_EQ(response.errorCode, HttpClient::NoError);
    EXPECT_EQ(response.statusCode, 404);
    // The charset parameter is cut off, so callers can compare the bare type.
    EXPECT_EQ(response.contentType, QByteArray("text/plain"));
    EXPECT_EQ(response.body, QByteArray("gone"));
}

TEST_F(HttpClientTest, CookiesSetByTheServerAreSentBackAndShared)
{
    // A cookie left by an earlier test would break the count of exactly one below.
    CookieStore::shared().clear();
    FakeServer::Reply reply = FakeServer::Reply::json(QJsonObject{});
    reply.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("sessionid=abc123; Path=/")));
    server.setReply(QStringLiteral("/login"), reply);
    HttpClient::Request request;
    request.url = server.url(QStringLiteral("login"));
    run(request);
    ASSERT_EQ(CookieStore::shared().cookies().size(), 1);

    request.url = server.url(QStringLiteral("next"));
    run(request);
    EXPECT_TRUE(server.lastRequest().header("Cookie").contains("sessionid=abc123"));

    const QByteArray archived = CookieStore::archive(CookieStore::shared().cookies());
    // Emptying the store between archiving and restoring makes sure the cookie found afterwards
    // came from the archive. It was set without an expiry, so cookies of that kind must survive
    // archiving too.
    CookieStore::shared().clear();
    EXPECT_TRUE(CookieStore::shared().cookies().isEmpty());
    CookieStore::shared().setCookies(CookieStore::unarchive(archived));
    ASSERT_EQ(CookieStore::shared().cookies().size(), 1);
    EXPECT_EQ(CookieStore::shared().cookies().first().value(), QByteArray("abc123"));
    CookieStore::shared().clear();
}

TEST(ServerUtilEscaping, LeavesDelimitersAndEscapesButEncodesTheRest)
{
    // The space becomes %20 and the Chinese character its three UTF-8 bytes, E5 8C 97. The %2B
    // already there stays as it is instead of becoming %252B, so a URL that is partly escaped is
    // not escaped twice.
    EXPECT_EQ(ServerUtil::escapeURL(QStringLiteral("http://h:1/p a?k=北&x=%2B#f")),
              QByteArray("http://h:1/p%20a?k=%E5%8C%97&x=%2B#f"));
    EXPECT_EQ(ServerUtil::escapeURL(QStringLiteral("http://h/p?a=[1]|\"")), QByteArray("http://h/p?a=%5B1%5D%7C%22"));
}
