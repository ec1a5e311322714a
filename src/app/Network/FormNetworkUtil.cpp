/*
 * Sends the requests that list, load, save, delete and sync forms, and those that fetch the
 * recommendations a form is filled from. Two routes are used: operations given a QVariantMap post
 * the caller's own field names to a full address, while operations given a BaseRequestInfo write
 * chosen fields into a GET path. Where an operation has two callback forms, both use the same path
 * or query builder, so they differ only in how the end is reported.
 */
#include "FormNetworkUtil.h"

#include "BuildConfig.h"
#include "RequestQuery.h"
#include "ServerUtil.h"
#include "Util/SecurityUtil.h"

namespace {

QString apiUrl(const char *path)
{
    // The base is read on each call, so a changed API base applies from the next request. The path
    // is joined as it stands: the base has to end in "/" and the path must not start with one.
    return ServerUtil::apiBase() + QLatin1String(path);
}

QString recommendSchoolQuery(const BaseRequestInfo &info)
{
    // Start 0, count 20 and the rest absent give
    // "zyb_recommend_sch?wl=(null)&score=(null)&start=0&count=20&zy_batch=(null)&loc_name=(null)".
    // The batch goes out as "zy_batch" here but as "batch" in getFormRecommendMajor, so the two
    // keys are not interchangeable.
    return RequestQuery(QStringLiteral("zyb_recommend_sch"))
        .addTrackAndScore(info)
        .addInt(QStringLiteral("start"), info.pageStart)
        .addInt(QStringLiteral("count"), info.pageCount)
        .add(QStringLiteral("zy_batch"), info.batch)
        .add(QStringLiteral("loc_name"), info.locName)
        .toString();
}

QString zhinengListQuery(const BaseRequestInfo &info)
{
    // The job category is passed through add, so an unset one is sent as "(null)";
    // SelectNetworkUtil::filterCareer sends the same key empty instead.
    return RequestQuery(QStringLiteral("get_zhineng_list_by_jobcate"))
        .add(QStringLiteral("wl"), info.wenli)
        .add(QStringLiteral("job_cate"), info.jobCate)
        .toString();
}

} // namespace

void FormNetworkUtil::getFormList(const QVariantMap &params, RequestCallback callback)
{
    // The field names in params are the caller's; nothing here checks that the ones the server
    // needs are present.
    postToServerForCustomURL(apiUrl("get_zyb_list"), params, std::move(callback));
}

void FormNetworkUtil::getFormList(const QVariantMap &params, RequestSuccess success, RequestFailure failure)
{
    postToServerForCustomURL(apiUrl("get_zyb_list"), params, std::move(success), std::move(failure));
}

void FormNetworkUtil::getFormInfo(const QVariantMap &params, RequestCallback callback)
{
    postToServerForCustomURL(apiUrl("get_zyb_info"), params, std::move(callback));
}

void FormNetworkUtil::saveFormInfo(const QVariantMap &params, RequestCallback callback)
{
    postToServerForCustomURL(apiUrl("save_zyb_info"), params, std::move(callback));
}

void FormNetworkUtil::deleteForm(const QVariantMap &params, RequestCallback callback)
{
    postToServerForCustomURL(apiUrl("delete_zyb"), params, std::move(callback));
}

void FormNetworkUtil::syncForm(const QVariantMap &params, RequestCallback callback)
{
    postToServerForCustomURL(apiUrl("sync_zyb"), params, std::move(callback));
}

void FormNetworkUtil::getChoiceInfo(const QVariantMap &params, RequestCallback callback)
{
    postToServerForCustomURL(apiUrl("get_zy_info"), params, std::move(callback));
}

void FormNetworkUtil::getFormCollectedSchool(const QVariantMap &params, RequestSuccess success, RequestFailure failure)
{
    postToServerForCustomURL(apiUrl("zyb_collected_sch"), params, std::move(success), std::move(failure));
}

void FormNetworkUtil::getFormCollectedMajor(const QVariantMap &params, RequestSuccess success, RequestFailure failure)
{
    postToServerForCustomURL(apiUrl("zyb_collected_major"), params, std::move(success), std::move(failure));
}

void FormNetworkUtil::createIntelligenceForm(const QVariantMap &params, RequestCallback callback)
{
    postToServerForCustomURL(apiUrl("zyb_intelligence_zy"), params, std::move(callback));
}

void FormNetworkUtil::createIntelligenceForm(const QVariantMap &params, RequestSuccess success, RequestFailure failure)
{
    postToServerForCustomURL(apiUrl("zyb_intelligence_zy"), params, std::move(success), std::move(failure));
}

void FormNetworkUtil::getFormConfig(const BaseRequestInfo &info, RequestCallback callback)
{
    // Only the track is read from info; other fields a caller has filled in are not sent.
    getToServer(RequestQuery(QStringLiteral("get_zyb_config")).add(QStringLiteral("wl"), info.wenli).toString(), {},
                std::move(callback));
}

void FormNetworkUtil::getFormRecommendSchool(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(recommendSchoolQuery(info), {}, std::move(callback));
}

void FormNetworkUtil::getFormRecommendSchool(const BaseRequestInfo &info, RequestSuccess success,
                                             RequestFailure failure)
{
    getToServer(recommendSchoolQuery(info), {}, std::move(success), std::move(failure));
}

void FormNetworkUtil::getFormRecommendMajor(const BaseRequestInfo &info, RequestSuccess success, RequestFailure failure)
{
    // Needs more of the record than the school recommendation: besides track, score and batch it
    // reads token, zhinengId, schId and locName. There is no paging here, so pageStart and
    // pageCount have no effect.
    getToServer(RequestQuery(QStringLiteral("zyb_recommend_major"))
                    .addTrackAndScore(info)
                    .add(QStringLiteral("batch"), info.batch)
                    .add(QStringLiteral("token"), info.token)
                    .add(QStringLiteral("zhineng_id"), info.zhinengId)
                    .add(QStringLiteral("sch_id"), info.schId)
                    .add(QStringLiteral("loc_name"), info.locName)
                    .toString(),
                {}, std::move(success), std::move(failure));
}

void FormNetworkUtil::getFormZhinengList(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(zhinengListQuery(info), {}, std::move(callback));
}

void FormNetworkUtil::getFormZhinengList(const BaseRequestInfo &info, RequestSuccess success, RequestFailure failure)
{
    getToServer(zhinengListQuery(info), {}, std::move(success), std::move(failure));
}

void FormNetworkUtil::getFormGeneralAnalyzeData(const BaseRequestInfo &info, RequestSuccess success,
                                                RequestFailure failure)
{
    // The career id comes from zhinengId, not from reserveField1, which SelectNetworkUtil's career
    // requests use for the same key.
    getToServer(RequestQuery(QStringLiteral("get_score_general_analyze"))
                    .addTrackAndScore(info)
                    .add(QStringLiteral("zhineng_id"), info.zhinengId)
                    .toString(),
                {}, std::move(success), std::move(failure));
}

QString FormNetworkUtil::checkSum(const QString &wl, const QString &score)
{
    // The order key, track, score is part of the result: swapping two parts gives another digest.
    // A null track or score adds no characters, so it counts the same as an empty one.
    return SecurityUtil::md5(QString::fromUtf8(BuildConfig::kCheckSumKey) + wl + score);
}
