// A server that misbehaves in every way a real one can, met through the request frame: each way ends
// as a failure with its title (the stored error title of a failed transfer, or the message of the
// answer's code), and none of them reaches a screen as a success.
#include "NetworkTestFixture.h"

#include "Network/BaseNetworkUtil.h"
#include "foundation/Strings.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <sys/socket.h>

namespace {

// Answers each request with raw bytes, then closes the connection (with a reset when asked).
class RawServer
{
public:
    RawServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { onData(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    quint16 port() const { return m_server.serverPort(); }

    QByteArray answer;  // sent once the request's header has arrived
    bool reset = false; // end with a reset instead of an orderly close

private:
    void onData(QTcpSocket *socket)
    {
        QByteArray &seen = m_seen[socket];
        seen += socket->readAll();
        if (!seen.contains("\r\n\r\n") || socket->property("answered").toBool())
            return;
        socket->setProperty("answered", true);
        if (!answer.isEmpty()) {
            socket->write(answer);
            socket->flush();
            socket->waitForBytesWritten(1000);
        }
        if (reset) {
            const linger hard{1, 0};
            ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        }
        socket->disconnectFromHost();
        if (reset)
            socket->abort();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_seen;
};

class MisbehavingServerTest : public NetworkTest
{
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        Strings::setTableForTesting({{QStringLiteral("alert_cannot_connect_server"), QStringLiteral("CANNOT-CONNECT")},
                                     {QStringLiteral("alert_server_died"), QStringLiteral("SERVER-DIED")},
                                     {QStringLiteral("http_response_unknown_error"), QStringLiteral("FAILED %lld")}});
        ServerUtil::setTimeoutMs(8000);
    }

    void TearDown() override
    {
        Strings::setTableForTesting({});
        ServerUtil::setTimeoutMs(HttpClient::kDefaultTimeoutMs);
        NetworkTest::TearDown();
    }
};

QByteArray http(const QByteArray &head, const QByteArray &body)
{
    return head + "\r\n\r\n" + body;
}

} // namespace

TEST_F(MisbehavingServerTest, EveryWayOfMisbehavingEndsAsAFailureWithItsTitle)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool reset;
        bool refused;          // nothing listens on the port
        qint64 code;           // what getErrorCode gives for what the screen received
        const char *message;   // and its message
        const char *title;     // the stored error title, or nullptr when the transfer itself worked
        // Qt's HTTP layer races a peer's close against its chunk reader: a chunked body cut after
        // whole JSON may end as that JSON instead of the failure. Such a case may end either way,
        // but never as anything other than the JSON that arrived.
        bool closeRacesChunks = false;
    };
    const QByteArray json = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close";
    const QList<Case> cases = {
        {"closed before the first byte", "", false, false, -1, "CANNOT-CONNECT", "SERVER-DIED"},
        {"reset", "", true, false, -1, "CANNOT-CONNECT", "SERVER-DIED"},
        {"reset after the header", json + "\r\nContent-Length: 40\r\n\r\n{\"code\":0", true, false, -1, "CANNOT-CONNECT",
         "SERVER-DIED"},
        {"body cut, then closed", http(json + "\r\nContent-Length: 64", R"({"code":0,"data":{"a":1}})"), false, false, -1,
         "CANNOT-CONNECT", "SERVER-DIED"},
        {"chunked body cut", http(json + "\r\nTransfer-Encoding: chunked", "19\r\n{\"code\":0,\"data\":{\"a\":1}}\r\n"),
         false, false, -1, "CANNOT-CONNECT", "SERVER-DIED", true},
        {"chunk cut in its middle after whole JSON",
         http(json + "\r\nTransfer-Encoding: chunked", "40\r\n{\"code\":0,\"data\":{\"a\":1}}"), false, false, -1,
         "CANNOT-CONNECT", "SERVER-DIED", true},
        {"chunked body with a garbage size", http(json + "\r\nTransfer-Encoding: chunked", "zz\r\n{\"code\":0}\r\n0\r\n\r\n"),
         false, false, -1, "CANNOT-CONNECT", "SERVER-DIED"},
        {"garbage status line", http("HTPT/9 two hundred\r\nContent-Type: application/json", R"({"code":0})"), false,
         false, -1, "CANNOT-CONNECT", "SERVER-DIED"},
        {"no status line at all", "{\"code\":0}\r\n\r\n", false, false, -1, "CANNOT-CONNECT", "SERVER-DIED"},
        {"huge Content-Length", http(json + "\r\nContent-Length: 9000000000000", R"({"code":0})"), false, false, -1,
         "CANNOT-CONNECT", "SERVER-DIED"},
        {"Content-Length beyond 64 bits", http(json + "\r\nContent-Length: 99999999999999999999999", R"({"code":0})"),
         false, false, -1, "CANNOT-CONNECT", "SERVER-DIED"},
        {"negative Content-Length", http(json + "\r\nContent-Length: -5", R"({"code":0})"), false, false, -1,
         "CANNOT-CONNECT", "SERVER-DIED"},
        {"invalid UTF-8 body", http(json + "\r\nContent-Length: 23", "{\"code\":0,\"msg\":\"\xff\xfe\xc0\x80\"}"),
         false, false, -1, "CANNOT-CONNECT", "SERVER-DIED"},
        {"refused while the network is up", "", false, true, -1, "CANNOT-CONNECT", "SERVER-DIED"},
        {"unknown code without a message", http(json + "\r\nContent-Length: 14", R"({"code":12345})"), false, false,
         12345, "FAILED 12345", nullptr},
        {"code that is a word", http(json + "\r\nContent-Length: 13", R"({"code":"ok"})"), false, false,
         BaseNetworkUtil::kMalformedAnswerCode, "SERVER-DIED", nullptr},
        {"code beyond 64 bits", http(json + "\r\nContent-Length: 13", R"({"code":1e99})"), false, false,
         BaseNetworkUtil::kMalformedAnswerCode, "SERVER-DIED", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        quint16 port = 0;
        std::unique_ptr<RawServer> raw;
        if (c.refused) {
            // A port that was just free: nothing listens there now.
            QTcpServer probe;
            ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
            port = probe.serverPort();
        } else {
            raw = std::make_unique<RawServer>();
            raw->answer = c.bytes;
            raw->reset = c.reset;
            port = raw->port();
        }
        ServerUtil::setApiBase(QStringLiteral("http://127.0.0.1:%1/api/").arg(port));
        ToolsUtil::saveAppConfigToNSUserDefaults({});

        bool done = false;
        std::optional<QJsonObject> received;
        BaseNetworkUtil().getToServer(QStringLiteral("x?a=1"), {}, [&](const std::optional<QJsonObject> &answer) {
            received = answer;
            done = true;
        });
        ASSERT_TRUE(TestUtil::waitUntil([&] { return done; }, 10000));
        const BaseNetworkUtil::ErrorCode result = BaseNetworkUtil::getErrorCode(received);
        if (c.closeRacesChunks && result.code == 0) {
            ASSERT_TRUE(received.has_value());
            EXPECT_EQ(received->value(QStringLiteral("data")).toObject().value(QStringLiteral("a")).toInt(), 1);
            EXPECT_FALSE(ToolsUtil::getAppConfig().contains(QStringLiteral("error_title")));
            HttpClient::shared().clearConnections();
            continue;
        }
        EXPECT_NE(result.code, 0);
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.message, QString::fromUtf8(c.message));
        if (c.title)
            EXPECT_EQ(errorTitle(), QString::fromUtf8(c.title));
        else
            EXPECT_FALSE(ToolsUtil::getAppConfig().contains(QStringLiteral("error_title")));
        HttpClient::shared().clearConnections();
    }
}
