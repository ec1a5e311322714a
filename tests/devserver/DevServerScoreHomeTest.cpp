// The stand-in server's answers for the earlier score home: batch lines per province and track, each
// account's own scores and school-level settings kept apart, and refusals that change nothing.
#include "ApiClient.h"
#include "DatabaseDigest.h"
#include "DevServerProcess.h"

#include <QDate>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture object for each test, so each one starts its own server process and
// registers two accounts before its body runs. The tests act for one account or the other by
// passing first or second as the token, and compare what each of them reads back.
class DevServerScoreHomeTest : public ::testing::Test
{
protected:
    // The order is fixed: the base URL is asked for once the server has started, and signing up
    // needs both the client and the running server. A failed ASSERT leaves SetUp at once, and
    // gtest then skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(server.start()) << qPrintable(server.output());
        api = std::make_unique<ApiClient>(server.baseUrl());
        first = signUp("13900002221");
        second = signUp("13900002222");
    }

    // Registers in two steps: the first request makes the server issue a code for this number, the
    // second sends back the code that smsCodeFor() reads from the server process. Swapped, there
    // would be no code to read. The checks are EXPECT because gtest's ASSERT macros only compile
    // in functions returning void; after a failure the test runs on with whatever token came back.
    QByteArray signUp(const QByteArray &mobile)
    {
        EXPECT_TRUE(api->post("account/getAuthCode.do", {{"mobile", mobile}, {"authtype", "reg"}}).ok());
        const ApiClient::Answer made = api->post("account/registerMobile.do", {
            {"account", mobile}, {"password", "secret123"}, {"authCode", server.smsCodeFor(QString::fromLatin1(mobile)).toUtf8()}});
        EXPECT_TRUE(made.ok());
        return made.data().value("token").toString().toUtf8();
    }

    // Keeps the server's order, so a comparison checks the sequence as well as the values. toInt()
    // gives 0 for anything but a JSON number, so a score sent back as text would show up as "0".
    QStringList scores(const QByteArray &token)
    {
        QStringList out;
        for (const QJsonValue &v : api->get("api/get_self_score", {{"token", token}}).data().value("score_list").toArray())
            out << QString::number(v["score"].toInt());
        return out;
    }

    // Declared before api, so it is destroyed after it: the client never outlives the server it
    // talks to.
    DevServerProcess server;
    std::unique_ptr<ApiClient> api;
    // The session tokens of the two accounts, not their mobile numbers.
    QByteArray first, second;
};

TEST_F(DevServerScoreHomeTest, BatchLinesFollowTheProvinceTrackAndYear)
{
    // Taken from the clock, so the 480 and 512 expected below must hold for the previous year
    // whenever the test runs; a literal year would slowly turn into an "older" one.
    const QByteArray lastYear = QByteArray::number(QDate::currentDate().year() - 1);
    const QJsonObject li = api->get("api/get_batch_score", {{"wl", "li"}, {"year", lastYear}}, "北京").data();
    const QJsonObject wen = api->get("api/get_batch_score", {{"wl", "wen"}, {"year", lastYear}}, "北京").data();
    const QJsonObject older = api->get("api/get_batch_score", {{"wl", "li"}, {"year", "2015"}}, "北京").data();
    const QJsonObject elsewhere = api->get("api/get_batch_score", {{"wl", "li"}, {"year", lastYear}}, "江苏").data();
    // QJsonObject::keys() returns the names sorted, so the expected list is alphabetical whatever
    // order the server wrote. A missing line or an extra one fails.
    EXPECT_EQ(li.keys(), (QStringList{"bk1", "bk2", "zk1"}));
    EXPECT_EQ(li.value("bk1").toInt(), 480);
    EXPECT_EQ(wen.value("bk1").toInt(), 512);
    EXPECT_LT(older.value("bk1").toInt(), li.value("bk1").toInt());
    EXPECT_LT(elsewhere.value("bk1").toInt(), 480); // a 480-point province
    // A province without lines is refused with a code of its own rather than answered with an
    // empty object, so a client can tell "no data" from lines of 0.
    EXPECT_EQ(api->get("api/get_batch_score", {{"wl", "li"}, {"year", lastYear}}, "西藏").code(), 11003);
}

TEST_F(DevServerScoreHomeTest, EachAccountHasItsOwnScoresAndSettings)
{
    // Both accounts save before either list is read, and they differ in province, track and score,
    // so a row filed under the wrong account changes one of the two lists below.
    ASSERT_TRUE(api->get("api/add_self_score", {{"wl", "li"}, {"score", "600"}, {"grade_rank", "12"}, {"grade_cnt", "300"}, {"token", first}}, "河南").ok());
    ASSERT_TRUE(api->get("api/add_self_score", {{"wl", "li"}, {"score", "612"}, {"grade_rank", "9"}, {"grade_cnt", "300"}, {"token", first}}, "河南").ok());
    ASSERT_TRUE(api->get("api/add_self_score", {{"wl", "wen"}, {"score", "540"}, {"grade_rank", "30"}, {"grade_cnt", "280"}, {"token", second}}, "北京").ok());
    EXPECT_EQ(scores(first), (QStringList{"600", "612"}));
    EXPECT_EQ(scores(second), QStringList{"540"});

    // Entry 0 is the 600 saved first, ranked 12 of 300; the values below are traced to that
    // request.
    const QJsonObject entry = api->get("api/get_self_score", {{"token", first}}).data().value("score_list").toArray().at(0).toObject();
    EXPECT_FALSE(entry.value("score_id").toString().isEmpty());
    EXPECT_EQ(entry.value("grade_rank").toInt(), 12);
    EXPECT_EQ(entry.value("grade_cnt").toInt(), 300);
    // The request carried no maximum: the server adds it to the entry by itself.
    EXPECT_EQ(entry.value("max_score").toInt(), 750);
    // toInteger() gives 0 when the field is missing or is no number, so the lower bound rejects an
    // absent time too.
    EXPECT_GT(entry.value("time").toInteger(), 1700000000);
    // The default of -1 separates a missing field, which fails, from a real count of 0, which
    // passes.
    EXPECT_GE(entry.value("school_option_numbers").toInt(-1), 0);

    EXPECT_TRUE(api->post("api/save_user_cfg", {{"token", first}, {"wl", "li"}, {"loc_name", "河南"}, {"year", "2025"},
                                                {"vip_bk_ratio", "0.2"}, {"bk_ratio", "0.6"}, {"unknown", "false"},
                                                {"dream_sch_id", "10001"}}).ok());
    const QJsonObject mine = api->get("api/get_user_cfg", {{"token", first}}).data();
    // The province is saved by name and read back as an id: 河南 returns as "410000".
    EXPECT_EQ(mine.value("province_id").toString(), "410000");
    EXPECT_DOUBLE_EQ(mine.value("vip_bk_ratio").toDouble(), 0.2);
    EXPECT_DOUBLE_EQ(mine.value("bk_ratio").toDouble(), 0.6);
    EXPECT_EQ(mine.value("dream_sch_id").toString(), "10001");
    // The second account has saved nothing yet, so anything of the first one's settings here would
    // be a leak. A share not set must come as an explicit -1: a missing field would read as 0,
    // which is itself a share one can ask for.
    const QJsonObject theirs = api->get("api/get_user_cfg", {{"token", second}}).data();
    EXPECT_EQ(theirs.value("province_id").toString(), "");
    EXPECT_EQ(theirs.value("vip_bk_ratio").toDouble(), -1);

    // A skipped step keeps no shares.
    EXPECT_TRUE(api->post("api/save_user_cfg", {{"token", second}, {"wl", "wen"}, {"loc_name", "北京"}, {"year", "2025"},
                                                {"vip_bk_ratio", ""}, {"bk_ratio", ""}, {"unknown", "true"},
                                                {"dream_sch_id", ""}}).ok());
    const QJsonObject skipped = api->get("api/get_user_cfg", {{"token", second}}).data();
    // Skipping drops the shares, not the whole record: the province sent in the same request is
    // still kept.
    EXPECT_EQ(skipped.value("province_id").toString(), "110000");
    EXPECT_EQ(skipped.value("vip_bk_ratio").toDouble(), -1);
    EXPECT_EQ(skipped.value("dream_sch_id").toString(), "");

    // Fewer key universities asked for, fewer schools fit.
    const auto count = [&](const QByteArray &vip) {
        // Only the key share varies between calls; score, rank and the undergraduate share of 0.8
        // stay fixed, so a different count can come from nothing else.
        return api->get("api/get_recommend_sch", {{"wl", "li"}, {"score", "640"}, {"grade_rank", "3"}, {"grade_cnt", "300"},
                                                  {"vip_bk_ratio", vip}, {"bk_ratio", "0.8"}}, "河南")
            .data().value("option_nums").toInt(-1);
    };
    EXPECT_GT(count("0.3"), count("0"));
    // Needed beside the comparison above: a missing count reads as -1, which would also be less
    // than the other one.
    EXPECT_GE(count("0"), 0);
}

// A score the app sends again under its save key (the answer was lost, the app died before it came) is
// kept once and answered with its first id; the key belongs to the account, and the list gives it back.
TEST_F(DevServerScoreHomeTest, AScoreSentAgainUnderItsSaveKeyIsKeptOnce)
{
    // Saves a score that differs only in account, points and key, and returns the id the server
    // answers with. That id is how the test tells a stored score from a recognised repeat.
    const auto add = [&](const QByteArray &token, const QByteArray &score, const QByteArray &key) {
        ApiClient::Fields fields{{"wl", "li"}, {"score", score}, {"grade_rank", "12"}, {"grade_cnt", "300"}, {"token", token}};
        // A null key leaves save_id out of the request altogether, while the text "(null)" is sent
        // as it stands; the two forms are compared further down.
        if (!key.isNull())
            fields.append({"save_id", key});
        const ApiClient::Answer answer = api->get("api/add_self_score", fields, "河南");
        EXPECT_TRUE(answer.ok()) << answer.code();
        return answer.data().value("score_id").toString();
    };
    const QString once = add(first, "600", "key-a");
    EXPECT_FALSE(once.isEmpty());
    EXPECT_EQ(add(first, "600", "key-a"), once);
    // The key names the score: a repeat is not stored again, whatever it carries.
    EXPECT_EQ(add(first, "601", "key-a"), once);
    // Three sends, one row: the 601 was answered with the first id and its points were dropped.
    EXPECT_EQ(scores(first), QStringList{"600"});

    // Another key is another score; the same key of another account is that account's own.
    const QString other = add(first, "600", "key-b");
    // The figures equal those under key-a, so the key alone makes this a second score.
    EXPECT_NE(other, once);
    const QString theirs = add(second, "600", "key-a");
    EXPECT_NE(theirs, once);
    EXPECT_EQ(scores(first), (QStringList{"600", "600"}));
    EXPECT_EQ(scores(second), QStringList{"600"});

    // Without a key (or with the absent value) every send is a score of its own.
    EXPECT_NE(add(second, "590", QByteArray()), add(second, "590", "(null)"));
    // C++ leaves open which of the two add() calls above runs first, but both save 590, so the
    // list is the same either way. With 600 ahead of 590 here and 600 ahead of 612 in the test
    // before, the order is that of saving, not of points.
    EXPECT_EQ(scores(second), (QStringList{"600", "590", "590"}));

    QStringList keys;
    for (const QJsonValue &v : api->get("api/get_self_score", {{"token", first}}).data().value("score_list").toArray())
        keys << v["score_id"].toString() + u'=' + v["save_id"].toString("<none>");
    EXPECT_EQ(keys, (QStringList{once + "=key-a", other + "=key-b"}));
    const QJsonArray keyless = api->get("api/get_self_score", {{"token", second}}).data().value("score_list").toArray();
    // Must stop the test: past the end, at(1) would give an empty object, and the check below
    // would pass without proving anything.
    ASSERT_EQ(keyless.size(), 3);
    // Row 1 is the first of the two 590s. The field is left out for it, not sent empty.
    EXPECT_FALSE(keyless.at(1).toObject().contains("save_id"));
}

// One request the server must turn down. The verb matters beyond the call itself, since it decides
// how the province in fields is passed on.
struct Refusal
{
    const char *name;
    bool post;
    const char *path;
    ApiClient::Fields fields; // "$TOKEN": a live token
    // The code in the answer's body, which is not the HTTP status.
    int code;
};

TEST_F(DevServerScoreHomeTest, RefusesWhatItCannotKeepAndChangesNothing)
{
    // Valid settings as far as they go, but without token and shares, so each case adds just the
    // part it wants wrong or absent.
    const ApiClient::Fields cfg{{"wl", "li"}, {"loc_name", "河南"}, {"year", "2025"}, {"unknown", "false"}};
    // The expected codes follow the kind of mistake: 10001 for a value out of bounds, such as rank
    // 301 in a grade of 300, 10002 for text where a number belongs, 10003 for something required
    // that is absent, 11002 for an unknown province, 11003 for one without data and 11004 for no
    // token.
    const QList<Refusal> cases{
        {"scores without a token", false, "api/get_self_score", {}, 11004},
        {"a score ranked beyond its grade", false, "api/add_self_score",
         {{"wl", "li"}, {"score", "600"}, {"grade_rank", "301"}, {"grade_cnt", "300"}, {"token", "$TOKEN"}}, 10001},
        {"a score that is no number", false, "api/add_self_score",
         {{"wl", "li"}, {"score", "6x0"}, {"grade_rank", "1"}, {"grade_cnt", "300"}, {"token", "$TOKEN"}}, 10002},
        {"a score in a province that does not exist", false, "api/add_self_score",
         {{"wl", "li"}, {"score", "600"}, {"grade_rank", "1"}, {"grade_cnt", "300"}, {"token", "$TOKEN"},
          {"save_id", "k-mars"}, {"loc_name", "火星"}}, 11002},
        {"a score without a province", false, "api/add_self_score",
         {{"wl", "li"}, {"score", "600"}, {"grade_rank", "1"}, {"grade_cnt", "300"}, {"token", "$TOKEN"}, {"loc_name", ""}}, 10003},
        {"settings with a share above 1", true, "api/save_user_cfg",
         cfg + ApiClient::Fields{{"token", "$TOKEN"}, {"vip_bk_ratio", "0.2"}, {"bk_ratio", "1.5"}}, 10001},
        {"settings with the key share above the undergraduate one", true, "api/save_user_cfg",
         cfg + ApiClient::Fields{{"token", "$TOKEN"}, {"vip_bk_ratio", "0.7"}, {"bk_ratio", "0.5"}}, 10001},
        {"settings saved without their shares", true, "api/save_user_cfg", cfg + ApiClient::Fields{{"token", "$TOKEN"}}, 10003},
        {"settings with an unknown school", true, "api/save_user_cfg",
         cfg + ApiClient::Fields{{"token", "$TOKEN"}, {"vip_bk_ratio", "0.2"}, {"bk_ratio", "0.5"}, {"dream_sch_id", "1' OR '1"}}, 10001},
        {"settings of an unknown province", true, "api/save_user_cfg",
         ApiClient::Fields{{"token", "$TOKEN"}, {"wl", "li"}, {"loc_name", "火星"}, {"vip_bk_ratio", "0.2"}, {"bk_ratio", "0.5"}, {"unknown", "false"}}, 11002},
        {"the figures of a province without data", false, "api/get_bz_touch_ratio", {{"wl", "li"}, {"loc_name", "浙江"}}, 11003},
        {"a school count for a share that is no number", false, "api/get_recommend_sch",
         {{"wl", "li"}, {"score", "600"}, {"grade_rank", "1"}, {"grade_cnt", "2"}, {"vip_bk_ratio", "much"}}, 10002},
    };
    // Taken after SetUp has registered the accounts, so their rows belong to both digests and only
    // what the refused requests write can make a difference.
    const QByteArray before = DatabaseDigest::of(server.databasePath());
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because the cases are const and the placeholder is replaced in place below.
        ApiClient::Fields fields = c.fields;
        // The province of a GET whose case names none. A case can override it, even with an empty
        // text, as the one without a province does.
        QString locName = QStringLiteral("河南");
        for (auto &[name, value] : fields) {
            value.replace("$TOKEN", first);
            if (name == "loc_name" && !c.post)
                locName = QString::fromUtf8(value);
        }
        // For a GET the province goes through get()'s own argument, so it must leave the field
        // list or it would be given twice. A POST keeps it among its form fields.
        if (!c.post)
            fields.removeIf([](const auto &f) { return f.first == "loc_name"; });
        const ApiClient::Answer answer = c.post ? api->post(QString::fromLatin1(c.path), fields)
                                                : api->get(QString::fromLatin1(c.path), fields, locName);
        EXPECT_EQ(answer.code(), c.code);
    }
    // Compared once for the whole run: a difference says that some refusal wrote, not which one.
    EXPECT_EQ(DatabaseDigest::of(server.databasePath()), before);
}

} // namespace
