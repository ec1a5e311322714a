/*
 * Keeps call arguments in public fields for a test to read, and never calls the delegate back.
 */
#include "FakeWeChatSDK.h"

bool FakeWeChatSDK::registerApp(const QString &appId)
{
    registeredAppId = appId;
    return true;
}

bool FakeWeChatSDK::isRegistered() const { return !registeredAppId.isEmpty(); }
bool FakeWeChatSDK::isClientInstalled() const { return clientInstalled; }

QString FakeWeChatSDK::sendWebPage(const WeChatWebPage &page)
{
    sentPages.append(page);
    // Numbered after the append, so the first page gets fake-send-1.
    return QStringLiteral("fake-send-%1").arg(sentPages.size());
}

bool FakeWeChatSDK::handleOpenURL(const QUrl &url, WeChatSDKDelegate *delegate)
{
    handledUrls.append(url);
    handledDelegates.append(delegate);
    return handleResult;
}
