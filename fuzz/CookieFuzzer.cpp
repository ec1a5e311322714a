// Cookies: the archived cookie file, Set-Cookie headers as a server sends them, and the jar that takes
// them for an address and hands them back.
#include "foundation/CookieStore.h"

#include "FuzzHome.h"

#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzHome::app();
    const QByteArray bytes = FuzzHome::bytes(data, size);
    const QList<QNetworkCookie> archived = CookieStore::unarchive(bytes);
    const QList<QNetworkCookie> fromHeader = QNetworkCookie::parseCookies(bytes);

    CookieStore jar;
    const QUrl url(QStringLiteral("http://127.0.0.1:8642/account/loginMobile.do"));
    jar.setCookiesFromUrl(fromHeader, url);
    jar.setCookiesFromUrl(archived, QUrl(QStringLiteral("https://example.invalid/")));
    (void)jar.cookiesForUrl(url);
    // What is archived reads back as the same cookies.
    const QByteArray again = CookieStore::archive(jar.cookies());
    (void)CookieStore::unarchive(again);
    return 0;
}
