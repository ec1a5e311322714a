/*
 * Rebuilds an address with the app's own fields at the end of its query. decorate() works on the
 * encoded query text, so the opener's fields keep their order and encoding, and joins its fields
 * on with "&". queryHasKey() decides whether the opener's own "wl" wins over the stored one.
 */
#include "WebPageDecoration.h"

#include "Util/ToolsUtil.h"

#include <QStringList>
#include <QUrl>
#include <QVariant>

namespace WebPageDecoration {

namespace {
QString setting(const QVariantMap &config, const QString &key)
{
    const QVariant value = config.value(key);
    if (!value.isValid() || value.isNull())
        return {};
    return value.toString();
}

QString encoded(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }
} // namespace

bool queryHasKey(const QString &encodedQuery, const QString &key)
{
    const QStringList fields = encodedQuery.split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const QString &field : fields) {
        const QString name = field.section(QLatin1Char('='), 0, 0);
        // Names are compared decoded, so "w%6C=1" counts as "wl"; a field without "=" is a name on
        // its own.
        if (QUrl::fromPercentEncoding(name.toUtf8()) == key)
            return true;
    }
    return false;
}

QString decorate(const QString &address)
{
    QUrl url(address.trimmed(), QUrl::TolerantMode);
    QString query = url.query(QUrl::FullyEncoded);
    QStringList added;
    if (!queryHasKey(query, QStringLiteral("wl"))) {
        const QString track = setting(ToolsUtil::getUserConfig(), QStringLiteral("user_wenli"));
        if (!track.isEmpty())
            added << QStringLiteral("wl=") + encoded(track);
    }
    added << QStringLiteral("loc_name=") + encoded(setting(ToolsUtil::getAppConfig(), QStringLiteral("current_location")));
    added << QStringLiteral("clear_visit_history=true");
    // "a=1" needs a separator; an empty query or "a=1&" does not.
    if (!query.isEmpty() && !query.endsWith(QLatin1Char('&')))
        query += QLatin1Char('&');
    query += added.join(QLatin1Char('&'));
    url.setQuery(query, QUrl::TolerantMode);
    return url.toString(QUrl::FullyEncoded);
}

} // namespace WebPageDecoration
