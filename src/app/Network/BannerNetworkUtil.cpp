/*
 * Sends two GET requests to the same "data" path that differ only in their id, "banner" or "rank";
 * the callback is moved on to the base class.
 */
#include "BannerNetworkUtil.h"

#include "RequestQuery.h"

void BannerNetworkUtil::getBanner(const BaseRequestInfo *, RequestCallback callback)
{
    getToServer(RequestQuery(QStringLiteral("data")).add(QStringLiteral("id"), QStringLiteral("banner")).toString(), {},
                std::move(callback));
}

void BannerNetworkUtil::getRanks(const BaseRequestInfo *, RequestCallback callback)
{
    getToServer(RequestQuery(QStringLiteral("data")).add(QStringLiteral("id"), QStringLiteral("rank")).toString(), {},
                std::move(callback));
}
