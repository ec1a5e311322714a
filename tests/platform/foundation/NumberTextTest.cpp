#include "foundation/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

TEST(NumberTextTest, IntValueReadsTheLeadingIntegerOnly)
{
    struct Case
    {
        const char *text;
        qint64 value;
    };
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

TEST(NumberTextTest, WholeIntegerMeansTheWholeText)
{
    for (const char *yes : {"5800", "-12", "+3", "0"})
        EXPECT_TRUE(NumberText::isWholeInteger(QString::fromLatin1(yes))) << yes;
    for (const char *no : {"", "+", "-", "58 00", "5800元", "1500-1800", "35%", "1.5", " 12", "12\n", "１２"})
        EXPECT_FALSE(NumberText::isWholeInteger(QString::fromUtf8(no))) << no;
}
