#pragma once

#include <QString>
#include <QUrl>

// Who the web pages may trust: the web host only (https, or the loopback stand-in), compared by exact
// origin, never by substring.
namespace WebHostPolicy {

// "scheme://host[:port]" of the web host.
QString webHostOrigin();
QUrl webHostUrl();
bool isWebHostOrigin(const QString &origin);
// An absolute address whose origin is the web host.
bool isOnWebHost(const QUrl &url);

} // namespace WebHostPolicy
