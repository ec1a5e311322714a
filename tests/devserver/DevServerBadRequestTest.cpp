// Bad requests get the error table's codes and leave the database as it was.
#include "ApiClient.h"
#include "DatabaseDigest.h"
#include "DevServerProcess.h"

#include <gtest/gtest.h>

namespace {

// One row of the table below. The HTTP status and the code inside the JSON answer are checked
// apart, because the server refuses most of these requests with status 200 and puts the reason
// only in the code. The last two rows are the ones that set status themselves: 413 for the huge
// body and 404 for the unknown path.
struct BadRequest
{
    const char *name;
    // False sends the fields with get, which also takes the province as a separate argument.
    bool post;
    const char *path;
    // "$FORM" is replaced too, by the id of the form saved in SetUp.
    ApiClient::Fields fields; // "$TOKEN" stands for a live token
    int code;
    int status = 200;
};

// googletest builds a new fixture object for each test, so each one starts its own server and
// seeds it again. SetUp registers the same number every time and insists on success, while a taken
// number is refused with 11210, so the tests rely on a server that starts without that account.
class DevServerBadRequestTest : public ::testing::Test
{
protected:
    // The order matters: the base URL is read once the server runs, the SMS code must be requested
    // before smsCodeFor can find it, and the token from the registration signs the collecting and
    // the saving. A failed ASSERT here ends SetUp, and googletest then skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(server.start()) << qPrintable(server.output());
        api = std::make_unique<ApiClient>(server.baseUrl());
        ASSERT_TRUE(api->post("account/getAuthCode.do", {{"mobile", "13900001111"}, {"authtype", "reg"}}).ok());
        const ApiClient::Answer made = api->post("account/registerMobile.do", {
            {"account", "13900001111"}, {"password", "secret123"}, {"authCode", server.smsCodeFor("13900001111").toUtf8()}});
        ASSERT_TRUE(made.ok());
        token = made.data().value("token").toString().toUtf8();
        // The collected school and the form saved next give the tests existing state that a
        // wrongly accepted request could alter.
        ASSERT_TRUE(api->post("api/collect_operate", {{"token", token}, {"target", "sch"}, {"operate", "add"}, {"ids", "10002"}}).ok());
        // An empty zyb_id asks for a new form. Its id comes back in the answer, and later requests
        // need it to aim at a form that really exists.
        const ApiClient::Answer form = api->post("api/save_zyb_info", {
            {"loc_name", "河南"}, {"wl", "li"}, {"token", token}, {"score", "600"},
            {"zyb_info", R"({"zyb_id":"","name":"A","remarks":"","batch_list":[]})"}});
        ASSERT_TRUE(form.ok());
        formId = form.data().value("zyb_id").toString().toUtf8();
    }

    // Takes the fields by value, so the placeholders are filled in on a copy and the table row
    // keeps its own. Values without a placeholder pass through unchanged.
    ApiClient::Fields withToken(ApiClient::Fields fields) const
    {
        for (auto &[name, value] : fields) {
            value.replace("$TOKEN", token);
            value.replace("$FORM", formId);
        }
        return fields;
    }

    // Declared before the client, so that on destruction the client goes first and the server
    // process after it.
    DevServerProcess server;
    std::unique_ptr<ApiClient> api;
    QByteArray token;
    QByteArray formId;
};

// Runs the whole table against one server. The digest is compared once, after the last row, so a
// mismatch there doesn't tell which request wrote something; the code and status checks do name
// their row.
TEST_F(DevServerBadRequestTest, AnswersEachWithItsCodeAndChangesNothing)
{
    // A valid base for the form and recommendation rows, which append to it the field they want to
    // get wrong. Sent alone it lacks filter_type and so earns 10003.
    const ApiClient::Fields profile{{"loc_name", "河南"}, {"wl", "li"}, {"score", "600"}};
    // For a score, a missing one gives 10003, "abc" 10002, and 0 or 751 10001; a missing token
    // gives 11004 instead. Some rows also pin the order of checks. The short password comes with a
    // wrong code yet expects 11005, so the password is judged before the code, and a reset for an
    // unknown account expects 11201, not 11202. A list without brackets is malformed (10002),
    // whereas ["gt90",] parses despite its trailing comma and fails only for its unknown value
    // (10001).
    const QList<BadRequest> cases{
        {"code request without mobile", true, "account/getAuthCode.do", {{"authtype", "reg"}}, 10003},
        {"code request for a malformed mobile", true, "account/getAuthCode.do", {{"mobile", "1|123456789"}, {"authtype", "reg"}}, 11005},
        {"code request of an unknown kind", true, "account/getAuthCode.do", {{"mobile", "13900002222"}, {"authtype", "x"}}, 10001},
        {"code request for a taken number", true, "account/getAuthCode.do", {{"mobile", "13900001111"}, {"authtype", "reg"}}, 11210},
        {"registration without code", true, "account/registerMobile.do", {{"account", "13900002222"}, {"password", "secret123"}}, 10003},
        {"registration with a wrong code", true, "account/registerMobile.do",
         {{"account", "13900002222"}, {"password", "secret123"}, {"authCode", "123456"}}, 11202},
        {"registration with a short password", true, "account/registerMobile.do",
         {{"account", "13900002222"}, {"password", "abc"}, {"authCode", "123456"}}, 11005},
        {"sign-in to an unknown account", true, "account/loginMobile.do", {{"account", "13900009999"}, {"password", "secret123"}}, 11201},
        {"sign-in without password", true, "account/loginMobile.do", {{"account", "13900001111"}}, 10003},
        {"third-party sign-in of an unknown kind", true, "account/loginThirdParty.do",
         {{"type", "wechat"}, {"openid", "1"}, {"accessToken", "t"}}, 10001},
        {"reset of an unknown account", true, "api/account/reset_account_pwd",
         {{"account", "13900009999"}, {"password", "secret123"}, {"authCode", "123456"}}, 11201},
        {"placement with a word for a score", false, "api/native_get_score_location", {{"wl", "li"}, {"score", "abc"}}, 10002},
        {"placement with score 0", false, "api/native_get_score_location", {{"wl", "li"}, {"score", "0"}}, 10001},
        {"placement above the maximum", false, "api/native_get_score_location", {{"wl", "li"}, {"score", "751"}}, 10001},
        {"placement of an unknown track", false, "api/native_get_score_location", {{"wl", "both"}, {"score", "600"}}, 10001},
        {"placement without score", false, "api/native_get_score_location", {{"wl", "li"}}, 10003},
        {"recommendation without its kind", true, "api/native_get_recommond", profile, 10003},
        {"recommendation from before the first row", true, "api/native_get_recommond",
         profile + ApiClient::Fields{{"filter_type", "sch"}, {"start", "-1"}}, 10001},
        {"recommendation with a word for a count", true, "api/native_get_recommond",
         profile + ApiClient::Fields{{"filter_type", "sch"}, {"count", "many"}}, 10002},
        {"recommendation with a malformed list", true, "api/native_get_recommond",
         profile + ApiClient::Fields{{"filter_type", "num"}, {"sch_level", "985"}}, 10002},
        {"recommendation with an unknown level", true, "api/native_get_recommond",
         profile + ApiClient::Fields{{"filter_type", "num"}, {"master_level", "[\"gt90\",]"}}, 10001},
        {"recommendation with a bad token", true, "api/native_get_recommond",
         profile + ApiClient::Fields{{"filter_type", "num"}, {"token", "0000"}}, 11004},
        {"recommendation in an unknown province", true, "api/native_get_recommond",
         {{"loc_name", "火星"}, {"wl", "li"}, {"score", "600"}, {"filter_type", "num"}}, 11002},
        {"recommendation in a province without data", true, "api/native_get_recommond",
         {{"loc_name", "西藏"}, {"wl", "li"}, {"score", "600"}, {"filter_type", "num"}}, 11003},
        {"counts without token", false, "api/native_get_collect_count", {{"wl", "li"}}, 11004},
        {"counts with a bad token", false, "api/native_get_collect_count", {{"token", "deadbeef"}, {"wl", "li"}}, 11004},
        {"collecting an unknown school", true, "api/collect_operate",
         {{"token", "$TOKEN"}, {"target", "sch"}, {"operate", "add"}, {"ids", "99999"}}, 10001},
        {"collecting with a bad token", true, "api/collect_operate",
         {{"token", "x"}, {"target", "sch"}, {"operate", "add"}, {"ids", "10001"}}, 11004},
        {"collecting an unknown kind", true, "api/collect_operate",
         {{"token", "$TOKEN"}, {"target", "city"}, {"operate", "add"}, {"ids", "10001"}}, 10001},
        {"saving a form that is not JSON", true, "api/save_zyb_info",
         profile + ApiClient::Fields{{"token", "$TOKEN"}, {"zyb_info", "{not json"}}, 10002},
        {"saving over a form that does not exist", true, "api/save_zyb_info",
         profile + ApiClient::Fields{{"token", "$TOKEN"}, {"zyb_info", R"({"zyb_id":"424242","batch_list":[]})"}}, 10001},
        {"deleting a form without token", true, "api/delete_zyb", profile + ApiClient::Fields{{"zyb_id", "$FORM"}}, 11004},
        {"deleting a form id that is text", true, "api/delete_zyb",
         profile + ApiClient::Fields{{"token", "$TOKEN"}, {"zyb_id", "1 OR 1=1"}}, 10002},
        {"smart form with a wrong check sum", true, "api/zyb_intelligence_zy",
         profile + ApiClient::Fields{{"zhineng_id", "30001"}, {"priority", "sch"}, {"check_sum", "0123"}}, 11004},
        {"field that is not UTF-8", true, "account/loginMobile.do", {{"account", "\xff\xfe"}, {"password", "secret123"}}, 10002},
        {"huge body", true, "api/feedback", {{"content", QByteArray(2 * 1024 * 1024, 'x')}}, 10001, 413},
        {"unknown path", false, "api/no_such_path", {}, 404, 404},
    };

    // Taken after SetUp, so the seeded account, collected school and form belong to the expected
    // state.
    const QByteArray before = DatabaseDigest::of(server.databasePath());
    // Two empty digests would compare equal and the final check would prove nothing.
    ASSERT_FALSE(before.isEmpty());
    for (const BadRequest &c : cases) {
        // Puts the row's name into any failure reported during this pass of the loop.
        SCOPED_TRACE(c.name);
        const ApiClient::Fields fields = withToken(c.fields);
        const ApiClient::Answer answer = c.post ? api->post(QString::fromLatin1(c.path), fields)
                                                : api->get(QString::fromLatin1(c.path), fields, QStringLiteral("河南"));
        // EXPECT instead of ASSERT lets the remaining rows run after one has failed.
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.code(), c.code);
        // Holds for the 413 and 404 rows as well: even those refusals must be JSON.
        EXPECT_EQ(answer.contentType, "application/json");
    }
    EXPECT_EQ(DatabaseDigest::of(server.databasePath()), before);

    // Still serving, and the seeded account still signs in.
    EXPECT_TRUE(api->post("account/loginMobile.do", {{"account", "13900001111"}, {"password", "secret123"}}).ok());
}

// Sends bodies that the field-based post could not express. The exact code is left open here; what
// counts is a refusal in the usual envelope and an untouched database.
TEST_F(DevServerBadRequestTest, MalformedBodiesAreRefusedAndChangeNothing)
{
    // Body and content type are given separately, so a row can make them disagree or leave out the
    // boundary.
    struct RawBody
    {
        const char *name;
        const char *path;
        QByteArray body;
        QByteArray contentType;
    };
    // The boundary xx matches the "--xx" delimiters written in the bodies below.
    const QByteArray multipart = "multipart/form-data; boundary=xx";
    // Several rows carry the live token and the real form id, so a lenient parser would do real
    // damage: one that stopped at the NUL, or read only the leading digits before the quote, would
    // delete the seeded form. The noise row passes its length, 11, because a QByteArray built from
    // a plain literal would end at the leading NUL and be empty. In the field name, \xc3 opens a
    // two-byte UTF-8 sequence that \x28 cannot continue.
    const QList<RawBody> cases{
        {"multipart cut before its end", "api/save_zyb_info",
         "--xx\r\nContent-Disposition: form-data; name=\"token\"\r\n\r\n" + token, multipart},
        {"multipart without a boundary", "api/collect_operate", "token=" + token, "multipart/form-data"},
        {"multipart of noise", "api/delete_zyb", QByteArray("\x00\xff--xx\r\n\r\n\x01", 11), multipart},
        {"a file part", "api/collect_operate",
         "--xx\r\nContent-Disposition: form-data; name=\"token\"; filename=\"t\"\r\n\r\n" + token + "\r\n--xx--\r\n", multipart},
        {"a field name that is not UTF-8", "api/collect_operate",
         "--xx\r\nContent-Disposition: form-data; name=\"\xc3\x28\"\r\n\r\nx\r\n--xx--\r\n", multipart},
        {"a NUL inside a value", "api/delete_zyb", "token=" + token + "%00&zyb_id=" + formId,
         "application/x-www-form-urlencoded"},
        {"broken percent escapes", "api/delete_zyb", "token=%ZZ%&zyb_id=%", "application/x-www-form-urlencoded"},
        {"a JSON body", "api/delete_zyb", R"({"token":")" + token + R"(","zyb_id":")" + formId + R"("})", "application/json"},
        {"text where fields belong", "account/registerMobile.do", "13900002222 secret123 123456", "text/plain"},
        {"a quote that would end a statement", "api/delete_zyb",
         "token=" + token + "&zyb_id=" + formId + "'%3B%20DELETE%20FROM%20forms%3B--", "application/x-www-form-urlencoded"},
    };

    const QByteArray before = DatabaseDigest::of(server.databasePath());
    for (const RawBody &c : cases) {
        SCOPED_TRACE(c.name);
        const ApiClient::Answer answer = api->postRaw(QString::fromLatin1(c.path), c.body, c.contentType);
        // Either status is accepted, since a body may be turned down while it is parsed or later,
        // when its fields are found missing.
        EXPECT_TRUE(answer.status == 200 || answer.status == 400) << answer.status;
        EXPECT_EQ(answer.contentType, "application/json");
        // Zero is the code of an accepted request, so it must not appear.
        EXPECT_NE(answer.code(), 0);
        EXPECT_NE(answer.code(), -1) << "no answer envelope";
    }
    EXPECT_EQ(DatabaseDigest::of(server.databasePath()), before);
    // The owner can still read the form that several of the bodies tried to delete.
    EXPECT_TRUE(api->post("api/get_zyb_info", {{"token", token}, {"zyb_id", formId}}).ok());
}

// Five wrong guesses use up a code, after which even the right one is refused until a new one is
// requested.
TEST_F(DevServerBadRequestTest, AnSmsCodeEndsAfterAFewWrongGuesses)
{
    const QByteArray mobile = "13900004444";
    ASSERT_TRUE(api->post("account/getAuthCode.do", {{"mobile", mobile}, {"authtype", "reg"}}).ok());
    const QByteArray code = server.smsCodeFor(QString::fromLatin1(mobile)).toUtf8();
    ASSERT_EQ(code.size(), 6);
    // Picks a guess that cannot be right: "000000", or "111111" if the real code happens to be
    // "000000".
    const QByteArray wrong = code == "000000" ? "111111" : "000000";
    const ApiClient::Fields guess{{"account", mobile}, {"password", "secret123"}, {"authCode", wrong}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(api->post("account/registerMobile.do", guess).code(), 11202);

    // Taken after the guesses, so anything the server writes to count them is left out. Only the
    // attempt with the right code has to leave the database alone.
    const QByteArray before = DatabaseDigest::of(server.databasePath());
    // The spent code gets the same 11202 as a wrong one.
    EXPECT_EQ(api->post("account/registerMobile.do", {{"account", mobile}, {"password", "secret123"}, {"authCode", code}}).code(),
              11202);
    EXPECT_EQ(DatabaseDigest::of(server.databasePath()), before);

    // A fresh code works again.
    ASSERT_TRUE(api->post("account/getAuthCode.do", {{"mobile", mobile}, {"authtype", "reg"}}).ok());
    // smsCodeFor has to return the newest code for the number here, not the spent one.
    const QByteArray fresh = server.smsCodeFor(QString::fromLatin1(mobile)).toUtf8();
    EXPECT_TRUE(api->post("account/registerMobile.do", {{"account", mobile}, {"password", "secret123"}, {"authCode", fresh}}).ok());
}

// A second account with a valid token tries to read, delete and overwrite the first account's
// form. Each attempt gets 10001, the code the table above expects for saving over a form that does
// not exist.
TEST_F(DevServerBadRequestTest, AFormBelongsToItsOwner)
{
    ASSERT_TRUE(api->post("account/getAuthCode.do", {{"mobile", "13900003333"}, {"authtype", "reg"}}).ok());
    const ApiClient::Answer other = api->post("account/registerMobile.do", {
        {"account", "13900003333"}, {"password", "secret123"}, {"authCode", server.smsCodeFor("13900003333").toUtf8()}});
    ASSERT_TRUE(other.ok());
    const QByteArray otherToken = other.data().value("token").toString().toUtf8();

    // Taken once the second account exists, so its registration doesn't count as a change.
    const QByteArray before = DatabaseDigest::of(server.databasePath());
    EXPECT_EQ(api->post("api/get_zyb_info", {{"token", otherToken}, {"zyb_id", formId}}).code(), 10001);
    EXPECT_EQ(api->post("api/delete_zyb", {{"token", otherToken}, {"zyb_id", formId}}).code(), 10001);
    EXPECT_EQ(api->post("api/save_zyb_info", {{"loc_name", "河南"}, {"wl", "li"}, {"token", otherToken}, {"score", "600"},
                                              {"zyb_info", R"({"zyb_id":")" + formId + R"(","batch_list":[]})"}}).code(), 10001);
    EXPECT_EQ(DatabaseDigest::of(server.databasePath()), before);
    EXPECT_TRUE(api->post("api/get_zyb_info", {{"token", token}, {"zyb_id", formId}}).ok());
}

} // namespace
