/*
 * Checks how BaseNetworkUtil turns a server's answer into a code and a message for the user. The
 * fixture loads a string table whose texts are built from the keys, then the tests feed parsed
 * JSON, or no answer, to getErrorCode and getErrorCode1 and compare both fields. The first prefers
 * the table's text for a known code, while the second passes on the message the answer carries.
 * The table is shared by the whole process, so it is emptied after each test.
 */
#include "Network/BaseNetworkUtil.h"
#include "foundation/Strings.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// The result holds a value even for text that is not a JSON object: that gives an empty object,
// not nullopt. A request that brought no answer therefore has to be written as std::nullopt.
std::optional<QJsonObject> answer(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

class ErrorCodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each key's text is the key in upper case, so a wrong key shows.
        QVariantMap table{{QStringLiteral("alert_cannot_connect_server"), QStringLiteral("ALERT_CANNOT_CONNECT_SERVER")},
                          {QStringLiteral("alert_server_died"), QStringLiteral("ALERT_SERVER_DIED")},
                          {QStringLiteral("http_response_unknown_error"), QStringLiteral("FAILED WITH %lld")}};
        // http_response_unknown_error stays out of this loop because its text needs the %lld
        // placeholder, which shows whether the code is really put into the message.
        for (const char *key : {"http_response_parameter_error", "http_response_parameter_type_error",
                                "http_response_parameter_missing", "http_response_server_error", "http_response_uid_error",
                                "http_response_province_error", "http_response_province_not_support",
                                "http_response_token_error", "http_response_parameter_format_error",
                                "http_response_error_code_account_forbid_reset", "http_response_error_code_account_no_exist",
                                "http_response_error_code_account_auth_code_wrong",
                                "http_response_error_code_account_psw_wrong",
                                "http_response_error_code_account_service_wrong"})
            table.insert(QString::fromLatin1(key), QString::fromLatin1(key).toUpper());
        Strings::setTableForTesting(table);
    }
    void TearDown() override { Strings::setTableForTesting({}); }
};

} // namespace

TEST_F(ErrorCodeTest, EveryCodeOfTheTableGivesItsText)
{
    const QList<QPair<int, const char *>> table = {
        {10001, "HTTP_RESPONSE_PARAMETER_ERROR"},
        {10002, "HTTP_RESPONSE_PARAMETER_TYPE_ERROR"},
        {10003, "HTTP_RESPONSE_PARAMETER_MISSING"},
        {10004, "HTTP_RESPONSE_SERVER_ERROR"},
        {11001, "HTTP_RESPONSE_UID_ERROR"},
        {11002, "HTTP_RESPONSE_PROVINCE_ERROR"},
        {11003, "HTTP_RESPONSE_PROVINCE_NOT_SUPPORT"},
        {11004, "HTTP_RESPONSE_TOKEN_ERROR"},
        {11005, "HTTP_RESPONSE_PARAMETER_FORMAT_ERROR"},
        {11200, "HTTP_RESPONSE_ERROR_CODE_ACCOUNT_FORBID_RESET"},
        {11201, "HTTP_RESPONSE_ERROR_CODE_ACCOUNT_NO_EXIST"},
        {11202, "HTTP_RESPONSE_ERROR_CODE_ACCOUNT_AUTH_CODE_WRONG"},
        {11203, "HTTP_RESPONSE_ERROR_CODE_ACCOUNT_PSW_WRONG"},
        {11204, "HTTP_RESPONSE_ERROR_CODE_ACCOUNT_SERVICE_WRONG"},
    };
    // There is no trace scope here, so the code streamed after the message check is what names the
    // failing row.
    for (const auto &[code, text] : table) {
        // The table's text wins over the answer's own message.
        const auto result = BaseNetworkUtil::getErrorCode(QJsonObject{{QStringLiteral("code"), code},
                                                                      {QStringLiteral("msg"), QStringLiteral("server says")}});
        EXPECT_EQ(result.code, code);
        EXPECT_EQ(result.message, QString::fromLatin1(text)) << code;
    }
}

TEST_F(ErrorCodeTest, SuccessNoAnswerAndUnknownCodes)
{
    struct Case
    {
        const char *name;
        // nullopt is a request without an answer and gives -1; an object without a code is an
        // answer and gives 0.
        std::optional<QJsonObject> answer;
        // Must be 64 bits wide: one row holds 9007199254740993, which is 2^53 + 1. A double would
        // round it to 9007199254740992, so that row fails if the code passes through a double on
        // its way.
        qint64 code;
        const char *message;
    };
    // Both 0 and 200 come out as code 0 with an empty message, even when the answer has a msg.
    // Codes sent as text count like numbers, so "200" is a success and "12345" is not. A msg of
    // blanks only is treated as absent, which is why -7 falls back to the text with the number in
    // it.
    const QList<Case> cases = {
        {"no answer", std::nullopt, -1, "ALERT_CANNOT_CONNECT_SERVER"},
        {"code 0", answer(R"({"code":0,"msg":"ignored"})"), 0, ""},
        {"code 200", answer(R"({"code":200,"msg":"ignored"})"), 0, ""},
        {"code as text", answer(R"({"code":"200"})"), 0, ""},
        {"absent code", answer(R"({"data":{}})"), 0, ""},
        {"null code", answer(R"({"code":null,"msg":"x"})"), 0, ""},
        {"unknown with msg", answer(R"({"code":12345,"msg":"try later"})"), 12345, "try later"},
        // Without a message of its own, a code we have no text for still reads as a failure naming it.
        {"unknown without msg", answer(R"({"code":12345})"), 12345, "FAILED WITH 12345"},
        {"unknown with null msg", answer(R"({"code":12345,"msg":null})"), 12345, "FAILED WITH 12345"},
        {"unknown with blank msg", answer(R"({"code":-7,"msg":"  "})"), -7, "FAILED WITH -7"},
        {"largest code", answer(R"({"code":9007199254740993})"), 9007199254740993LL, "FAILED WITH 9007199254740993"},
        {"unknown code as text", answer(R"({"code":"12345","msg":"m"})"), 12345, "m"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = BaseNetworkUtil::getErrorCode(c.answer);
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.message, QString::fromUtf8(c.message));
    }
}

TEST_F(ErrorCodeTest, ACodeThatIsNoWholeNumberIsAFailureNotASuccess)
{
    // Words, flags, containers, fractions and numbers beyond 64 bits: none of them may read as 0.
    const char *answers[] = {
        R"({"code":"ok"})",           R"({"code":""})",          R"({"code":true})",
        R"({"code":false})",          R"({"code":{}})",          R"({"code":[0]})",
        R"({"code":0.5})",            R"({"code":"0.5"})",       R"({"code":1e30})",
        R"({"code":-1e300})",         R"({"code":"99999999999999999999"})",
        R"({"code":9.3e18})",         R"({"code":"0x0"})",
    };
    // 9.3e18 lies just above the largest signed 64-bit value, about 9.22e18, so a range check that
    // is slightly too wide shows up here.
    for (const char *json : answers) {
        SCOPED_TRACE(json);
        const std::optional<QJsonObject> parsed = answer(json);
        // Guards the rows themselves: text that fails to parse becomes an empty object, and an
        // absent code is a success, so a mistyped row is reported here instead of as a wrong
        // mapping.
        ASSERT_TRUE(parsed->contains(QStringLiteral("code")));
        // Both mappings have to agree on a malformed code, and both take its text from the table.
        for (const auto &result : {BaseNetworkUtil::getErrorCode(parsed), BaseNetworkUtil::getErrorCode1(parsed)}) {
            EXPECT_EQ(result.code, BaseNetworkUtil::kMalformedAnswerCode);
            EXPECT_EQ(result.message, QStringLiteral("ALERT_SERVER_DIED"));
        }
    }
}

TEST_F(ErrorCodeTest, TheEnvelopeMappingGivesTheAnswersOwnMessage)
{
    EXPECT_EQ(BaseNetworkUtil::getErrorCode1(std::nullopt).code, -1);
    EXPECT_EQ(BaseNetworkUtil::getErrorCode1(answer(R"({"code":200,"msg":"ok"})")).code, 0);
    // 11004 is a code getErrorCode has a table text for, so getting "expired" back shows that this
    // mapping leaves the table aside.
    const auto tokenError = BaseNetworkUtil::getErrorCode1(answer(R"({"code":11004,"msg":"expired"})"));
    EXPECT_EQ(tokenError.code, 11004);
    EXPECT_EQ(tokenError.message, QStringLiteral("expired"));
}
