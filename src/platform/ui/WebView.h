#pragma once

#include "WebViewDelegate.h"

#include <QList>
#include <QUrl>
#include <QWebEngineView>

#include <functional>

class QWebEngineLoadingInfo;
class WebPage;

// A web view on the app's shared web profile: tells its delegate of every navigation (with the origin
// of the frame that asked, for command addresses of sub frames) and of load start, finish and
// failure in the platform's codes; runs scripts in the page.
class WebView : public QWebEngineView
{
    Q_OBJECT

public:
    explicit WebView(QWidget *parent = nullptr);

    void setDelegate(WebViewDelegate *delegate);
    WebViewDelegate *delegate() const { return m_delegate; }

    void loadAddress(const QUrl &url);
    bool isLoading() const { return m_loading; }
    // The page's current address, "" before the first load.
    QUrl currentUrl() const;
    // The origin of the page in the main frame ("scheme://host[:port]").
    QString pageOrigin() const;
    // Runs a script in the main frame; its result, as text, goes to done when given.
    void evaluateScript(const QString &script, std::function<void(const QString &)> done = {});

    static QString originOf(const QUrl &url);

signals:
    // After a load finished or failed (tests wait on it).
    void loadSettled();

private:
    bool acceptNavigation(const QUrl &url, bool isMainFrame);
    void handleLoading(const QWebEngineLoadingInfo &info);
    void handleFrameCommand(const QUrl &url, const QString &initiatorOrigin);

    WebPage *m_page = nullptr;
    WebViewDelegate *m_delegate = nullptr;
    bool m_loading = false;
    QList<QUrl> m_pendingFrameCommands;
};
