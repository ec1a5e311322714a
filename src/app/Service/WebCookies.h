#pragma once

#include <QNetworkCookie>
#include <QString>

#include <optional>

// The cookies the web pages carry. The web view keeps its own cookie store, apart from the HTTP
// client's, so the web host's "sessionid" cookie is copied over: from the account answers (the HTTP
// client's store) into the web view's store and into the documents folder's "sessionid" file (owner
// only, one cookie in its Set-Cookie form). Only a "sessionid" cookie of the web host is accepted, and
// no cookie value ever reaches the log.
class WebCookies
{
public:
    WebCookies() = delete;

    static QString sessionFilePath();
    // Puts "_platform"="ios" and the saved session cookie (when there is a valid one) into the web
    // view's store.
    static void restoreCookieIfNeeded();
    // Sign-out: deletes the "sessionid" file and the web host's session cookies from the web view's
    // store and from the HTTP client's store.
    static void removeSessionCookies();
    // Starts copying the web host's session cookie out of the account answers (at launch).
    static void startCapturingSessionCookie();

    // The saved session cookie, when the file holds a "sessionid" cookie of the web host.
    static std::optional<QNetworkCookie> savedSessionCookie();
    static bool isWebHostSessionCookie(const QNetworkCookie &cookie);
    static QNetworkCookie platformCookie();

private:
    static void captureSessionCookie();
};
