/*
 * Calls the application object's entry points directly and checks what comes out of them: SDK
 * calls, notifications, overlay state, files and server addresses. Some tests use a bare
 * AppDelegate, which is enough for return URLs, Weibo answers and lifecycle calls; others go
 * through launch() because they need the started app. The SDKs, the notification centre, the
 * overlay and the endpoints are shared by the whole process, so tests put them into a known state
 * before acting. Sign-in is followed from a Weibo answer to the notification that carries token
 * and uid, in that order.
 */
#include "ShellFixture.h"
#include "TestUtil.h"

#include "BuildConfig.h"
#include "Network/BaseNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "foundation/AppFolders.h"
#include "foundation/NotificationCenter.h"
#include "services/SocialClientBridge.h"
#include "services/StandInWeiboSDK.h"
#include "ui/AppWindow.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace {

using AppDelegateTest = ShellTest;

// Plain pointers for looking into the fakes; the shared SDK slots own them. Treat them as gone
// once other SDKs are installed.
struct Fakes
{
    FakeWeiboSDK *weibo;
    FakeQQSDK *qq;
    FakeWeChatSDK *wechat;
};

Fakes installFakes()
{
    auto weibo = std::make_unique<FakeWeiboSDK>();
    auto qq = std::make_unique<FakeQQSDK>();
    auto wechat = std::make_unique<FakeWeChatSDK>();
    // The addresses are taken before the moves, because a moved-from unique_ptr is null.
    Fakes f{weibo.get(), qq.get(), wechat.get()};
    WeiboSDK::setShared(std::move(weibo));
    QQSDK::setShared(std::move(qq));
    WeChatSDK::setShared(std::move(wechat));
    return f;
}

TEST_F(AppDelegateTest, ReturnUrlsGoToTheSdkOfTheirPrefix)
{
    struct Case
    {
        const char *url;
        const char *sdk; // "qq", "weibo", "wechat" or "" for nobody
    };
    const Case cases[] = {
        {"tencent1104872219://qzapp/mqzone/0?state=1", "qq"},
        {"wb2918374650://response?state=1", "weibo"},
        {"wechat://pay", "wechat"},
        {"wx5b1e0c7d2a9f4e63://platformId/wechat?ret=0", "wechat"},
        {"https://example.invalid/wb", ""},
        {"alipay://x", ""},
    };
    for (const Case &c : cases) {
        // New fakes for each row start with empty lists, which is what lets the counts below be
        // exactly 0 or 1.
        Fakes f = installFakes();
        AppDelegate d;
        const bool handled = d.openURL(QUrl(QString::fromLatin1(c.url)), QStringLiteral("source"));
        const QString sdk = QString::fromLatin1(c.sdk);
        EXPECT_EQ(f.qq->handledUrls.size(), sdk == "qq" ? 1 : 0) << c.url;
        EXPECT_EQ(f.weibo->handledUrls.size(), sdk == "weibo" ? 1 : 0) << c.url;
        EXPECT_EQ(f.wechat->handledUrls.size(), sdk == "wechat" ? 1 : 0) << c.url;
        EXPECT_EQ(handled, !sdk.isEmpty()) << c.url;
        if (sdk == "weibo") {
            EXPECT_EQ(f.weibo->handledDelegates.first(), &d) << "the application object answers for Weibo";
        }
    }
}

// A matching prefix is not enough for true: the WeChat fake receives the URL and answers false,
// and openURL passes that on. The older handleOpenURL still routes QQ but leaves a Weibo URL
// untouched.
TEST_F(AppDelegateTest, TheAnswerIsTheSdksAndTheOlderEntryHasNoWeiboRow)
{
    Fakes f = installFakes();
    AppDelegate d;
    f.wechat->handleResult = false;
    EXPECT_FALSE(d.openURL(QUrl(QStringLiteral("wx5b1e0c7d2a9f4e63://x")), QString()));
    EXPECT_EQ(f.wechat->handledUrls.size(), 1);

    EXPECT_FALSE(d.handleOpenURL(QUrl(QStringLiteral("wb2918374650://response"))));
    EXPECT_TRUE(f.weibo->handledUrls.isEmpty());
    EXPECT_TRUE(d.handleOpenURL(QUrl(QStringLiteral("tencent1104872219://x"))));
}

// Records each sign-in notification as a list, token at 0 and uid at 1. The callback captures
// `this`, so the recorder must stay at one address; its QObject member rules out copying.
class WeiboLogins
{
public:
    WeiboLogins()
    {
        NotificationCenter::defaultCenter().addObserver(&m_owner, QStringLiteral("Notification_Login_By_Weibo"),
                                                        [this](const QVariant &o) { posts.append(o.toList()); });
    }
    QList<QVariantList> posts;

private:
    QObject m_owner;
};

// Three answers reach the same object, so each shows what the one before left behind. The token is
// kept even when the answer is incomplete: "tok-2" without a uid is stored, yet the number of
// posts stays at 1.
TEST_F(AppDelegateTest, WeiboAuthorisationPostsTokenAndUidOnlyWhenBothAreThere)
{
    AppDelegate d;
    WeiboLogins logins;
    WeiboResponse r;
    r.type = WeiboResponse::Type::Authorize;
    r.accessToken = QStringLiteral("tok-1");
    r.userId = QStringLiteral("uid-1");
    d.didReceiveWeiboResponse(r);
    ASSERT_EQ(logins.posts.size(), 1);
    EXPECT_EQ(logins.posts.first(), (QVariantList{"tok-1", "uid-1"}));
    EXPECT_EQ(d.wbtoken(), QStringLiteral("tok-1"));

    // Shown first so that its disappearance can be seen; otherwise the check below would pass with
    // an overlay that was never up.
    ProgressHUD::show();
    r.accessToken = QStringLiteral("tok-2");
    r.userId = QString();
    d.didReceiveWeiboResponse(r);
    EXPECT_EQ(logins.posts.size(), 1) << "no uid, no sign-in";
    EXPECT_FALSE(ProgressHUD::isVisible());
    EXPECT_EQ(d.wbtoken(), QStringLiteral("tok-2"));

    r.accessToken = QString();
    r.userId = QStringLiteral("uid-3");
    d.didReceiveWeiboResponse(r);
    EXPECT_EQ(logins.posts.size(), 1) << "no token, no sign-in";
    EXPECT_TRUE(d.wbtoken().isNull()) << "an authorisation answer replaces the token even when absent";
}

// The counterpart of the authorisation rule: a share answer without a token leaves "first" in
// place, and one with a token replaces it by "second". The overlay is closed in either case.
TEST_F(AppDelegateTest, WeiboShareAnswerKeepsTheTokenUnlessItCarriesOne)
{
    AppDelegate d;
    WeiboResponse auth;
    auth.type = WeiboResponse::Type::Authorize;
    auth.accessToken = QStringLiteral("first");
    auth.userId = QStringLiteral("u");
    d.didReceiveWeiboResponse(auth);

    WeiboResponse share;
    share.type = WeiboResponse::Type::SendMessage;
    ProgressHUD::show();
    d.didReceiveWeiboResponse(share);
    EXPECT_EQ(d.wbtoken(), QStringLiteral("first"));
    EXPECT_FALSE(ProgressHUD::isVisible());
    share.accessToken = QStringLiteral("second");
    d.didReceiveWeiboResponse(share);
    EXPECT_EQ(d.wbtoken(), QStringLiteral("second"));
}

TEST_F(AppDelegateTest, OnlyAWeiboSignInThisAppStartedReachesTheSignInScreens)
{
    AppDelegate *d = launch();
    WeiboLogins logins;
    auto *standIn = new StandInWeiboSDK;
    WeiboSDK::setShared(std::unique_ptr<WeiboSDK>(standIn));
    standIn->registerApp(QString::fromUtf8(BuildConfig::kWeiboAppKey));
    standIn->setUserId(QStringLiteral("5829301746"));

    // Someone else's answer, opened as a return URL while nothing is pending.
    SocialClientBridge::returnToApp(QUrl(QStringLiteral("wb%1://response?type=authorize&state=s&status=0"
                                                        "&access_token=planted&uid=1")
                                             .arg(QString::fromUtf8(BuildConfig::kWeiboAppKey))),
                                    QStringLiteral("com.example.other"));
    // An answer may arrive through the event loop, so it gets time to do so before the test
    // concludes that none came.
    TestUtil::spin(50);
    EXPECT_TRUE(logins.posts.isEmpty());
    EXPECT_TRUE(d->wbtoken().isNull());

    standIn->authorize(QStringLiteral("https://example.invalid/cb"), QStringLiteral("all"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !logins.posts.isEmpty(); }, 2000));
    EXPECT_EQ(logins.posts.first().value(1).toString(), QStringLiteral("5829301746"));
    EXPECT_EQ(logins.posts.first().value(0).toString(), d->wbtoken());
}

// The notification carries other words than the stored title, so the status shows which of the two
// was used.
TEST_F(AppDelegateTest, GlobalHudShowsTheStoredErrorTitleAndIgnoresTheObject)
{
    launch();
    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert(QStringLiteral("error_title"), QStringLiteral("服务器开小差了"));
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Show_Global_HUD"), QStringLiteral("别的"));
    EXPECT_EQ(ProgressHUD::mode(), ProgressHUD::Mode::Info);
    EXPECT_EQ(ProgressHUD::status(), QStringLiteral("服务器开小差了"));
    EXPECT_EQ(ProgressHUD::maskType(), ProgressHUD::MaskType::None);
}

TEST_F(AppDelegateTest, AFailedRequestRaisesTheGlobalOverlayWithTheStoredTitle)
{
    launch();
    // Listening without a port number lets the system pick a free one, which is then given up and
    // used as an address that refuses connections.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close(); // nothing listens there now: the connection is refused
    ServerUtil::setApiBase(QStringLiteral("http://127.0.0.1:%1/api/").arg(port));
    // Turns true only for an absent answer, so a request that somehow succeeded would end in a
    // timeout. The wait covers the overlay too, with no assumption about which comes first.
    bool called = false;
    ServerUtil::getToServer(QStringLiteral("get_batch_score?wl=li"), {},
                            [&](const std::optional<QJsonObject> &answer) { called = !answer.has_value(); });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return called && ProgressHUD::isVisible(); }, 10000));
    const QString stored = ToolsUtil::getAppConfig().value(QStringLiteral("error_title")).toString();
    // Checked on its own because two empty strings would pass the comparison below.
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_EQ(ProgressHUD::status(), stored);
    EXPECT_EQ(ProgressHUD::mode(), ProgressHUD::Mode::Info);
}

TEST_F(AppDelegateTest, BackgroundAndTerminateEmptyOnlyThePrivateTemporaryFolder)
{
    AppDelegate d;
    const QString privateTmp = AppFolders::temporaryDirectory();
    ASSERT_TRUE(AppFolders::ensure(privateTmp + QStringLiteral("/sub")));
    // The unnamed QFile closes at the end of its statement and leaves an empty file. One file lies
    // in a subfolder, so the emptying has to reach below the top level.
    QFile(privateTmp + QStringLiteral("/a.txt")).open(QIODevice::WriteOnly);
    QFile(privateTmp + QStringLiteral("/sub/b.txt")).open(QIODevice::WriteOnly);
    QTemporaryFile systemFile(QDir::tempPath() + QStringLiteral("/brightpath-shell-XXXXXX"));
    ASSERT_TRUE(systemFile.open());

    d.applicationDidEnterBackground();
    // A missing folder would give an empty list too, so the folder's existence is checked
    // separately below.
    EXPECT_TRUE(QDir(privateTmp).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_TRUE(QFile::exists(systemFile.fileName())) << "the system's temporary folder is left alone";
    EXPECT_TRUE(QDir(privateTmp).exists()) << "the folder is there again for the next user";

    QFile(privateTmp + QStringLiteral("/c.txt")).open(QIODevice::WriteOnly);
    d.applicationWillTerminate();
    EXPECT_FALSE(QFile::exists(privateTmp + QStringLiteral("/c.txt")));
    EXPECT_TRUE(QFile::exists(systemFile.fileName()));
}

TEST_F(AppDelegateTest, BecomingActivePostsEnterApp)
{
    AppDelegate d;
    int posts = 0;
    QObject owner;
    NotificationCenter::defaultCenter().addObserver(&owner, QStringLiteral("Notification_Enter_App"),
                                                    [&](const QVariant &) { ++posts; });
    d.applicationDidBecomeActive();
    EXPECT_EQ(posts, 1);
}

} // namespace

namespace {

// Sets an environment variable for one test and takes it away again.
class ScopedEnv
{
public:
    // Keeps only the pointer to the name, so the name must outlive the object, as a string literal
    // does. Endpoints are not reset here; a test calls resetEndpoints() after this for the value
    // to be read.
    ScopedEnv(const char *name, const QByteArray &value) : m_name(name) { qputenv(name, value); }
    ~ScopedEnv()
    {
        // The variable goes first and the endpoints are reset after it, so that they cannot be
        // worked out from the old value again. It is removed, not put back to an earlier value.
        qunsetenv(m_name);
        ServerUtil::resetEndpoints();
    }

private:
    const char *m_name;
};

} // namespace

// A demo or test can point the app at a stand-in server on any port at run time; only https and plain
// http on loopback are taken, anything else leaves the build's address in place.
TEST_F(AppDelegateTest, ServerAddressFromTheEnvironmentIsUsedWhenSafe)
{
    struct Case
    {
        QByteArray given;
        QString used; // empty: the build's address stays
    };
    // The second row gains a closing slash, since paths are joined to the address.
    // "127.0.0.1.pages.example.org" only begins like loopback, so the whole host has to match; a
    // user name before the host, another scheme, no scheme and an empty value all fall back to the
    // build's address.
    const Case cases[] = {
        {"http://127.0.0.1:9311/", "http://127.0.0.1:9311/"},
        {"http://localhost:9311", "http://localhost:9311/"},
        {"https://pages.example.org/", "https://pages.example.org/"},
        {"http://pages.example.org/", ""},
        {"http://127.0.0.1.pages.example.org/", ""},
        {"http://me@127.0.0.1:9311/", ""},
        {"ftp://127.0.0.1/", ""},
        {"127.0.0.1:9311", ""},
        {"", ""},
    };
    const QString built = QString::fromUtf8(BuildConfig::kWebHost);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        ScopedEnv env("BRIGHTPATH_WEB_HOST", c.given);
        ServerUtil::resetEndpoints();
        EXPECT_EQ(ServerUtil::webHost(), c.used.isEmpty() ? built : c.used);
    }

    // At launch the API lives under the web host given, unless an API base is given as well.
    {
        ScopedEnv host("BRIGHTPATH_WEB_HOST", "http://127.0.0.1:9311/");
        ServerUtil::resetEndpoints();
        launch();
        EXPECT_EQ(ServerUtil::apiBase(), "http://127.0.0.1:9311/api/");
        // The web host variable is still set here, so the second launch shows which one wins: port
        // 9312 with /v2/, not 9311 with /api/.
        ScopedEnv api("BRIGHTPATH_API_BASE", "http://127.0.0.1:9312/v2/");
        ServerUtil::resetEndpoints();
        launch();
        EXPECT_EQ(ServerUtil::apiBase(), "http://127.0.0.1:9312/v2/");
    }
}
