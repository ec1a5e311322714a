/*
 * Simulates web page shares to WeChat. sendWebPage() records a random id as pending and posts a
 * return URL carrying that id and a result code; handleOpenURL() accepts the URL once, while the
 * id is pending, and hands the code to the delegate given with the call. Shares are the only
 * request here, so the URL needs no type field. An app id must be registered before either method
 * does anything.
 */
#include "StandInWeChatSDK.h"

#include "SocialClientBridge.h"
#include "foundation/Logger.h"

#include <QUrlQuery>

namespace {
const QString kWeChatSource = QStringLiteral("com.tencent.xin");
std::unique_ptr<WeChatSDK> &sharedWeChatSlot()
{
    static std::unique_ptr<WeChatSDK> sdk;
    return sdk;
}
} // namespace

WeChatSDK &WeChatSDK::shared()
{
    if (!sharedWeChatSlot())
        sharedWeChatSlot() = std::make_unique<StandInWeChatSDK>();
    return *sharedWeChatSlot();
}

void WeChatSDK::setShared(std::unique_ptr<WeChatSDK> sdk)
{
    sharedWeChatSlot() = std::move(sdk);
}

bool StandInWeChatSDK::registerApp(const QString &appId)
{
    if (appId.isEmpty())
        return false;
    m_appId = appId;
    return true;
}

bool StandInWeChatSDK::isRegistered() const { return !m_appId.isEmpty(); }
bool StandInWeChatSDK::isClientInstalled() const { return m_behaviour != StandInClientBehaviour::NotInstalled; }
void StandInWeChatSDK::setBehaviour(StandInClientBehaviour behaviour) { m_behaviour = behaviour; }
QList<WeChatWebPage> StandInWeChatSDK::sharedPages() const { return m_shared; }

QString StandInWeChatSDK::sendWebPage(const WeChatWebPage &page)
{
    // An empty id tells the caller that nothing is pending and no answer will follow.
    if (!isRegistered() || !isClientInstalled())
        return {};
    const QString id = StandInClient::randomHex();
    m_pending.insert(id);
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("state"), id);
    if (m_behaviour == StandInClientBehaviour::Approve) {
        m_shared.append(page);
        q.addQueryItem(QStringLiteral("ret"), QStringLiteral("0"));
    } else {
        // Both behaviours left here, Cancel and Refuse, are reported as cancelled.
        q.addQueryItem(QStringLiteral("ret"), QStringLiteral("-2"));
    }
    QUrl url(m_appId + QStringLiteral("://platformId/wechat"));
    url.setQuery(q);
    SocialClientBridge::returnToApp(url, kWeChatSource);
    return id;
}

bool StandInWeChatSDK::handleOpenURL(const QUrl &url, WeChatSDKDelegate *delegate)
{
    if (!isRegistered() || url.scheme() != m_appId)
        return false;
    const QUrlQuery q(url);
    const QString state = q.queryItemValue(QStringLiteral("state"));
    if (state.isEmpty() || !m_pending.remove(state)) {
        LOG_WARN(QStringLiteral("WeChat: unsolicited answer ignored"));
        return false;
    }
    // Without a delegate the id is still used up and the URL still counts as handled.
    if (delegate)
        delegate->onResp({q.queryItemValue(QStringLiteral("ret")).toInt(), state});
    return true;
}
