#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkCookie>
#include <QNetworkCookieJar>

#include <mutex>

// The cookies of the app's HTTP client, in memory. One shared store so that the web pages can use the
// same cookies later (the archived login cookie is written to and read from it). Safe to use from
// several threads.
class CookieStore : public QNetworkCookieJar
{
    Q_OBJECT
public:
    static CookieStore &shared();

    explicit CookieStore(QObject *parent = nullptr);

    QList<QNetworkCookie> cookies() const;
    void setCookies(const QList<QNetworkCookie> &cookies);
    void clear();
    // Removes every cookie of that name that would be sent to the host (its domain matches it);
    // answers how many went.
    int removeCookies(const QString &name, const QString &host);

    // Cookies in their Set-Cookie form, one per line, and back (for archiving to a file).
    static QByteArray archive(const QList<QNetworkCookie> &cookies);
    static QList<QNetworkCookie> unarchive(const QByteArray &data);

    QList<QNetworkCookie> cookiesForUrl(const QUrl &url) const override;
    bool setCookiesFromUrl(const QList<QNetworkCookie> &cookieList, const QUrl &url) override;
    bool insertCookie(const QNetworkCookie &cookie) override;
    bool updateCookie(const QNetworkCookie &cookie) override;
    bool deleteCookie(const QNetworkCookie &cookie) override;

signals:
    void cookiesChanged();

private:
    mutable std::recursive_mutex m_mutex;
};
