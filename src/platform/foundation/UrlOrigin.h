#pragma once

#include <QString>
#include <QUrl>

// The origin of an address as pages compare it: "scheme://host[:port]", or "null" for one without a
// host (data:, about:, an opaque frame).
namespace UrlOrigin {

QString of(const QUrl &url);

} // namespace UrlOrigin
