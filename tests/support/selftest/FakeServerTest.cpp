/*
 * Tests the scripted HTTP server from the client's side: a test scripts answers for paths, sends
 * real requests over the local port and compares what came back, often with what the server
 * recorded. Most requests go through Qt's client, where await turns the asynchronous reply into
 * plain values; one test also uses httplib to see the bytes as they were sent. Each test has a
 * server of its own, so its counts and records start empty.
 */
#include "FakeServer.h"
#include "TestUtil.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <gtest/gtest.h>

#include <httplib.h>

namespace {

struct Finished
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
    QByteArray contentType;
};

// Takes over the reply: its values are copied out before deleteLater, so a caller must not use it
// again. A reply still unfinished after 10 seconds fails the test but does not end it: whatever
// has arrived by then is returned.
Finished await(QNetworkReply *reply)
{
    EXPECT_TRUE(TestUtil::waitUntil([reply] { return reply->isFinished(); }, 10000));
    Finished f{reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
               reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()};
    reply->deleteLater();
    return f;
}

} // namespace

TEST(FakeServer, RecordsAGetWithItsQueryPairsInOrderAndAnswersTheScriptedReply)
{
    FakeServer server;
    server.setReply("/api/native_get_recommond", FakeServer::Reply::json({{"code", 0}}));
    QNetworkAccessManager manager;

    // The pairs have to be split at & before they are decoded: %26 becomes an & inside the
    // keyword's value, giving 北 a&b, and starts no new pair. The name wl comes twice with others
    // between, so a record kept as a map would not match.
    QNetworkRequest request(server.url("/api/native_get_recommond?wl=li&keyword=%E5%8C%97%20a%26b&a=1&wl=wen"));
    request.setRawHeader("X-Probe", "yes");
    const Finished f = await(manager.get(request));

    EXPECT_EQ(f.error, QNetworkReply::NoError);
    EXPECT_EQ(f.status, 200);
    EXPECT_EQ(f.body, R"({"code":0})");
    ASSERT_EQ(server.requestCount(), 1);
    const FakeServer::Request r = server.lastRequest();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, "/api/native_get_recommond");
    const QList<QPair<QString, QString>> expected{
        {"wl", "li"}, {"keyword", QString::fromUtf8("北 a&b")}, {"a", "1"}, {"wl", "wen"}};
    EXPECT_EQ(r.query, expected);
    EXPECT_EQ(r.header("x-probe"), "yes");
}

TEST(FakeServer, RecordsMultipartFieldsInTheOrderSent)
{
    FakeServer server;
    server.setReply("/api/save", FakeServer::Reply::json({{"code", 200}}));
    QNetworkAccessManager manager;

    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // The names are out of alphabetical order so that a sorted record would fail, and the empty
    // value shows that a part without content is still recorded.
    const QList<QPair<QByteArray, QByteArray>> fields{{"zeta", "last?"}, {"alpha", "中文"}, {"mid", ""}};
    for (const auto &[name, value] : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, QByteArray("form-data; name=\"" + name + "\""));
        part.setBody(value);
        multi->append(part);
    }
    QNetworkReply *reply = manager.post(QNetworkRequest(server.url("/api/save")), multi);
    // Qt reads the parts while it sends, so they have to live as long as the reply; as its child
    // they are deleted with it after await.
    multi->setParent(reply);
    const Finished f = await(reply);

    EXPECT_EQ(f.error, QNetworkReply::NoError);
    const FakeServer::Request r = server.lastRequest();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.partNames(), QStringList({"zeta", "alpha", "mid"}));
    EXPECT_EQ(r.partValue("alpha"), QString::fromUtf8("中文"));
    EXPECT_EQ(r.partValue("zeta"), "last?");
    EXPECT_TRUE(r.header("content-type").startsWith("multipart/form-data"));
}

TEST(FakeServer, ASlowAnswerRunsIntoTheClientTimeOut)
{
    FakeServer server;
    server.setReply("/slow", FakeServer::Reply::slow(5000, FakeServer::Reply::json({{"code", 0}})));
    QNetworkAccessManager manager;
    QNetworkRequest request(server.url("/slow"));
    // 300 ms run out long before the 5000 ms answer and well within the 10 seconds await allows,
    // so it is the client's own limit that ends the wait.
    request.setTransferTimeout(300);

    const Finished f = await(manager.get(request));

    // Qt reports its own time-out as a cancel.
    EXPECT_EQ(f.error, QNetworkReply::OperationCanceledError);
    EXPECT_TRUE(f.body.isEmpty());
    EXPECT_EQ(server.requestCount(), 1);
}

TEST(FakeServer, FailureRepliesReachTheClientAsScripted)
{
    FakeServer server;
    server.setReply("/html", FakeServer::Reply::text("<html></html>", "text/html"));
    server.setReply("/cut", FakeServer::Reply::cutShort(R"({"code":0,"data":"0123456789"})"));
    server.setReply("/close", FakeServer::Reply::closeConnection());
    QNetworkAccessManager manager;

    const Finished html = await(manager.get(QNetworkRequest(server.url("/html"))));
    EXPECT_EQ(html.error, QNetworkReply::NoError);
    EXPECT_TRUE(html.contentType.startsWith("text/html"));

    QNetworkRequest cut(server.url("/cut"));
    // The cut body leaves the client waiting for the rest, so the request ends only when this
    // time-out cancels it.
    cut.setTransferTimeout(300);
    const Finished cutShort = await(manager.get(cut));
    EXPECT_EQ(cutShort.error, QNetworkReply::OperationCanceledError);

    const Finished closed = await(manager.get(QNetworkRequest(server.url("/close"))));
    EXPECT_NE(closed.error, QNetworkReply::NoError);

    const Finished unknown = await(manager.get(QNetworkRequest(server.url("/nowhere"))));
    EXPECT_EQ(unknown.status, 404);
}

// Small bodies leave as they are; large ones Brotli-compressed when the client accepts it, and Qt's
// client reads every one of them back whole.
TEST(FakeServer, CompressesOnlyLargeBodiesForClientsThatAcceptBrotli)
{
    QByteArray large = "{\"code\":0,\"data\":[";
    for (int i = 0; i < 400; ++i)
        large += "{\"sch_id\":" + QByteArray::number(10000 + i) + ",\"sch_name\":\"示例大学\"},";
    // Drops the comma after the last entry so that the JSON closes properly. At 43 bytes an entry
    // the body comes to 17219 bytes, so its compressed form has to stay below 4304.
    large.chop(1);
    large += "]}";
    const QByteArray small = R"({"code":0,"msg":"ok"})";
    FakeServer server;
    server.setReply("/small", FakeServer::Reply::text(small, "application/json"));
    server.setReply("/large", FakeServer::Reply::text(large, "application/json"));
    server.setReply("/page", FakeServer::Reply::text("<p>" + large + "</p>", "text/html; charset=utf-8"));

    struct Case
    {
        const char *path;
        const char *acceptEncoding;
        bool compressed;
    };
    // The same /large gives both outcomes, so the choice hangs on the request's header and not on
    // the path alone. br;q=0 names Brotli only to refuse it, and an empty string means that no
    // Accept-Encoding is sent.
    const Case cases[] = {
        {"/small", "gzip, deflate, br", false},
        {"/large", "gzip, deflate, br", true},
        {"/page", "br", true},
        {"/large", "gzip, deflate", false},
        {"/large", "br;q=0, gzip", false},
        {"/large", "", false},
    };
    httplib::Client raw("127.0.0.1", server.port());
    // httplib would otherwise unpack the body itself and hide the size that was really sent.
    raw.set_decompress(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.path) + " accepting " + c.acceptEncoding);
        httplib::Headers headers;
        if (*c.acceptEncoding)
            headers.emplace("Accept-Encoding", c.acceptEncoding);
        const auto result = raw.Get(c.path, headers);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->get_header_value("Content-Encoding"), c.compressed ? "br" : "");
        const QByteArray sent = QString::fromLatin1(c.path) == "/small" ? small
                                : QString::fromLatin1(c.path) == "/large" ? large
                                                                          : "<p>" + large + "</p>";
        if (c.compressed)
            EXPECT_LT(result->body.size(), size_t(sent.size()) / 4);
        else
            EXPECT_EQ(QByteArray::fromStdString(result->body), sent);
    }

    // No Accept-Encoding is set by hand here, because Qt unpacks a body by itself only when it
    // chose that header.
    QNetworkAccessManager manager;
    for (const char *path : {"/small", "/large", "/page"}) {
        const Finished f = await(manager.get(QNetworkRequest(server.url(QString::fromLatin1(path)))));
        EXPECT_EQ(f.error, QNetworkReply::NoError) << path;
        const QByteArray sent = QByteArray(path) == "/small" ? small : QByteArray(path) == "/large" ? large : "<p>" + large + "</p>";
        EXPECT_EQ(f.body, sent) << path;
    }
}

TEST(FakeServer, FallbackResponderAnswersOnlyPathsNothingElseScripts)
{
    FakeServer server;
    server.setReply("/api/scripted", FakeServer::Reply::text("scripted", "text/plain"));
    server.setResponder("/api/responded", [](const FakeServer::Request &) { return FakeServer::Reply::text("responded", "text/plain"); });
    server.queueReplies("/api/queued", {FakeServer::Reply::text("queued", "text/plain")});
    QStringList fellBack;
    server.setFallbackResponder([&fellBack](const FakeServer::Request &r) {
        fellBack.append(r.path + '?' + QString::fromLatin1(r.rawQuery));
        return FakeServer::Reply::text("fallback " + r.path.toUtf8(), "text/plain", 203);
    });
    QNetworkAccessManager manager;

    EXPECT_EQ(await(manager.get(QNetworkRequest(server.url("/api/scripted")))).body, "scripted");
    EXPECT_EQ(await(manager.get(QNetworkRequest(server.url("/api/responded")))).body, "responded");
    EXPECT_EQ(await(manager.get(QNetworkRequest(server.url("/api/queued")))).body, "queued");
    const Finished other = await(manager.get(QNetworkRequest(server.url("/api/other?a=1"))));
    EXPECT_EQ(other.status, 203);
    EXPECT_EQ(other.body, "fallback /api/other");
    // Once its queued reply is used up, a path with nothing scripted falls back too.
    EXPECT_EQ(await(manager.get(QNetworkRequest(server.url("/api/queued")))).body, "fallback /api/queued");
    // The ? is added even without a query, hence /api/queued? for the second request to that path;
    // the first one took the queued reply and never got here.
    EXPECT_EQ(fellBack, QStringList({"/api/other?a=1", "/api/queued?"}));

    // A null responder takes the fallback away, and the path it answered before gives 404.
    server.setFallbackResponder(nullptr);
    EXPECT_EQ(await(manager.get(QNetworkRequest(server.url("/api/other")))).status, 404);
}
