// Return addresses of the social clients, as they come back to the app. "STATE" in the input stands for
// the state of a request that is really open, so answers get past the state check too.
#include "services/StandInQQSDK.h"
#include "services/StandInWeChatSDK.h"
#include "services/StandInWeiboSDK.h"

#include "FuzzHome.h"

#include <QUrl>

namespace {

struct Delegates : QQSDKDelegate, WeChatSDKDelegate, WeiboSDKDelegate
{
    void tencentDidLogin(const QString &token, const QString &openId) override { seen += token.size() + openId.size(); }
    void tencentDidNotLogin(bool cancelled) override { seen += cancelled; }
    void onResp(const WeChatResponse &response) override { seen += response.errCode; }
    void didReceiveWeiboRequest(const QVariantMap &request) override { seen += int(request.size()); }
    void didReceiveWeiboResponse(const WeiboResponse &response) override { seen += response.accessToken.size(); }
    long seen = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzHome::app();
    const QByteArray bytes = FuzzHome::bytes(data, size);
    Delegates delegates;

    StandInQQSDK qq;
    qq.registerApp(QStringLiteral("1104872219"), &delegates);
    StandInWeChatSDK wechat;
    wechat.registerApp(QStringLiteral("wx5b1e0c7d2a9f4e63"));
    StandInWeiboSDK weibo;
    weibo.registerApp(QStringLiteral("2918374650"));

    const QString qqState = qq.authorize({});
    const QString wechatState = wechat.sendWebPage({});
    const QString weiboState = weibo.authorize(QStringLiteral("https://example.invalid/"), QStringLiteral("all"));
    for (const QString &state : {qqState, wechatState, weiboState}) {
        QByteArray input = bytes;
        input.replace("STATE", state.toUtf8());
        for (const QUrl &url : {QUrl::fromEncoded(input), QUrl(QString::fromUtf8(input))}) {
            qq.handleOpenURL(url);
            wechat.handleOpenURL(url, &delegates);
            weibo.handleOpenURL(url, &delegates);
        }
    }
    // The stand-in clients' own return addresses wait on the main loop; let them go.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return 0;
}
