/*
 * Plays both sides of a QQ request. authorize() and shareNews() record a random state as pending,
 * put the outcome chosen by m_behaviour into a return URL and post it through SocialClientBridge.
 * handleOpenURL() takes such a URL, checks its scheme, uses up the state and turns the query into
 * a delegate call. registerApp() has to come first, since the app id both enables requests and
 * forms the URL scheme. The shared instance lives in one slot, filled on first use.
 */
#include "StandInQQSDK.h"

#include "SocialClientBridge.h"
#include "foundation/Logger.h"

#include <QUrlQuery>

namespace {
const QString kQQSource = QStringLiteral("com.tencent.mqq");
std::unique_ptr<QQSDK> &sharedQQSlot()
{
    static std::unique_ptr<QQSDK> sdk;
    return sdk;
}
} // namespace

QQSDK &QQSDK::shared()
{
    if (!sharedQQSlot())
        sharedQQSlot() = std::make_unique<StandInQQSDK>();
    return *sharedQQSlot();
}

void QQSDK::setShared(std::unique_ptr<QQSDK> sdk)
{
    sharedQQSlot() = std::move(sdk);
}

bool StandInQQSDK::registerApp(const QString &appId, QQSDKDelegate *delegate)
{
    if (appId.isEmpty())
        return false;
    // Registering another id changes scheme(), so answers still on their way under the old id are
    // turned away.
    m_appId = appId;
    // Not owned: clear it with setDelegate(nullptr) before the delegate is destroyed.
    m_delegate = delegate;
    return true;
}

void StandInQQSDK::setDelegate(QQSDKDelegate *delegate) { m_delegate = delegate; }
bool StandInQQSDK::isRegistered() const { return !m_appId.isEmpty(); }
void StandInQQSDK::setBehaviour(StandInClientBehaviour behaviour) { m_behaviour = behaviour; }
void StandInQQSDK::setOpenId(const QString &openId) { m_openId = openId; }
QList<QQNewsItem> StandInQQSDK::sharedItems() const { return m_shared; }

QString StandInQQSDK::scheme() const
{
    return QStringLiteral("tencent") + m_appId;
}

QString StandInQQSDK::authorize(const QStringList &permissions)
{
    Q_UNUSED(permissions)
    if (!isRegistered() || m_behaviour == StandInClientBehaviour::NotInstalled)
        return {};
    const QString state = StandInClient::randomHex();
    m_pendingLogin.insert(state);
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("type"), QStringLiteral("login"));
    q.addQueryItem(QStringLiteral("state"), state);
    if (m_behaviour == StandInClientBehaviour::Approve) {
        q.addQueryItem(QStringLiteral("ret"), QStringLiteral("0"));
        q.addQueryItem(QStringLiteral("access_token"), QStringLiteral("standin-qq-") + StandInClient::randomHex(12));
        q.addQueryItem(QStringLiteral("openid"), m_openId);
    } else {
        // -4 reaches the delegate as cancelled = true, -1 as an ordinary failure.
        q.addQueryItem(QStringLiteral("ret"), m_behaviour == StandInClientBehaviour::Refuse ? QStringLiteral("-1")
                                                                                           : QStringLiteral("-4"));
    }
    QUrl url(scheme() + QStringLiteral("://qzapp/mqzone/0"));
    url.setQuery(q);
    SocialClientBridge::returnToApp(url, kQQSource);
    return state;
}

QString StandInQQSDK::shareNews(const QQNewsItem &item, bool toQzone)
{
    if (!isRegistered() || m_behaviour == StandInClientBehaviour::NotInstalled)
        return {};
    const QString id = StandInClient::randomHex();
    m_pendingShare.insert(id);
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("type"), toQzone ? QStringLiteral("qzone") : QStringLiteral("share"));
    q.addQueryItem(QStringLiteral("state"), id);
    if (m_behaviour == StandInClientBehaviour::Approve) {
        m_shared.append(item);
        q.addQueryItem(QStringLiteral("ret"), QStringLiteral("0"));
    } else {
        q.addQueryItem(QStringLiteral("ret"), QStringLiteral("-4"));
    }
    QUrl url(scheme() + QStringLiteral("://response_from_qq"));
    url.setQuery(q);
    SocialClientBridge::returnToApp(url, kQQSource);
    return id;
}

bool StandInQQSDK::handleOpenURL(const QUrl &url)
{
    if (!isRegistered() || url.scheme() != scheme())
        return false;
    const QUrlQuery q(url);
    const QString type = q.queryItemValue(QStringLiteral("type"));
    const QString state = q.queryItemValue(QStringLiteral("state"));
    const bool login = type == QLatin1String("login");
    QSet<QString> &pending = login ? m_pendingLogin : m_pendingShare;
    // remove() tests and uses up the state in one step, so the same URL passed twice is accepted
    // once. Each kind has its own set: a sign-in state under type "share" is not found.
    if (state.isEmpty() || !pending.remove(state)) {
        LOG_WARN(QStringLiteral("QQ: unsolicited answer ignored"));
        return false;
    }
    const int ret = q.queryItemValue(QStringLiteral("ret")).toInt();
    // The state is already used up, so a delegate set later does not get this answer.
    if (!m_delegate)
        return true;
    if (login) {
        const QString token = q.queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded);
        const QString openId = q.queryItemValue(QStringLiteral("openid"), QUrl::FullyDecoded);
        // An answer with ret 0 but no token or open id counts as a failure that was not cancelled.
        if (ret == 0 && !token.isEmpty() && !openId.isEmpty())
            m_delegate->tencentDidLogin(token, openId);
        else
            m_delegate->tencentDidNotLogin(ret == -4);
    } else {
        m_delegate->qqDidFinishShare(ret);
    }
    return true;
}
