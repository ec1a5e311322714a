/*
 * Checks the option tables behind the pickers and the functions that turn a stored condition into
 * a row label, without any window. The region table is built once from the shipped files, once
 * from small files written by the test and once from paths that do not exist. The composers take a
 * list string such as ["985","211",] and, for coded conditions, the table in which each code is
 * looked up.
 */
#include "Controller/V3/TargetOptionTables.h"
#include "Controller/V3/TargetViewController.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList names(const QVariantList &table)
{
    // Keeps the table's order and its headings, so one comparison with a string list checks the
    // content and the layout together.
    QStringList list;
    for (const QVariant &option : table)
        list.append(TargetOptionTables::optionName(option));
    return list;
}

// ---- the region table from the shipped files ----

TEST(TargetRegionTable, ShippedFilesGiveHeadingsAtOneAndTenHotCitiesThenEveryProvinceOnce)
{
    // The default constructor reads the shipped files.
    const TargetOptionTables tables;
    const QVariantList &area = tables.areaList;
    // Stops here if the table is short, since the fixed indexes up to 11 below would be out of
    // range.
    ASSERT_GT(area.size(), 11);
    EXPECT_EQ(TargetOptionTables::optionName(area[0]), QStringLiteral("不限"));
    EXPECT_EQ(TargetOptionTables::optionValue(area[0]), "all");
    QList<int> headings;
    for (int i = 0; i < area.size(); ++i)
        if (TargetOptionTables::isHeading(area[i]))
            headings.append(i);
    // The layout is "any" at 0, a heading at 1, eight cities at 2 to 9, a heading at 10 and the
    // provinces from 11. The screen tests rely on the same heading rows.
    EXPECT_EQ(headings, (QList<int>{1, 10}));
    EXPECT_EQ(TargetOptionTables::optionName(area[1]), QStringLiteral("热门城市"));
    EXPECT_EQ(TargetOptionTables::optionName(area[10]), QStringLiteral("全部省份"));

    // Hot cities in the file's order, their "市" dropped, with the file's ids.
    const QStringList hot = names(area.mid(2, 8));
    EXPECT_EQ(hot, (QStringList{"北京", "天津", "上海", "南京", "武汉", "广州", "成都", "西安"}));
    // Row 5 is the fourth city, 南京 (2 + 3), so a shift between names and ids would show up here.
    EXPECT_EQ(TargetOptionTables::optionValue(area[5]), "320100");
    // Compared as sets because the table follows the region file's order, while hotCityList may
    // have its own.
    EXPECT_EQ(QSet<QString>(hot.cbegin(), hot.cend()),
              QSet<QString>(tables.hotCityList.cbegin(), tables.hotCityList.cend()));

    // Every province of the "province" file once, under its full name.
    const QStringList provinces = names(area.mid(11));
    ASSERT_EQ(tables.provinceList.size(), 31);
    // Together with the loop below this rules out gaps, repeats and extras: 31 rows, and each of
    // the 31 names found exactly once.
    EXPECT_EQ(provinces.size(), 31);
    for (const QVariant &p : tables.provinceList)
        EXPECT_EQ(provinces.count(p.toMap().value("name").toString()), 1) << p.toMap().value("name").toString().toStdString();
    // 北京 is listed in both parts with the same id.
    EXPECT_EQ(TargetOptionTables::optionValue(area[2]), TargetOptionTables::optionValue(area[11]));
}

TEST(TargetRegionTable, BuiltFromOtherFilesAndWithoutFiles)
{
    // Removed with its files when the test ends.
    QTemporaryDir dir;
    const QString province = dir.filePath("province.plist");
    const QString loc = dir.filePath("loc.txt");
    QFile p(province);
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write(R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>province</key><array>
        <dict><key>name</key><string>北京</string></dict><dict><key>name</key><string>河南</string></dict>
        </array></dict></plist>)");
    // Closing writes the buffered text to disk; the table is built from the path later and must
    // find the whole file.
    p.close();
    QFile l(loc);
    ASSERT_TRUE(l.open(QIODevice::WriteOnly));
    // The order differs on purpose from the province file: 河南 comes first here and second there.
    // 北京市 and 北京 carry different ids so that the result tells which entry a row came from.
    l.write(R"({"location":[{"loc_namecn":"河南","loc_id":"410000"},{"loc_namecn":"北京市","loc_id":"110000"},
        {"loc_namecn":"成都市","loc_id":"510100"},{"loc_namecn":"北京","loc_id":"110001"}]})");
    l.close();

    // Walking the region file in order gives the hot cities 北京 (from 北京市), 成都 and 北京 again, then
    // the provinces 河南 and 北京. The provinces thus follow the region file, not the province file,
    // which lists 北京 first.
    const TargetOptionTables tables(province, loc);
    // 北京市 counts as the hot city 北京; only the exact 北京 is a province.
    EXPECT_EQ(names(tables.areaList), (QStringList{"不限", "热门城市", "北京", "成都", "北京", "全部省份", "河南", "北京"}));
    // Row 2 has the id of 北京市 and row 7 that of the exact 北京, although both show the same name.
    EXPECT_EQ(TargetOptionTables::optionValue(tables.areaList[2]), "110000");
    EXPECT_EQ(TargetOptionTables::optionValue(tables.areaList[7]), "110001");

    const TargetOptionTables missing(dir.filePath("none.plist"), dir.filePath("none.txt"));
    // Without files the three fixed rows remain, so "any" can still be chosen. The second heading
    // is then at index 2, so its place depends on the number of hot cities.
    EXPECT_EQ(names(missing.areaList), (QStringList{"不限", "热门城市", "全部省份"}));
}

TEST(TargetOptionTables, RowsAndFixedTables)
{
    const TargetOptionTables t;
    // The position in these lists is the row number the screen tests tap: 0 is the region, 2 the
    // school level, 5 the gender ratio.
    EXPECT_EQ(t.leftTitleList, (QStringList{"地区不限", "学校类型不限", "学校级别不限", "读研比例不限", "出国比例不限",
                                            "男女比例不限"}));
    EXPECT_EQ(t.rightTitleList, (QStringList{"专业类别不限", "男女比例不限", "出国难易程度不限"}));
    EXPECT_EQ(t.rightIconList, (QStringList{"book_icon44x44", "bag_icon44x44", "gender_icon44X44"}));
    // The entries refer to the tables inside t and copy nothing. The sizes include the "any" row,
    // so four levels means three real ones.
    const struct
    {
        const char *table;
        const QVariantList &options;
        int size;
    } sizes[] = {{"school types", t.schoolTypeArr, 15},  {"levels", t.schoolLevelArr, 4},
                 {"postgraduate", t.masterRatioArr, 4},  {"abroad", t.abroadRatioArr, 4},
                 {"gender", t.fmRatioArr, 4},            {"abroad difficulty", t.abroadDifficultArr, 6},
                 {"bachelor", t.bkMajorTypeArr, 13},     {"vocational", t.zkMajorTypeArr, 20}};
    for (const auto &c : sizes) {
        EXPECT_EQ(c.options.size(), c.size) << c.table;
        // value(0) returns an invalid QVariant for an empty table, so a missing table fails the
        // check instead of reading out of range.
        EXPECT_TRUE(TargetOptionTables::isAnyOption(c.options.value(0))) << c.table;
        // "Any" may stand at row 0 alone: the ticking rules treat it as the opposite of every
        // other row.
        for (int i = 1; i < c.options.size(); ++i)
            EXPECT_FALSE(TargetOptionTables::isAnyOption(c.options[i])) << c.table << " " << i;
    }
    // Ratio options have a code that differs from the text shown, while a school type's value is
    // its Chinese name. That is why types need no table to make a label and ratios do.
    EXPECT_EQ(TargetOptionTables::optionValue(t.masterRatioArr[2]), "in20-50");
    EXPECT_EQ(TargetOptionTables::optionValue(t.schoolTypeArr[3]), QStringLiteral("综合"));
    for (const QString &icon : t.leftIconList + t.rightIconList)
        EXPECT_FALSE(icon.isEmpty());
}

// ---- label composers ----

TEST(TargetLabelComposers, NameTextsOfListStrings)
{
    // The comma before the closing bracket is the form the screen stores. The list without it must
    // read the same, and an empty list gives an empty text, not a stray separator.
    const struct
    {
        QString list;
        QString text;
    } cases[] = {
        {QStringLiteral("[\"工科\",]"), QStringLiteral("工科")},
        {QStringLiteral("[\"工科\",\"师范\",]"), QStringLiteral("工科、师范")},
        {QStringLiteral("[\"工科\",\"师范\",\"医药\",\"政法\",]"), QStringLiteral("工科、师范、医药、政法")},
        {QStringLiteral("[\"工科\",\"师范\"]"), QStringLiteral("工科、师范")},
        {QStringLiteral("[]"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TargetViewController::composeShowText(c.list), c.text) << qPrintable(c.list);
}

TEST(TargetLabelComposers, CodeTextsLookUpTheNamesOfThePairTable)
{
    // Declared before the cases because they hold references to its tables.
    const TargetOptionTables t;
    // Names come out in the order of the list, not of the table: lv5, lv1, lv3 stays in that
    // order. A code the table does not know is dropped together with its separator, so gt50
    // followed by unknown gives one name.
    const struct
    {
        QString list;
        const QVariantList &table;
        QString text;
    } cases[] = {
        {QStringLiteral("[\"985\",]"), t.schoolLevelArr, QStringLiteral("985")},
        {QStringLiteral("[\"985\",\"211\",]"), t.schoolLevelArr, QStringLiteral("985、211")},
        {QStringLiteral("[\"in20-50\",]"), t.masterRatioArr, QStringLiteral("20%-50%之间")},
        {QStringLiteral("[\"lv5\",\"lv1\",\"lv3\",]"), t.abroadDifficultArr,
         QStringLiteral("不易出国、易出国，好就业、较易出国，好就业")},
        {QStringLiteral("[\"gt50\",\"unknown\",]"), t.masterRatioArr, QStringLiteral("大于50%")},
        {QStringLiteral("[\"all\",]"), t.fmRatioArr, QStringLiteral("不限")},
        {QStringLiteral("[]"), t.fmRatioArr, QString()},
        {QStringLiteral("[\"no\",]"), t.areaList, QString()}, // a heading is never a value
    };
    for (const auto &c : cases)
        EXPECT_EQ(TargetViewController::composeShowTextWithDataArr(c.list, c.table), c.text) << qPrintable(c.list);
    // This piece keeps its final separator, unlike the finished text above, so another piece can
    // be appended directly.
    EXPECT_EQ(TargetViewController::composeLocation(QStringLiteral("[\"985\",\"211\",]"), t.schoolLevelArr),
              QStringLiteral("985、211、"));
}

TEST(TargetLabelComposers, RegionTextPutsCitiesBeforeProvinces)
{
    const TargetOptionTables t;
    // The first case has two provinces and one city, and the city still comes first: 440100 gives
    // 广州, then 河南 and 湖北. With one key absent the other stands alone, and with neither the text is
    // empty.
    const struct
    {
        QVariantMap filter;
        QString text;
    } cases[] = {
        {{{"loc_province", "[\"410000\",\"420000\",]"}, {"loc_city", "[\"440100\",]"}}, QStringLiteral("广州、河南、湖北")},
        {{{"loc_city", "[\"110000\",\"510100\",]"}}, QStringLiteral("北京、成都")},
        {{{"loc_province", "[\"650000\",]"}}, QStringLiteral("新疆")},
        {{{"loc_province", "[\"999999\",]"}}, QString()}, // an id missing from the file is left out
        {{{"loc_city", "[]"}}, QString()},
        {{}, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TargetViewController::composeShowLocation(c.filter, t.areaList), c.text);
}

} // namespace
