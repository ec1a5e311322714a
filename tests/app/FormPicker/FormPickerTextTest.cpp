// The texts of the picker rows, from the numbers of a school or major.
#include "Model/MajorInfo.h"
#include "Model/SchoolInfo.h"
#include "View/SchoolCardView.h"
#include "View/Form/FormPickerCell.h"
#include "View/Form/FormSearchCell.h"
#include "ui/Screen.h"

#include <gtest/gtest.h>

namespace {

TEST(FormPickerText, SchoolRowTexts)
{
    struct Case
    {
        qint64 year, score;
        double ratio;
        const char *contains;
        const char *notContains;
    };
    const Case cases[] = {
        {2005, 601, 0.5, ">5年投档线", nullptr},
        {0, 601, 0.5, ">-年投档线", nullptr},
        {2016, 0, 0.5, ">-</font>", nullptr},
        {2016, 620, 0.995, ">99%</font>", nullptr},
        {2016, 620, -1, ">-</font>", "%"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.contains);
        SchoolInfo s;
        s.toudangYear = c.year;
        s.toudangScore = c.score;
        s.safeRatio = c.ratio;
        const QString markup = QStringLiteral(">") + FormPickerCell::admissionMarkup(s);
        EXPECT_TRUE(markup.contains(QString::fromUtf8(c.contains))) << markup.toStdString();
        if (c.notContains && c.ratio < 0) {
            EXPECT_FALSE(markup.section(QStringLiteral("录取概率"), 1).contains(QString::fromUtf8(c.notContains)));
        }
    }
    EXPECT_EQ(FormPickerCell::rankingText(0), "综合排名 -");
    EXPECT_EQ(FormPickerCell::rankingText(12), "综合排名 12");
    EXPECT_EQ(FormPickerCell::rankingText(12).indexOf(u'1'), 5); // the highlighted part starts at 5
    EXPECT_EQ(FormPickerCell::salaryText(0), "薪资高于平均 -");
    const QString salary = FormPickerCell::salaryText(0.237);
    EXPECT_EQ(salary.mid(6), "23%");
}

// Fractions of a per cent are dropped, never a whole one: ratios whose product with 100 falls just
// short of a whole number in binary show that number, on the search card and the picker's card alike.
TEST(FormPickerText, SalaryPerCentsDropOnlyTheirFractions)
{
    const struct
    {
        double ratio;
        const char *shown;
    } cases[] = {{0.57, "57%"}, {0.29, "29%"}, {0.58, "58%"}, {0.237, "23%"}, {0.999, "99%"}, {0.5699, "56%"}};
    for (const auto &c : cases) {
        EXPECT_EQ(FormPickerCell::salaryText(c.ratio).mid(6), QString::fromLatin1(c.shown)) << c.ratio;
        EXPECT_EQ(SchoolCardView::salaryText(SchoolCardLook::findSchool(), c.ratio).string().mid(6), QString::fromLatin1(c.shown)) << c.ratio;
    }
}

TEST(FormPickerText, ThirteenCharacterNamesAreSetSmaller)
{
    EXPECT_DOUBLE_EQ(FormPickerCell::schoolNameFontSize(QString(12, u'大')), Screen::scaled(18));
    EXPECT_DOUBLE_EQ(FormPickerCell::schoolNameFontSize(QString(13, u'大')), Screen::scaled(15));
}

TEST(FormPickerText, MajorRowTexts)
{
    EXPECT_EQ(FormPickerCell::majorSalaryText(0), "毕业五年月薪￥ -");
    EXPECT_EQ(FormPickerCell::majorSalaryText(8500), "毕业五年月薪￥ 8500");
    EXPECT_EQ(FormPickerCell::peopleCountText(-1), "招生 -");
    EXPECT_EQ(FormPickerCell::peopleCountText(0), "招生 0");
    EXPECT_EQ(FormPickerCell::averageText(0, 2016), "-年平均分 -");
    EXPECT_EQ(FormPickerCell::averageText(612, 2016), "16年平均分 612");
    // A year too short to drop two characters is shown whole rather than as nothing.
    EXPECT_EQ(FormPickerCell::averageYearText(612, 7), "7");
}

TEST(FormPickerText, SearchRowTexts)
{
    EXPECT_EQ(FormSearchCell::salaryBadgeText(0), "-");
    EXPECT_EQ(FormSearchCell::salaryBadgeText(7200), "7200");
    MajorInfo m;
    m.salary = 0;
    m.jobWide = QStringLiteral("<script>宽</script>");
    const QString markup = FormSearchCell::majorDetailMarkup(m);
    // The white digits keep the badge's width; the server's text cannot open a tag of its own.
    EXPECT_TRUE(markup.contains(QStringLiteral("color=#ffffff>0</font>")));
    EXPECT_FALSE(markup.contains(QStringLiteral("<script>")));
    SchoolInfo s;
    s.avgScoreLi = 640;
    s.avgScoreWen = 612;
    s.scoreYearLi = 2016;
    s.schRankName = QStringLiteral("综合排名第3名");
    s.schType = QStringLiteral("综合");
    EXPECT_EQ(FormSearchCell::schoolRankText(s), "综合排名第3名  综合");
    EXPECT_TRUE(FormSearchCell::schoolScoreMarkup(s).contains(QStringLiteral("理640")));
    EXPECT_TRUE(FormSearchCell::schoolScoreMarkup(s).contains(QStringLiteral("（2016年平均分）")));
}

} // namespace
