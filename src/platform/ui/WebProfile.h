#pragma once

#include <QString>

class QWebEngineCookieStore;
class QWebEngineProfile;
class WebCommandSchemeHandler;

// The one web profile every web page of the app shares: the user agent "iOSAppWebView", cookies in
// memory, unknown address schemes never handed to the desktop, the command scheme's handler. Made on
// first use, so a launch that opens no web page starts no web engine.
namespace WebProfile {

inline constexpr const char *kUserAgent = "iOSAppWebView";

QWebEngineProfile *shared();
// Whether shared() has made the profile yet (launch checks, cookie copies that can wait).
bool exists();
QWebEngineCookieStore *cookieStore();
WebCommandSchemeHandler *commandHandler();

// Runs once right after the profile is made (the app puts its cookies in); at once when it exists.
void whenCreated(void (*hook)(QWebEngineProfile *profile));

} // namespace WebProfile
