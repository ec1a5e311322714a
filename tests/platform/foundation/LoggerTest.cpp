/*
 * Checks that secret values are removed from log lines while the rest stays readable, and that
 * lines reach a capture hook with their level, position and text. Redaction is tested on a table
 * of line forms through Logger::redact; the other tests log through the macros and collect what
 * the hook receives. The hook and the level belong to the Logger, not to a test, so each test puts
 * back what it changed before its first ASSERT can return early.
 */
#include <QStringList>

#include <gtest/gtest.h>

#include "foundation/Logger.h"

namespace {

struct RedactCase
{
    const char *line;
    std::vector<const char *> secrets; // must be gone
    // Guards against redaction that removes too much: without it, an empty result would pass.
    std::vector<const char *> kept;    // must still be there
};

// Carries no state; it only ties the test body to the table of cases.
class LoggerRedaction : public ::testing::TestWithParam<RedactCase>
{
};

TEST_P(LoggerRedaction, SecretValuesNeverSurviveALine)
{
    const RedactCase &c = GetParam();
    const QString out = Logger::redact(QString::fromUtf8(c.line));
    for (const char *s : c.secrets)
        EXPECT_FALSE(out.contains(QString::fromUtf8(s))) << c.line << " -> " << out.toStdString();
    for (const char *k : c.kept)
        EXPECT_TRUE(out.contains(QString::fromUtf8(k))) << c.line << " -> " << out.toStdString();
}

// The forms are query strings, JSON with quoted and bare values, headers, Qt's debug print of a
// map, and JSON escaped inside a string. Key names match in any case and stay visible. A value
// ends at its separator: "account=138&password=pa55word&authCode=4321" loses pa55word and 4321 but
// keeps account=138. A Cookie header is stricter and loses the values of all its pairs.
INSTANTIATE_TEST_SUITE_P(
    Forms, LoggerRedaction,
    ::testing::Values(
        RedactCase{"HTTP request error: http://127.0.0.1/api/get_self_score?token=abc123XYZ&wl=li", {"abc123XYZ"}, {"token=", "wl=li"}},
        RedactCase{"?&wl=li&score=600&token=T0K&_vcode=21", {"T0K"}, {"score=600", "_vcode=21"}},
        RedactCase{R"({"user_token":"s3cr3t","score":"600"})", {"s3cr3t"}, {"\"score\":\"600\"", "user_token"}},
        RedactCase{R"({"password" : "hunter2", "account":"13812345678"})", {"hunter2"}, {"13812345678"}},
        RedactCase{R"({"check_sum":"9e107d9d372bb6826bd81d3542a419d6","wl":"li"})", {"9e107d9d372bb6826bd81d3542a419d6"}, {"\"wl\":\"li\""}},
        RedactCase{R"({"authCode": 987654})", {"987654"}, {"authCode"}},
        RedactCase{"accessToken=2.00abcDEF&openid=42", {"2.00abcDEF"}, {"openid=42"}},
        RedactCase{"account=138&password=pa55word&authCode=4321", {"pa55word", "4321"}, {"account=138"}},
        RedactCase{"password: hunter2, next", {"hunter2"}, {"next"}},
        RedactCase{"Cookie: sessionid=abc; other=def", {"abc", "def"}, {"Cookie"}},
        RedactCase{"Set-Cookie: JSESSIONID=zzz999; Path=/; HttpOnly", {"zzz999"}, {"Set-Cookie"}},
        RedactCase{R"(QMap(("token", QVariant(QString, "tok777"))("wl", QVariant(QString, "li")))", {"tok777"}, {"\"li\""}},
        RedactCase{R"(body "{\"token\":\"qq55\"}")", {"qq55"}, {"body"}},
        RedactCase{"ACCESS_TOKEN=Zz9 and SessionID: ab12cd", {"Zz9", "ab12cd"}, {"ACCESS_TOKEN="}},
        RedactCase{"score 600 in 北京, no secrets here", {}, {"score 600 in 北京, no secrets here"}}));

TEST(Logger, CapturedLineCarriesLevelSourcePositionAndRedactedText)
{
    QStringList lines;
    QList<Logger::Level> levels;
    Logger::setCaptureHook([&](Logger::Level level, const QString &line) {
        levels << level;
        lines << line;
    }, false);
    LOG_INFO(QStringLiteral("token=abc&wl=li"));
    LOG_ERROR(QStringLiteral("failed"));
    // The hook writes to this test's local lists by reference, so it must be gone before they are.
    Logger::setCaptureHook({});

    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(levels, (QList<Logger::Level>{Logger::Level::Info, Logger::Level::Error}));
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("[INFO]")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("LoggerTest.cpp:")));
    // The macro records the calling function, and TestBody is the one GoogleTest generates for a
    // test.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("TestBody")));
    // Shows that redaction happens on the normal logging path, without the caller asking for it.
    EXPECT_FALSE(lines[0].contains(QStringLiteral("abc")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("[ERROR]")));
}

TEST(Logger, LinesAboveTheLevelAreDropped)
{
    QStringList lines;
    Logger::setCaptureHook([&](Logger::Level, const QString &line) { lines << line; }, false);
    // Warn drops the verbose and info lines but still lets its own level through.
    Logger::setLevel(Logger::Level::Warn);
    LOG_VERBOSE(QStringLiteral("chatter"));
    LOG_INFO(QStringLiteral("info"));
    LOG_WARN(QStringLiteral("warned"));
    // Lets verbose lines pass again, here and for the tests that follow. Of the four lines logged,
    // the third and fourth are captured, hence the size of 2.
    Logger::setLevel(Logger::Level::Verbose);
    LOG_VERBOSE(QStringLiteral("verbose again"));
    Logger::setCaptureHook({});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("warned")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("verbose again")));
}

} // namespace
