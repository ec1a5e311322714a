/*
 * Checks the MD5 helper against known digests, and the conversion between six-digit hex text and
 * colours in both directions. The colour functions return optionals, so bad text or a missing
 * colour gives no value instead of a substitute colour.
 */
#include <gtest/gtest.h>

#include "Util/SecurityUtil.h"
#include "Util/UIColorCustomType.h"

namespace {

TEST(SecurityUtil, Md5IsLowercaseHexOfTheUtf8Bytes)
{
    EXPECT_EQ(SecurityUtil::md5(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    // A null string is hashed as zero bytes and still gives a full digest, not an empty result.
    EXPECT_EQ(SecurityUtil::md5(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(SecurityUtil::md5(QStringLiteral("The quick brown fox jumps over the lazy dog")),
              QStringLiteral("9e107d9d372bb6826bd81d3542a419d6"));
    // Stops at the first zero character.
    EXPECT_EQ(SecurityUtil::md5(QStringLiteral("abc") + QChar(0) + QStringLiteral("def")), SecurityUtil::md5(QStringLiteral("abc")));
}

TEST(HexColour, ReadsSixHexDigits)
{
    // Letter case makes no difference: AF is 10 × 16 + 15 = 175 and F0 is 15 × 16 = 240. Six
    // digits carry no alpha, so the colour is opaque.
    for (const char *text : {"00AFF0", "00aff0", "00aFf0"}) {
        const auto colour = UIColorCustomType::colorWithHexString(QString::fromLatin1(text));
        ASSERT_TRUE(colour.has_value()) << text;
        EXPECT_EQ(colour->red(), 0);
        EXPECT_EQ(colour->green(), 175);
        EXPECT_EQ(colour->blue(), 240);
        EXPECT_DOUBLE_EQ(colour->alphaF(), 1.0);
    }
}

TEST(HexColour, RefusesMalformedTexts)
{
    // Several of these have exactly six characters, so a length check is not enough: a lenient
    // number parser could accept the leading space, the plus sign or the 0x prefix.
    for (const char *text : {"#00AFF0", "00AFF", "0|AFF0", "00AFG0", "", "00AFF00", " 0AFF0", "0x0AFF", "+0AFF0"})
        EXPECT_FALSE(UIColorCustomType::colorWithHexString(QString::fromLatin1(text)).has_value()) << text;
}

TEST(HexColour, WritesLowercaseHexAndRoundTrips)
{
    // 0.5 × 255 is 127.5, and the fraction is dropped to give 127, or 7f; rounding up would give
    // 80.
    EXPECT_EQ(UIColorCustomType::hexValuesFromUIColor(QColor::fromRgbF(0.5f, 0.5f, 0.5f)).value_or(QString()), QStringLiteral("7f7f7f"));
    EXPECT_EQ(UIColorCustomType::hexValuesFromUIColor(QColor(Qt::white)).value_or(QString()), QStringLiteral("ffffff"));
    EXPECT_FALSE(UIColorCustomType::hexValuesFromUIColor(std::nullopt).has_value());
    // A default QColor is invalid but its components read as zero, so without a validity check it
    // would come out as black.
    EXPECT_FALSE(UIColorCustomType::hexValuesFromUIColor(QColor()).has_value());
    // The samples are lowercase because the writer's output is; they also show that dropping
    // fractions does not lower a component that came from whole hex digits.
    for (const char *text : {"ffffff", "000000", "00aff0", "39394a", "cac8d4", "f6f6f6"}) {
        const auto colour = UIColorCustomType::colorWithHexString(QString::fromLatin1(text));
        ASSERT_TRUE(colour.has_value());
        EXPECT_EQ(UIColorCustomType::hexValuesFromUIColor(*colour).value_or(QString()), QString::fromLatin1(text));
    }
}

} // namespace
