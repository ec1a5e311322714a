/*
 * Checks how numbers are read out of loose text and variants: the number at the start counts, text
 * after it is ignored, and unreadable input gives 0. Tables hold the chosen edge cases, and a
 * sweep then compares doubleOf with a regular expression on many short texts.
 */
#include "foundation/NumberText.h"

#include <QRegularExpression>

#include <cmath>

#include <gtest/gtest.h>

#include <limits>

TEST(NumberTextTest, IntValueReadsTheLeadingIntegerOnly)
{
    struct Case
    {
        const char *text;
        qint64 value;
    };
    // The last case does not fit into qint64 and must give the maximum, not a wrapped value.
    for (const Case c : {Case{"612", 612}, Case{"85%", 85}, Case{"  -3x", -3}, Case{"+7", 7}, Case{"-", 0},
                         Case{"", 0}, Case{"abc12", 0}, Case{"1500-1800", 1500}, Case{"12.9", 12},
                         Case{"99999999999999999999", std::numeric_limits<qint64>::max()}})
        EXPECT_EQ(NumberText::intValue(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(NumberTextTest, LooseValuesReadNumbersTextsAndNothing)
{
    EXPECT_EQ(NumberText::integerOf(QVariant(5800)), 5800);
    EXPECT_EQ(NumberText::integerOf(QVariant(12.7)), 12);
    EXPECT_EQ(NumberText::integerOf(QVariant(QStringLiteral("42元"))), 42);
    EXPECT_EQ(NumberText::integerOf(QVariant()), 0);
    EXPECT_EQ(NumberText::integerOf(QVariant(QVariantList{1})), 0);
    EXPECT_DOUBLE_EQ(NumberText::doubleOf(QVariant(QStringLiteral("0.256"))), 0.256);
    EXPECT_DOUBLE_EQ(NumberText::doubleOf(QVariant(QStringLiteral("x"))), 0);
    EXPECT_DOUBLE_EQ(NumberText::doubleOf(QVariant(true)), 1);
}

TEST(NumberTextTest, DoubleValueReadsTheNumberAtTheStart)
{
    // An exponent counts only with digits behind it: "3e" gives 3, ".5e2x" gives 50. A value too
    // large for a double, 1e400, gives 0, unlike the clamped integer above.
    const struct { const char *text; double value; } cases[] = {
        {"650", 650}, {" 12.5分", 12.5}, {"-3", -3}, {"+.5", 0.5}, {"12.", 12}, {".5e2x", 50}, {"3e", 3},
        {"1e+3", 1000}, {"2E-1", 0.2}, {"-", 0}, {"", 0}, {"abc", 0}, {"\t\n7", 7}, {"1.2.3", 1.2},
        {"1e400", 0}, {"  -0.25%", -0.25}, {". 5", 0}, {"0x10", 0}, {"１２", 0}, {"7 8", 7},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(NumberText::doubleOf(QVariant(QString::fromUtf8(c.text))), c.value) << c.text;
    // The same as the pattern it was once read with, over many mixes of the characters that matter.
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QString alphabet = QStringLiteral(" 1.-e+9x");
    for (int code = 0; code < 8 * 8 * 8 * 8 * 8; ++code) {
        QString text;
        // The base-8 digits of the code, lowest first, pick the characters: code 10 has the digits
        // 2, 1, 0, 0, 0 and gives ".1" and three spaces.
        for (int k = code; text.size() < 5; k /= 8)
            text += alphabet.at(k % 8);
        const QRegularExpressionMatch m = leading.match(text);
        // "1e999" is among the texts: it matches the pattern but overflows, so 0 is expected.
        const double expected = m.hasMatch() && std::isfinite(m.captured(1).toDouble()) ? m.captured(1).toDouble() : 0;
        ASSERT_DOUBLE_EQ(NumberText::doubleOf(QVariant(text)), expected) << text.toStdString();
    }
}
