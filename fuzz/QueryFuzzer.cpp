// GET queries: the key search ("loc_name" as a key, not a substring), the value escaping, the frame's
// completion of a query and the escaping of the whole address that goes on the wire.
#include "Network/BaseNetworkUtil.h"
#include "Network/RequestQuery.h"
#include "Network/ServerUtil.h"

#include "FuzzHome.h"

#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzHome::app();
    FuzzHome::path();
    const QString text = QString::fromUtf8(FuzzHome::bytes(data, size));
    (void)RequestQuery::hasKey(text, QStringLiteral("loc_name"));
    const QString encoded = RequestQuery::encodeValue(text);
    (void)RequestQuery::hasKey(QStringLiteral("x?a=") + encoded, QStringLiteral("loc_name"));
    const QString completed = BaseNetworkUtil::completeGetQuery(text);
    const QByteArray wire = ServerUtil::escapeURL(ServerUtil::apiBase() + completed);
    const QUrl url = QUrl::fromEncoded(wire, QUrl::StrictMode);
    (void)ServerUtil::redactedURL(url);
    return 0;
}
