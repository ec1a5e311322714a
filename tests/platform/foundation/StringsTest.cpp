/*
 * Checks text lookup by key and printf-like formatting from a list of variants. Lookup uses the
 * table built into the program or one given to setTableForTesting. That switch holds for the whole
 * process, so the tests that use it pass an empty table at the end to get the built-in one back.
 * One parameterized test does the formatting checks, fed by a table of fitting arguments and a
 * table of missing, mismatched or surplus ones.
 */
#include <gtest/gtest.h>

#include "foundation/Strings.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

TEST(Strings, MissingKeyGivesTheKeyAndAKnownKeyItsText)
{
    EXPECT_EQ(Strings::localized(QStringLiteral("no_such_key_anywhere")), QStringLiteral("no_such_key_anywhere"));
    EXPECT_FALSE(Strings::hasKey(QStringLiteral("no_such_key_anywhere")));
    EXPECT_EQ(Strings::localized(QStringLiteral("time_just")), QStringLiteral("刚刚"));
    EXPECT_TRUE(Strings::hasKey(QStringLiteral("alert_cannot_connect_server")));
}

// A key written in the code reads as the same key given as a text, letters beyond ASCII included.
TEST(Strings, AKeyWrittenInTheCodeFindsWhatTheSameTextFinds)
{
    // The table key is a QString while the lookup below passes a plain char literal. They meet
    // only if the literal's multi-byte characters are decoded, not widened byte by byte.
    Strings::setTableForTesting({{QStringLiteral("时间"), QStringLiteral("time")}});
    EXPECT_EQ(Strings::localized("时间"), QStringLiteral("time"));
    EXPECT_EQ(Strings::localized("时刻"), QStringLiteral("时刻")) << "a missing key gives itself, unmangled";
    // An empty table means the built-in one again, not a table without keys. Without this call,
    // later tests in the same process would still see the replacement.
    Strings::setTableForTesting({});
    EXPECT_EQ(Strings::localized("time_just"), QStringLiteral("刚刚"));
}

// The table's reader keeps the last of two equal keys, so a key added twice by separate changes
// silently replaces the text the first one meant.
TEST(Strings, NoKeyIsGivenTwiceInTheTable)
{
    QFile file(QStringLiteral(":/strings/zh-Hans.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Finds a quoted key at the start of a line with a colon after it. The inner group steps over
    // escaped characters, so \" does not end the key. MultilineOption lets ^ match on each line;
    // without it, only the start of the file would count. A second key on the same line would not
    // be seen.
    static const QRegularExpression entry(QStringLiteral("^\\s*\"((?:[^\"\\\\]|\\\\.)*)\"\\s*:"),
                                          QRegularExpression::MultilineOption);
    QSet<QString> seen;
    QStringList twice;
    int count = 0;
    for (auto it = entry.globalMatch(text); it.hasNext();) {
        const QString key = it.next().captured(1);
        ++count;
        if (seen.contains(key))
            twice << key;
        seen.insert(key);
    }
    // Guards the next check: if the pattern no longer fitted the file's layout, no key would be
    // found and twice would be empty for the wrong reason.
    EXPECT_GT(count, 100);
    EXPECT_TRUE(twice.isEmpty()) << twice.join(QStringLiteral(", ")).toStdString();
}

TEST(Strings, EveryKeyOfTheCoreHasChineseText)
{
    const char *keys[] = {"time_just", "time_minute_ago", "time_minutes_ago", "time_hour_ago", "time_hours_ago",
                          "time_day_ago", "time_days_ago", "time_month_ago", "time_months_ago", "time_year_ago",
                          "time_years_ago", "no_data", "nan", "chong", "wen", "bao", "data_credibility_high",
                          "data_credibility_relatively_high", "data_credibility_normal", "data_credibility_low",
                          "alert_cannot_connect_server", "alert_server_died", "alert_cannot_connect_network"};
    for (const char *key : keys) {
        const QString text = Strings::localized(QString::fromLatin1(key));
        // A missing key gives itself back, so a text equal to its key means that the table has no
        // entry for it.
        EXPECT_NE(text, QString::fromLatin1(key)) << key;
        bool hasHan = false;
        // The range is Unicode's main block of Chinese characters. One such character is enough,
        // so texts that also hold digits or format specifiers pass.
        for (const QChar c : text)
            hasHan = hasHan || (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff);
        EXPECT_TRUE(hasHan) << key;
    }
}

// One call of the formatter. args may hold fewer or more values than the format asks for; the
// second table uses both.
struct FormatCase
{
    const char *format;
    QVariantList args;
    const char *expected;
};

// Has no members of its own: TEST_P needs a fixture type that carries the parameter, and both
// tables below are attached to it.
class StringsFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(StringsFormat, FillsLikeThePlatformFormatter)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(Strings::format(QString::fromUtf8(c.format), c.args), QString::fromUtf8(c.expected)) << c.format;
}

// Some cases worked out: 0, 175 and 240 as two-digit hex give 00, af and f0; 599.6 without
// decimals rounds to 600; %-4d pads on the right; and %2$@-%1$@ picks arguments by position, so a
// and b give b-a.
INSTANTIATE_TEST_SUITE_P(
    Specifiers, StringsFormat,
    ::testing::Values(
        FormatCase{"%@/%@/", {QStringLiteral("http://h"), QStringLiteral("api")}, "http://h/api/"},
        FormatCase{"%ld%@", {5, QStringLiteral("分钟前")}, "5分钟前"},
        FormatCase{"%d份", {qlonglong(12)}, "12份"},
        FormatCase{"%.0f分", {599.6}, "600分"},
        FormatCase{"%.1f%%", {12.34}, "12.3%"},
        FormatCase{"%0.2f", {2.0}, "2.00"},
        FormatCase{"%02x%02x%02x", {0, 175, 240}, "00aff0"},
        FormatCase{"%X", {255}, "FF"},
        FormatCase{"100%%", {}, "100%"},
        FormatCase{"%5d|%-4d|", {42, 7}, "   42|7   |"},
        FormatCase{"%2$@-%1$@", {QStringLiteral("a"), QStringLiteral("b")}, "b-a"},
        FormatCase{"%@", {3}, "3"},
        FormatCase{"%@", {2.5}, "2.5"},
        FormatCase{"%s", {QStringLiteral("text")}, "text"},
        FormatCase{"%c", {65}, "A"}));

// A missing or null argument prints as "(null)" for %@, and a missing one as 0 for %d. Text is
// read as a number where it is one, so "12" gives 12 and "abc" gives 0, and 2.9 is cut to 2.
// Incomplete or unknown specifiers come out as written. A position beyond the list, such as 9 with
// one argument, counts as missing.
INSTANTIATE_TEST_SUITE_P(
    WrongArguments, StringsFormat,
    ::testing::Values(
        FormatCase{"%@", {}, "(null)"},
        FormatCase{"%@ and %@", {QStringLiteral("one")}, "one and (null)"},
        FormatCase{"%@", {QVariant::fromValue(nullptr)}, "(null)"},
        FormatCase{"%d", {}, "0"},
        FormatCase{"%d", {QStringLiteral("abc")}, "0"},
        FormatCase{"%d", {QStringLiteral("12")}, "12"},
        FormatCase{"%ld", {2.9}, "2"},
        FormatCase{"%.1f", {QStringLiteral("x")}, "0.0"},
        FormatCase{"%d", {QVariantMap{{QStringLiteral("a"), 1}}}, "0"},
        FormatCase{"only text", {1, 2, 3}, "only text"},
        FormatCase{"%", {}, "%"},
        FormatCase{"50%", {1}, "50%"},
        FormatCase{"%y", {1}, "%y"},
        FormatCase{"%9$@", {QStringLiteral("a")}, "(null)"},
        FormatCase{"%ll", {1}, "%ll"}));

TEST(Strings, HugeWidthsAndPrecisionsStayBounded)
{
    // Taken literally, the first width asks for almost a billion characters. Both fields together
    // must stay under 300, and the bar shows that the text after the first field was still
    // reached.
    const QString out = Strings::format(QStringLiteral("%999999999d|%.999999f"), {1, 1.5});
    EXPECT_LT(out.size(), 300);
    EXPECT_TRUE(out.contains(QLatin1Char('|')));
}

TEST(Strings, LocalizedFormatUsesTheTableTextAsFormat)
{
    EXPECT_EQ(Strings::localizedFormat(QStringLiteral("data_credibility_high"), {QStringLiteral("5200")}),
              QStringLiteral("数据可信度：高（样本量5200以上）"));
}

TEST(Strings, TestTableReplacesAndRestoresTheBuiltInOne)
{
    Strings::setTableForTesting({{QStringLiteral("time_just"), QStringLiteral("just now")}});
    EXPECT_EQ(Strings::localized(QStringLiteral("time_just")), QStringLiteral("just now"));
    // The test table replaces the built-in one as a whole and is not laid over it, so a key it
    // lacks gives itself even though the built-in table knows it.
    EXPECT_EQ(Strings::localized(QStringLiteral("bao")), QStringLiteral("bao"));
    Strings::setTableForTesting({});
    EXPECT_EQ(Strings::localized(QStringLiteral("bao")), QStringLiteral("保"));
}

} // namespace
