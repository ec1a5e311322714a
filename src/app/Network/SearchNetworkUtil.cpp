/*
 * Builds the GET requests for keyword search, suggestions and dream schools. The keyword is
 * percent-encoded by RequestQuery, so typed text can be passed in raw and must not be encoded
 * beforehand.
 */
#include "SearchNetworkUtil.h"

#include "RequestQuery.h"

namespace {

QString keywordPageQuery(const QString &path, const BaseRequestInfo &info)
{
    // Keyword "a&b", count 20 and start 40 give "search_school?keyword=a%26b&count=20&start=40". A
    // count left unset is sent as 0, not left out.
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
    // Sends six fields in this order: track, score, grade rank, grade count, then the two ratios.
    // The keyword is not among them.
    getToServer(RequestQuery(QStringLiteral("get_dream_sch")).addScoreAndRank(info).addAdmissionRatios(info).toString(),
                {}, std::move(callback));
}
