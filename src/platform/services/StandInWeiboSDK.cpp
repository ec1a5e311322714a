/*
 * Simulates Weibo sign-in and page sharing. Each request stores a random state in the set for its
 * kind and posts a return URL holding the kind, the state, a status and, on approval, the token
 * and user id where they apply. handleOpenURL() matches the URL to its set, uses up the state and
 * passes a WeiboResponse to the delegate given with the call. m_appKey ties the two ends together:
 * it must be registered before a request can start, and it forms the scheme that returning URLs
 * must carry.
 */
#include "StandInWeiboSDK.h"

#include "foundation/Logger.h"
#include "SocialClientBridge.h"

#include <QUrlQuery>

namespace {
const QString kWeiboSource = QStringLiteral("com.sina.weibo");
std::unique_ptr<WeiboSDK> &sharedWeiboSlot()
{
    static std::unique_ptr<WeiboSDK> sdk;
    return sdk;
}
} // namespace

WeiboSDK &WeiboSDK::shared()
{
    if (!sharedWeiboSlot())
        sharedWeiboSlot() = std::make_unique<StandInWeiboSDK>();
    return *sharedWeiboSlot();
}

void WeiboSDK::setShared(std::unique_ptr<WeiboSDK> sdk)
{
    // Requests pending in the old instance are lost with it, and references to it become invalid.
    // A null pointer leaves the slot empty for shared() to refill.
    sharedWeiboSlot() = std::move(sdk);
}

StandInWeiboSDK::StandInWeiboSDK() = default;

bool StandInWeiboSDK::registerApp(const QString &appKey)
{
    if (appKey.isEmpty())
        return false;
    m_appKey = appKey;
    return true;
}

bool StandInWeiboSDK::isRegistered() const { return !m_appKey.isEmpty(); }
QString StandInWeiboSDK::appKey() const { return m_appKey; }
void StandInWeiboSDK::setBehaviour(StandInClientBehaviour behaviour) { m_behaviour = behaviour; }
void StandInWeiboSDK::setUserId(const QString &uid) { m_userId = uid; }
QList<WeiboWebPage> StandInWeiboSDK::sharedPages() const { return m_shared; }

QString StandInWeiboSDK::scheme() const
{
    // An app key of 1234 gives wb1234.
    return QStringLiteral("wb") + m_appKey;
}

QString StandInWeiboSDK::authorize(const QString &redirectUri, const QString &scope)
{
    Q_UNUSED(redirectUri)
    Q_UNUSED(scope)
    if (!isRegistered() || m_behaviour == StandInClientBehaviour::NotInstalled)
        return {};
    // The caller holds this state before the answer can arrive, because returnToApp() delivers it
    // from the event loop.
    const QString state = StandInClient::randomHex();
    m_pendingAuthorize.insert(state);
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("type"), QStringLiteral("authorize"));
    q.addQueryItem(QStringLiteral("state"), state);
    if (m_behaviour == StandInClientBehaviour::Approve) {
        q.addQueryItem(QStringLiteral("status"), QStringLiteral("0"));
        q.addQueryItem(QStringLiteral("access_token"), QStringLiteral("standin-weibo-") + StandInClient::randomHex(12));
        q.addQueryItem(QStringLiteral("uid"), m_userId);
    } else {
        // Approve and NotInstalled are dealt with above, so -1 stands for Cancel.
        q.addQueryItem(QStringLiteral("status"), m_behaviour == StandInClientBehaviour::Refuse ? QStringLiteral("-2")
                                                                                              : QStringLiteral("-1"));
    }
    QUrl url(scheme() + QStringLiteral("://response"));
    url.setQuery(q);
    SocialClientBridge::returnToApp(url, kWeiboSource);
    return state;
}

QString StandInWeiboSDK::sendWebPage(const WeiboWebPage &page, const QString &accessToken)
{
    if (!isRegistered() || m_behaviour == StandInClientBehaviour::NotInstalled)
        return {};
    const QString id = StandInClient::randomHex();
    m_pendingSend.insert(id);
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("type"), QStringLiteral("send"));
    q.addQueryItem(QStringLiteral("state"), id);
    if (m_behaviour == StandInClientBehaviour::Approve) {
        m_shared.append(page);
        q.addQueryItem(QStringLiteral("status"), QStringLiteral("0"));
        // An approved share echoes the caller's token; with none given the field is left out and
        // handleOpenURL() leaves accessToken untouched.
        if (!accessToken.isEmpty())
            q.addQueryItem(QStringLiteral("access_token"), accessToken);
    } else {
        q.addQueryItem(QStringLiteral("status"), QStringLiteral("-1"));
    }
    QUrl url(scheme() + QStringLiteral("://response"));
    url.setQuery(q);
    SocialClientBridge::returnToApp(url, kWeiboSource);
    return id;
}

bool StandInWeiboSDK::handleOpenURL(const QUrl &url, WeiboSDKDelegate *delegate)
{
    if (!isRegistered() || url.scheme() != scheme()) {
        LOG_WARN(QStringLiteral("Weibo: return URL for another app ignored"));
        return false;
    }
    const QUrlQuery q(url);
    const QString type = q.queryItemValue(QStringLiteral("type"));
    const QString state = q.queryItemValue(QStringLiteral("state"));
    WeiboResponse r;
    // Stays null for an unknown type, which the check below rejects.
    QSet<QString> *pending = nullptr;
    if (type == QLatin1String("authorize")) {
        r.type = WeiboResponse::Type::Authorize;
        pending = &m_pendingAuthorize;
    } else if (type == QLatin1String("send")) {
        r.type = WeiboResponse::Type::SendMessage;
        pending = &m_pendingSend;
    }
    // Only an answer to a request of ours, once: anything else could plant someone else's account.
    if (!pending || state.isEmpty() || !pending->remove(state)) {
        LOG_WARN(QStringLiteral("Weibo: unsolicited answer ignored"));
        return false;
    }
    // The same value that authorize() or sendWebPage() returned, so the delegate can match answer
    // to request.
    r.requestId = state;
    r.statusCode = q.queryItemValue(QStringLiteral("status")).toInt();
    // FullyDecoded restores characters that the default decoding can leave as percent escapes,
    // such as %25.
    if (q.hasQueryItem(QStringLiteral("access_token")))
        r.accessToken = q.queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded);
    if (q.hasQueryItem(QStringLiteral("uid")))
        r.userId = q.queryItemValue(QStringLiteral("uid"), QUrl::FullyDecoded);
    // With a null delegate the answer is lost, as the state has been removed already.
    if (delegate)
        delegate->didReceiveWeiboResponse(r);
    return true;
}
