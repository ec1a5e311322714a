#include "SearchNetworkUtil.h"

#include "RequestQuery.h"

namespace {

QString keywordPageQuery(const QString &path, const BaseRequestInfo &info)
{
    return RequestQuery(path)
        .add(QStringLiteral("keyword"), info.keyword)
        .addInt(QStringLiteral("count"), info.pageCount)
        .addInt(QStringLiteral("start"), info.pageStart)
        .toString();
}

} // namespace

void SearchNetworkUtil::searchSchool(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(keywordPageQuery(QStringLiteral("search_school"), info), {}, std::move(callback));
}

void SearchNetworkUtil::searchMajor(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(keywordPageQuery(QStringLiteral("search_major"), info), {}, std::move(callback));
}

void SearchNetworkUtil::searchAdvise(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(RequestQuery(QStringLiteral("search_advise"))
                    .add(QStringLiteral("id"), QStringLiteral("relevant_search"))
                    .add(QStringLiteral("keyword"), info.keyword)
                    .toString(),
                {}, std::move(callback));
}

void SearchNetworkUtil::searchDreamSchool(const BaseRequestInfo &info, RequestCallback callback)
{
    getToServer(RequestQuery(QStringLiteral("get_dream_sch"))
                    .add(QStringLiteral("wl"), info.wenli)
                    .add(QStringLiteral("score"), info.score)
                    .add(QStringLiteral("grade_rank"), info.gradeRank)
                    .add(QStringLiteral("grade_cnt"), info.gradeCount)
                    .add(QStringLiteral("vip_bk_ratio"), info.vipBkRatio)
                    .add(QStringLiteral("bk_ratio"), info.bkRatio)
                    .toString(),
                {}, std::move(callback));
}
