#pragma once

#include <QNetworkCookie>
#include <QObject>
#include <QString>
#include <QUrl>

namespace WebEngineApi {
class Engine;
}

// Hands the command addresses pages navigate to, with the origin of the page that started the
// navigation, to the web views.
class WebCommandRelay : public QObject
{
    Q_OBJECT

signals:
    void commandRequested(const QUrl &url, const QString &initiatorOrigin);
};

// The one web profile every web page of the app shares: the user agent "iOSAppWebView", cookies in
// memory, unknown address schemes never handed to the desktop, the command scheme's handler. It lives
// in the web engine module, which is loaded when the first web page opens: a launch that opens no
// web page loads no web engine.
namespace WebProfile {

inline constexpr const char *kUserAgent = "iOSAppWebView";

// Loads the module and makes the profile on the first call; null (and a log line) when the module
// cannot be loaded.
WebEngineApi::Engine *shared();
// Whether shared() has made the profile yet (launch checks, cookie copies that can wait).
bool exists();
// The profile's cookie store; nothing happens before the profile exists.
void setCookie(const QNetworkCookie &cookie, const QUrl &origin);
void deleteCookie(const QNetworkCookie &cookie, const QUrl &origin);
WebCommandRelay *commandRelay();

// Runs once right after the profile is made (the app puts its cookies in); at once when it exists.
void whenCreated(void (*hook)());

} // namespace WebProfile
