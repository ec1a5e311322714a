/*
 * Pins the exact texts and row arithmetic that RecommendCellText produces for school and major
 * cells, including what appears when a value is missing. Expected labels are mostly looked up
 * through Strings::localized, so rewording a translation does not break those checks. One test
 * also feeds a SchoolInfo to the search and picker screens' own markup functions and compares them
 * with RecommendCellText, which ties the three score lines together. The tests share no state and
 * can run in any order.
 */
#include "Controller/Search/SearchSchoolViewController.h"
#include "Model/SchoolInfo.h"
#include "View/Form/FormPickerCell.h"
#include "View/RecommendCellText.h"
#include "foundation/Strings.h"

#include <gtest/gtest.h>

namespace {

// One input and its expected text. The ratio is a fraction of one, and a negative value stands for
// no ratio at all, which is different from a real 0.0.
struct ChanceCase
{
    double ratio;
    const char *shown;
};

class ChanceTextTest : public ::testing::TestWithParam<ChanceCase>
{
};

TEST_P(ChanceTextTest, ShowsThePerCentOrADashWhenTheServerHasNone)
{
    EXPECT_EQ(RecommendCellText::chanceText(GetParam().ratio), QString::fromUtf8(GetParam().shown));
}

// The top end stops at 99%: 0.995 is 99.5 per cent and 1.0 is a full hundred, yet both show 99%.
// Zero is a genuine value and shows 0%, not the dash.
INSTANTIATE_TEST_SUITE_P(Ratios, ChanceTextTest,
                         ::testing::Values(ChanceCase{-1, "-"}, ChanceCase{0.5, "50%"}, ChanceCase{0.995, "99%"},
                                           ChanceCase{1.0, "99%"}, ChanceCase{0.0, "0%"}, ChanceCase{0.871, "87%"}));

TEST(RecommendCellTextTest, YearAndFilingScoreShowADashBelowOne)
{
    EXPECT_EQ(RecommendCellText::yearText(0), "-");
    EXPECT_EQ(RecommendCellText::yearText(2017), "17");
    // The year is cut to its last two digits as a number, without zero padding, so 2009 gives 9
    // and not 09.
    EXPECT_EQ(RecommendCellText::yearText(2009), "9");
    EXPECT_EQ(RecommendCellText::scoreText(0), "-");
    EXPECT_EQ(RecommendCellText::scoreText(612), "612");
}

TEST(RecommendCellTextTest, ScoreLineNamesPredictedOrRealFilingScore)
{
    const QString predicted = RecommendCellText::scoreLineMarkup(2017, true, 601, 0.5);
    EXPECT_TRUE(predicted.startsWith("17" + Strings::localized("enroll_predict_toudang_score"))) << predicted.toStdString();
    EXPECT_TRUE(predicted.contains(">601</font>"));
    EXPECT_TRUE(predicted.contains(">50%</font>"));
    // With no year, the dash takes the place of the two digits in front of the label, and the
    // false flag switches to the other label.
    const QString real = RecommendCellText::scoreLineMarkup(0, false, 0, -1);
    EXPECT_TRUE(real.startsWith("-" + Strings::localized("enroll_toudang_score"))) << real.toStdString();
    EXPECT_TRUE(real.contains(">-</font>"));
}

TEST(RecommendCellTextTest, SearchAndPickerSchoolCardsBoldTheScoreTheRecommendCardDoesNot)
{
    SchoolInfo school;
    school.toudangYear = 2017;
    school.isPredict = true;
    school.toudangScore = 612;
    school.safeRatio = 0.5;
    const QString plain = RecommendCellText::scoreLineMarkup(2017, true, 612, 0.5);
    EXPECT_FALSE(plain.contains("font-weight")) << plain.toStdString();
    // The match is on literal text, so attribute order, quoting and spacing in the markup all
    // count.
    const QString boldScore = QStringLiteral("<font style='font-weight:bold;' size=18 color=#00AFF0>612</font>");
    for (const QString &card : {SearchSchoolViewController::scoreLineMarkup(school), FormPickerCell::admissionMarkup(school)}) {
        EXPECT_TRUE(card.contains(boldScore)) << card.toStdString();
        // Apart from the bold score, the same line as the recommend card's.
        QString unbolded = card;
        // The removed text includes its leading space, so what remains is a tag spaced exactly
        // like the plain one.
        unbolded.replace(QStringLiteral(" style='font-weight:bold;'"), QString());
        EXPECT_EQ(unbolded, plain);
    }
}

TEST(RecommendCellTextTest, RankingSalaryAndMatchTexts)
{
    const QString ranking = Strings::localized("recommend_schmaj_ranking");
    EXPECT_EQ(RecommendCellText::rankingText(0), ranking + " -");
    EXPECT_EQ(RecommendCellText::rankingText(12), ranking + " 12");
    // The highlight of the ranking number starts at index 5.
    EXPECT_EQ(RecommendCellText::rankingText(12).mid(5), "12");
    EXPECT_EQ(RecommendCellText::salaryRatioText(0), Strings::localized("recommend_schmaj_salary_text_placeholder"));
    // One decimal is kept here, 0.123 becoming 12.3%, whereas the chance text shows whole per
    // cents.
    EXPECT_TRUE(RecommendCellText::salaryRatioText(0.123).contains("12.3%")) << RecommendCellText::salaryRatioText(0.123).toStdString();
    EXPECT_TRUE(RecommendCellText::salary5Text(0).endsWith("-"));
    EXPECT_TRUE(RecommendCellText::salary5Text(8500).endsWith("8500"));
    // A count of zero selects a separate message instead of printing 0 in the usual sentence.
    EXPECT_EQ(RecommendCellText::schoolMatchText(QString("北京大学"), 0),
              Strings::localized("recommend_schmaj_alert_no_match_school"));
    EXPECT_TRUE(RecommendCellText::schoolMatchText(QString("北京大学"), 7).contains("北京大学"));
    EXPECT_TRUE(RecommendCellText::majorMatchText(QString("计算机科学与技术"), 3).contains("3"));
}

TEST(RecommendCellTextTest, BadgeOnlyForTheKnownTiers)
{
    for (const char *tier : {"nan", "chong", "wen", "bao", "no_data"})
        EXPECT_EQ(RecommendCellText::badgeImageName(QString::fromLatin1(tier)), QString::fromLatin1(tier) + "_icon60X60");
    // Tier names must match exactly, including case. Anything else yields an empty name, so an
    // unexpected string never becomes part of an image path.
    for (const char *other : {"", "../../etc/passwd", "WEN", "wen/../nan", "icon_back@2x"})
        EXPECT_TRUE(RecommendCellText::badgeImageName(QString::fromLatin1(other)).isEmpty()) << other;
    EXPECT_TRUE(RecommendCellText::badgeImageName(std::nullopt).isEmpty());
}

TEST(RecommendCellTextTest, BannerSlotStandsAtRowThreeOnlyAfterThreeMajors)
{
    EXPECT_EQ(RecommendCellText::majorRowCount(3), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(RecommendCellText::isBannerSlot(3, row));
    // Four majors need five rows: rows 0 to 2 show majors 0 to 2, row 3 is the slot, and row 4
    // shows major 3. Rows 3 and 4 share an index, so only isBannerSlot tells them apart.
    EXPECT_EQ(RecommendCellText::majorRowCount(4), 5);
    EXPECT_TRUE(RecommendCellText::isBannerSlot(4, 3));
    EXPECT_EQ(RecommendCellText::majorIndexForRow(4, 2), 2);
    EXPECT_EQ(RecommendCellText::majorIndexForRow(4, 3), 3); // the collapsed slot holds major 3
    EXPECT_EQ(RecommendCellText::majorIndexForRow(4, 4), 3); // the fourth major follows the slot
    EXPECT_EQ(RecommendCellText::majorRowCount(0), 0);
}

} // namespace
