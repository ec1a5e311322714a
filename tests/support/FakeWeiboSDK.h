#pragma once

#include "services/WeiboSDK.h"

#include <QList>
#include <QStringList>

#include <optional>

// For tests: records what the app asks of the Weibo SDK and answers as scripted.
class FakeWeiboSDK : public WeiboSDK
{
public:
    bool registerApp(const QString &appKey) override;
    bool isRegistered() const override;
    QString authorize(const QString &redirectUri, const QString &scope) override;
    QString sendWebPage(const WeiboWebPage &page, const QString &accessToken) override;
    // Records the URL; hands scriptedResponse to the delegate when one is set; answers handleResult.
    bool handleOpenURL(const QUrl &url, WeiboSDKDelegate *delegate) override;

    QString registeredKey;
    int authorizeCalls = 0;
    QList<WeiboWebPage> sentPages;
    QList<QUrl> handledUrls;
    QList<WeiboSDKDelegate *> handledDelegates;
    bool handleResult = true;
    std::optional<WeiboResponse> scriptedResponse;
};
