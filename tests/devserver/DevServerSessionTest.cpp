// The stand-in server's sessions and attempt limits, as a real service keeps them: signing out ends the
// token, an old token is refused, SMS codes and wrong passwords are limited per number, slow clients
// cannot starve the workers, and what it stores is readable by its owner only.
#include "ApiClient.h"
#include "DevServerProcess.h"
#include "TestUtil.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

const QString kMobile = QStringLiteral("13912345678");

// Sets the creation time of every token in the server's database (as if they had been issued then).
bool ageTokens(const QString &databasePath, qint64 ageSecs)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(databasePath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, 5000);
    const QByteArray created = QDateTime::currentDateTimeUtc().addSecs(-ageSecs).toString(Qt::ISODate).toUtf8();
    sqlite3_stmt *stmt = nullptr;
    bool ok = sqlite3_prepare_v2(db, "UPDATE tokens SET created = ?", -1, &stmt, nullptr) == SQLITE_OK
              && sqlite3_bind_text(stmt, 1, created.constData(), int(created.size()), SQLITE_TRANSIENT) == SQLITE_OK
              && sqlite3_step(stmt) == SQLITE_DONE && sqlite3_changes(db) > 0;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ok;
}

// A TCP connection to the server made by hand; -1 when it could not connect.
int connectTo(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True once the server has closed the connection (a read sees the end or an error).
bool closedByServer(int fd)
{
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0)
        return false;
    char byte;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
}

// True once the server has ended the connection: whatever it sent last is read, then the end or an error.
bool endedByServer(int fd)
{
    char buffer[512];
    for (;;) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0)
            continue;
        return got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
    }
}

class DevServerSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(DevServerProcess::program().isEmpty()) << "BRIGHTPATH_DEVSERVER is not set";
    }

    void startServer(const QStringList &args = {})
    {
        ASSERT_TRUE(server.start(args)) << qPrintable(server.output());
        api = std::make_unique<ApiClient>(server.baseUrl());
    }

    QString registerAccount(const QByteArray &password)
    {
        EXPECT_TRUE(api->post("account/getAuthCode.do", {{"mobile", kMobile.toUtf8()}, {"authtype", "reg"}}).ok());
        const ApiClient::Answer made = api->post(
            "account/registerMobile.do",
            {{"account", kMobile.toUtf8()}, {"password", password}, {"authCode", server.smsCodeFor(kMobile).toUtf8()}});
        EXPECT_TRUE(made.ok()) << made.code();
        return made.data().value("token").toString();
    }

    int profileCode(const QString &token)
    {
        return api->get("api/load_gaokao_info", {{"token", token.toUtf8()}}).code();
    }

    DevServerProcess server;
    std::unique_ptr<ApiClient> api;
};

TEST_F(DevServerSessionTest, SigningOutEndsThatTokenOnly)
{
    startServer();
    const QString first = registerAccount("secret123");
    const ApiClient::Answer second = api->post("account/loginMobile.do", {{"account", kMobile.toUtf8()}, {"password", "secret123"}});
    ASSERT_TRUE(second.ok());
    const QString other = second.data().value("token").toString();

    EXPECT_TRUE(api->get("logout.do", {{"token", first.toUtf8()}}).ok());
    EXPECT_EQ(profileCode(first), 11004);
    EXPECT_EQ(api->get("login.do", {{"token", first.toUtf8()}}).code(), 11004);
    // A second sign-out with the same token has nothing left to end.
    EXPECT_EQ(api->get("logout.do", {{"token", first.toUtf8()}}).code(), 11004);
    EXPECT_EQ(api->get("logout.do", {}).code(), 11004);
    // The other session of the same account goes on.
    EXPECT_EQ(profileCode(other), 0);
}

TEST_F(DevServerSessionTest, TokensOlderThanTheirLifetimeAreRefused)
{
    struct Case
    {
        QStringList args;
        qint64 ageSecs;
        int expected;
    };
    const Case cases[] = {
        {{}, 29LL * 24 * 3600, 0},
        {{}, 31LL * 24 * 3600, 11004},
        {{"--token-lifetime", "60"}, 10, 0},
        {{"--token-lifetime", "60"}, 120, 11004},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString() + " age " + std::to_string(c.ageSecs));
        server.stop();
        QFile::remove(server.databasePath());
        startServer(c.args);
        const QString token = registerAccount("secret123");
        ASSERT_TRUE(ageTokens(server.databasePath(), c.ageSecs));
        EXPECT_EQ(profileCode(token), c.expected);
        // An expired token stays refused (it is gone, not merely late).
        EXPECT_EQ(profileCode(token), c.expected);
    }
}

TEST_F(DevServerSessionTest, RefusesABadTokenLifetime)
{
    for (const char *value : {"0", "-5", "soon"})
        EXPECT_FALSE(server.start({"--token-lifetime", value})) << value;
}

TEST_F(DevServerSessionTest, LimitsSmsCodesPerNumberToFiveAnHour)
{
    startServer();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(api->post("account/getAuthCode.do", {{"mobile", kMobile.toUtf8()}, {"authtype", "reg"}}).ok()) << i;
    const QString lastCode = server.smsCodeFor(kMobile);

    // The reset route asks for codes of the same number too.
    const ApiClient::Answer sixth = api->post("account/getAuthCode.do", {{"mobile", kMobile.toUtf8()}, {"authtype", "reg"}});
    EXPECT_EQ(sixth.code(), 11211);
    EXPECT_EQ(sixth.json.value("msg").toString(), QStringLiteral("获取验证码过于频繁，请一小时后再试"));
    EXPECT_EQ(server.output().count(QStringLiteral("SMS code for ") + kMobile), 5);

    // The code sent last still works, and another number is not held back.
    EXPECT_TRUE(api->post("account/registerMobile.do", {{"account", kMobile.toUtf8()}, {"password", "secret123"},
                                                       {"authCode", lastCode.toUtf8()}}).ok());
    EXPECT_TRUE(api->post("account/getAuthCode.do", {{"mobile", "13700000001"}, {"authtype", "reg"}}).ok());
    EXPECT_EQ(api->post("api/account/reset_account_authcode", {{"account", kMobile.toUtf8()}}).code(), 11211);
}

TEST_F(DevServerSessionTest, LocksSignInAfterTenWrongPasswords)
{
    startServer();
    registerAccount("secret123");
    const auto signIn = [&](const QByteArray &password) {
        return api->post("account/loginMobile.do", {{"account", kMobile.toUtf8()}, {"password", password}});
    };
    // A right password before the limit starts the count afresh.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(signIn("wrong-" + QByteArray::number(i)).code(), 11203) << i;
    EXPECT_TRUE(signIn("secret123").ok());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(signIn("wrong-" + QByteArray::number(i)).code(), 11203) << i;

    const ApiClient::Answer eleventh = signIn("wrong-10");
    EXPECT_EQ(eleventh.code(), 11212);
    EXPECT_EQ(eleventh.json.value("msg").toString(), QStringLiteral("密码错误次数过多，请15分钟后再试"));
    // While locked, even the right password is not tried.
    EXPECT_EQ(signIn("secret123").code(), 11212);
}

TEST_F(DevServerSessionTest, StalledConnectionsDoNotHoldBackAGoodRequest)
{
    startServer();
    // Eight clients that trickle a header line now and then never reach the read time-out and keep a
    // worker each for as long as they like.
    std::atomic<bool> stop{false};
    std::vector<int> trickling;
    for (int i = 0; i < 8; ++i) {
        const int fd = connectTo(server.port());
        ASSERT_GE(fd, 0);
        ASSERT_GT(::send(fd, "GET / HTTP/1.1\r\nHost: x\r\n", 25, MSG_NOSIGNAL), 0);
        trickling.push_back(fd);
    }
    std::thread trickle([&] {
        while (!stop) {
            for (int fd : trickling)
                ::send(fd, "X: y\r\n", 6, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    });
    // A client that sends half a request line and then nothing is let go after the short read time-out.
    const int silent = connectTo(server.port());
    ASSERT_GE(silent, 0);
    ASSERT_GT(::send(silent, "GET / HT", 8, MSG_NOSIGNAL), 0);

    const ApiClient::Answer answer = api->get("api/native_get_score_location", {{"wl", "li"}, {"score", "600"}}, "河南");
    EXPECT_TRUE(answer.ok()) << answer.status;
    bool stillTrickling = true;
    for (int fd : trickling)
        stillTrickling = stillTrickling && !closedByServer(fd);
    EXPECT_TRUE(stillTrickling) << "the good request was answered only after the stalled ones ended";
    EXPECT_TRUE(TestUtil::waitUntil([&] { return closedByServer(silent); }, 6000));

    stop = true;
    trickle.join();
    for (int fd : trickling)
        ::close(fd);
    ::close(silent);
}

// A connection opened ahead and left unused is closed without an answer once the silence limit passes
// (an HTTP client takes that as a spare gone and opens another), while one that began a request and
// stalled is told 408: an unasked 408 would be read as the answer to the next request sent on it.
TEST_F(DevServerSessionTest, AnUnusedConnectionIsClosedSilentlyAStalledRequestIsAnswered408)
{
    startServer();
    const int unused = connectTo(server.port());
    ASSERT_GE(unused, 0);
    const int stalled = connectTo(server.port());
    ASSERT_GE(stalled, 0);
    ASSERT_GT(::send(stalled, "GET / HT", 8, MSG_NOSIGNAL), 0);

    auto readToEnd = [](int fd, std::string &got) {
        char buffer[512];
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                got.append(buffer, size_t(n));
                continue;
            }
            return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
        }
    };
    std::string fromUnused, fromStalled;
    EXPECT_TRUE(TestUtil::waitUntil([&] { return readToEnd(unused, fromUnused); }, 15000));
    EXPECT_TRUE(TestUtil::waitUntil([&] { return readToEnd(stalled, fromStalled); }, 15000));
    EXPECT_EQ(fromUnused, "");
    EXPECT_EQ(fromStalled.rfind("HTTP/1.1 408 ", 0), 0u) << fromStalled;
    ::close(unused);
    ::close(stalled);
}

// More trickling clients than the server has workers: none of them holds a worker while its header lines
// dribble in, so a good request is answered while every one of them is still connected; and each is let
// go once its header lines have taken longer than the whole-header deadline, though it never stops sending.
TEST_F(DevServerSessionTest, SixtyFourTricklingConnectionsNeitherHoldBackAGoodRequestNorStayForever)
{
    startServer();
    std::atomic<bool> stop{false};
    std::vector<int> trickling;
    for (int i = 0; i < 64; ++i) {
        const int fd = connectTo(server.port());
        ASSERT_GE(fd, 0) << i;
        ASSERT_GT(::send(fd, "GET / HTTP/1.1\r\nHost: x\r\n", 25, MSG_NOSIGNAL), 0);
        trickling.push_back(fd);
    }
    std::thread trickle([&] {
        while (!stop) {
            for (int fd : trickling)
                ::send(fd, "X: y\r\n", 6, MSG_NOSIGNAL);
            for (int i = 0; i < 10 && !stop; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });

    QElapsedTimer clock;
    clock.start();
    const ApiClient::Answer answer = api->get("api/native_get_score_location", {{"wl", "li"}, {"score", "600"}}, "河南");
    const qint64 answeredMs = clock.elapsed();
    EXPECT_TRUE(answer.ok()) << answer.status;
    int stillOpen = 0;
    for (int fd : trickling)
        stillOpen += closedByServer(fd) ? 0 : 1;
    EXPECT_EQ(stillOpen, 64) << "the good request was answered only after trickling ones ended";
    // Generous for a loaded machine, yet shorter than any trickler's header deadline (5 s).
    EXPECT_LT(answeredMs, 4000);

    int ended = 0;
    EXPECT_TRUE(TestUtil::waitUntil(
        [&] {
            ended = 0;
            for (int fd : trickling)
                ended += endedByServer(fd) ? 1 : 0;
            return ended == 64;
        },
        30000))
        << ended << " of 64 trickling connections ended";

    stop = true;
    trickle.join();
    for (int fd : trickling)
        ::close(fd);
}

TEST_F(DevServerSessionTest, KeepsItsDataForTheOwnerOnly)
{
    startServer();
    registerAccount("secret123");
    server.stop();
    // A database an earlier start left readable to others is closed up on the next start.
    QFile::setPermissions(server.databasePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QFile::setPermissions(server.dataDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                               | QFileDevice::ReadOther | QFileDevice::ExeOther);
    startServer();
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                        | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFileInfo(server.databasePath()).permissions() & others, QFileDevice::Permissions());
    EXPECT_EQ(QFileInfo(server.dataDir()).permissions() & others, QFileDevice::Permissions());
    EXPECT_TRUE(QFileInfo(server.databasePath()).permissions() & QFileDevice::ReadOwner);
}

} // namespace
