#include "FakeQQSDK.h"

bool FakeQQSDK::registerApp(const QString &appId, QQSDKDelegate *d)
{
    registeredAppId = appId;
    delegate = d;
    return true;
}

void FakeQQSDK::setDelegate(QQSDKDelegate *d) { delegate = d; }
bool FakeQQSDK::isRegistered() const { return !registeredAppId.isEmpty(); }

QString FakeQQSDK::authorize(const QStringList &)
{
    ++authorizeCalls;
    return QStringLiteral("fake-state-%1").arg(authorizeCalls);
}

QString FakeQQSDK::shareNews(const QQNewsItem &item, bool)
{
    sharedItems.append(item);
    return QStringLiteral("fake-share-%1").arg(sharedItems.size());
}

bool FakeQQSDK::handleOpenURL(const QUrl &url)
{
    handledUrls.append(url);
    return handleResult;
}
