#pragma once

#include <QPixmap>
#include <QString>
#include <QUrl>

#include <memory>

// A web page to share to a chat or to the timeline.
struct WeChatWebPage
{
    enum class Scene { Session, Timeline };
    QString title;
    QString description;
    QUrl pageUrl;
    QPixmap thumbnail;
    Scene scene = Scene::Session;
};

// An answer of the WeChat client: 0 success, -2 cancelled by the user, other values failures.
struct WeChatResponse
{
    int errCode = 0;
    QString requestId;
};

class WeChatSDKDelegate
{
public:
    virtual ~WeChatSDKDelegate() = default;
    virtual void onResp(const WeChatResponse &response) = 0;
};

// The WeChat SDK: register the app id, share a web page, take back return URLs ("<app id>://...").
// Answers reach the delegate only for a share of this app that is still open.
class WeChatSDK
{
public:
    virtual ~WeChatSDK() = default;

    virtual bool registerApp(const QString &appId) = 0;
    virtual bool isRegistered() const = 0;
    virtual bool isClientInstalled() const = 0;
    // Its request id, or empty when the share could not start.
    virtual QString sendWebPage(const WeChatWebPage &page) = 0;
    virtual bool handleOpenURL(const QUrl &url, WeChatSDKDelegate *delegate) = 0;

    static WeChatSDK &shared();
    static void setShared(std::unique_ptr<WeChatSDK> sdk);
};
