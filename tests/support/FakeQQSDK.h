#pragma once

#include "services/QQSDK.h"

#include <QList>

// For tests: records what the app asks of the QQ SDK and answers as scripted.
class FakeQQSDK : public QQSDK
{
public:
    bool registerApp(const QString &appId, QQSDKDelegate *delegate) override;
    void setDelegate(QQSDKDelegate *delegate) override;
    bool isRegistered() const override;
    QString authorize(const QStringList &permissions) override;
    QString shareNews(const QQNewsItem &item, bool toQzone) override;
    bool handleOpenURL(const QUrl &url) override;

    QString registeredAppId;
    QQSDKDelegate *delegate = nullptr;
    int authorizeCalls = 0;
    QList<QQNewsItem> sharedItems;
    QList<QUrl> handledUrls;
    bool handleResult = true;
};
