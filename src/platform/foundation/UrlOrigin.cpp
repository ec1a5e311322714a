/*
 * Cuts a URL down to scheme, host and explicit port, dropping user info, path, query and fragment.
 */
#include "UrlOrigin.h"

namespace UrlOrigin {

QString of(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("null");
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment
                        | QUrl::StripTrailingSlash);
}

} // namespace UrlOrigin
