#pragma once

#include "QQSDK.h"
#include "StandInClient.h"

#include <QList>
#include <QPointer>
#include <QSet>

// The QQ SDK without a QQ client: the stand-in client answers each request at once through a return
// URL. An approved sign-in yields a token "standin-qq-<hex>" and the configured open id.
class StandInQQSDK : public QQSDK
{
public:
    bool registerApp(const QString &appId, QQSDKDelegate *delegate) override;
    void setDelegate(QQSDKDelegate *delegate) override;
    bool isRegistered() const override;
    QString authorize(const QStringList &permissions) override;
    QString shareNews(const QQNewsItem &item, bool toQzone) override;
    bool handleOpenURL(const QUrl &url) override;

    void setBehaviour(StandInClientBehaviour behaviour);
    void setOpenId(const QString &openId);
    QList<QQNewsItem> sharedItems() const;

private:
    QString scheme() const;
    QString m_appId;
    QQSDKDelegate *m_delegate = nullptr;
    StandInClientBehaviour m_behaviour = StandInClientBehaviour::Approve;
    QString m_openId = QStringLiteral("6D2F7A1C9B3E4F5A8C0D1E2F3A4B5C6D");
    QSet<QString> m_pendingLogin;
    QSet<QString> m_pendingShare;
    QList<QQNewsItem> m_shared;
};
