#pragma once

#include "Controller/BaseViewController.h"
#include "ui/WebViewDelegate.h"

#include <QPointer>

#include "ui/BarButtonItem.h"
#include "View/CustomShareView.h"
class QTimer;
class WebView;

// The in-app page of the web host: decorated address, the platform and session cookies, a share
// button, and the command bridge ("sendtoios:<command>[:<argument>]"). A command is obeyed only when
// the frame that sent it is of the web host's origin; others are ignored and logged by origin only.
class WebContentViewController : public BaseViewController, public WebViewDelegate
{
    Q_OBJECT

public:
    explicit WebContentViewController(QObject *parent = nullptr);
    ~WebContentViewController() override;

    QString url;
    QString callbackURLString;
    bool isShowErrorFlag = false;

    WebView *webView() const { return m_webView; }
    BarButtonItem *shareItem() const { return m_shareItem; }
    CustomShareView *shareView() const { return m_shareView; }
    // The sign-in screen this page presented, while it is up.
    ViewController *loginScreen() const { return m_loginScreen; }

    void initUIForBeforeIOS8();
    void restoreCookieIfNeeded();
    void gotoLogin(const QString &callbackURL);
    void clickShare();
    void gotoBack();
    void gotoCloseCurrentViewController();
    void gotoSelectMainViewController();
    void reloadCurrentViewData() override;
    void handleLoginSuccess();

    bool shouldStartLoad(WebView *webView, const WebNavigation &navigation) override;
    void didStartLoad(WebView *webView) override;
    void didFinishLoad(WebView *webView) override;
    void didFailLoad(WebView *webView, const WebLoadError &error) override;

    static constexpr const char *kSelectSchool = "Notification_Select_School";

signals:
    // A command from the page was carried out (tests wait on it).
    void commandHandled(const QString &command);

protected:
    void viewDidLoad() override;

private:
    void applyShareRule(const QUrl &requested);
    void showShareButton(bool show);
    void handleCommand(const QString &address);

    WebView *m_webView = nullptr;
    QPointer<BarButtonItem> m_shareItem;
    QPointer<CustomShareView> m_shareView;
    QPointer<ViewController> m_loginScreen;
    QTimer *m_handleBackTimer = nullptr;
};
