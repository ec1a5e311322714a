/*
 * Tests the ToolsUtil rules that turn a value into an answer: emptiness, validation, number and
 * date texts, tiers, batch names, JSON, text size and device names. Most tests run a table of
 * inputs and expected results, with rows placed on both sides of a limit so that a shifted
 * boundary fails. Where an answer depends on the surroundings, the test replaces them first
 * through Clock::ScopedNow, Strings::setTableForTesting or DeviceInfo::setMachineForTesting. The
 * last two take effect through static calls and are put back by a second call at the end of the
 * test.
 */
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Util/ToolsUtil.h"
#include "foundation/Clock.h"
#include "foundation/DeviceInfo.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"

namespace {

// ---- empty-text rule ----

TEST(ToolsUtilEmptyRule, AbsentNullAndTheNullWordsAreEmptyOtherTextIsNot)
{
    struct Case
    {
        QVariant value;
        bool empty;
    };
    // The null words count as empty only when they are the whole text in exactly this case:
    // "Null", "nullable" and "my null password" are real text. A single space, the number 0 and
    // false are values too, so a test for falseness would not do here.
    const Case cases[] = {
        {QVariant(), true},
        {QVariant::fromValue(nullptr), true},
        {QString(), true},
        {QStringLiteral(""), true},
        {QStringLiteral("null"), true},
        {QStringLiteral("(null)"), true},
        {QStringLiteral("<null>"), true},
        {QStringLiteral(" "), false},
        {QStringLiteral("600"), false},
        {QStringLiteral("nullable"), false},
        {QStringLiteral("Knull"), false},
        {QStringLiteral("annulla"), false},
        {QStringLiteral("my null password"), false},
        {QStringLiteral("Null"), false},
        {0, false},
        {QVariant(false), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ToolsUtil::checkIsNull(c.value), c.empty) << c.value.toString().toStdString();

    // The same rule must hold for the other argument types: QString, a C string literal and an
    // optional QString, where an optional without a value is empty.
    EXPECT_TRUE(ToolsUtil::checkIsNull(QString()));
    EXPECT_TRUE(ToolsUtil::checkIsNull("(null)"));
    EXPECT_FALSE(ToolsUtil::checkIsNull("600"));
    EXPECT_TRUE(ToolsUtil::checkIsNull(std::optional<QString>()));
    EXPECT_TRUE(ToolsUtil::checkIsNull(std::optional<QString>(QStringLiteral("null"))));
    EXPECT_FALSE(ToolsUtil::checkIsNull(std::optional<QString>(QStringLiteral("李null"))));
}

TEST(ToolsUtilEmptyRule, JsonNullReadFromAnAnswerIsEmpty)
{
    const QVariantMap answer = ToolsUtil::JSONValue(QStringLiteral(R"({"name":null,"word":"null","real":"nullify"})")).toMap();
    EXPECT_TRUE(ToolsUtil::checkIsNull(answer.value(QStringLiteral("name"))));
    EXPECT_TRUE(ToolsUtil::checkIsNull(answer.value(QStringLiteral("word"))));
    EXPECT_FALSE(ToolsUtil::checkIsNull(answer.value(QStringLiteral("real"))));
    // QVariantMap::value gives an invalid QVariant for a key that is not there, so a missing field
    // and a JSON null get the same answer.
    EXPECT_TRUE(ToolsUtil::checkIsNull(answer.value(QStringLiteral("missing"))));
}

// ---- validators ----

TEST(ToolsUtilValidators, MobileNumbers)
{
    // Accepted rows have eleven digits, a leading 1 and then 3, 5, 7 or 8; second digits 2, 4, 6
    // and 9 are refused. The rows with a bar guard against a character class such as [3|5], in
    // which the bar is itself an accepted character. Spaces and a country prefix are not stripped.
    const std::pair<const char *, bool> cases[] = {
        {"13812345678", true}, {"15012345678", true}, {"17712345678", true}, {"18612345678", true},
        {"12812345678", false}, {"14712345678", false}, {"16612345678", false}, {"19912345678", false},
        {"1381234567", false}, {"138123456789", false}, {"1|812345678", false}, {"1|8123456789", false},
        {" 13812345678", false}, {"1381234567a", false}, {"", false}, {"+8613812345678", false},
    };
    for (const auto &[text, ok] : cases)
        EXPECT_EQ(ToolsUtil::isValidateMobile(QString::fromUtf8(text)), ok) << text;
}

TEST(ToolsUtilValidators, PasswordsByLengthOnly)
{
    // Both limits are inclusive: 6 and 18 pass, 5 and 19 fail.
    const std::pair<int, bool> cases[] = {{0, false}, {5, false}, {6, true}, {12, true}, {18, true}, {19, false}};
    for (const auto &[length, ok] : cases) {
        EXPECT_EQ(ToolsUtil::isValidatePassword(QString(length, QLatin1Char('x'))), ok) << length;
        // Length is counted in QChars, not bytes. Six of these characters take 18 bytes in UTF-8
        // and eighteen take 54, yet both are within the limits.
        EXPECT_EQ(ToolsUtil::isValidatePassword(QString(length, QChar(0x5bc6))), ok) << length << " Chinese";
    }
}

TEST(ToolsUtilValidators, NumbersQQAndEmail)
{
    EXPECT_TRUE(ToolsUtil::checkIsNumber(QStringLiteral("0123")));
    EXPECT_FALSE(ToolsUtil::checkIsNumber(QStringLiteral("")));
    EXPECT_FALSE(ToolsUtil::checkIsNumber(QStringLiteral("-1")));
    EXPECT_FALSE(ToolsUtil::checkIsNumber(QStringLiteral("12a")));
    // In common regular expression dialects $ also matches before a final newline, so a pattern
    // anchored that way would let this text through.
    EXPECT_FALSE(ToolsUtil::checkIsNumber(QStringLiteral("600\n")));
    // Five digits are enough, but a leading zero, four digits or sixteen digits are refused.
    EXPECT_TRUE(ToolsUtil::isValidateQQ(QStringLiteral("10001")));
    EXPECT_FALSE(ToolsUtil::isValidateQQ(QStringLiteral("01234")));
    EXPECT_FALSE(ToolsUtil::isValidateQQ(QStringLiteral("1234")));
    EXPECT_FALSE(ToolsUtil::isValidateQQ(QStringLiteral("1234567890123456")));
    EXPECT_TRUE(ToolsUtil::isValidateEmail(QStringLiteral("li.ming+1@example.cn")));
    EXPECT_FALSE(ToolsUtil::isValidateEmail(QStringLiteral("li.ming@example")));
    EXPECT_FALSE(ToolsUtil::isValidateEmail(QStringLiteral("a@b.c@d.com")));
}

// ---- numbers, tiers, batches, credibility ----

TEST(ToolsUtilNumbers, PercentShowsNinetyNineInsteadOfAHundred)
{
    // This is not a plain cap at 99. Values from 0.995 to 1.0 come back as 99, but 1.005 gives
    // 100.5, and 0.985 keeps its half as 98.5. Negative values are scaled like the others: -0.1
    // gives -10. The tolerance leaves room for binary rounding in products such as 0.985 * 100.
    const std::pair<double, double> cases[] = {{0.5, 50}, {0.99, 99}, {0.9999, 99}, {0.995, 99}, {0.998, 99}, {1.0, 99},
                                               {1.005, 100.5}, {0.985, 98.5}, {0.12, 12}, {0.0, 0}, {-0.1, -10}};
    for (const auto &[value, percent] : cases)
        EXPECT_NEAR(ToolsUtil::getFormatPercentValue(value), percent, 1e-4) << value;
}

TEST(ToolsUtilNumbers, DecimalTexts)
{
    EXPECT_EQ(ToolsUtil::getDecimalStyleNumberString(12345), QStringLiteral("12,345"));
    EXPECT_EQ(ToolsUtil::getDecimalStyleNumberString(7), QStringLiteral("7"));
    EXPECT_EQ(ToolsUtil::decimalwithFormat(QStringLiteral("0.00"), 3.14159f), QStringLiteral("3.14"));
    EXPECT_EQ(ToolsUtil::decimalwithFormat(QStringLiteral("#,##0"), 12345.0f), QStringLiteral("12,345"));
    // A # place drops a zero, so 2.0 has neither a fraction nor a decimal point left.
    EXPECT_EQ(ToolsUtil::decimalwithFormat(QStringLiteral("0.#"), 2.0f), QStringLiteral("2"));
    // The percent sign in the pattern is just appended: 12.24 stays 12.2 and is not multiplied by
    // 100.
    EXPECT_EQ(ToolsUtil::decimalwithFormat(QStringLiteral("0.0%"), 12.24f), QStringLiteral("12.2%"));
}

TEST(ToolsUtilTiers, AdmissionChanceByProbability)
{
    // Each tier includes its lower limit: 0, 0.5, 0.8 and 0.98 already belong to the higher tier,
    // and anything below 0 has its own text for no data.
    const std::pair<double, const char *> cases[] = {{-1, "暂无"}, {-0.001, "暂无"}, {0, "难"}, {0.49, "难"}, {0.5, "冲"},
                                                     {0.79, "冲"}, {0.8, "稳"}, {0.979, "稳"}, {0.98, "保"}, {1.0, "保"}};
    for (const auto &[p, text] : cases)
        EXPECT_EQ(ToolsUtil::getEnrollType(p).value_or(QStringLiteral("<none>")), QString::fromUtf8(text)) << p;
    // Ordered comparisons with NaN are false, so NaN belongs to no tier and must give no text
    // instead of falling into the last one.
    EXPECT_FALSE(ToolsUtil::getEnrollType(std::nan("")).has_value());
}

TEST(ToolsUtilBatches, FullAndShortNames)
{
    struct Case
    {
        const char *code, *full, *shortName;
    };
    const Case cases[] = {{"bk1", "本科第一批", "一本"}, {"bk2", "本科第二批", "二本"}, {"bk2a", "本科第二批A类", "二本A"},
                          {"bk2b", "本科第二批B类", "二本B"}, {"bk3", "本科第三批", "三本"}, {"bk3a", "本科第三批A类", "三本A"},
                          {"bk3b", "本科第三批B类", "三本B"}, {"zk1", "专科第一批", "专科一"}, {"zk2", "专科第二批", "专科二"}};
    for (const Case &c : cases) {
        EXPECT_EQ(ToolsUtil::getBatchName(QString::fromLatin1(c.code)).value_or(QString()), QString::fromUtf8(c.full));
        EXPECT_EQ(ToolsUtil::getBatchSimpleName(QString::fromLatin1(c.code)).value_or(QString()), QString::fromUtf8(c.shortName));
    }
    // Codes match exactly. An upper-case code, a bare prefix, a trailing space and an unknown
    // number each give no name, from both functions.
    for (const char *other : {"bk4", "BK1", "", "zk", "bk1 "}) {
        EXPECT_FALSE(ToolsUtil::getBatchName(QString::fromLatin1(other)).has_value()) << other;
        EXPECT_FALSE(ToolsUtil::getBatchSimpleName(QString::fromLatin1(other)).has_value()) << other;
    }
}

TEST(ToolsUtilCredibility, TextsBySampleSize)
{
    // From 5000 up the text names the sample size rounded down to hundreds, so 5234 shows 5200.
    // Below that the texts name the lower limit of their band, so 4999 shows 1000, not 4900.
    const std::pair<qint64, const char *> schools[] = {
        {5234, "数据可信度：高（样本量5200以上）"}, {5000, "数据可信度：高（样本量5000以上）"},
        {4999, "数据可信度：较高（样本量1000以上）"}, {1000, "数据可信度：较高（样本量1000以上）"},
        {999, "数据可信度：一般（样本量300以上）"}, {300, "数据可信度：一般（样本量300以上）"},
        {299, "数据可信度：低（样本较少，仅供参考）"}, {0, "数据可信度：低（样本较少，仅供参考）"}};
    for (const auto &[n, text] : schools)
        EXPECT_EQ(ToolsUtil::getDataCredibilityParam(n), QString::fromUtf8(text)) << n;

    // Majors use lower limits than schools: 100, 50 and 30. A sample of 199 shows 100, and 29 gets
    // the same low text that schools get below 300.
    const std::pair<qint64, const char *> majors[] = {
        {199, "数据可信度：高（样本量100以上）"}, {100, "数据可信度：高（样本量100以上）"},
        {99, "数据可信度：较高（样本量50以上）"}, {30, "数据可信度：一般（样本量30以上）"},
        {29, "数据可信度：低（样本较少，仅供参考）"}};
    for (const auto &[n, text] : majors)
        EXPECT_EQ(ToolsUtil::getMajorCredibilityParam(n), QString::fromUtf8(text)) << n;
}

// ---- JSON text ----

TEST(ToolsUtilJson, ValuesAndCompactText)
{
    // The null element keeps its place in the list, hence three entries.
    EXPECT_EQ(ToolsUtil::JSONValue(QStringLiteral(R"({"a":[1,"二",null]})")).toMap().value(QStringLiteral("a")).toList().size(), 3);
    EXPECT_EQ(ToolsUtil::JSONValue(QStringLiteral("[1,2]")).toList().size(), 2);
    // A result needs an object or an array at the top. A bare number, string or null is refused
    // like malformed text, and so are single quotes and a trailing comma.
    for (const char *bad : {"", "{", "3", "\"text\"", "null", "{'a':1}", "[1,]"})
        EXPECT_FALSE(ToolsUtil::JSONValue(QString::fromUtf8(bad)).isValid()) << bad;

    const QVariantMap map{{QStringLiteral("k"), QStringLiteral("北京")}, {QStringLiteral("n"), 1}};
    EXPECT_EQ(ToolsUtil::JSONString(map).value_or(QByteArray()), QByteArray("{\"k\":\"北京\",\"n\":1}"));
    EXPECT_EQ(ToolsUtil::JSONString(QVariantList{1, 2}).value_or(QByteArray()), QByteArray("[1,2]"));
    EXPECT_FALSE(ToolsUtil::JSONString(QStringLiteral("just text")).has_value());
    EXPECT_FALSE(ToolsUtil::JSONString(QVariant()).has_value());
}

// ---- dates ----

QDateTime examMidnight()
{
    // Midnight in local time, the moment the countdown for 2016-06-07 runs to.
    return QDate(2016, 6, 7).startOfDay();
}

TEST(ToolsUtilDates, CountdownKeepsTheTwoDayRule)
{
    // Whole days are counted by rounding down, and a result under two days becomes 0. 49 hours is
    // 2 days, 73 hours is 3, and 2.9 days stays 2, but 47 hours gives 0 where plain rounding down
    // would give 1. A moment already past also gives 0.
    const std::pair<qint64, const char *> cases[] = {
        {47 * 3600, "0"}, {48 * 3600, "2"}, {48 * 3600 - 1, "0"}, {49 * 3600, "2"}, {73 * 3600, "3"},
        {qint64(2.9 * 86400), "2"}, {0, "0"}, {-3600, "0"}, {-400 * 86400, "0"}, {100 * 86400 + 5, "100"}};
    for (const auto &[secondsBefore, expected] : cases) {
        // The fixed time lasts until the end of the loop body, so each row gets its own clock.
        Clock::ScopedNow now(examMidnight().addSecs(-secondsBefore));
        EXPECT_EQ(ToolsUtil::getCountdownDay(QStringLiteral("2016-06-07")), QString::fromLatin1(expected)) << secondsBefore;
    }
    // Now is 8 May 2016, far enough ahead that a date wrongly accepted would show. A lenient
    // reading of 2016-6-7 would give 30, and 2016-06-31 rolled over to 1 July would give 54. From
    // the same day 7 July is 60 days away and 8 May 2017 is 365.
    Clock::ScopedNow now(examMidnight().addDays(-30));
    for (const char *bad : {"2016-6-7", "07-06-2016", "", "2016-13-01", "2016-02-30", "2016-06-00",
                            "2016-06-31", "tomorrow"})
        EXPECT_EQ(ToolsUtil::getCountdownDay(QString::fromLatin1(bad)), QStringLiteral("0")) << bad;
    // Year, month and day each read from their own place.
    EXPECT_EQ(ToolsUtil::getCountdownDay(QStringLiteral("2016-07-07")), QStringLiteral("60"));
    EXPECT_EQ(ToolsUtil::getCountdownDay(QStringLiteral("2017-05-08")), QStringLiteral("365"));
}

TEST(ToolsUtilDates, RelativeTimeBandsAndSingularKeys)
{
    // The unit texts start with a space because the number is put directly in front of them.
    // Singular and plural have separate keys, so a mix-up shows in the result.
    Strings::setTableForTesting({
        {QStringLiteral("time_just"), QStringLiteral("just now")},
        {QStringLiteral("time_minute_ago"), QStringLiteral(" minute ago")}, {QStringLiteral("time_minutes_ago"), QStringLiteral(" minutes ago")},
        {QStringLiteral("time_hour_ago"), QStringLiteral(" hour ago")}, {QStringLiteral("time_hours_ago"), QStringLiteral(" hours ago")},
        {QStringLiteral("time_day_ago"), QStringLiteral(" day ago")}, {QStringLiteral("time_days_ago"), QStringLiteral(" days ago")},
        {QStringLiteral("time_month_ago"), QStringLiteral(" month ago")}, {QStringLiteral("time_months_ago"), QStringLiteral(" months ago")},
        {QStringLiteral("time_year_ago"), QStringLiteral(" year ago")}, {QStringLiteral("time_years_ago"), QStringLiteral(" years ago")},
    });
    const QDateTime fixed(QDate(2020, 3, 1), QTime(12, 0));
    Clock::ScopedNow now(fixed);
    const qint64 t = fixed.toSecsSinceEpoch();
    // The limits are in minutes: 60 for an hour, 1440 for a day, 43200 for a month of 30 days and
    // 518400 for a year of twelve such months, or 360 days. Division rounds down, so 119 minutes
    // is still 1 hour and 518399 minutes is 11 months. Each limit is tried from just below and
    // exactly on it.
    const std::pair<qint64, const char *> ago[] = {
        {0, "just now"}, {59, "just now"}, {60, "1 minute ago"}, {119, "1 minute ago"}, {120, "2 minutes ago"},
        {59 * 60 + 59, "59 minutes ago"}, {60 * 60, "1 hour ago"}, {119 * 60, "1 hour ago"}, {120 * 60, "2 hours ago"},
        {1439 * 60, "23 hours ago"}, {1440 * 60, "1 day ago"}, {2879 * 60, "1 day ago"}, {2880 * 60, "2 days ago"},
        {43199 * 60, "29 days ago"}, {43200 * 60, "1 month ago"}, {86399 * 60, "1 month ago"}, {86400 * 60, "2 months ago"},
        {518399 * 60, "11 months ago"}, {518400 * 60, "1 year ago"}, {1036800 * 60, "2 years ago"}};
    for (const auto &[secondsAgo, text] : ago)
        EXPECT_EQ(ToolsUtil::compareCurrentTime(t - secondsAgo), QString::fromLatin1(text)) << secondsAgo;
    EXPECT_EQ(ToolsUtil::compareCurrentTime(t + 86400), QStringLiteral("just now")); // the future
    // The table outlives the test unless it is replaced. With an empty one the answer is in
    // Chinese again: 300 seconds are 5 minutes.
    Strings::setTableForTesting({});
    EXPECT_EQ(ToolsUtil::compareCurrentTime(t - 300), QStringLiteral("5分钟前"));
}

TEST(ToolsUtilDates, ComponentsFollowTheClock)
{
    Clock::ScopedNow now(QDateTime(QDate(2016, 6, 7), QTime(8, 30)));
    EXPECT_EQ(ToolsUtil::getCurrentYear(), 2016);
    EXPECT_EQ(ToolsUtil::getCurrentMonth(), 6);
    EXPECT_EQ(ToolsUtil::getCurrentDay(), 7);
    // A date passed in wins over the fixed clock, so 1999 is expected although now is 2016. Months
    // count from 1.
    const QDateTime other(QDate(1999, 12, 31), QTime(23, 59));
    EXPECT_EQ(ToolsUtil::getCurrentYearByDate(other), 1999);
    EXPECT_EQ(ToolsUtil::getCurrentMonth(other), 12);
    EXPECT_EQ(ToolsUtil::getCurrentDay(other), 31);
}

// ---- text measure ----

TEST(ToolsUtilText, MeasureWrapsInsideTheConstraintAndAddsOnePoint)
{
    const QString shortText = QStringLiteral("北京大学");
    const QString longText = shortText.repeated(40);
    const QRectF one = ToolsUtil::getTextRect(shortText, QSizeF(200, 1000));
    // The text is 160 characters long and has to wrap at 200. The one point added to the measured
    // width is why 201 is allowed below.
    const QRectF many = ToolsUtil::getTextRect(longText, QSizeF(200, 1000));
    EXPECT_GT(one.width(), 1);
    EXPECT_LE(many.width(), 201);
    EXPECT_GT(many.height(), one.height() * 3);
    const QRectF empty = ToolsUtil::getTextRect(QString(), QSizeF(200, 1000));
    EXPECT_DOUBLE_EQ(empty.width(), 1.0); // nothing to draw, plus the one point
    QFont big;
    big.setPixelSize(28);
    // The font has twice the default size of 14; asking for more than 1.5 times the width leaves
    // room for glyphs that do not scale exactly.
    EXPECT_GT(ToolsUtil::getTextRect(shortText, QSizeF(1000, 1000), big).width(), one.width() * 1.5);
}

TEST(ToolsUtilText, WithoutAFontMeasuresInTheSystemFontTheScreensDrawWith)
{
    // Mixed scripts, so a different family or size shows in the width.
    const QString text = QStringLiteral("Peking 北京大学 University, 2016");
    const QRectF measured = ToolsUtil::getTextRect(text, QSizeF(1000, 1000));
    const QRectF drawn = ToolsUtil::getTextRect(text, QSizeF(1000, 1000), Fonts::systemFont(14));
    EXPECT_DOUBLE_EQ(measured.width(), drawn.width());
    EXPECT_DOUBLE_EQ(measured.height(), drawn.height());
}

// ---- device ----

TEST(ToolsUtilDevice, MachineIdentifiersMapToNames)
{
    // Identifiers that are not known come back unchanged, as aarch64 and iPhone99,9 show, so the
    // name is never empty for a new device.
    const std::pair<const char *, const char *> cases[] = {
        {"iPhone7,2", "iPhone 6"}, {"iPhone5,4", "iPhone 5C"}, {"iPhone3,2", "Verizon iPhone 4"}, {"iPod3,1", "iPod Touch 3G"},
        {"iPad2,6", "iPad mini (GSM)"}, {"iPad3,3", "iPad 3(4G)"}, {"iPad4,9", "iPad mini 3"}, {"iPad5,4", "iPad Air 2"},
        {"x86_64", "Simulator"}, {"i386", "Simulator"}, {"aarch64", "aarch64"}, {"iPhone99,9", "iPhone99,9"}};
    for (const auto &[machine, name] : cases)
        EXPECT_EQ(ToolsUtil::deviceVersion(QString::fromLatin1(machine)), QString::fromLatin1(name)) << machine;

    DeviceInfo::setMachineForTesting(QStringLiteral("iPhone8,2"));
    EXPECT_EQ(ToolsUtil::deviceVersion(), QStringLiteral("iPhone 6s Plus"));
    // A null text takes the override away again, so the call without an argument must agree with
    // the name looked up for DeviceInfo::machine().
    DeviceInfo::setMachineForTesting(QString());
    EXPECT_EQ(ToolsUtil::deviceVersion(), ToolsUtil::deviceVersion(DeviceInfo::machine()));
}

} // namespace
