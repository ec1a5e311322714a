/*
 * Stores the key, pages and URLs for a test to read; authorize's arguments and the access token
 * are dropped.
 */
#include "FakeWeiboSDK.h"

bool FakeWeiboSDK::registerApp(const QString &appKey)
{
    registeredKey = appKey;
    return true;
}

bool FakeWeiboSDK::isRegistered() const
{
    return !registeredKey.isEmpty();
}

QString FakeWeiboSDK::authorize(const QString &, const QString &)
{
    ++authorizeCalls;
    // Counted first, so the first call gives fake-state-1.
    return QStringLiteral("fake-state-%1").arg(authorizeCalls);
}

QString FakeWeiboSDK::sendWebPage(const WeiboWebPage &page, const QString &)
{
    sentPages.append(page);
    return QStringLiteral("fake-send-%1").arg(sentPages.size());
}

bool FakeWeiboSDK::handleOpenURL(const QUrl &url, WeiboSDKDelegate *delegate)
{
    handledUrls.append(url);
    handledDelegates.append(delegate);
    // The delegate hears back before this returns; the response is not cleared here.
    if (scriptedResponse && delegate)
        delegate->didReceiveWeiboResponse(*scriptedResponse);
    return handleResult;
}
