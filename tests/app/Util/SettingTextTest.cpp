/*
 * Pins down how SettingText::of turns a QVariant into an optional QString. One table of hand-built
 * values covers text, booleans, numbers, dates and values that have no text, and a second test
 * feeds in numbers that went through QJsonDocument. Results are compared as optionals, so "no
 * text" and "empty text" count as different answers.
 */
#include "Util/SettingText.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QJsonDocument>

namespace {

struct Case
{
    const char *what;
    QVariant value;
    // An empty optional means the value has no text at all; the empty-string row expects an
    // optional that holds an empty string.
    std::optional<QString> text;
};

} // namespace

// The one rule by which a stored setting, a JSON value or a score-store value becomes the text that is
// sent or stored: the cases that differ between a naive toString() and what the server reads back.
TEST(SettingText, EachKindOfValueHasOneTextOrNone)
{
    const std::optional<QString> none;
    // The number rows sit around 2^53 = 9007199254740992. 2.0e15 lies below it and keeps its
    // digits, while 1.0e16 lies above and turns to exponent form. The qint64 row is 2^53 + 1:
    // passing it through a double would give a text ending in 992 instead of 993.
    const Case cases[] = {
        {"text as it is", QStringLiteral(" 560 "), QStringLiteral(" 560 ")},
        {"empty text is still text", QString(QLatin1String("")), QString(QLatin1String(""))},
        {"true", true, QStringLiteral("true")},
        {"false", false, QStringLiteral("false")},
        {"a whole double has no fraction", 560.0, QStringLiteral("560")},
        {"negative whole double", -3.0, QStringLiteral("-3")},
        {"a fraction in its shortest form", 0.3, QStringLiteral("0.3")},
        {"whole numbers up to 2^53 stay digits", 2.0e15, QStringLiteral("2000000000000000")},
        {"beyond that, the shortest form", 1.0e16, QStringLiteral("1e+16")},
        {"int", 42, QStringLiteral("42")},
        {"64-bit int", qint64(9007199254740993LL), QStringLiteral("9007199254740993")},
        {"a date by its text form", QDate(2026, 6, 7), QStringLiteral("2026-06-07")},
        {"absent", QVariant(), none},
        {"JSON null", QVariant::fromValue(nullptr), none},
        {"a list", QVariantList{1, 2}, none},
        {"a dictionary", QVariantMap{{QStringLiteral("a"), 1}}, none},
        {"a list of texts", QStringList{QStringLiteral("a")}, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SettingText::of(c.value), c.text);
    }
}

TEST(SettingText, NumbersFromAJsonAnswerAreSentAsTheServerWroteThem)
{
    // Whole numbers must come out without a fraction or exponent, whichever numeric type the JSON
    // conversion picks for them.
    const QVariantMap m = QJsonDocument::fromJson(R"({"score": 560, "ratio": 0.75, "rank": 12345})").toVariant().toMap();
    EXPECT_EQ(SettingText::of(m.value(QStringLiteral("score"))), QStringLiteral("560"));
    EXPECT_EQ(SettingText::of(m.value(QStringLiteral("ratio"))), QStringLiteral("0.75"));
    EXPECT_EQ(SettingText::of(m.value(QStringLiteral("rank"))), QStringLiteral("12345"));
}
