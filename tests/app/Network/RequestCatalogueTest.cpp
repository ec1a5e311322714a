// Every request operation, as the server receives it: method, endpoint role, path, and the query pairs
// in order (GET) or the form fields (POST).
#include "NetworkTestFixture.h"

#include "Network/BannerNetworkUtil.h"
#include "Network/CollectNetworkUtil.h"
#include "Network/FormNetworkUtil.h"
#include "Network/SearchNetworkUtil.h"
#include "Network/SelectNetworkUtil.h"
#include "Network/UserNetworkUtil.h"

#include <gtest/gtest.h>

namespace {

using Pairs = QList<QPair<QString, QString>>;
// Calls one operation; done() must run when it completes (either way).
using Call = std::function<void(const BaseRequestInfo &info, const QVariantMap &body, std::function<void()> done)>;

// One row of the table: how to start an operation and what the fake server must have received
// afterwards. A GET row fills query and leaves body empty, a POST row does the reverse. The test
// picks its checks by method, so a pair put in the wrong list would not be compared as meant.
struct Case
{
    // Printed in the trace of a failed check. An operation with two callback forms has two rows,
    // ending in /1 for the single callback and /2 for the separate success and failure callbacks.
    const char *name;
    // Made by the adapters below, which give operations of different classes and signatures one
    // shape, so a single loop can run them all.
    Call call;
    const char *method;
    const char *path;  // as the server sees it: role folder + path
    Pairs query;       // GET: the operation's own pairs, in order
    QStringList body;  // POST: the caller's fields
};

// Fills the record that the GET rows send. Nearly every field has a value of its own, so an
// operation that reads the wrong field, or puts two in the wrong place, sends a value that differs
// from its row. Changing a value here means changing it in the rows and shared lists of
// catalogue() too.
BaseRequestInfo fullRecord()
{
    BaseRequestInfo info;
    // Differs on purpose from the province the fixture stores, "北京". An operation that sends its
    // own loc_name shows "上海", while one that leaves it to the frame shows "北京".
    info.locName = QStringLiteral("上海");
    info.pageCount = 20;
    // Not equal to pageCount, so swapping start and count cannot go unnoticed.
    info.pageStart = 40;
    info.keyword = QStringLiteral("北京");
    info.token = QStringLiteral("tk1");
    info.wenli = QStringLiteral("li");
    info.score = QStringLiteral("600");
    info.scoreId = QStringLiteral("sc9");
    info.saveId = QStringLiteral("k-1");
    info.gradeRank = QStringLiteral("1200");
    info.gradeCount = QStringLiteral("30000");
    info.year = 2015;
    info.vipBkRatio = QStringLiteral("0.3");
    info.bkRatio = QStringLiteral("0.5");
    info.diploma = QStringLiteral("bk");
    info.majorId = QStringLiteral("m7");
    info.schId = QStringLiteral("s10");
    // Goes out under different names: as cp_result in getTestResult2Major and as zhineng_id in the
    // three operations that share the career list.
    info.reserveField1 = QStringLiteral("INTJ");
    info.jobCate = QStringLiteral("it");
    info.jobSort = QStringLiteral("hot");
    info.jobType = QStringLiteral("mark");
    // Sent as zhineng_id by the form operations, unlike the career operations, which take that
    // pair from reserveField1. With "z3" here and "INTJ" there, the rows tell the two sources
    // apart.
    info.zhinengId = QStringLiteral("z3");
    info.batch = QStringLiteral("bk1");
    return info;
}

// Adapters from an operation to a Call, for each kind of operation.
template <class Util>
Call get1(void (Util::*op)(const BaseRequestInfo &, RequestCallback))
{
    // The returned lambda outlives this function, so op is captured by value; a reference to the
    // parameter would dangle by the time the test runs the row.
    return [op](const BaseRequestInfo &info, const QVariantMap &, std::function<void()> done) {
        // A local object, gone as soon as the lambda returns, while the test goes on waiting for
        // the answer. An operation must therefore be able to finish without the object it was
        // started on. The callback holds its own copy of done for the same reason.
        Util util;
        (util.*op)(info, [done](const std::optional<QJsonObject> &) { done(); });
    };
}

// For GET operations with separate success and failure callbacks. Where a class has both forms
// under one name, the type of op selects the overload: &U::getCollectSchool means one function in
// get1 and another in get2.
template <class Util>
Call get2(void (Util::*op)(const BaseRequestInfo &, RequestSuccess, RequestFailure))
{
    return [op](const BaseRequestInfo &info, const QVariantMap &, std::function<void()> done) {
        // Both callbacks report completion. The test judges the request that was sent, not the
        // answer, so a failure must end the wait as well.
        Util util;
        (util.*op)(info, [done](const QJsonObject &) { done(); }, [done] { done(); });
    };
}

// For POST operations, whose fields come from the caller's dictionary. The record is part of the
// common signature but is left unnamed and unused here.
template <class Util>
Call post1(void (Util::*op)(const QVariantMap &, RequestCallback))
{
    return [op](const BaseRequestInfo &, const QVariantMap &body, std::function<void()> done) {
        Util util;
        (util.*op)(body, [done](const std::optional<QJsonObject> &) { done(); });
    };
}

// The POST counterpart of get2: it passes the dictionary and lets either callback end the wait.
template <class Util>
Call post2(void (Util::*op)(const QVariantMap &, RequestSuccess, RequestFailure))
{
    return [op](const BaseRequestInfo &, const QVariantMap &body, std::function<void()> done) {
        Util util;
        (util.*op)(body, [done](const QJsonObject &) { done(); }, [done] { done(); });
    };
}

// Banner operations take the record by pointer, so they fit neither get1 nor get2. The pointer
// refers to the test's own record, which lives until the end of the test, well past each wait.
Call banner(void (BannerNetworkUtil::*op)(const BaseRequestInfo *, RequestCallback))
{
    return [op](const BaseRequestInfo &info, const QVariantMap &, std::function<void()> done) {
        BannerNetworkUtil util;
        (util.*op)(&info, [done](const std::optional<QJsonObject> &) { done(); });
    };
}

using U = UserNetworkUtil;
using S = SelectNetworkUtil;
using F = FormNetworkUtil;
using C = CollectNetworkUtil;
using R = SearchNetworkUtil;

// What the server reads when a query starts with a separator, as in "?&wl=li": the piece between
// the question mark and the first & is empty and counts as a pair with no key and no value.
// RequestQuery writes such a start when its second constructor argument is true. The rows for
// getScoreLocation and submitLastScoreInfo expect it as their first pair.
const QPair<QString, QString> kEmptyPair{QString(), QString()};

// Builds the expected traffic, one row for each operation and callback form. The rows are written
// out by hand instead of being taken from the request code, so a change in a path, a key or the
// order of pairs shows up as a difference. The common fields and the province added by the frame
// are not listed; the test adds them.
QList<Case> catalogue()
{
    // Decodes as UTF-8 because some values are Chinese; read as Latin-1, "北京" would become six
    // unrelated characters and match nothing.
    const auto p = [](const char *k, const char *v) { return QPair<QString, QString>(QString::fromUtf8(k), QString::fromUtf8(v)); };
    // Lists used by several rows. Pairs are compared in order, so an operation may share a list
    // only if it sends exactly these pairs in this order. Where one sends more at the end, the row
    // appends them, as getSchMajInfo does with token.
    const Pairs tokenWl{p("token", "tk1"), p("wl", "li")};
    const Pairs schoolMajor{p("wl", "li"), p("major_id", "m7"), p("sch_id", "s10"), p("score", "600")};
    const Pairs career{p("wl", "li"), p("zhineng_id", "INTJ"), p("token", "tk1")};
    const Pairs major{p("diploma", "bk"), p("wl", "li"), p("major_id", "m7")};
    // Shared by getRecommendSchoolCount and searchDreamSchool. submitLastScoreInfo starts with the
    // same four pairs but sends no ratios and has the empty pair in front, so it spells out its
    // own list.
    const Pairs ranks{p("wl", "li"), p("score", "600"), p("grade_rank", "1200"), p("grade_cnt", "30000"),
                      p("vip_bk_ratio", "0.3"), p("bk_ratio", "0.5")};
    // Field names for both callback forms of getRecommend. Order does not matter for a POST row,
    // since the test sorts the names before comparing.
    const QStringList filter{"loc_name", "wl", "score", "batch", "filter_type", "start", "count", "token"};

    // An operation's name does not tell its method: addUserScoreInfo, deleteUserScoreInfo and
    // addCollectZhineng change data and still go out as GET. The first folder of a path is the
    // endpoint role set by the fixture: account, acct, api or web. So userLogin and
    // userGetAuthCode must reach different hosts, although both concern signing in. In a POST row
    // the body names are what the test hands in, and syncForm's "anything" shows that a name need
    // not be known to the operation to be passed on. Content-Type in saveFormInfo is an ordinary
    // form field.
    return {
        // account and profile
        {"userLogin", post1<U>(&U::userLogin), "POST", "/account/loginMobile.do", {}, {"account", "password"}},
        {"userGetAuthCode", post1<U>(&U::userGetAuthCode), "POST", "/acct/getAuthCode.do", {}, {"mobile", "authtype"}},
        {"userRegister", post1<U>(&U::userRegister), "POST", "/account/registerMobile.do", {}, {"account", "password", "authCode"}},
        {"userLogin3rdParty", post1<U>(&U::userLogin3rdParty), "POST", "/account/loginThirdParty.do", {}, {"type", "openid", "accessToken"}},
        {"userGetResetAuthCode", post1<U>(&U::userGetResetAuthCode), "POST", "/api/account/reset_account_authcode", {}, {"account"}},
        {"userResetPassword", post1<U>(&U::userResetPassword), "POST", "/api/account/reset_account_pwd", {}, {"account", "password", "authCode"}},
        {"sendFeedback", post1<U>(&U::sendFeedback), "POST", "/api/feedback", {},
         {"contact", "content", "loc_name", "wl", "_vname", "_brand", "_net_type", "_channel", "_sys_version"}},
        {"loadGaokaoInfo", get1<U>(&U::loadGaokaoInfo), "GET", "/api/load_gaokao_info", {p("token", "tk1")}, {}},
        {"getScoreLocation", get1<U>(&U::getScoreLocation), "GET", "/api/native_get_score_location",
         {kEmptyPair, p("wl", "li"), p("score", "600")}, {}},
        {"getTestResult2Major", get1<U>(&U::getTestResult2Major), "GET", "/api/native_get_cp_result2major",
         {p("token", "tk1"), p("wl", "li"), p("cp_result", "INTJ"), p("cp_type", "simple"), p("diploma", "bk")}, {}},
        {"getCollectionCount/1", get1<U>(&U::getCollectionCount), "GET", "/api/native_get_collect_count", tokenWl, {}},
        {"getCollectionCount/2", get2<U>(&U::getCollectionCount), "GET", "/api/native_get_collect_count", tokenWl, {}},
        {"getCollectSchool/1", get1<U>(&U::getCollectSchool), "GET", "/api/native_get_collect_sch", tokenWl, {}},
        {"getCollectSchool/2", get2<U>(&U::getCollectSchool), "GET", "/api/native_get_collect_sch", tokenWl, {}},
        {"getHomeActivity/1", get1<U>(&U::getHomeActivity), "GET", "/api/query_activity", tokenWl, {}},
        {"getHomeActivity/2", get2<U>(&U::getHomeActivity), "GET", "/api/query_activity", tokenWl, {}},
        {"submitGaokaoInfo", post1<U>(&U::submitGaokaoInfo), "POST", "/api/save_gaokao_info", {}, {"token", "gaokao_loc_name", "wenli", "real_score"}},
        {"submitEduBasicInfo", get1<U>(&U::submitEduBasicInfo), "GET", "/api/get_bz_touch_ratio", {p("wl", "li")}, {}},
        {"submitLastScoreInfo", get1<U>(&U::submitLastScoreInfo), "GET", "/api/get_bz_win_ratio",
         {kEmptyPair, p("wl", "li"), p("score", "600"), p("grade_rank", "1200"), p("grade_cnt", "30000")}, {}},
        {"getRecommendSchoolCount", get1<U>(&U::getRecommendSchoolCount), "GET", "/api/get_recommend_sch", ranks, {}},
        {"addUserScoreInfo", get1<U>(&U::addUserScoreInfo), "GET", "/api/add_self_score",
         {p("wl", "li"), p("score", "600"), p("grade_rank", "1200"), p("grade_cnt", "30000"), p("token", "tk1"),
          p("save_id", "k-1")}, {}},
        {"deleteUserScoreInfo", get1<U>(&U::deleteUserScoreInfo), "GET", "/api/del_self_score",
         {p("token", "tk1"), p("score_id", "sc9")}, {}},
        {"getUserScoreInfo", get1<U>(&U::getUserScoreInfo), "GET", "/api/get_self_score", {p("token", "tk1")}, {}},
        {"getBatchScore", get1<U>(&U::getBatchScore), "GET", "/api/get_batch_score", {p("wl", "li"), p("year", "2015")}, {}},
        {"saveUserConfig", post1<U>(&U::saveUserConfig), "POST", "/api/save_user_cfg", {}, {"token", "dream_sch_id"}},
        {"getUserConfig", get1<U>(&U::getUserConfig), "GET", "/api/get_user_cfg", {p("token", "tk1")}, {}},
        {"getBatchList", post1<U>(&U::getBatchList), "POST", "/api/get_batch_list", {},
         {"wl", "loc_name", "grade_cnt", "vip_bk_ratio", "bk_ratio", "score_list"}},
        {"loginHTML5", get1<U>(&U::loginHTML5), "GET", "/web/login.do", {p("token", "tk1"), p("no_return", "true")}, {}},
        {"logoutHTML5", get1<U>(&U::logoutHTML5), "GET", "/web/logout.do", {p("token", "tk1"), p("no_return", "true")}, {}},
        // information, recommendation, careers
        {"getRecommend/1", post1<S>(&S::getRecommend), "POST", "/api/native_get_recommond", {}, filter},
        {"getRecommend/2", post2<S>(&S::getRecommend), "POST", "/api/native_get_recommond", {}, filter},
        {"filterSchool/1", post1<S>(&S::filterSchool), "POST", "/api/native_get_filter_sch", {}, {"loc_name", "wl", "score", "count", "start", "region"}},
        {"filterSchool/2", post2<S>(&S::filterSchool), "POST", "/api/native_get_filter_sch", {}, {"loc_name", "wl", "score", "count", "start", "region"}},
        {"filterMajor", get2<S>(&S::filterMajor), "GET", "/api/major_category_list", {p("diploma", "bk")}, {}},
        {"filterCareer", get2<S>(&S::filterCareer), "GET", "/api/native_get_zhineng_list",
         {p("wl", "li"), p("job_cate", "it"), p("sort", "hot"), p("type", "mark"), p("token", "tk1")}, {}},
        {"getZhineng", get1<S>(&S::getZhineng), "GET", "/api/native_get_zhineng", {p("wl", "li"), p("token", "tk1")}, {}},
        {"getZhinengDetail", get1<S>(&S::getZhinengDetail), "GET", "/api/native_get_zhineng_detail", career, {}},
        {"addCollectZhineng", get1<S>(&S::addCollectZhineng), "GET", "/api/native_add_zhineng", career, {}},
        {"deleteCollectZhineng", get1<S>(&S::deleteCollectZhineng), "GET", "/api/native_remove_zhineng", career, {}},
        {"getSchoolInfo", get1<S>(&S::getSchoolInfo), "GET", "/api/native_get_sch_info",
         {p("wl", "li"), p("sch_id", "s10"), p("score", "600"), p("token", "tk1")}, {}},
        {"getSchoolEnroll", get1<S>(&S::getSchoolEnroll), "GET", "/api/native_get_sch_enroll",
         {p("wl", "li"), p("sch_id", "s10"), p("score", "600")}, {}},
        {"getSchoolIntro", get1<S>(&S::getSchoolIntro), "GET", "/api/native_get_sch_intro", {p("wl", "li"), p("sch_id", "s10")}, {}},
        {"getSchoolEmployment", get1<S>(&S::getSchoolEmployment), "GET", "/api/native_get_sch_employment",
         {p("wl", "li"), p("sch_id", "s10"), p("score", "600")}, {}},
        {"getSchoolMajor", post1<S>(&S::getSchoolMajor), "POST", "/api/native_get_sch_major", {},
         {"loc_name", "wl", "score", "sch_id", "is_active", "cp_result", "batch"}},
        {"getMajorInfoIntro", get1<S>(&S::getMajorInfoIntro), "GET", "/api/native_get_major_info_intro",
         major + Pairs{p("token", "tk1")}, {}},
        {"getMajorEmployment", get1<S>(&S::getMajorEmployment), "GET", "/api/native_get_major_employment", major, {}},
        {"getMajorCourses", get1<S>(&S::getMajorCourses), "GET", "/api/native_get_major_courses", major, {}},
        {"getMajorRecommendSchool", post1<S>(&S::getMajorRecommendSchool), "POST", "/api/native_get_major_recommond_sch", {},
         {"loc_name", "wl", "score", "major_id"}},
        {"getSchMajBaseInfo", get1<S>(&S::getSchMajBaseInfo), "GET", "/api/native_get_schmaj_enroll", schoolMajor, {}},
        {"getSchMajInfo", get1<S>(&S::getSchMajInfo), "GET", "/api/native_get_schmaj_info", schoolMajor + Pairs{p("token", "tk1")}, {}},
        {"getSchMajEmployment", get1<S>(&S::getSchMajEmployment), "GET", "/api/native_get_schmaj_employment", schoolMajor, {}},
        {"getSchMajScore", get1<S>(&S::getSchMajScore), "GET", "/api/native_get_schmaj_score", schoolMajor, {}},
        {"getSchMajZhiYuanKa", post1<S>(&S::getSchMajZhiYuanKa), "POST", "/api/native_schmaj_zhiyuanka", {},
         {"loc_name", "wl", "score", "token", "major_id", "sch_id"}},
        {"selectSchool", post1<S>(&S::selectSchool), "POST", "/api/filter_sch", {},
         {"loc_name", "wl", "grade_cnt", "grade_rank", "score", "vip_bk_ratio", "bk_ratio", "touch_ratio", "girl_ratio",
          "graduate_ratio", "abord_ratio", "sortby", "start", "count"}},
        {"selectMajor", post1<S>(&S::selectMajor), "POST", "/api/filter_major", {},
         {"loc_name", "wl", "diploma", "batch", "salary", "sortby", "start", "count"}},
        {"selectWish", post1<S>(&S::selectWish), "POST", "/api/filter_zy", {}, {"sortby", "start", "count"}},
        // forms
        {"getFormList/1", post1<F>(&F::getFormList), "POST", "/api/get_zyb_list", {}, {"loc_name", "wl", "token"}},
        {"getFormList/2", post2<F>(&F::getFormList), "POST", "/api/get_zyb_list", {}, {"loc_name", "wl", "token"}},
        {"getFormInfo", post1<F>(&F::getFormInfo), "POST", "/api/get_zyb_info", {}, {"loc_name", "wl", "token", "zyb_id"}},
        {"saveFormInfo", post1<F>(&F::saveFormInfo), "POST", "/api/save_zyb_info", {},
         {"loc_name", "wl", "token", "score", "zyb_info", "Content-Type"}},
        {"deleteForm", post1<F>(&F::deleteForm), "POST", "/api/delete_zyb", {}, {"loc_name", "wl", "token", "zyb_id"}},
        {"syncForm", post1<F>(&F::syncForm), "POST", "/api/sync_zyb", {}, {"anything"}},
        {"getChoiceInfo", post1<F>(&F::getChoiceInfo), "POST", "/api/get_zy_info", {},
         {"loc_name", "wl", "score", "token", "batch", "sch_id", "major_ids"}},
        {"getFormConfig", get1<F>(&F::getFormConfig), "GET", "/api/get_zyb_config", {p("wl", "li")}, {}},
        {"getFormRecommendSchool/1", get1<F>(&F::getFormRecommendSchool), "GET", "/api/zyb_recommend_sch",
         {p("wl", "li"), p("score", "600"), p("start", "40"), p("count", "20"), p("zy_batch", "bk1"), p("loc_name", "上海")}, {}},
        {"getFormRecommendSchool/2", get2<F>(&F::getFormRecommendSchool), "GET", "/api/zyb_recommend_sch",
         {p("wl", "li"), p("score", "600"), p("start", "40"), p("count", "20"), p("zy_batch", "bk1"), p("loc_name", "上海")}, {}},
        {"getFormRecommendMajor", get2<F>(&F::getFormRecommendMajor), "GET", "/api/zyb_recommend_major",
         {p("wl", "li"), p("score", "600"), p("batch", "bk1"), p("token", "tk1"), p("zhineng_id", "z3"), p("sch_id", "s10"),
          p("loc_name", "上海")}, {}},
        {"getFormCollectedSchool", post2<F>(&F::getFormCollectedSchool), "POST", "/api/zyb_collected_sch", {},
         {"loc_name", "wl", "score", "token"}},
        {"getFormCollectedMajor", post2<F>(&F::getFormCollectedMajor), "POST", "/api/zyb_collected_major", {},
         {"loc_name", "wl", "score", "token", "sch_id"}},
        {"createIntelligenceForm/1", post1<F>(&F::createIntelligenceForm), "POST", "/api/zyb_intelligence_zy", {},
         {"loc_name", "wl", "score", "zhineng_id", "priority", "token"}},
        {"createIntelligenceForm/2", post2<F>(&F::createIntelligenceForm), "POST", "/api/zyb_intelligence_zy", {},
         {"loc_name", "wl", "score", "zhineng_id", "priority", "check_sum"}},
        {"getFormZhinengList/1", get1<F>(&F::getFormZhinengList), "GET", "/api/get_zhineng_list_by_jobcate",
         {p("wl", "li"), p("job_cate", "it")}, {}},
        {"getFormZhinengList/2", get2<F>(&F::getFormZhinengList), "GET", "/api/get_zhineng_list_by_jobcate",
         {p("wl", "li"), p("job_cate", "it")}, {}},
        {"getFormGeneralAnalyzeData", get2<F>(&F::getFormGeneralAnalyzeData), "GET", "/api/get_score_general_analyze",
         {p("wl", "li"), p("score", "600"), p("zhineng_id", "z3")}, {}},
        // collections and search
        {"getCollectMajor/1", get1<C>(&C::getCollectMajor), "GET", "/api/list_collect_major", {p("token", "tk1")}, {}},
        {"getCollectMajor/2", get2<C>(&C::getCollectMajor), "GET", "/api/list_collect_major", {p("token", "tk1")}, {}},
        {"getCollectSchMaj/1", get1<C>(&C::getCollectSchMaj), "GET", "/api/list_collect_sch_major", tokenWl, {}},
        {"getCollectSchMaj/2", get2<C>(&C::getCollectSchMaj), "GET", "/api/list_collect_sch_major", tokenWl, {}},
        {"operateCollect", post1<C>(&C::operateCollect), "POST", "/api/collect_operate", {}, {"token", "target", "operate", "ids", "wl"}},
        {"searchSchool", get1<R>(&R::searchSchool), "GET", "/api/search_school",
         {p("keyword", "北京"), p("count", "20"), p("start", "40")}, {}},
        {"searchMajor", get1<R>(&R::searchMajor), "GET", "/api/search_major",
         {p("keyword", "北京"), p("count", "20"), p("start", "40")}, {}},
        {"searchAdvise", get1<R>(&R::searchAdvise), "GET", "/api/search_advise", {p("id", "relevant_search"), p("keyword", "北京")}, {}},
        {"searchDreamSchool", get1<R>(&R::searchDreamSchool), "GET", "/api/get_dream_sch", ranks, {}},
        // banners and rankings
        {"getBanner", banner(&BannerNetworkUtil::getBanner), "GET", "/api/data", {p("id", "banner")}, {}},
        {"getRanks", banner(&BannerNetworkUtil::getRanks), "GET", "/api/data", {p("id", "rank")}, {}},
    };
}

// Asks ServerUtil for the fields that accompany each request, so the test below checks where they
// appear, not what they hold. Their literal values are pinned in the wire format tests.
Pairs commonPairs()
{
    return ServerUtil::commonFields();
}

} // namespace

// Adds nothing to the fixture but gives the suite its name. The framework builds a new fixture
// object for each test, so the fake server and the stored province start afresh.
class RequestCatalogueTest : public NetworkTest
{
};

// Runs each row against the fake server and compares the whole request. A GET must carry the row's
// pairs, then the common fields, then the province. A POST must carry the caller's fields and the
// common fields as form parts, with an empty query and no province added.
TEST_F(RequestCatalogueTest, EveryOperationSendsItsMethodRolePathAndFields)
{
    const BaseRequestInfo info = fullRecord();
    const QList<Case> cases = catalogue();
    for (const Case &c : cases) {
        // All rows share one test body, so without this trace a failure would not say which
        // operation it belongs to.
        SCOPED_TRACE(c.name);
        // The server is shared by all rows. Its record must be emptied before each call, or the
        // count of one below would fail from the second row on.
        server.clearRequests();
        QVariantMap body;
        // Derives each value from its key, so "account" carries "v-account". A value that arrives
        // under another name is then caught without listing values in the table. GET rows have no
        // body names and leave the dictionary empty.
        for (const QString &key : c.body)
            body.insert(key, QString(QStringLiteral("v-") + key));

        bool done = false;
        c.call(info, body, [&done] { done = true; });
        // Stops the test instead of going on to the next row, since the checks below would have no
        // finished request to look at.
        ASSERT_TRUE(TestUtil::waitUntil([&] { return done; }));
        // Exactly one request: none means the operation ended without asking the server, and two
        // would mean a repeat that lastRequest() alone would hide.
        ASSERT_EQ(server.requestCount(), 1);

        const FakeServer::Request request = server.lastRequest();
        EXPECT_EQ(request.method, QString::fromLatin1(c.method));
        EXPECT_EQ(request.path, QString::fromLatin1(c.path));
        // Wrapped in QByteArray to compare the text; two plain C strings would be compared by
        // address.
        if (QByteArray(c.method) == "GET") {
            // For getUserConfig this gives token=tk1, then the four common fields, then
            // loc_name=北京, six pairs in all.
            Pairs expected = c.query + commonPairs();
            bool ownProvince = false;
            // An operation that sends loc_name itself gets no second one from the frame. For
            // getFormRecommendSchool the only loc_name is therefore "上海" from the record, in the
            // place the row gives it, and "北京" must not follow.
            for (const auto &pair : c.query)
                ownProvince = ownProvince || pair.first == QLatin1String("loc_name");
            if (!ownProvince)
                expected.append({QStringLiteral("loc_name"), QStringLiteral("北京")});
            // List equality covers order, values and count, so an extra pair fails as surely as a
            // missing one.
            EXPECT_EQ(request.query, expected);
            EXPECT_TRUE(request.parts.isEmpty());
        } else {
            // Everything in a POST travels in the body, the common fields included.
            EXPECT_TRUE(request.query.isEmpty());
            // Starts from the caller's names and adds the common ones. A province is not added: a
            // row with loc_name in its body sends it because the caller supplied it, and in the
            // other rows an added loc_name would be one name too many.
            QStringList expectedNames = c.body;
            for (const auto &[key, value] : commonPairs())
                expectedNames.append(key);
            // Parts are sent in name order, and a plain sort gives the same order: capitals, then
            // underscore, then small letters. For userLogin that is _appid, _platform, _vcode,
            // account, interface_v, password.
            expectedNames.sort();
            EXPECT_EQ(request.partNames(), expectedNames);
            for (const QString &key : c.body)
                EXPECT_EQ(request.partValue(key), QString(QStringLiteral("v-") + key));
        }
    }
    // Guards against a row being dropped unnoticed. A new operation needs its row and a higher
    // number here.
    EXPECT_EQ(cases.size(), 85); // 74 operations, 11 of them in both callback forms
}

// Pins the two ways of writing a field that is not set. filterCareer sends the key with an empty
// value, while loadGaokaoInfo sends the text "(null)".
TEST_F(RequestCatalogueTest, AbsentRecordFieldsPrintAsNullExceptInTheCareerList)
{
    BaseRequestInfo info; // nothing set
    // The one field with a value, so that the start of the query is known and the empty pairs
    // after it can be matched exactly.
    info.wenli = QStringLiteral("wen");

    bool done = false;
    SelectNetworkUtil().filterCareer(info, [&](const QJsonObject &) { done = true; }, [&] { done = true; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return done; }));
    // Matching up to _vcode=21 shows that nothing stands between the operation's five pairs and
    // the first common field. The raw query is used because the exact text is the point here.
    EXPECT_TRUE(server.lastRequest().rawQuery.startsWith("wl=wen&job_cate=&sort=&type=&token=&_vcode=21"))
        << server.lastRequest().rawQuery.toStdString();

    // Must be cleared before the second call; still true from the first, it would end the wait at
    // once and the check could read the earlier request.
    done = false;
    UserNetworkUtil().loadGaokaoInfo(BaseRequestInfo(), [&](const std::optional<QJsonObject> &) { done = true; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return done; }));
    // The absent marker reaches the wire literally.
    EXPECT_TRUE(server.lastRequest().rawQuery.startsWith("token=(null)&")) << server.lastRequest().rawQuery.toStdString();
}

// Sends one banner request for each of three records and expects the same query each time, so no
// record field may find its way into it.
TEST_F(RequestCatalogueTest, BannerRequestsIgnoreTheRecord)
{
    BaseRequestInfo a;
    a.wenli = QStringLiteral("li");
    BaseRequestInfo b;
    b.keyword = QStringLiteral("x");
    QList<QByteArray> queries;
    // Two records with different fields set, and no record at all: a null pointer is a valid
    // argument for the banner operations.
    const QList<const BaseRequestInfo *> records{&a, &b, nullptr};
    for (const BaseRequestInfo *info : records) {
        bool done = false;
        BannerNetworkUtil().getBanner(info, [&](const std::optional<QJsonObject> &) { done = true; });
        ASSERT_TRUE(TestUtil::waitUntil([&] { return done; }));
        queries.append(server.lastRequest().rawQuery);
    }
    // Two comparisons are enough for three queries, since equality carries over. Raw bytes are
    // compared, so order and escaping must agree as well.
    EXPECT_EQ(queries.at(0), queries.at(1));
    EXPECT_EQ(queries.at(1), queries.at(2));
}

// Needs no server, so it is a plain test without the fixture.
TEST(FormCheckSum, IsTheDigestOfKeyTrackAndScoreWithoutSeparators)
{
    // A text of 32 characters without capitals. Since "li" with "600" and "l" with "i600" join to
    // the same "li600", both must give the same sum; a separator between the parts would make them
    // differ.
    const QString sum = FormNetworkUtil::checkSum(QStringLiteral("li"), QStringLiteral("600"));
    EXPECT_EQ(sum.size(), 32);
    EXPECT_EQ(sum, sum.toLower());
    // The parts are joined without separators.
    EXPECT_EQ(sum, FormNetworkUtil::checkSum(QStringLiteral("l"), QStringLiteral("i600")));
    // The track takes part in the sum: with the same score, another track must give another
    // result.
    EXPECT_NE(sum, FormNetworkUtil::checkSum(QStringLiteral("wen"), QStringLiteral("600")));
}
