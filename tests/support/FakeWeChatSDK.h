#pragma once

#include "services/WeChatSDK.h"

#include <QList>

// For tests: records what the app asks of the WeChat SDK and answers as scripted.
class FakeWeChatSDK : public WeChatSDK
{
public:
    bool registerApp(const QString &appId) override;
    bool isRegistered() const override;
    bool isClientInstalled() const override;
    QString sendWebPage(const WeChatWebPage &page) override;
    bool handleOpenURL(const QUrl &url, WeChatSDKDelegate *delegate) override;

    QString registeredAppId;
    bool clientInstalled = true;
    QList<WeChatWebPage> sentPages;
    QList<QUrl> handledUrls;
    QList<WeChatSDKDelegate *> handledDelegates;
    bool handleResult = true;
};
