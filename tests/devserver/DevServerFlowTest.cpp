// The stand-in server over plain HTTP, in the request shapes the app sends: an account made with an SMS
// code, a placed score, recommendations page by page, and state that outlives a restart.
#include "ApiClient.h"
#include "DevServerProcess.h"

#include <QFile>
#include <QJsonArray>
#include <QSet>

#include <gtest/gtest.h>

namespace {

const QString kMobile = QStringLiteral("13812345678");
// Posts send the province as the UTF-8 field loc_name, while get takes it as its third argument.
const QString kHenan = QStringLiteral("河南");

// Starts a server for each test but seeds no account; tests that need one call registerAccount,
// and the others show what works without signing in.
class DevServerFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Checked before the start, so a missing variable is reported by name and not as a server
        // that failed to run.
        ASSERT_FALSE(DevServerProcess::program().isEmpty()) << "BRIGHTPATH_DEVSERVER is not set";
        ASSERT_TRUE(server.start()) << qPrintable(server.output());
        api = std::make_unique<ApiClient>(server.baseUrl());
    }

    // Registers kMobile and answers the token of the new account.
    QString registerAccount(const QByteArray &password)
    {
        // The code has to be requested before smsCodeFor can find it. The checks are EXPECT
        // because the ASSERT macros return without a value, which a function returning QString
        // does not allow. After a failure it therefore carries on and may return an empty token.
        const ApiClient::Answer sent = api->post("account/getAuthCode.do", {{"mobile", kMobile.toUtf8()}, {"authtype", "reg"}});
        EXPECT_TRUE(sent.ok()) << sent.code();
        const QString code = server.smsCodeFor(kMobile);
        EXPECT_EQ(code.size(), 6);
        const ApiClient::Answer made = api->post("account/registerMobile.do",
                                                 {{"account", kMobile.toUtf8()}, {"password", password}, {"authCode", code.toUtf8()}});
        EXPECT_TRUE(made.ok()) << made.code();
        return made.data().value("token").toString();
    }

    DevServerProcess server;
    std::unique_ptr<ApiClient> api;
};

// Follows one account from registration to sign-in, then checks a wrong password, a used code and
// what the database file reveals.
TEST_F(DevServerFlowTest, RegistersWithTheSmsCodeAndSignsInWithThePassword)
{
    const QString token = registerAccount("secret123");
    EXPECT_GE(token.size(), 32);

    const ApiClient::Answer login = api->post("account/loginMobile.do", {{"account", kMobile.toUtf8()}, {"password", "secret123"}});
    ASSERT_TRUE(login.ok());
    EXPECT_EQ(login.contentType, "application/json");
    const QString second = login.data().value("token").toString();
    // Signing in opens a session of its own instead of handing out the registration token again.
    EXPECT_NE(second, token);
    EXPECT_GT(login.data().value("uid").toInteger(), 0);
    EXPECT_TRUE(api->get("api/load_gaokao_info", {{"token", second.toUtf8()}}).ok());

    // The password differs from the right one in its last character only.
    EXPECT_EQ(api->post("account/loginMobile.do", {{"account", kMobile.toUtf8()}, {"password", "secret124"}}).code(), 11203);
    // A code is good once: registering again with it fails.
    EXPECT_NE(api->post("account/registerMobile.do", {{"account", kMobile.toUtf8()}, {"password", "other123"},
                                                      {"authCode", server.smsCodeFor(kMobile).toUtf8()}}).code(), 0);

    // Neither the password nor the tokens stand in the database file in clear.
    QFile file(server.databasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Searches the raw bytes of the file, so the check doesn't depend on which table or column
    // might hold the text.
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.contains("secret123"));
    EXPECT_FALSE(bytes.contains(token.toLatin1()));
}

// A reset needs its own SMS code, gives out a new token, and ends both the old password and the
// tokens issued before it.
TEST_F(DevServerFlowTest, ResetsThePasswordAndEndsTheOldSessions)
{
    const QString token = registerAccount("secret123");
    ASSERT_TRUE(api->post("api/account/reset_account_authcode", {{"account", kMobile.toUtf8()}}).ok());
    const QString code = server.smsCodeFor(kMobile);
    // Seven characters with a letter can never equal a six-digit code. Sending it first also shows
    // that one wrong guess leaves the real code usable for the reset below.
    EXPECT_EQ(api->post("api/account/reset_account_pwd", {{"account", kMobile.toUtf8()}, {"password", "newpass1"},
                                                         {"authCode", "000000x"}}).code(), 11202);
    const ApiClient::Answer reset = api->post("api/account/reset_account_pwd",
                                              {{"account", kMobile.toUtf8()}, {"password", "newpass1"}, {"authCode", code.toUtf8()}});
    ASSERT_TRUE(reset.ok()) << reset.code();
    // The token from the registration is now refused like an unknown one, while the token in the
    // reset answer works at once.
    EXPECT_EQ(api->get("api/load_gaokao_info", {{"token", token.toUtf8()}}).code(), 11004);
    EXPECT_TRUE(api->get("api/load_gaokao_info", {{"token", reset.data().value("token").toString().toUtf8()}}).ok());
    EXPECT_EQ(api->post("account/loginMobile.do", {{"account", kMobile.toUtf8()}, {"password", "secret123"}}).code(), 11203);
    EXPECT_TRUE(api->post("account/loginMobile.do", {{"account", kMobile.toUtf8()}, {"password", "newpass1"}}).ok());
}

// No token is sent in this test, so placing a score does not require an account.
TEST_F(DevServerFlowTest, PlacesAScoreByProvinceAndTrack)
{
    const ApiClient::Answer high = api->get("api/native_get_score_location", {{"wl", "li"}, {"score", "620"}}, kHenan);
    const ApiClient::Answer low = api->get("api/native_get_score_location", {{"wl", "li"}, {"score", "300"}}, kHenan);
    ASSERT_TRUE(high.ok());
    ASSERT_TRUE(low.ok());
    EXPECT_EQ(high.data().value("batch").toString(), "bk1");
    EXPECT_EQ(high.data().value("diploma").toString(), "bk");
    EXPECT_EQ(low.data().value("diploma").toString(), "zk");
    EXPECT_GT(high.data().value("rank").toInt(), 0);
    // Rank 1 is the best place, so the higher score must have the smaller rank number.
    EXPECT_LT(high.data().value("rank").toInt(), low.data().value("rank").toInt());
    // Jiangsu counts to 480, so 470 is a top score there and out of range nowhere.
    const ApiClient::Answer jiangsu = api->get("api/native_get_score_location", {{"wl", "wen"}, {"score", "470"}}, "江苏");
    ASSERT_TRUE(jiangsu.ok());
    // Scores are judged on the province's own scale: 470 out of 480 reaches the first batch here.
    EXPECT_EQ(jiangsu.data().value("batch").toString(), "bk1");
}

// A school's majors, as the form's major picker lists them, carry what the school asks of each: its
// average score and year, and the places it offers (the picker reads "-年平均分 -" without them).
TEST_F(DevServerFlowTest, ASchoolsMajorsForAFormCarryTheirAverageScoreYearAndPlaces)
{
    const ApiClient::Answer majors = api->get("api/zyb_recommend_major", {{"sch_id", "10001"}, {"wl", "li"}}, kHenan);
    ASSERT_TRUE(majors.ok());
    const QJsonArray list = majors.data().value("major_list").toArray();
    // An empty list would skip the loop below and pass without checking a single major.
    ASSERT_FALSE(list.isEmpty());
    for (const QJsonValue &v : list) {
        const QJsonObject m = v.toObject();
        SCOPED_TRACE(m.value("major_name").toString().toStdString());
        // toInt answers 0 for a missing field and for a number sent as text, so being above 0
        // proves that the field is there and is a JSON number.
        EXPECT_GT(m.value("avg_score").toInt(), 0);
        // Pins the year of the server's data, so this line has to change when newer scores are
        // loaded.
        EXPECT_EQ(m.value("avg_year").toInt(), 2023);
        EXPECT_GT(m.value("people_cnt").toInt(), 0);
    }
}

// Asks for the totals first, then walks all the pages and compares what they held with the
// announced total.
TEST_F(DevServerFlowTest, RecommendsCountsAndPagesThatAddUp)
{
    const QString token = registerAccount("secret123");
    // Shared by every request in this test; each one appends its filter_type and, where needed,
    // paging or an intent condition.
    const ApiClient::Fields profile{{"loc_name", kHenan.toUtf8()}, {"wl", "li"}, {"score", "600"}, {"batch", "bk1"},
                                    {"token", token.toUtf8()}};
    const ApiClient::Answer counts = api->post("api/native_get_recommond", profile + ApiClient::Fields{{"filter_type", "num"}});
    ASSERT_TRUE(counts.ok()) << counts.code();
    const int schTotal = counts.data().value("sch_total").toInt();
    // More than 20 schools means that the loop below needs at least two pages of 20.
    EXPECT_GT(schTotal, 20);
    EXPECT_GT(counts.data().value("major_total").toInt(), 0);
    // The kind "num" answers totals only and leaves the list out.
    EXPECT_FALSE(counts.data().contains("sch_list"));

    // A set, so a school that came on two pages counts once. If paging repeated one school in
    // place of another, the set would end up smaller than the total.
    QSet<QString> seen;
    int start = 0;
    // Moves on by the page size until a page comes back short. With 45 schools the pages hold 20,
    // 20 and 5; with 40 they hold 20, 20 and 0, so an exact multiple costs one more, empty page.
    for (;; start += 20) {
        const ApiClient::Answer page = api->post("api/native_get_recommond", profile + ApiClient::Fields{
            {"filter_type", "sch"}, {"start", QByteArray::number(start)}, {"count", "20"}});
        ASSERT_TRUE(page.ok());
        // Every page repeats the total of the whole list, not its own length.
        EXPECT_EQ(page.data().value("sch_total").toInt(), schTotal);
        const QJsonArray list = page.data().value("sch_list").toArray();
        for (const QJsonValue &v : list) {
            const QJsonObject s = v.toObject();
            seen.insert(s.value("sch_id").toString());
            EXPECT_GE(s.value("safe_ratio").toDouble(), 0.0);
            EXPECT_LE(s.value("safe_ratio").toDouble(), 1.0);
            EXPECT_EQ(s.value("diploma").toString(), "bk");
            // The logo must be a full address on this server, not a relative path.
            EXPECT_TRUE(s.value("sch_logo").toString().startsWith(server.baseUrl()));
        }
        if (list.size() < 20)
            break;
    }
    EXPECT_EQ(seen.size(), schTotal); // every school once, no page overlaps another

    // An intent condition narrows the schools to the 985 ones.
    const ApiClient::Answer narrowed = api->post("api/native_get_recommond", profile + ApiClient::Fields{
        {"filter_type", "sch"}, {"sch_level", "[\"985\",]"}});
    ASSERT_TRUE(narrowed.ok());
    // Strictly fewer, because an ignored condition would return the same total as before.
    EXPECT_LT(narrowed.data().value("sch_total").toInt(), schTotal);
    for (const QJsonValue &v : narrowed.data().value("sch_list").toArray())
        EXPECT_TRUE(v.toObject().value("is_985").toBool());

    const ApiClient::Answer majors = api->post("api/native_get_recommond", profile + ApiClient::Fields{{"filter_type", "major"}});
    ASSERT_TRUE(majors.ok());
    EXPECT_FALSE(majors.data().value("major_list").toArray().isEmpty());
}

TEST_F(DevServerFlowTest, RecommendsToASignedOutStudentWhoSendsNoToken)
{
    // The dashboard leaves "token" out while signed out; other senders pass empty text or "(null)".
    const ApiClient::Fields profile{{"loc_name", kHenan.toUtf8()}, {"wl", "li"}, {"score", "600"}, {"filter_type", "sch"}};
    // The answer without any token is the baseline that the other spellings are compared with.
    const ApiClient::Answer bare = api->post("api/native_get_recommond", profile);
    ASSERT_TRUE(bare.ok()) << bare.code();
    EXPECT_GT(bare.data().value("sch_total").toInt(), 0);
    EXPECT_FALSE(bare.data().value("sch_list").toArray().isEmpty());
    // Both values must count as no token at all. A value that merely looks like a token, such as
    // "0000" in the bad request table, is refused with 11004 instead.
    for (const QByteArray &none : {QByteArray(), QByteArray("(null)")}) {
        const ApiClient::Answer answer = api->post("api/native_get_recommond", profile + ApiClient::Fields{{"token", none}});
        ASSERT_TRUE(answer.ok()) << answer.code();
        // An equal total shows that the value did not change the recommendation either.
        EXPECT_EQ(answer.data().value("sch_total"), bare.data().value("sch_total"));
    }
    const ApiClient::Answer activity = api->get("api/query_activity", {{"token", "(null)"}, {"wl", "li"}});
    EXPECT_TRUE(activity.ok()) << activity.code();
}

// The intent filter sends the option values of its own tables: location ids of the "loc" resource file,
// the school types and the major categories it lists. Each must narrow the list to what it names.
TEST_F(DevServerFlowTest, NarrowsByTheIntentOptionsTheAppSends)
{
    // One option and what it may find: key and value go into the request, while listKey and
    // itemKey say where in the answer to look for the accepted values.
    struct Case
    {
        const char *name;
        const char *key;
        const char *value;
        const char *listKey; // "sch_list" or "major_list"
        const char *itemKey;
        QStringList accepted;
        // Defaults that suit the bachelor rows. The vocational categories override them with 350
        // and zk1, and the province row lowers the score to 560.
        const char *score = "600";
        const char *batch = "bk1";
    };
    // The values are JSON lists with a trailing comma, which the server has to accept. Beijing is
    // a municipality, so its id 110000 has the form of a province id, yet it arrives as loc_city
    // and has to match sch_city.
    const QList<Case> cases{
        {"a whole province", "loc_province", R"(["410000",])", "sch_list", "sch_province", {"河南"}, "560"},
        {"a hot city that is a city", "loc_city", R"(["320100",])", "sch_list", "sch_city", {"南京"}},
        {"a hot city that is a municipality", "loc_city", R"(["110000",])", "sch_list", "sch_city", {"北京"}},
        {"two cities", "loc_city", R"(["110000","610100",])", "sch_list", "sch_city", {"北京", "西安"}},
        {"an engineering school", "sch_type", R"(["工科",])", "sch_list", "sch_type", {"工科"}},
        {"an agricultural school", "sch_type", R"(["农业",])", "sch_list", "sch_type", {"农业"}},
        {"a bachelor category", "major_type", R"(["经济学",])", "major_list", "major_cate", {"经济学"}},
        {"a vocational category", "major_type", R"(["财经大类",])", "major_list", "major_cate", {"财经大类"}, "350", "zk1"},
        {"another vocational category", "major_type", R"(["制造大类",])", "major_list", "major_cate", {"制造大类"}, "350", "zk1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The list that is read decides which kind to request, so the two cannot drift apart
        // within a row.
        const bool schools = QByteArray(c.listKey) == "sch_list";
        const ApiClient::Answer answer = api->post("api/native_get_recommond", {
            {"loc_name", kHenan.toUtf8()}, {"wl", "li"}, {"score", c.score}, {"batch", c.batch},
            {"filter_type", schools ? "sch" : "major"}, {"count", "50"}, {c.key, c.value}});
        ASSERT_TRUE(answer.ok()) << answer.code();
        const QJsonArray list = answer.data().value(QString::fromLatin1(c.listKey)).toArray();
        // Without any items the loop below would check nothing.
        EXPECT_FALSE(list.isEmpty());
        QSet<QString> seen;
        for (const QJsonValue &v : list) {
            const QString value = v.toObject().value(QString::fromLatin1(c.itemKey)).toString();
            // Every item must match one of the named options, so a single stray school or major
            // fails the row.
            EXPECT_TRUE(c.accepted.contains(value)) << qPrintable(value);
            seen.insert(value);
        }
        // The other direction: each option must turn up among the 50 items requested. For the two
        // cities, a list with Beijing alone would pass the loop above but leave 1 value here where
        // 2 are expected.
        EXPECT_EQ(seen.size(), c.accepted.size()) << "each named option should find something";
    }
}

// The sort menus send these keys; each list comes back in that order.
TEST_F(DevServerFlowTest, SortsByTheKeysOfTheSortMenus)
{
    // Schools and majors have their own parameters for sorting, so the row names the parameters as
    // well as their values.
    struct Case
    {
        const char *sortKey;
        const char *sortBy;
        const char *orderKey;
        const char *order;
        const char *listKey;
        // It can differ from the key that was sent: total_rank orders by sch_rank_index, and
        // touch_ratio by safe_ratio.
        const char *itemKey; // the value the order follows
        // Has to agree with order, since the comparison below looks only at this flag.
        bool descending;
    };
    // female_ratio is asked for in both directions for majors, so a server that ignored the
    // direction would fail one of the two rows.
    const QList<Case> cases{
        {"major_sortby", "salary5", "major_orderby", "desc", "major_list", "salary5", true},
        {"major_sortby", "match_ratio", "major_orderby", "desc", "major_list", "match_ratio", true},
        {"major_sortby", "female_ratio", "major_orderby", "desc", "major_list", "female_ratio", true},
        {"major_sortby", "female_ratio", "major_orderby", "asc", "major_list", "female_ratio", false},
        {"sch_sortby", "total_rank", "sch_orderby", "asc", "sch_list", "sch_rank_index", false},
        {"sch_sortby", "touch_ratio", "sch_orderby", "desc", "sch_list", "safe_ratio", true},
        {"sch_sortby", "salary_ratio", "sch_orderby", "desc", "sch_list", "salary_ratio", true},
        {"sch_sortby", "female_ratio", "sch_orderby", "asc", "sch_list", "female_ratio", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.sortBy) + " " + c.order);
        const bool schools = QByteArray(c.listKey) == "sch_list";
        const ApiClient::Answer answer = api->post("api/native_get_recommond", {
            {"loc_name", kHenan.toUtf8()}, {"wl", "li"}, {"score", "600"}, {"batch", "bk1"},
            {"filter_type", schools ? "sch" : "major"}, {"count", "50"}, {c.sortKey, c.sortBy}, {c.orderKey, c.order}});
        ASSERT_TRUE(answer.ok()) << answer.code();
        const QJsonArray list = answer.data().value(QString::fromLatin1(c.listKey)).toArray();
        ASSERT_GT(list.size(), 2);
        QList<double> values;
        for (const QJsonValue &v : list) {
            ASSERT_TRUE(v.toObject().contains(QString::fromLatin1(c.itemKey)));
            values.append(v.toObject().value(QString::fromLatin1(c.itemKey)).toDouble());
        }
        // Compares neighbours and lets ties stand: 0.6, 0.6, 0.4 is a valid descending order.
        for (int i = 1; i < values.size(); ++i)
            EXPECT_TRUE(c.descending ? values[i - 1] >= values[i] : values[i - 1] <= values[i]) << i;
        // In a sorted list, different ends mean that the values changed at least once along the
        // way.
        EXPECT_NE(values.first(), values.last()) << "an order over equal values shows nothing";
    }
}

// Writes one thing of each kind, restarts the server and reads everything back through the
// interface.
TEST_F(DevServerFlowTest, KeepsAccountsCollectionsAndFormsAcrossARestart)
{
    const QString token = registerAccount("secret123");
    ASSERT_TRUE(api->post("api/collect_operate", {{"token", token.toUtf8()}, {"target", "sch"}, {"operate", "add"},
                                                  {"ids", "10001"}}).ok());
    // A school's major is named by the pair school:major.
    ASSERT_TRUE(api->post("api/collect_operate", {{"token", token.toUtf8()}, {"target", "sch_major"}, {"operate", "add"},
                                                  {"ids", "10001:20001"}}).ok());
    // The Content-Type entry here is an ordinary field in the body, which the server has to
    // tolerate among the real ones.
    const ApiClient::Answer saved = api->post("api/save_zyb_info", {
        {"loc_name", kHenan.toUtf8()}, {"wl", "li"}, {"token", token.toUtf8()}, {"score", "600"},
        {"Content-Type", "application/json"},
        {"zyb_info", R"({"zyb_id":"","name":"第一张","remarks":"","batch_list":[{"batch":"bk1","sch_list":[{"sch_id":"10001","sch_name":"北京大学"}]}]})"}});
    ASSERT_TRUE(saved.ok()) << saved.code();

    ASSERT_TRUE(server.restart()) << qPrintable(server.output());
    // The old client was built with the base URL from before the restart, so a new one is made
    // from the current URL.
    api = std::make_unique<ApiClient>(server.baseUrl());

    EXPECT_TRUE(api->post("account/loginMobile.do", {{"account", kMobile.toUtf8()}, {"password", "secret123"}}).ok());
    // Uses the token issued before the restart, so sessions have to survive along with the
    // accounts.
    const ApiClient::Answer counts = api->get("api/native_get_collect_count", {{"token", token.toUtf8()}, {"wl", "li"}});
    ASSERT_TRUE(counts.ok()) << counts.code();
    QHash<QString, int> byKind;
    for (const QJsonValue &v : counts.data().value("collect_list").toArray())
        byKind.insert(v.toObject().value("collect_type").toString(), v.toObject().value("count").toInt());
    EXPECT_EQ(byKind.value("sch"), 1);
    // What was collected as sch_major is counted under schmaj.
    EXPECT_EQ(byKind.value("schmaj"), 1);
    // The saved form counts as a zyb entry without having been collected.
    EXPECT_EQ(byKind.value("zyb"), 1);

    const ApiClient::Answer forms = api->post("api/get_zyb_list", {{"loc_name", kHenan.toUtf8()}, {"wl", "li"}, {"token", token.toUtf8()}});
    ASSERT_TRUE(forms.ok());
    const QJsonArray list = forms.data().value("zyb_list").toArray();
    ASSERT_EQ(list.size(), 1);
    // The name given when saving comes back as title.
    EXPECT_EQ(list[0].toObject().value("title").toString(), "第一张");
    // The school was saved inside a batch, but the list entry carries it directly in its own
    // sch_list.
    EXPECT_EQ(list[0].toObject().value("sch_list").toArray().size(), 1);
}

// Runs the program directly, without the fixture, since the start is expected to fail.
TEST(DevServerStartTest, RefusesAnAddressBeyondLoopback)
{
    QProcess process;
    process.start(DevServerProcess::program(), {"--host", "0.0.0.0", "--port", "0", "--data", "/nonexistent/x"});
    // A server that accepted the address would keep running, so the wait would time out after 10
    // seconds and fail the test.
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_FALSE(process.readAllStandardOutput().contains("listening"));
}

} // namespace

// Stands outside the unnamed namespace but can still use its fixture, because those names are
// visible throughout the same source file.
TEST_F(DevServerFlowTest, RemovesSeveralDiplomaAndIdPairsAtOnceAndASchoolWithItsSchoolMajors)
{
    const QString token = registerAccount("secret123");
    const QByteArray t = token.toUtf8();
    // Adds two schools, one major of the first school and two majors on their own. Adding takes
    // bare ids, while the removals below put the diploma in front, as in bk:20001.
    for (const auto &[target, ids] : {std::pair{"sch", "10001"}, std::pair{"sch", "10002"}, std::pair{"sch_major", "10001:20001"},
                                      std::pair{"major", "20001"}, std::pair{"major", "20002"}})
        ASSERT_TRUE(api->post("api/collect_operate", {{"token", t}, {"target", target}, {"operate", "add"}, {"ids", ids}}).ok());
    // One unknown pair refuses the whole removal.
    EXPECT_EQ(api->post("api/collect_operate", {{"token", t}, {"target", "major"}, {"operate", "remove"}, {"ids", "bk:20001,bk:99999"}}).code(),
              10001);
    // Both pairs are known this time, so the list goes through as a whole.
    EXPECT_TRUE(api->post("api/collect_operate", {{"token", t}, {"target", "major"}, {"operate", "remove"}, {"ids", "bk:20001,bk:20002"}}).ok());
    // Only the school is named here; its collected major 10001:20001 has to go with it.
    EXPECT_TRUE(api->post("api/collect_operate", {{"token", t}, {"target", "sch"}, {"operate", "remove"}, {"ids", "bk:10001"}}).ok());
    const ApiClient::Answer counts = api->get("api/native_get_collect_count", {{"token", t}, {"wl", "li"}});
    ASSERT_TRUE(counts.ok());
    QHash<QString, int> byKind;
    for (const QJsonValue &v : counts.data().value("collect_list").toArray())
        byKind.insert(v.toObject().value("collect_type").toString(), v.toObject().value("count").toInt());
    // value answers 0 for a kind that is absent, so it doesn't matter whether the server lists an
    // empty kind or leaves it out.
    EXPECT_EQ(byKind.value("major"), 0);
    EXPECT_EQ(byKind.value("sch"), 1);    // 10002 stays
    EXPECT_EQ(byKind.value("schmaj"), 0); // went with its school
}
