#pragma once

#include "WebViewDelegate.h"

#include <QColor>
#include <QList>
#include <QUrl>
#include <QWidget>

class QTimer;

#include <functional>

namespace WebEngineApi {
class View;
}

// A web view on the app's shared web profile: tells its delegate of every navigation and of load start,
// finish and failure in the platform's codes; runs scripts in the page. Command addresses reach the
// delegate with the origin of the page that started the navigation (main frame or sub frame alike);
// one reached through a redirect by way of another origin never does. It loads http(s) addresses only.
// The first one made loads the web engine; without it every load fails at once (and says why in the log).
class WebView : public QWidget
{
    Q_OBJECT

public:
    explicit WebView(QWidget *parent = nullptr);
    ~WebView() override;

    void setDelegate(WebViewDelegate *delegate);
    WebViewDelegate *delegate() const { return m_delegate; }

    // Loads an http(s) address. Any other is refused with a log line and reported to the delegate as a
    // failed load (unsupported address), after this call returns.
    void loadAddress(const QUrl &url);
    void stop();
    bool isLoading() const { return m_loading; }
    // The page's current address, "" before the first load.
    QUrl currentUrl() const;
    // The address last asked for, before any redirect.
    QUrl requestedUrl() const;
    QString title() const;
    void setBackgroundColor(const QColor &color);
    // The origin of the page in the main frame ("scheme://host[:port]").
    QString pageOrigin() const;
    // Runs a script in the main frame; its result, as text, goes to done when given.
    void evaluateScript(const QString &script, std::function<void(const QString &)> done = {});

    static QString originOf(const QUrl &url);

signals:
    // After a load finished or failed (tests wait on it).
    void loadSettled();

private:
    struct PendingCommand
    {
        QUrl url;
        bool isMainFrame;
        bool redirected;        // the engine called it a redirect (a server's, or a script's during load)
        QString previousOrigin; // where the last navigation of a frame of that kind went before it
    };

    bool acceptNavigation(const QUrl &url, bool redirected, bool isMainFrame);
    void handleCommand(const QUrl &url, const QString &initiatorOrigin);
    void followInputWidget();
    void loadStarted();
    void loadSucceeded();
    void loadFailed(bool stopped, bool httpStatus, int engineCode, const QUrl &url, const QString &description);
    void commandNavigationEnded();
    void loadDeferred();

    WebEngineApi::View *m_view = nullptr;
    WebViewDelegate *m_delegate = nullptr;
    bool m_loading = false;
    QList<PendingCommand> m_pendingCommands;
    QString m_lastOrigin[2]; // of the last non-command navigation: [0] sub frames, [1] the main frame
    // A load asked for while the engine still ends a command's navigation waits for that end: the
    // engine's abort of the command would stop it instead.
    int m_commandNavigations = 0;
    QUrl m_deferredLoad;
    QTimer *m_deferredLoadTimer = nullptr;
};
