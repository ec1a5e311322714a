#pragma once

#include "StandInClient.h"
#include "WeChatSDK.h"

#include <QList>
#include <QSet>

// The WeChat SDK without a WeChat client: the stand-in client answers each share at once through a
// return URL (approved, cancelled, or not installed: the share does not start).
class StandInWeChatSDK : public WeChatSDK
{
public:
    bool registerApp(const QString &appId) override;
    bool isRegistered() const override;
    bool isClientInstalled() const override;
    QString sendWebPage(const WeChatWebPage &page) override;
    bool handleOpenURL(const QUrl &url, WeChatSDKDelegate *delegate) override;

    void setBehaviour(StandInClientBehaviour behaviour);
    QList<WeChatWebPage> sharedPages() const;

private:
    QString m_appId;
    StandInClientBehaviour m_behaviour = StandInClientBehaviour::Approve;
    QSet<QString> m_pending;
    QList<WeChatWebPage> m_shared;
};
