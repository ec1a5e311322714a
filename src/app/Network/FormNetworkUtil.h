#pragma once

#include "BaseNetworkUtil.h"
#include "BaseRequestInfo.h"

// Requests of the application forms and the smart form. May be called from any thread (the editor
// saves from a background thread); completions run on the main thread.
class FormNetworkUtil : public BaseNetworkUtil
{
public:
    // POST at the API base
    void getFormList(const QVariantMap &params, RequestCallback callback = {});
    void getFormList(const QVariantMap &params, RequestSuccess success, RequestFailure failure);
    void getFormInfo(const QVariantMap &params, RequestCallback callback = {});
    void saveFormInfo(const QVariantMap &params, RequestCallback callback = {});
    void deleteForm(const QVariantMap &params, RequestCallback callback = {});
    void syncForm(const QVariantMap &params, RequestCallback callback = {});
    void getChoiceInfo(const QVariantMap &params, RequestCallback callback = {});
    void getFormCollectedSchool(const QVariantMap &params, RequestSuccess success, RequestFailure failure);
    void getFormCollectedMajor(const QVariantMap &params, RequestSuccess success, RequestFailure failure);
    void createIntelligenceForm(const QVariantMap &params, RequestCallback callback = {});
    void createIntelligenceForm(const QVariantMap &params, RequestSuccess success, RequestFailure failure);

    // GET at the API base
    void getFormConfig(const BaseRequestInfo &info, RequestCallback callback = {});
    void getFormRecommendSchool(const BaseRequestInfo &info, RequestCallback callback = {});
    void getFormRecommendSchool(const BaseRequestInfo &info, RequestSuccess success, RequestFailure failure);
    void getFormRecommendMajor(const BaseRequestInfo &info, RequestSuccess success, RequestFailure failure);
    void getFormZhinengList(const BaseRequestInfo &info, RequestCallback callback = {});
    void getFormZhinengList(const BaseRequestInfo &info, RequestSuccess success, RequestFailure failure);
    void getFormGeneralAnalyzeData(const BaseRequestInfo &info, RequestSuccess success, RequestFailure failure);

    // "check_sum" of a smart form asked for on a first run: MD5 of the build's check-sum key, the
    // track and the score, joined without separators.
    static QString checkSum(const QString &wl, const QString &score);
};
