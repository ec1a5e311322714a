#include "TestUtil.h"

#include "services/SocialClientBridge.h"
#include "services/StandInQQSDK.h"
#include "services/StandInWeChatSDK.h"
#include "services/StandInWeiboSDK.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Catches the return URLs the stand-in clients open, as the application object would.
class ReturnUrls
{
public:
    ReturnUrls()
    {
        m_conn = QObject::connect(&SocialClientBridge::instance(), &SocialClientBridge::openUrlRequested,
                                  [this](const QUrl &url, const QString &) { urls.append(url); });
    }
    // The bridge is a shared instance and the handler holds this object's pointer, so a connection
    // left behind would append to a destroyed list when a later test opens a URL.
    ~ReturnUrls() { QObject::disconnect(m_conn); }
    // Hands out URLs in the order they were opened. After 2 seconds without one it returns an
    // empty QUrl, so a missing answer fails the test instead of hanging it.
    QUrl next()
    {
        TestUtil::waitUntil([this] { return !urls.isEmpty(); }, 2000);
        return urls.isEmpty() ? QUrl() : urls.takeFirst();
    }
    QList<QUrl> urls;

private:
    QMetaObject::Connection m_conn;
};

// Requests coming from the client are ignored; responses are kept in a list so that a second
// delivery would be noticed.
struct WeiboAnswers : WeiboSDKDelegate
{
    void didReceiveWeiboRequest(const QVariantMap &) override {}
    void didReceiveWeiboResponse(const WeiboResponse &r) override { responses.append(r); }
    QList<WeiboResponse> responses;
};

// Takes the URL by value, so the caller's genuine one stays usable. The old value must be removed
// first because addQueryItem() adds a second pair under the same key instead of replacing the
// first.
QUrl withQueryValue(QUrl url, const QString &key, const QString &value)
{
    QUrlQuery q(url);
    q.removeAllQueryItems(key);
    q.addQueryItem(key, value);
    url.setQuery(q);
    return url;
}

TEST(StandInWeibo, ApprovedAuthorisationComesBackOnceThroughItsReturnUrl)
{
    ReturnUrls back;
    StandInWeiboSDK sdk;
    ASSERT_TRUE(sdk.registerApp(QStringLiteral("2918374650")));
    sdk.setUserId(QStringLiteral("777"));
    WeiboAnswers answers;
    // The returned state identifies the request and comes back as requestId in the response, which
    // ties the answer to this call.
    const QString state = sdk.authorize(QStringLiteral("https://example.invalid/cb"), QStringLiteral("all"));
    ASSERT_FALSE(state.isEmpty());
    EXPECT_TRUE(back.urls.isEmpty()) << "the client answers later, not inside the call";
    const QUrl url = back.next();
    EXPECT_TRUE(url.toString().startsWith(QStringLiteral("wb2918374650://")));

    ASSERT_TRUE(sdk.handleOpenURL(url, &answers));
    ASSERT_EQ(answers.responses.size(), 1);
    const WeiboResponse r = answers.responses.first();
    EXPECT_EQ(r.type, WeiboResponse::Type::Authorize);
    EXPECT_EQ(r.statusCode, 0);
    EXPECT_EQ(r.userId, QStringLiteral("777"));
    EXPECT_TRUE(r.accessToken.startsWith(QStringLiteral("standin-weibo-")));
    EXPECT_EQ(r.requestId, state);

    EXPECT_FALSE(sdk.handleOpenURL(url, &answers)) << "a replayed answer is not taken again";
    EXPECT_EQ(answers.responses.size(), 1);
}

TEST(StandInWeibo, AnswersThisAppDidNotAskForAreIgnored)
{
    ReturnUrls back;
    StandInWeiboSDK sdk;
    sdk.registerApp(QStringLiteral("2918374650"));
    WeiboAnswers answers;
    // Scheme and fields look right for this app, so only the absence of a pending request can
    // cause the refusal.
    const QUrl forged(QStringLiteral("wb2918374650://response?type=authorize&state=abc&status=0"
                                     "&access_token=theirs&uid=42"));
    EXPECT_FALSE(sdk.handleOpenURL(forged, &answers)) << "nothing pending";

    sdk.authorize({}, {});
    const QUrl genuine = back.next();
    // A refusal must leave the request pending. If the wrong state used it up, the genuine URL at
    // the end of this test would be refused as well.
    EXPECT_FALSE(sdk.handleOpenURL(withQueryValue(genuine, QStringLiteral("state"), QStringLiteral("abc")), &answers))
        << "pending, but the state does not match";
    EXPECT_FALSE(sdk.handleOpenURL(QUrl(QStringLiteral("wb999://response?type=authorize")), &answers))
        << "another app's key";
    EXPECT_TRUE(answers.responses.isEmpty());
    EXPECT_TRUE(sdk.handleOpenURL(genuine, &answers)) << "the genuine answer still gets through";
}

TEST(StandInWeibo, CancelledAndUninstalledClientsAnswerAsTheSdkWould)
{
    ReturnUrls back;
    StandInWeiboSDK sdk;
    WeiboAnswers answers;
    // An empty state is how a request that could not be sent is reported, here for want of
    // registerApp() and further down for a client that is not installed.
    EXPECT_TRUE(sdk.authorize({}, {}).isEmpty()) << "not registered";
    sdk.registerApp(QStringLiteral("2918374650"));
    sdk.setBehaviour(StandInClientBehaviour::Cancel);
    sdk.authorize({}, {});
    // Cancelling is still an answer: the URL is accepted and the delegate hears status -1, with a
    // null token instead of an empty one.
    ASSERT_TRUE(sdk.handleOpenURL(back.next(), &answers));
    EXPECT_EQ(answers.responses.first().statusCode, -1);
    EXPECT_TRUE(answers.responses.first().accessToken.isNull());

    sdk.setBehaviour(StandInClientBehaviour::NotInstalled);
    EXPECT_TRUE(sdk.authorize({}, {}).isEmpty());
    EXPECT_TRUE(sdk.sendWebPage({QStringLiteral("t"), {}, QUrl(QStringLiteral("https://x.invalid"))}, {}).isEmpty());
}

TEST(StandInWeibo, ShareAnswerCarriesTheTokenItWasSentWith)
{
    ReturnUrls back;
    StandInWeiboSDK sdk;
    sdk.registerApp(QStringLiteral("2918374650"));
    WeiboAnswers answers;
    sdk.sendWebPage({QStringLiteral("我的志愿表"), QStringLiteral("看看"), QUrl(QStringLiteral("https://x.invalid/f"))},
                    QStringLiteral("tok"));
    // The token passed to sendWebPage() has to come back in the response, while the page itself is
    // read from sharedPages().
    ASSERT_TRUE(sdk.handleOpenURL(back.next(), &answers));
    EXPECT_EQ(answers.responses.first().type, WeiboResponse::Type::SendMessage);
    EXPECT_EQ(answers.responses.first().accessToken, QStringLiteral("tok"));
    ASSERT_EQ(sdk.sharedPages().size(), 1);
    EXPECT_EQ(sdk.sharedPages().first().title, QStringLiteral("我的志愿表"));
}

struct QQAnswers : QQSDKDelegate
{
    void tencentDidLogin(const QString &token, const QString &openId) override { logins.append({token, openId}); }
    // Stores the cancelled flag itself, so a list holding just true means one failure, and that it
    // was a cancellation.
    void tencentDidNotLogin(bool cancelled) override { failures.append(cancelled); }
    void qqDidFinishShare(int result) override { shares.append(result); }
    QList<QPair<QString, QString>> logins;
    QList<bool> failures;
    QList<int> shares;
};

TEST(StandInQQ, SignInAndShareAnswerOnlyTheirOwnRequests)
{
    ReturnUrls back;
    StandInQQSDK sdk;
    QQAnswers answers;
    sdk.registerApp(QStringLiteral("1104872219"), &answers);
    sdk.setOpenId(QStringLiteral("OPEN1"));
    sdk.authorize({QStringLiteral("get_user_info")});
    const QUrl login = back.next();
    EXPECT_TRUE(login.toString().startsWith(QStringLiteral("tencent1104872219://")));
    // Refused with the login still pending, since the unchanged URL is accepted two lines on.
    EXPECT_FALSE(sdk.handleOpenURL(withQueryValue(login, QStringLiteral("state"), QStringLiteral("x"))));
    EXPECT_TRUE(answers.logins.isEmpty());
    ASSERT_TRUE(sdk.handleOpenURL(login));
    ASSERT_EQ(answers.logins.size(), 1);
    EXPECT_EQ(answers.logins.first().second, QStringLiteral("OPEN1"));

    sdk.setBehaviour(StandInClientBehaviour::Cancel);
    sdk.authorize({});
    ASSERT_TRUE(sdk.handleOpenURL(back.next()));
    EXPECT_EQ(answers.failures, QList<bool>{true});

    // The behaviour stays set on the SDK object, so the Cancel from the previous step has to be
    // undone before a share can succeed.
    sdk.setBehaviour(StandInClientBehaviour::Approve);
    sdk.shareNews({QStringLiteral("t"), QStringLiteral("d"), QUrl(QStringLiteral("https://x.invalid")), {}}, true);
    ASSERT_TRUE(sdk.handleOpenURL(back.next()));
    EXPECT_EQ(answers.shares, QList<int>{0});
}

struct WeChatAnswers : WeChatSDKDelegate
{
    void onResp(const WeChatResponse &r) override { codes.append(r.errCode); }
    QList<int> codes;
};

TEST(StandInWeChat, ShareComesBackUnderTheAppIdScheme)
{
    ReturnUrls back;
    StandInWeChatSDK sdk;
    WeChatAnswers answers;
    sdk.registerApp(QStringLiteral("wx5b1e0c7d2a9f4e63"));
    WeChatWebPage page;
    page.title = QStringLiteral("志愿表");
    page.pageUrl = QUrl(QStringLiteral("https://x.invalid"));
    page.scene = WeChatWebPage::Scene::Timeline;
    ASSERT_FALSE(sdk.sendWebPage(page).isEmpty());
    const QUrl url = back.next();
    // The scheme is the bare app id, without the "wb" or "tencent" the other two put in front.
    // QUrl turns schemes into lower case, so the comparison holds because this id has no capitals.
    EXPECT_EQ(url.scheme(), QStringLiteral("wx5b1e0c7d2a9f4e63"));
    ASSERT_TRUE(sdk.handleOpenURL(url, &answers));
    EXPECT_EQ(answers.codes, QList<int>{0});
    EXPECT_FALSE(sdk.handleOpenURL(url, &answers));
    EXPECT_EQ(sdk.sharedPages().first().scene, WeChatWebPage::Scene::Timeline);

    sdk.setBehaviour(StandInClientBehaviour::Cancel);
    sdk.sendWebPage(page);
    ASSERT_TRUE(sdk.handleOpenURL(back.next(), &answers));
    EXPECT_EQ(answers.codes.last(), -2);
}

} // namespace
