#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>

// An answer of the Weibo client, as the SDK hands it to its delegate.
struct WeiboResponse
{
    enum class Type { Authorize, SendMessage, Other };
    Type type = Type::Other;
    int statusCode = 0;   // 0 success, -1 cancelled by the user, -2 failed
    QString accessToken;  // null when the answer carries none
    QString userId;       // authorisation answers
    QString requestId;    // the state (authorise) or request id (send) this answers
};

// A web page to share on Weibo.
struct WeiboWebPage
{
    QString title;
    QString description;
    QUrl pageUrl;
};

class WeiboSDKDelegate
{
public:
    virtual ~WeiboSDKDelegate() = default;
    virtual void didReceiveWeiboRequest(const QVariantMap &request) = 0;
    virtual void didReceiveWeiboResponse(const WeiboResponse &response) = 0;
};

// The Weibo SDK: register the app key, authorise (access token and user id), share a web page, take
// back return URLs ("wb<app key>://..."). An answer is handed to the delegate only when it answers a
// request this app made and has not yet seen answered (matching state); others are ignored.
class WeiboSDK
{
public:
    virtual ~WeiboSDK() = default;

    virtual bool registerApp(const QString &appKey) = 0;
    virtual bool isRegistered() const = 0;
    // Starts an authorisation; its state, or an empty text when it could not start.
    virtual QString authorize(const QString &redirectUri, const QString &scope) = 0;
    // Shares a page; its request id, or an empty text when it could not start.
    virtual QString sendWebPage(const WeiboWebPage &page, const QString &accessToken) = 0;
    virtual bool handleOpenURL(const QUrl &url, WeiboSDKDelegate *delegate) = 0;

    // The SDK the app uses (the stand-in unless a test installed another).
    static WeiboSDK &shared();
    static void setShared(std::unique_ptr<WeiboSDK> sdk); // nullptr: back to a fresh stand-in
};
