/*
 * Carries the web host's session cookie from the HTTP client's jar to a file and to the web view's
 * cookie store. A change in the jar triggers a capture, which saves a new value and passes it on
 * when a web profile exists. restoreCookieIfNeeded goes the other way, filling the web view from
 * the file, and creates the profile first if there is none. Sign-out clears all three places,
 * using a list of the cookies handed to the web view during this run.
 */
#include "WebCookies.h"

#include "Network/WebHostPolicy.h"
#include "foundation/AppFolders.h"
#include "foundation/AtomicFile.h"
#include "foundation/CookieStore.h"
#include "foundation/Logger.h"
#include "ui/WebProfile.h"

#include <QDir>
#include <QFile>

namespace {
const QByteArray kSessionName = QByteArrayLiteral("sessionid");

QString webHostName() { return WebHostPolicy::webHostUrl().host(); }

// The session cookies put into the web view's store, so sign-out can take exactly those out again.
QList<QNetworkCookie> &webSessionCookies()
{
    static QList<QNetworkCookie> list;
    return list;
}

void putIntoWebStore(const QNetworkCookie &cookie)
{
    if (!WebProfile::exists())
        return; // the profile puts the saved one in when it is made
    // The platform cookie passes through here too, but only session cookies are recorded, so
    // sign-out leaves the platform cookie in place.
    WebProfile::setCookie(cookie, WebHostPolicy::webHostUrl());
    if (cookie.name() == kSessionName)
        webSessionCookies().append(cookie);
}

// Re-enters restoreCookieIfNeeded once the profile is there; that second call has to see exists()
// as true to reach the part that sets the cookies.
void fillNewProfile()
{
    WebCookies::restoreCookieIfNeeded();
}
} // namespace

QString WebCookies::sessionFilePath()
{
    return QDir(AppFolders::documentsDirectory()).filePath(QStringLiteral("sessionid"));
}

bool WebCookies::isWebHostSessionCookie(const QNetworkCookie &cookie)
{
    if (cookie.name() != kSessionName)
        return false;
    // One leading dot is ignored and the rest must equal the host apart from letter case, so a
    // cookie of a parent domain or a subdomain is refused. With no host configured nothing
    // matches.
    QString domain = cookie.domain();
    if (domain.startsWith(QLatin1Char('.')))
        domain.remove(0, 1);
    const QString host = webHostName();
    return !host.isEmpty() && domain.compare(host, Qt::CaseInsensitive) == 0;
}

QNetworkCookie WebCookies::platformCookie()
{
    QNetworkCookie cookie(QByteArrayLiteral("_platform"), QByteArrayLiteral("ios"));
    cookie.setDomain(webHostName());
    cookie.setPath(QStringLiteral("/"));
    return cookie;
}

std::optional<QNetworkCookie> WebCookies::savedSessionCookie()
{
    QFile file(sessionFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Reads at most 64 KiB, so an oversized file cannot fill memory. The content is checked again
    // below, because the file may have been changed outside the program.
    const QList<QNetworkCookie> cookies = CookieStore::unarchive(file.read(64 * 1024));
    for (const QNetworkCookie &cookie : cookies) {
        if (isWebHostSessionCookie(cookie) && !cookie.value().isEmpty())
            return cookie;
    }
    LOG_WARN(QStringLiteral("the saved session cookie is ignored: not a session cookie of the web host"));
    return std::nullopt;
}

void WebCookies::restoreCookieIfNeeded()
{
    if (!WebProfile::exists()) {
        // The callback has to be registered before shared() creates the profile, or the new
        // profile would miss its cookies.
        WebProfile::whenCreated(fillNewProfile); // runs at once when the profile is made below
        WebProfile::shared();
        return;
    }
    if (const auto session = savedSessionCookie())
        putIntoWebStore(*session);
    putIntoWebStore(platformCookie());
}

void WebCookies::removeSessionCookies()
{
    QFile::remove(sessionFilePath());
    if (WebProfile::exists()) {
        for (const QNetworkCookie &cookie : webSessionCookies())
            WebProfile::deleteCookie(cookie, WebHostPolicy::webHostUrl());
        // Also one the pages were given by the server itself.
        QNetworkCookie bare(kSessionName);
        bare.setDomain(webHostName());
        bare.setPath(QStringLiteral("/"));
        WebProfile::deleteCookie(bare, WebHostPolicy::webHostUrl());
    }
    webSessionCookies().clear();
    CookieStore &jar = CookieStore::shared();
    for (const QNetworkCookie &cookie : jar.cookies()) {
        if (isWebHostSessionCookie(cookie))
            jar.deleteCookie(cookie);
    }
}

void WebCookies::startCapturingSessionCookie()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    QObject::connect(&CookieStore::shared(), &CookieStore::cookiesChanged, &CookieStore::shared(),
                     [] { captureSessionCookie(); });
}

void WebCookies::captureSessionCookie()
{
    std::optional<QNetworkCookie> latest;
    for (const QNetworkCookie &cookie : CookieStore::shared().cookies()) {
        // The last match in the jar wins. An empty value is passed over, so it never replaces a
        // saved session.
        if (isWebHostSessionCookie(cookie) && !cookie.value().isEmpty())
            latest = cookie;
    }
    if (!latest)
        return;
    const std::optional<QNetworkCookie> saved = savedSessionCookie();
    // cookiesChanged also fires for other cookies; comparing values avoids rewriting the file and
    // recording the same cookie again on each of them.
    if (saved && saved->value() == latest->value())
        return;
    AppFolders::ensure(AppFolders::documentsDirectory());
    if (!AtomicFile::write(sessionFilePath(), CookieStore::archive({*latest}), true))
        LOG_ERROR(QStringLiteral("the session cookie could not be saved"));
    putIntoWebStore(*latest);
}
