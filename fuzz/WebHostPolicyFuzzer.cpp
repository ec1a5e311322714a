// Whether an address or an origin belongs to the web host: any text, read leniently and strictly.
#include "Network/ServerUtil.h"
#include "Network/WebHostPolicy.h"

#include "FuzzHome.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzHome::app();
    static const bool hosted = (ServerUtil::setWebHost(QStringLiteral("http://127.0.0.1:8642/")), true);
    (void)hosted;
    const QString text = QString::fromUtf8(FuzzHome::bytes(data, size));
    for (const QUrl &url : {QUrl(text), QUrl(text, QUrl::StrictMode), QUrl::fromEncoded(FuzzHome::bytes(data, size))}) {
        // An address of the web host has the host's origin, no user part and an http(s) scheme.
        if (WebHostPolicy::isOnWebHost(url)
            && (!url.userInfo().isEmpty() || url.host() != QLatin1String("127.0.0.1") || url.port() != 8642))
            std::abort();
    }
    (void)WebHostPolicy::isWebHostOrigin(text);
    return 0;
}
