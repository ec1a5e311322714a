/*
 * Checks how names are filed into the sections of an alphabetical index and sorted inside them,
 * with Chinese names going by their pinyin. The filing tests are tables of name and expected
 * title, looked up through titleOf; the last test checks the order of whole names.
 */
#include "foundation/IndexedCollation.h"

#include <gtest/gtest.h>

namespace {

// Turns the section number into its title, so the tables can state letters instead of indexes.
QString titleOf(const QString &name)
{
    const IndexedCollation &c = IndexedCollation::current();
    return c.sectionTitles().at(c.sectionForName(name));
}

struct Case
{
    const char *name;
    const char *title;
};

} // namespace

TEST(IndexedCollation, SectionsAreTheAlphabetThenOther)
{
    const QStringList titles = IndexedCollation::current().sectionTitles();
    // 26 letters and "#": indexes 0 to 25 are A to Z, and 26 takes whatever has no letter.
    ASSERT_EQ(titles.size(), 27);
    EXPECT_EQ(titles.front(), "A");
    EXPECT_EQ(titles.at(25), "Z");
    EXPECT_EQ(titles.back(), "#");
    EXPECT_EQ(IndexedCollation::current().sectionIndexTitles(), titles);
    EXPECT_EQ(IndexedCollation::current().sectionForSectionIndexTitle(23), 23);
}

TEST(IndexedCollation, ProvincesAreFiledByTheirPinyinInitial)
{
    // 重庆 is read Chongqing and belongs under C, though 重 alone is often read zhong.
    const Case cases[] = {
        {"重庆", "C"},   {"陕西", "S"}, {"山西", "S"},   {"上海", "S"},     {"山东", "S"},   {"西藏", "X"},
        {"黑龙江", "H"}, {"安徽", "A"}, {"北京", "B"},   {"福建", "F"},     {"甘肃", "G"},   {"广东", "G"},
        {"广西", "G"},   {"贵州", "G"}, {"海南", "H"},   {"河北", "H"},     {"河南", "H"},   {"湖北", "H"},
        {"湖南", "H"},   {"吉林", "J"}, {"江苏", "J"},   {"江西", "J"},     {"辽宁", "L"},   {"内蒙古", "N"},
        {"宁夏", "N"},   {"青海", "Q"}, {"四川", "S"},   {"天津", "T"},     {"新疆", "X"},   {"云南", "Y"},
        {"浙江", "Z"},   {"澳门", "A"}, {"台湾", "T"},   {"香港", "X"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(titleOf(QString::fromUtf8(c.name)), QString::fromLatin1(c.title)) << c.name;
}

TEST(IndexedCollation, PlaceNamesWithAnUncommonFirstReading)
{
    // Reading 长 as zhang would file 长沙 under Z, and reading 厦 as sha would file 厦门 under S.
    const Case cases[] = {{"长沙", "C"}, {"长春", "C"}, {"厦门", "X"}, {"蚌埠", "B"}};
    for (const Case &c : cases)
        EXPECT_EQ(titleOf(QString::fromUtf8(c.name)), QString::fromLatin1(c.title)) << c.name;
}

TEST(IndexedCollation, LatinDigitsAndOtherScripts)
{
    // Accents and full-width forms fold to the plain letter, and leading spaces are skipped.
    // Digits of either width, Greek letters and the empty name go to "#".
    const Case cases[] = {{"beijing", "B"}, {"Éclair", "E"}, {"ｚｅｎ", "Z"}, {"123", "#"},
                          {"１２３", "#"},  {"Ωmega", "#"},  {"", "#"},      {"  西安", "X"}};
    for (const Case &c : cases)
        EXPECT_EQ(titleOf(QString::fromUtf8(c.name)), QString::fromLatin1(c.title)) << c.name;
}

TEST(IndexedCollation, NamesSortByPinyinWithinASection)
{
    const QStringList s = {QString::fromUtf8("四川"), QString::fromUtf8("山东"), QString::fromUtf8("上海"),
                           QString::fromUtf8("陕西"), QString::fromUtf8("山西")};
    const QStringList sorted = IndexedCollation::current().sortedNames(s);
    // shan(dong) < shan(xi) 山 < shan(xi) 陕 < shang(hai) < si(chuan)
    ASSERT_EQ(sorted.size(), 5);
    EXPECT_EQ(sorted.at(0), QString::fromUtf8("山东"));
    EXPECT_EQ(sorted.at(3), QString::fromUtf8("上海"));
    EXPECT_EQ(sorted.at(4), QString::fromUtf8("四川"));
    // 山西 and 陕西 are both spelled shanxi without tones, so either may take position 1 or 2.
    EXPECT_TRUE(sorted.mid(1, 2).contains(QString::fromUtf8("山西")));
    EXPECT_TRUE(sorted.mid(1, 2).contains(QString::fromUtf8("陕西")));
    // Negative means the first name sorts earlier: an before bei, while zhe comes after yun.
    EXPECT_LT(IndexedCollation::current().compare(QString::fromUtf8("安徽"), QString::fromUtf8("北京")), 0);
    EXPECT_GT(IndexedCollation::current().compare(QString::fromUtf8("浙江"), QString::fromUtf8("云南")), 0);
}
