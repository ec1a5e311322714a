#pragma once

#include "StandInClient.h"
#include "WeiboSDK.h"

#include <QList>
#include <QSet>

// The Weibo SDK without a Weibo client: the stand-in client answers every request at once (approve,
// cancel or not installed) through a return URL, as the real client would after the person chose.
// An approved authorisation yields a fresh token "standin-weibo-<hex>" and the configured user id.
class StandInWeiboSDK : public WeiboSDK
{
public:
    StandInWeiboSDK();

    bool registerApp(const QString &appKey) override;
    bool isRegistered() const override;
    QString authorize(const QString &redirectUri, const QString &scope) override;
    QString sendWebPage(const WeiboWebPage &page, const QString &accessToken) override;
    bool handleOpenURL(const QUrl &url, WeiboSDKDelegate *delegate) override;

    void setBehaviour(StandInClientBehaviour behaviour);
    void setUserId(const QString &uid);
    QString appKey() const;
    QList<WeiboWebPage> sharedPages() const;

private:
    QString scheme() const;
    QString m_appKey;
    StandInClientBehaviour m_behaviour = StandInClientBehaviour::Approve;
    QString m_userId = QStringLiteral("5829301746");
    QSet<QString> m_pendingAuthorize;
    QSet<QString> m_pendingSend;
    QList<WeiboWebPage> m_shared;
};
