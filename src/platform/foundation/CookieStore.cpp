/*
 * Wraps Qt's cookie jar so that reads and changes of the cookie list run under one mutex and
 * changes are announced with cookiesChanged. The overrides lock, hand the work to the base class
 * and emit if it reports a change, so traffic from the network manager and direct calls from the
 * app meet in the same list. Archiving is separate: it converts lists to and from bytes without
 * touching the store.
 */
#include "CookieStore.h"

#include <QCoreApplication>
#include <QThread>

CookieStore &CookieStore::shared()
{
    // Lives for the whole process (the HTTP client and the web pages hold it until exit).
    static CookieStore *instance = [] {
        auto *store = new CookieStore;
        // The first caller may be a worker thread; the store then has to move, as a QObject
        // belongs to the thread that created it.
        if (QCoreApplication::instance() && store->thread() != QCoreApplication::instance()->thread())
            store->moveToThread(QCoreApplication::instance()->thread());
        return store;
    }();
    return *instance;
}

CookieStore::CookieStore(QObject *parent) : QNetworkCookieJar(parent) {}

QList<QNetworkCookie> CookieStore::cookies() const
{
    std::lock_guard lock(m_mutex);
    return allCookies();
}

void CookieStore::setCookies(const QList<QNetworkCookie> &cookies)
{
    {
        std::lock_guard lock(m_mutex);
        setAllCookies(cookies);
    }
    // Emitted after the inner block has released the lock, and also when the new list equals the
    // old one.
    emit cookiesChanged();
}

void CookieStore::clear()
{
    setCookies({});
}

int CookieStore::removeCookies(const QString &name, const QString &host)
{
    const QString lowerHost = host.toLower();
    int removed = 0;
    {
        std::lock_guard lock(m_mutex);
        QList<QNetworkCookie> kept;
        for (const QNetworkCookie &cookie : allCookies()) {
            QString domain = cookie.domain().toLower();
            if (domain.startsWith(u'.'))
                domain = domain.mid(1);
            const bool hostMatches = domain.isEmpty() || lowerHost == domain || lowerHost.endsWith(u'.' + domain);
            if (cookie.name() == name.toUtf8() && hostMatches)
                ++removed;
            else
                kept.append(cookie);
        }
        // The list is written back only if something went, so a miss neither changes the store nor
        // emits.
        if (removed)
            setAllCookies(kept);
    }
    if (removed)
        emit cookiesChanged();
    return removed;
}

QByteArray CookieStore::archive(const QList<QNetworkCookie> &cookies)
{
    QByteArray out;
    for (const QNetworkCookie &cookie : cookies) {
        out += cookie.toRawForm(QNetworkCookie::Full);
        out += '\n';
    }
    return out;
}

QList<QNetworkCookie> CookieStore::unarchive(const QByteArray &data)
{
    QList<QNetworkCookie> out;
    for (const QByteArray &line : data.split('\n')) {
        // archive() ends each cookie with a newline, so the split leaves an empty last piece;
        // empty input gives one empty piece too.
        if (!line.trimmed().isEmpty())
            out += QNetworkCookie::parseCookies(line);
    }
    return out;
}

QList<QNetworkCookie> CookieStore::cookiesForUrl(const QUrl &url) const
{
    std::lock_guard lock(m_mutex);
    return QNetworkCookieJar::cookiesForUrl(url);
}

bool CookieStore::setCookiesFromUrl(const QList<QNetworkCookie> &cookieList, const QUrl &url)
{
    bool changed;
    {
        std::lock_guard lock(m_mutex);
        // The base class stores the cookies through the virtual insertCookie(), which locks again
        // on this thread; a non-recursive mutex would deadlock here. Those inner calls emit as
        // well, so listeners can hear several signals for one answer.
        changed = QNetworkCookieJar::setCookiesFromUrl(cookieList, url);
    }
    if (changed)
        emit cookiesChanged();
    return changed;
}

bool CookieStore::insertCookie(const QNetworkCookie &cookie)
{
    bool changed;
    {
        std::lock_guard lock(m_mutex);
        changed = QNetworkCookieJar::insertCookie(cookie);
    }
    if (changed)
        emit cookiesChanged();
    return changed;
}

bool CookieStore::updateCookie(const QNetworkCookie &cookie)
{
    bool changed;
    {
        std::lock_guard lock(m_mutex);
        changed = QNetworkCookieJar::updateCookie(cookie);
    }
    if (changed)
        emit cookiesChanged();
    return changed;
}

bool CookieStore::deleteCookie(const QNetworkCookie &cookie)
{
    bool changed;
    {
        std::lock_guard lock(m_mutex);
        changed = QNetworkCookieJar::deleteCookie(cookie);
    }
    if (changed)
        emit cookiesChanged();
    return changed;
}
