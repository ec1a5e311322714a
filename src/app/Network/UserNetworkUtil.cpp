/*
 * Turns calls about the user's account, scores, collections and settings into HTTP requests.
 * Methods that take a dictionary send it as a POST; the ones that take a BaseRequestInfo send a
 * GET whose query is built here from chosen fields, even when they change data, as add_self_score
 * does. Callbacks are moved on to the inherited helpers, so a result reaches the caller only
 * through them. A bare name is resolved by the helper, while the ForCustomURL helpers are given a
 * full address.
 */
#include "UserNetworkUtil.h"

#include "RequestQuery.h"
#include "ServerUtil.h"

namespace {

// Joins the web host and a page name with exactly one slash between them: "host", "host/" and
// "host//" all give "host/login.do" for "login.do". The path must not begin with a slash itself,
// or the result has two.
QString webHostPath(const QString &path)
{
    QString host = ServerUtil::webHost();
    // A loop, because one chop would leave a slash behind for a host ending in "//". An empty host
    // ends it at once.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host + QLatin1Char('/') + path;
}

} // namespace

// A bare name given to the POST helper goes to the account site, whereas a bare name given to the
// GET helper goes to the API base. The dictionary is const here, so the common fields added for
// the request do not show up in the caller's copy.
void UserNetworkUtil::userLogin(const QVariantMap &params, RequestCallback callback)
{
    postToServer(QStringLiteral("loginMobile.do"), params, std::move(callback));
}

void UserNetworkUtil::userRegister(const QVariantMap &params, RequestCallback callback)
{
    postToServer(QStringLiteral("registerMobile.do"), params, std::move(callback));
}

void UserNetworkUtil::userLogin3rdParty(const QVariantMap &params, RequestCallback callback)
{
    postToServer(QStringLiteral("loginThirdParty.do"), params, std::move(callback));
}

void UserNetworkUtil::userGetAuthCode(const QVariantMap &params, RequestCallback callback)
{
    // The account API host already ends in "account/", so only the page name is appended;
    // repeating "account/" here would double it.
    postToServerForCustomURL(ServerUtil::accountApiHost() + QStringLiteral("getAuthCode.do"), params,
                             std::move(callback));
}

void UserNetworkUtil::userGetResetAuthCode(const QVariantMap &params, RequestCallback callback)
{
    // Here "account/" belongs to the appended path, because the API base does not carry it:
    // "host/api/" gives "host/api/account/reset_account_authcode".
    postToServerForCustomURL(ServerUtil::apiBase() + QStringLiteral("account/reset_account_authcode"), params,
                             std::move(callback));
}

void UserNetworkUtil::userResetPassword(const QVariantMap &params, RequestCallback callback)
{
    postToServerForCustomURL(ServerUtil::apiBase() + QStringLiteral("account/reset_account_pwd"), params,
                             std::move(callback));
}

void UserNetworkUtil::sendFeedback(const QVariantMap &params, RequestCallback callback)
{
    // The full address is spelled out because a bare name would be posted to the account site.
    // This is plain concatenation, so the base must end in a slash: "host/api/" gives
    // "host/api/feedback", but "host/api" would give "host/apifeedback".
    postToServerForCustomURL(ServerUtil::apiBase() + QStringLiteral("feedback"), params, std::move(callback));
}

void UserNetworkUtil::submitGaokaoInfo(const QVariantMap &params, RequestCallback callback)
{
    postToServerForCustomURL(ServerUtil::apiBase() + QStringLiteral("save_gaokao_info"), params, std::move(callback));
}

void UserNetworkUtil::saveUserConfig(const QVariantMap &params, RequestCallback callback)
{
    postToServerForCustomURL(ServerUtil::apiBase() + QStringLiteral("save_user_cfg"), params, std::move(callback));
}

void UserNetworkUtil::getBatchList(const QVariantMap &params, RequestCallback callback)
{
    // A read sent as a POST: its fields come from the caller's dictionary, unlike getBatchScore,
    // which builds a query from the request info.
    postToServerForCustomURL(ServerUtil::apiBase() + QStringLiteral("get_batch_list"), params, std::move(callback));
}

void UserNetworkUtil::loadGaokaoInfo(const BaseRequestInfo &info, RequestCallback callback)
{
    // The dictionary argument stays empty because the query string already holds every field of
    // this GET.
    getToServer(RequestQuery(QStringLiteral("load_gaokao_info")).add(QStringLiteral("token"), info.token).toString(),
                {}, std::move(callback));
}

void UserNetworkUtil::getScoreLocation(const BaseRequestInfo &info, RequestCallback callback)
{
    // This query and the one in submitLastScoreInfo are the two built with true as the second
    // constructor argument; keep it when changing either.
    getToServer(RequestQuery(QStringLiteral("native_get_score_location"), true).addTrackAndScore(info).toString(), {},
                std::move(callback));
}

void UserNetworkUtil::getTestResult2Major(const BaseRequestInfo &info, RequestCallback callback)
{
    // The cp_result value travels in the general-purpose reserveField1, so the caller has to put
    // it there before the call. cp_type is fixed to "simple" and cannot be chosen through the
    // request info.
    getToServer(RequestQuery(QStringLiteral("native_get_cp_result2major"))
                    .add(QStringLiteral("token"), info.token)
                    .add(QStringLiteral("wl"), info.wenli)
                    .add(QStringLiteral("cp_result"), info.reserveField1)
                    .add(QStringLiteral("cp_type"), QStringLiteral("simple"))
                    .add(QStringLiteral("diploma"), info.diploma)
                    .toString(),
                {}, std::move(callback));
}

namespace {

// Builds the query shared by the collection count, collected school and home activity requests,
// token first and then wl. A change here alters all three, in both their callback forms.
QString tokenAndTrack(const QString &path, const BaseRequestInfo &info)
{
    return RequestQuery(path).add(QStringLiteral("token"), info.token).add(QStringLiteral("wl"), info.wenli).toString();
}

} // namespace

void UserNetworkUtil::getCollectionCount(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(tokenAndTrack(QStringLiteral("native_get_collect_count"), info), {}, std::move(callback));
}

// Sends the same request as the single-callback form; only the way the outcome is delivered
// differs, so a change of path must be made in both.
void UserNetworkUtil::getCollectionCount(const BaseRequestInfo &info, RequestSuccess success, RequestFailure failure)
{
    getToServer(tokenAndTrack(QStringLiteral("native_get_collect_count"), info), {}, std::move(success),
                std::move(failure));
}

void UserNetworkUtil::getCollectSchool(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(tokenAndTrack(QStringLiteral("native_get_collect_sch"), info), {}, std::move(callback));
}

void UserNetworkUtil::getCollectSchool(const BaseRequestInfo &info, RequestSuccess success, RequestFailure failure)
{
    getToServer(tokenAndTrack(QStringLiteral("native_get_collect_sch"), info), {}, std::move(success),
                std::move(failure));
}

void UserNetworkUtil::getHomeActivity(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(tokenAndTrack(QStringLiteral("query_activity"), info), {}, std::move(callback));
}

void UserNetworkUtil::getHomeActivity(const BaseRequestInfo &info, RequestSuccess success, RequestFailure failure)
{
    getToServer(tokenAndTrack(QStringLiteral("query_activity"), info), {}, std::move(success), std::move(failure));
}

void UserNetworkUtil::submitEduBasicInfo(const BaseRequestInfo &info, RequestCallback callback)
{
    // Only wl is added to the query; the other fields of the request info, the token among them,
    // are not read here.
    getToServer(RequestQuery(QStringLiteral("get_bz_touch_ratio")).add(QStringLiteral("wl"), info.wenli).toString(), {},
                std::move(callback));
}

void UserNetworkUtil::submitLastScoreInfo(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(RequestQuery(QStringLiteral("get_bz_win_ratio"), true).addScoreAndRank(info).toString(), {},
                std::move(callback));
}

void UserNetworkUtil::getRecommendSchoolCount(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(
        RequestQuery(QStringLiteral("get_recommend_sch")).addScoreAndRank(info).addAdmissionRatios(info).toString(), {},
        std::move(callback));
}

void UserNetworkUtil::addUserScoreInfo(const BaseRequestInfo &info, RequestCallback callback)
{
    // Score and rank go first, followed by the token and save_id, which is taken from saveId and
    // not from the scoreId used for deleting.
    getToServer(RequestQuery(QStringLiteral("add_self_score"))
                    .addScoreAndRank(info)
                    .add(QStringLiteral("token"), info.token)
                    .add(QStringLiteral("save_id"), info.saveId)
                    .toString(),
                {}, std::move(callback));
}

void UserNetworkUtil::deleteUserScoreInfo(const BaseRequestInfo &info, RequestCallback callback)
{
    // The entry to delete is named by scoreId; filling only saveId, as for addUserScoreInfo, would
    // not identify it here.
    getToServer(RequestQuery(QStringLiteral("del_self_score"))
                    .add(QStringLiteral("token"), info.token)
                    .add(QStringLiteral("score_id"), info.scoreId)
                    .toString(),
                {}, std::move(callback));
}

void UserNetworkUtil::getUserScoreInfo(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(RequestQuery(QStringLiteral("get_self_score")).add(QStringLiteral("token"), info.token).toString(), {},
                std::move(callback));
}

void UserNetworkUtil::getBatchScore(const BaseRequestInfo &info, RequestCallback callback)
{
    // The year is added through addInt because it is a number, while wl goes through the text
    // form.
    getToServer(RequestQuery(QStringLiteral("get_batch_score"))
                    .add(QStringLiteral("wl"), info.wenli)
                    .addInt(QStringLiteral("year"), info.year)
                    .toString(),
                {}, std::move(callback));
}

void UserNetworkUtil::getUserConfig(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(RequestQuery(QStringLiteral("get_user_cfg")).add(QStringLiteral("token"), info.token).toString(), {},
                std::move(callback));
}

void UserNetworkUtil::loginHTML5(const BaseRequestInfo &info, RequestCallback callback)
{
    // The page lives at the web host, so the address is built in full; a bare "login.do" would be
    // looked up under the API base.
    getToServerForCustomURL(RequestQuery(webHostPath(QStringLiteral("login.do")))
                                .add(QStringLiteral("token"), info.token)
                                .add(QStringLiteral("no_return"), QStringLiteral("true"))
                                .toString(),
                            {}, std::move(callback));
}

void UserNetworkUtil::logoutHTML5(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServerForCustomURL(RequestQuery(webHostPath(QStringLiteral("logout.do")))
                                .add(QStringLiteral("token"), info.token)
                                .add(QStringLiteral("no_return"), QStringLiteral("true"))
                                .toString(),
                            {}, std::move(callback));
}
