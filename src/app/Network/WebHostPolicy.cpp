#include "WebHostPolicy.h"

#include "Network/ServerUtil.h"
#include "foundation/UrlOrigin.h"

namespace WebHostPolicy {

QUrl webHostUrl() { return QUrl(ServerUtil::webHost()); }

QString webHostOrigin() { return UrlOrigin::of(webHostUrl()); }

bool isWebHostOrigin(const QString &origin)
{
    const QString host = webHostOrigin();
    // The web host itself must be one the app may talk to (https, or plain http on loopback).
    if (host == QLatin1String("null") || !ServerUtil::isAllowedEndpoint(webHostUrl().toString()))
        return false;
    return origin.compare(host, Qt::CaseInsensitive) == 0;
}

bool isOnWebHost(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return false;
    return isWebHostOrigin(UrlOrigin::of(url));
}

} // namespace WebHostPolicy
