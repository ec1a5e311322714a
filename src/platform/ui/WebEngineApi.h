#pragma once

#include <QColor>
#include <QNetworkCookie>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class QWidget;

// What the web engine module (loaded with the first web page, never at launch) gives the platform's
// WebView and WebProfile. Plain interfaces: the module links the web engine, the program does not.
namespace WebEngineApi {

inline constexpr int kVersion = 2;
// The function the module exports; it answers its one engine, made on the first call.
inline constexpr const char *kEntryPoint = "brightpath_web_engine";

// What a view tells its owner, on the main thread.
struct ViewEvents
{
    // Whether a navigation of the main frame or a sub frame may go on; redirected: the engine calls it
    // a redirect.
    std::function<bool(const QUrl &url, bool redirected, bool isMainFrame)> acceptNavigation;
    // url: what the main frame is loading (a command address too: its navigation is aborted by the
    // command's handler, and the engine may or may not report it as a load).
    std::function<void(const QUrl &url)> loadStarted;
    std::function<void(const QUrl &url)> loadSucceeded;
    // stopped: the load was stopped (by the app or a refused navigation); httpStatus: the server
    // answered with an error status (the page shows what it sent); engineCode: the engine's error.
    std::function<void(bool stopped, bool httpStatus, int engineCode, const QUrl &url, const QString &description)>
        loadFailed;
};

// One page in its widget. Deleting it deletes the widget, and no event follows.
class View
{
public:
    virtual ~View() = default;
    virtual QWidget *widget() = 0;
    virtual void load(const QUrl &url) = 0;
    virtual void stop() = 0;
    virtual QUrl url() const = 0;
    virtual QUrl requestedUrl() const = 0;
    virtual QString title() const = 0;
    virtual void setBackgroundColor(const QColor &color) = 0;
    virtual void runJavaScript(const QString &script, const std::function<void(const QVariant &)> &done) = 0;
};

// The engine: its one profile (user agent, cookies in memory, unknown schemes never handed to the
// desktop, the command scheme's handler) and the views on it.
class Engine
{
public:
    virtual ~Engine() = default;
    virtual int version() const = 0;
    virtual View *createView(QWidget *parent, const ViewEvents &events) = 0;
    virtual void setCookie(const QNetworkCookie &cookie, const QUrl &origin) = 0;
    virtual void deleteCookie(const QNetworkCookie &cookie, const QUrl &origin) = 0;
    // Command addresses that pages navigate to (main frame or sub frame), with the origin of the page
    // that started the navigation ("null" for an opaque one); one handler for every view.
    virtual void setCommandHandler(std::function<void(const QUrl &url, const QString &initiatorOrigin)> handler) = 0;
};

using EntryPoint = Engine *(*)(const char *userAgent, const char *commandScheme);

} // namespace WebEngineApi
