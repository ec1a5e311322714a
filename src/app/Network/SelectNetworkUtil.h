/*
 * Declares one operation for each server path, in two styles. Those taking a QVariantMap send the
 * names and values the caller puts in; those taking a BaseRequestInfo read a fixed few of its
 * fields and ignore the others. The class adds no data members, so calls share no state through
 * it.
 */
#pragma once

#include "BaseNetworkUtil.h"
#include "BaseRequestInfo.h"

// Requests of the content a student browses: recommendations, the school finder and major catalogue,
// school, major and school-major pages, careers, and the earlier select screen. May be called from
// any thread; completions run on the main thread.
class SelectNetworkUtil : public BaseNetworkUtil
{
public:
    // POST at the API base
    void getRecommend(const QVariantMap &params, RequestCallback callback = {});
    // The callback pair has no defaults, so a call without callbacks resolves to the
    // single-callback overload.
    void getRecommend(const QVariantMap &params, RequestSuccess success, RequestFailure failure);
    void filterSchool(const QVariantMap &params, RequestCallback callback = {});
    void filterSchool(const QVariantMap &params, RequestSuccess success, RequestFailure failure);
    void getSchoolMajor(const QVariantMap &params, RequestCallback callback = {});
    void getMajorRecommendSchool(const QVariantMap &params, RequestCallback callback = {});
    void getSchMajZhiYuanKa(const QVariantMap &params, RequestCallback callback = {});
    void selectSchool(const QVariantMap &params, RequestCallback callback = {});
    void selectMajor(const QVariantMap &params, RequestCallback callback = {});
    void selectWish(const QVariantMap &params, RequestCallback callback = {});

    // GET at the API base
    void filterMajor(const BaseRequestInfo &info, RequestSuccess success, RequestFailure failure);
    // Unset category, sort, type and token are sent as empty values, while an unset track is sent
    // as "(null)".
    void filterCareer(const BaseRequestInfo &info, RequestSuccess success, RequestFailure failure);
    void getZhineng(const BaseRequestInfo &info, RequestCallback callback = {});
    // Reads the career id from reserveField1, as the two collect operations below do.
    void getZhinengDetail(const BaseRequestInfo &info, RequestCallback callback = {});
    void addCollectZhineng(const BaseRequestInfo &info, RequestCallback callback = {});
    void deleteCollectZhineng(const BaseRequestInfo &info, RequestCallback callback = {});
    // Reads wenli, schId, score and token.
    void getSchoolInfo(const BaseRequestInfo &info, RequestCallback callback = {});
    void getSchoolEnroll(const BaseRequestInfo &info, RequestCallback callback = {});
    void getSchoolIntro(const BaseRequestInfo &info, RequestCallback callback = {});
    void getSchoolEmployment(const BaseRequestInfo &info, RequestCallback callback = {});
    // Reads diploma, wenli, majorId and token; the next two read the same without the token.
    void getMajorInfoIntro(const BaseRequestInfo &info, RequestCallback callback = {});
    void getMajorEmployment(const BaseRequestInfo &info, RequestCallback callback = {});
    void getMajorCourses(const BaseRequestInfo &info, RequestCallback callback = {});
    // Reads wenli, majorId, schId and score. Of the four school-major requests only getSchMajInfo
    // adds the token.
    void getSchMajBaseInfo(const BaseRequestInfo &info, RequestCallback callback = {});
    void getSchMajInfo(const BaseRequestInfo &info, RequestCallback callback = {});
    void getSchMajEmployment(const BaseRequestInfo &info, RequestCallback callback = {});
    void getSchMajScore(const BaseRequestInfo &info, RequestCallback callback = {});
};
