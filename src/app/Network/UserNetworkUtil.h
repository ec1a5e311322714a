/*
 * Offers the user's requests as methods over the transfer helpers inherited from BaseNetworkUtil.
 * The POST methods take a dictionary whose fields the caller chooses, while the GET methods take a
 * BaseRequestInfo and read only the fields their own request needs. The class adds no data
 * members, so a temporary is enough for a single call, as in AccountSession::signOut. The callback
 * can be left out where it has a default, and the outcome is delivered through callbacks, not a
 * return value.
 */
#pragma once

#include "BaseNetworkUtil.h"
#include "BaseRequestInfo.h"

// Requests of the user's own data: account, feedback, score placement, collection counts, campaign,
// and the requests of the earlier home and select screens.
class UserNetworkUtil : public BaseNetworkUtil
{
public:
    // POST at the account site
    void userLogin(const QVariantMap &params, RequestCallback callback = {});
    void userRegister(const QVariantMap &params, RequestCallback callback = {});
    void userLogin3rdParty(const QVariantMap &params, RequestCallback callback = {});
    // POST at the account API host
    void userGetAuthCode(const QVariantMap &params, RequestCallback callback = {});
    // POST at the API base
    void userGetResetAuthCode(const QVariantMap &params, RequestCallback callback = {});
    void userResetPassword(const QVariantMap &params, RequestCallback callback = {});
    // The caller supplies the form's own fields under the names the server expects; nothing is
    // renamed or checked on the way through this class.
    void sendFeedback(const QVariantMap &params, RequestCallback callback = {});
    void submitGaokaoInfo(const QVariantMap &params, RequestCallback callback = {});
    void saveUserConfig(const QVariantMap &params, RequestCallback callback = {});
    void getBatchList(const QVariantMap &params, RequestCallback callback = {});

    // GET at the API base
    void loadGaokaoInfo(const BaseRequestInfo &info, RequestCallback callback = {});
    void getScoreLocation(const BaseRequestInfo &info, RequestCallback callback = {});
    // Reads token, wenli, diploma and reserveField1, the last of which must hold the cp_result
    // value.
    void getTestResult2Major(const BaseRequestInfo &info, RequestCallback callback = {});
    void getCollectionCount(const BaseRequestInfo &info, RequestCallback callback = {});
    // Neither callback has a default, so a call with one callback or none can only pick the form
    // above.
    void getCollectionCount(const BaseRequestInfo &info, RequestSuccess success, RequestFailure failure);
    void getCollectSchool(const BaseRequestInfo &info, RequestCallback callback = {});
    void getCollectSchool(const BaseRequestInfo &info, RequestSuccess success, RequestFailure failure);
    void getHomeActivity(const BaseRequestInfo &info, RequestCallback callback = {});
    void getHomeActivity(const BaseRequestInfo &info, RequestSuccess success, RequestFailure failure);
    void submitEduBasicInfo(const BaseRequestInfo &info, RequestCallback callback = {});
    void submitLastScoreInfo(const BaseRequestInfo &info, RequestCallback callback = {});
    void getRecommendSchoolCount(const BaseRequestInfo &info, RequestCallback callback = {});
    void addUserScoreInfo(const BaseRequestInfo &info, RequestCallback callback = {});
    // Needs token and scoreId.
    void deleteUserScoreInfo(const BaseRequestInfo &info, RequestCallback callback = {});
    void getUserScoreInfo(const BaseRequestInfo &info, RequestCallback callback = {});
    void getBatchScore(const BaseRequestInfo &info, RequestCallback callback = {});
    void getUserConfig(const BaseRequestInfo &info, RequestCallback callback = {});

    // GET at the web host
    void loginHTML5(const BaseRequestInfo &info, RequestCallback callback = {});
    // Needs only the token, which must still be at hand when this is called.
    void logoutHTML5(const BaseRequestInfo &info, RequestCallback callback = {});
};
