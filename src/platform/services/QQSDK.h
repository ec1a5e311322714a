#pragma once

#include <QString>
#include <QUrl>

#include <memory>

// A news item to share to QQ or Qzone.
struct QQNewsItem
{
    QString title;
    QString description;
    QUrl pageUrl;
    QUrl previewImageUrl;
};

class QQSDKDelegate
{
public:
    virtual ~QQSDKDelegate() = default;
    virtual void tencentDidLogin(const QString &accessToken, const QString &openId) = 0;
    virtual void tencentDidNotLogin(bool cancelled) = 0;
    // The sign-in could not reach the service.
    virtual void tencentDidNotNetWork() {}
    // 0 success, -4 cancelled, other values failures.
    virtual void qqDidFinishShare(int result) { Q_UNUSED(result) }
};

// The QQ SDK: OAuth sign-in (access token and open id), sharing a news item to QQ or Qzone, taking back
// return URLs ("tencent<app id>://..."). Answers reach the delegate only for a request of this app
// that is still open (matching state).
class QQSDK
{
public:
    virtual ~QQSDK() = default;

    virtual bool registerApp(const QString &appId, QQSDKDelegate *delegate) = 0;
    virtual void setDelegate(QQSDKDelegate *delegate) = 0;
    virtual bool isRegistered() const = 0;
    // Starts a sign-in; its state, or empty when it could not start.
    virtual QString authorize(const QStringList &permissions) = 0;
    virtual QString shareNews(const QQNewsItem &item, bool toQzone) = 0;
    virtual bool handleOpenURL(const QUrl &url) = 0;

    static QQSDK &shared();
    static void setShared(std::unique_ptr<QQSDK> sdk);
};
