/*
 * Reads the lists of collected majors and school-majors with GET, and changes a collection with
 * POST. Both callback forms of a list operation go through one query builder, so the server gets
 * the same text whichever form is used. The GET fields are already written into the path, which is
 * why an empty parameter map goes along.
 */
#include "CollectNetworkUtil.h"

#include "RequestQuery.h"
#include "ServerUtil.h"

namespace {

QString collectMajorQuery(const BaseRequestInfo &info)
{
    return RequestQuery(QStringLiteral("list_collect_major")).add(QStringLiteral("token"), info.token).toString();
}

QString collectSchMajQuery(const BaseRequestInfo &info)
{
    return RequestQuery(QStringLiteral("list_collect_sch_major"))
        .add(QStringLiteral("token"), info.token)
        .add(QStringLiteral("wl"), info.wenli)
        .toString();
}

} // namespace

void CollectNetworkUtil::getCollectMajor(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(collectMajorQuery(info), {}, std::move(callback));
}

void CollectNetworkUtil::getCollectMajor(const BaseRequestInfo &info, RequestSuccess success, RequestFailure failure)
{
    getToServer(collectMajorQuery(info), {}, std::move(success), std::move(failure));
}

void CollectNetworkUtil::getCollectSchMaj(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(collectSchMajQuery(info), {}, std::move(callback));
}

void CollectNetworkUtil::getCollectSchMaj(const BaseRequestInfo &info, RequestSuccess success, RequestFailure failure)
{
    getToServer(collectSchMajQuery(info), {}, std::move(success), std::move(failure));
}

void CollectNetworkUtil::operateCollect(const QVariantMap &params, RequestCallback callback)
{
    // ServerUtil's postToServer puts the account site in front of a path, so this joins the API
    // base itself and passes a full address.
    postToServerForCustomURL(ServerUtil::apiBase() + QStringLiteral("collect_operate"), params, std::move(callback));
}
