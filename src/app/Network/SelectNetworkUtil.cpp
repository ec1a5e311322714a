/*
 * Sends the requests behind recommendations, filters and the school, major, school-major and
 * career pages. Searches with many criteria are posted as a map the caller fills; page requests
 * are GETs whose query comes from a few builders, one for each kind of subject. Flags on those
 * builders say whether score or token is added, because the paths differ in the fields they are
 * sent. The finished text and the callbacks then go to the inherited send methods, and no result
 * is kept here.
 */
#include "SelectNetworkUtil.h"

#include "RequestQuery.h"
#include "ServerUtil.h"

namespace {

QString apiUrl(const char *path)
{
    // Read on each call, so a later change of the API base is picked up. The base must end in "/"
    // since none is inserted.
    return ServerUtil::apiBase() + QLatin1String(path);
}

QString careerQuery(const char *path, const BaseRequestInfo &info)
{
    // The career id is taken from reserveField1, not from zhinengId. A caller that fills only
    // zhinengId sends "zhineng_id=(null)".
    return RequestQuery(QLatin1String(path))
        .add(QStringLiteral("wl"), info.wenli)
        .add(QStringLiteral("zhineng_id"), info.reserveField1)
        .add(QStringLiteral("token"), info.token)
        .toString();
}

QString schoolQuery(const char *path, const BaseRequestInfo &info, bool withScore, bool withToken)
{
    // The braces matter: with parentheses this line would declare a function taking a
    // QLatin1String, not create a query.
    RequestQuery query{QLatin1String(path)};
    query.add(QStringLiteral("wl"), info.wenli).add(QStringLiteral("sch_id"), info.schId);
    // The optional pairs come last, score before token. With both flags the result is
    // "path?wl=..&sch_id=..&score=..&token=.."; with neither it ends after sch_id. A flag decides
    // whether the key appears at all, while an absent value under a set flag is still sent as
    // "(null)".
    if (withScore)
        query.add(QStringLiteral("score"), info.score);
    if (withToken)
        query.add(QStringLiteral("token"), info.token);
    return query.toString();
}

QString majorQuery(const char *path, const BaseRequestInfo &info, bool withToken)
{
    RequestQuery query{QLatin1String(path)};
    // Here diploma comes before the track, unlike in the other builders, and the score is never
    // sent.
    query.add(QStringLiteral("diploma"), info.diploma)
        .add(QStringLiteral("wl"), info.wenli)
        .add(QStringLiteral("major_id"), info.majorId);
    if (withToken)
        query.add(QStringLiteral("token"), info.token);
    return query.toString();
}

QString schoolMajorQuery(const char *path, const BaseRequestInfo &info, bool withToken)
{
    RequestQuery query{QLatin1String(path)};
    // Track, major, school and score are sent for every school-major path; only the token depends
    // on the path.
    query.add(QStringLiteral("wl"), info.wenli)
        .add(QStringLiteral("major_id"), info.majorId)
        .add(QStringLiteral("sch_id"), info.schId)
        .add(QStringLiteral("score"), info.score);
    if (withToken)
        query.add(QStringLiteral("token"), info.token);
    return query.toString();
}

} // namespace

void SelectNetworkUtil::getRecommend(const QVariantMap &params, RequestCallback callback)
{
    // Both overloads must name the same path, as it is written out in each of them.
    postToServerForCustomURL(apiUrl("native_get_recommond"), params, std::move(callback));
}

void SelectNetworkUtil::getRecommend(const QVariantMap &params, RequestSuccess success, RequestFailure failure)
{
    postToServerForCustomURL(apiUrl("native_get_recommond"), params, std::move(success), std::move(failure));
}

void SelectNetworkUtil::filterSchool(const QVariantMap &params, RequestCallback callback)
{
    postToServerForCustomURL(apiUrl("native_get_filter_sch"), params, std::move(callback));
}

void SelectNetworkUtil::filterSchool(const QVariantMap &params, RequestSuccess success, RequestFailure failure)
{
    postToServerForCustomURL(apiUrl("native_get_filter_sch"), params, std::move(success), std::move(failure));
}

void SelectNetworkUtil::getSchoolMajor(const QVariantMap &params, RequestCallback callback)
{
    postToServerForCustomURL(apiUrl("native_get_sch_major"), params, std::move(callback));
}

void SelectNetworkUtil::getMajorRecommendSchool(const QVariantMap &params, RequestCallback callback)
{
    postToServerForCustomURL(apiUrl("native_get_major_recommond_sch"), params, std::move(callback));
}

void SelectNetworkUtil::getSchMajZhiYuanKa(const QVariantMap &params, RequestCallback callback)
{
    postToServerForCustomURL(apiUrl("native_schmaj_zhiyuanka"), params, std::move(callback));
}

void SelectNetworkUtil::selectSchool(const QVariantMap &params, RequestCallback callback)
{
    // This and the next two operations use the "filter_" paths, not the "native_get_" ones.
    // filterSchool goes to another path than selectSchool, so the similar names must not be
    // swapped.
    postToServerForCustomURL(apiUrl("filter_sch"), params, std::move(callback));
}

void SelectNetworkUtil::selectMajor(const QVariantMap &params, RequestCallback callback)
{
    postToServerForCustomURL(apiUrl("filter_major"), params, std::move(callback));
}

void SelectNetworkUtil::selectWish(const QVariantMap &params, RequestCallback callback)
{
    postToServerForCustomURL(apiUrl("filter_zy"), params, std::move(callback));
}

void SelectNetworkUtil::filterMajor(const BaseRequestInfo &info, RequestSuccess success, RequestFailure failure)
{
    // Despite its name this is a GET for a category list, narrowed by diploma alone.
    getToServer(RequestQuery(QStringLiteral("major_category_list")).add(QStringLiteral("diploma"), info.diploma).toString(),
                {}, std::move(success), std::move(failure));
}

// With only wenli "1" set, the query is "wl=1&job_cate=&sort=&type=&token=". Using add for one of
// the last four would send "(null)" as the filter's text.
void SelectNetworkUtil::filterCareer(const BaseRequestInfo &info, RequestSuccess success, RequestFailure failure)
{
    // This list sends an unset filter as an empty value, not "(null)" (the track excepted).
    getToServer(RequestQuery(QStringLiteral("native_get_zhineng_list"))
                    .add(QStringLiteral("wl"), info.wenli)
                    .addOrEmpty(QStringLiteral("job_cate"), info.jobCate)
                    .addOrEmpty(QStringLiteral("sort"), info.jobSort)
                    .addOrEmpty(QStringLiteral("type"), info.jobType)
                    .addOrEmpty(QStringLiteral("token"), info.token)
                    .toString(),
                {}, std::move(success), std::move(failure));
}

void SelectNetworkUtil::getZhineng(const BaseRequestInfo &info, RequestCallback callback)
{
    // Needs no career id, so it does not go through careerQuery.
    getToServer(RequestQuery(QStringLiteral("native_get_zhineng"))
                    .add(QStringLiteral("wl"), info.wenli)
                    .add(QStringLiteral("token"), info.token)
                    .toString(),
                {}, std::move(callback));
}

void SelectNetworkUtil::getZhinengDetail(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(careerQuery("native_get_zhineng_detail", info), {}, std::move(callback));
}

void SelectNetworkUtil::addCollectZhineng(const BaseRequestInfo &info, RequestCallback callback)
{
    // Adding to and removing from the collection are GETs as well, with the same three fields as
    // the detail request; only the path tells the three apart.
    getToServer(careerQuery("native_add_zhineng", info), {}, std::move(callback));
}

void SelectNetworkUtil::deleteCollectZhineng(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(careerQuery("native_remove_zhineng", info), {}, std::move(callback));
}

void SelectNetworkUtil::getSchoolInfo(const BaseRequestInfo &info, RequestCallback callback)
{
    // The only school request that carries the token. It carries the score too.
    getToServer(schoolQuery("native_get_sch_info", info, true, true), {}, std::move(callback));
}

void SelectNetworkUtil::getSchoolEnroll(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(schoolQuery("native_get_sch_enroll", info, true, false), {}, std::move(callback));
}

void SelectNetworkUtil::getSchoolIntro(const BaseRequestInfo &info, RequestCallback callback)
{
    // The introduction sends neither score nor token, just track and school id.
    getToServer(schoolQuery("native_get_sch_intro", info, false, false), {}, std::move(callback));
}

void SelectNetworkUtil::getSchoolEmployment(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(schoolQuery("native_get_sch_employment", info, true, false), {}, std::move(callback));
}

void SelectNetworkUtil::getMajorInfoIntro(const BaseRequestInfo &info, RequestCallback callback)
{
    // The token goes with the introduction but not with the employment and courses requests below.
    getToServer(majorQuery("native_get_major_info_intro", info, true), {}, std::move(callback));
}

void SelectNetworkUtil::getMajorEmployment(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(majorQuery("native_get_major_employment", info, false), {}, std::move(callback));
}

void SelectNetworkUtil::getMajorCourses(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(majorQuery("native_get_major_courses", info, false), {}, std::move(callback));
}

void SelectNetworkUtil::getSchMajBaseInfo(const BaseRequestInfo &info, RequestCallback callback)
{
    // The path asks for enrolment data although the method is named after base information;
    // getSchMajInfo uses the "info" path.
    getToServer(schoolMajorQuery("native_get_schmaj_enroll", info, false), {}, std::move(callback));
}

void SelectNetworkUtil::getSchMajInfo(const BaseRequestInfo &info, RequestCallback callback)
{
    // The one school-major request that includes the token, so info.token has to be filled before
    // this call.
    getToServer(schoolMajorQuery("native_get_schmaj_info", info, true), {}, std::move(callback));
}

void SelectNetworkUtil::getSchMajEmployment(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(schoolMajorQuery("native_get_schmaj_employment", info, false), {}, std::move(callback));
}

void SelectNetworkUtil::getSchMajScore(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(schoolMajorQuery("native_get_schmaj_score", info, false), {}, std::move(callback));
}
