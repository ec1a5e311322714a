#pragma once

#include "Controller/BaseViewController.h"
#include "ui/WebViewDelegate.h"

#include <QPointer>

#include "ui/BarButtonItem.h"
#include "View/CustomShareView.h"
class WebView;

// A campaign's page: decorated like every web page, a fixed title, a share button that is always
// offered. Commands of the web host are acknowledged and carry out nothing; failures show their
// description in an info overlay, except cancelled loads and refused commands.
class ActivityViewController : public BaseViewController, public WebViewDelegate
{
    Q_OBJECT

public:
    explicit ActivityViewController(QObject *parent = nullptr);

    QString url;

    // Opens a campaign's address from the host screen: the web host's page as a campaign page pushed
    // on the host's navigation stack, any other http(s) address in the system browser.
    static void openCampaign(const QString &address, ViewController *host);

    WebView *webView() const { return m_webView; }
    BarButtonItem *shareItem() const { return m_shareItem; }
    CustomShareView *shareView() const { return m_shareView; }

    void initUI() override;
    void restoreCookieIfNeeded();
    void clickShare();

    bool shouldStartLoad(WebView *webView, const WebNavigation &navigation) override;
    void didStartLoad(WebView *webView) override;
    void didFinishLoad(WebView *webView) override;
    void didFailLoad(WebView *webView, const WebLoadError &error) override;

signals:
    void commandHandled(const QString &command);

private:
    WebView *m_webView = nullptr;
    BarButtonItem *m_shareItem = nullptr;
    QPointer<CustomShareView> m_shareView;
};
