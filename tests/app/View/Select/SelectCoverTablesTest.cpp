/*
 * Checks the tables behind the filter panels: the static functions that pick hot cities, provinces
 * and batches out of parsed files, the comparison that decides whether a range was moved, and the
 * panels' arrays when loaded from shipped, missing or malformed files. The function tests pass
 * small hand-made lists and need no panel. The file tests redirect static resource paths, which
 * the fixture resets after each test.
 */
#include "TempHome.h"

#include "Util/ToolsUtil.h"
#include "View/Select/SelectCoverBaseView.h"
#include "View/Select/SelectMajorCoverView.h"
#include "View/Select/SelectMultiView.h"
#include "View/Select/SelectSchoolCoverView.h"

#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QVariantMap loc(const QString &name, const QString &id)
{
    return {{"loc_namecn", name}, {"loc_id", id}, {"loc_x", "1.0"}, {"loc_y", "2.0"}};
}

QStringList namesOf(const QVariantList &list)
{
    QStringList names;
    for (const QVariant &entry : list)
        names.append(entry.toMap().value("loc_namecn").toString());
    return names;
}

} // namespace

TEST(SelectCoverTablesTest, HotCitiesMatchByNameOrPrefixWithoutTheCitySuffix)
{
    const QVariantList locations = {loc("武汉市", "420100"), loc("北京", "110000"), loc("北京市", "110100"),
                                    loc("湖北", "420000"), loc("长春市", "220100"), loc("", "0")};
    // The result keeps the order of the locations and cuts 市 from the names. 北京 and 北京市 both match
    // and both stay, so the name appears twice and only loc_id (110000 and 110100) tells them
    // apart; 湖北 is no hot city and drops out.
    const QVariantList cities = SelectCoverBaseView::hotCitiesOf(locations);
    EXPECT_EQ(namesOf(cities), (QStringList{"武汉", "北京", "北京", "长春"}));
    EXPECT_EQ(cities[0].toMap().value("loc_id").toString(), QStringLiteral("420100"));
    EXPECT_EQ(cities[2].toMap().value("loc_id").toString(), QStringLiteral("110100"));
    EXPECT_EQ(cities[0].toMap().keys(), (QStringList{"loc_id", "loc_namecn", "loc_x", "loc_y"}));
}

TEST(SelectCoverTablesTest, ProvincesFollowTheLocationFileAndNeedTheSameSpelling)
{
    const QVariantList locations = {loc("湖南", "430000"), loc("内蒙古自治区", "150000"), loc("湖北", "420000")};
    const QVariantList provinces = {QVariantMap{{"name", "湖北"}}, QVariantMap{{"name", "内蒙古"}},
                                    QVariantMap{{"name", "湖南"}}};
    // 湖南 comes first because the location list sets the order, not the province list. 内蒙古自治区 and
    // 内蒙古 differ in spelling, so neither gives an entry: the prefix rule of the hot cities does
    // not apply here.
    EXPECT_EQ(namesOf(SelectCoverBaseView::provincesOf(locations, provinces)), (QStringList{"湖南", "湖北"}));
}

TEST(SelectCoverTablesTest, BatchesOfTheStudentsProvinceKeepOnlyNameAndValue)
{
    // The extra x field is there to show that it is dropped from the result.
    const QVariantMap file{{"湖北", QVariantList{QVariantMap{{"name", "本科第一批"}, {"value", "bk1"}, {"x", 1}},
                                                 QVariantMap{{"name", "专科第一批"}, {"value", "zk1"}}}}};
    const auto batches = SelectCoverBaseView::batchesOf(file, "湖北");
    ASSERT_EQ(batches.size(), 2);
    EXPECT_EQ(batches[0], (QVariantMap{{"name", "本科第一批"}, {"value", "bk1"}}));
    EXPECT_TRUE(SelectCoverBaseView::batchesOf(file, "新疆").isEmpty());
    EXPECT_TRUE(SelectCoverBaseView::batchesOf(file, "").isEmpty());
    EXPECT_TRUE(SelectCoverBaseView::batchesOf(QVariant(QStringLiteral("garbage")), "湖北").isEmpty());
}

TEST(SelectCoverTablesTest, HasChangedComparesTwoDecimals)
{
    struct Case
    {
        double value;
        const char *text;
        bool changed;
    };
    // The value is compared as it reads with two decimals: 49.999 rounds to "50.00" and is
    // unchanged, while 49.99 stays "49.99" and counts as moved. 74.83f widens to a double slightly
    // off 74.83, which the rounding absorbs.
    for (const Case c : {Case{50, "50.00", false}, Case{49.999, "50.00", false}, Case{49.99, "50.00", true},
                         Case{74.83f, "74.83", false}, Case{0, "0.00", false}})
        EXPECT_EQ(SelectCoverBaseView::hasChanged(c.value, QLatin1String(c.text)), c.changed) << c.value;
}

class SelectCoverResourcesTest : public AppHomeTest
{
protected:
    // The paths are static and would otherwise stay redirected for later tests in the same
    // process.
    void TearDown() override { SelectCoverBaseView::setResourcePathsForTesting({}, {}, {}); }
};

TEST_F(SelectCoverResourcesTest, ShippedFilesGiveTheTablesOfTheStudentsProvince)
{
    ToolsUtil::saveAppConfigToNSUserDefaults({{"current_location", "湖北"}});
    SelectSchoolCoverView panel(QRect(0, 0, 375, 667));
    panel.loadSubviews();
    EXPECT_EQ(panel.batchArr.size(), 4);
    EXPECT_EQ(panel.areaArr.size(), 3);
    EXPECT_EQ(panel.schoolTypeArr.size(), 14);
    EXPECT_EQ(panel.bkMajorTypeArr.size(), 12);
    EXPECT_EQ(panel.zkMajorTypeArr.size(), 19);
    EXPECT_EQ(panel.abroadArr.size(), 5);
    EXPECT_TRUE(namesOf(panel.hotCityArr).contains(QStringLiteral("武汉")));
    EXPECT_GE(panel.provinceArr.size(), 30);
    EXPECT_EQ(panel.hotCityView->buttons().size(), panel.hotCityArr.size());
    EXPECT_TRUE(panel.scoreArr.isEmpty()); // a fresh home holds no saved score
}

TEST_F(SelectCoverResourcesTest, MissingOrMalformedFilesGiveEmptyTablesAndAWorkingPanel)
{
    const QString garbage = home.filePath("garbage.txt");
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ \"location\": [ oops");
    // Closing flushes the text to disk, so the panels below read the broken content and not an
    // empty file.
    file.close();
    ToolsUtil::saveAppConfigToNSUserDefaults({{"current_location", "湖北"}});
    for (const QString &path : {home.filePath("missing"), garbage}) {
        // Redirected before the panels are built, since they fill their tables while being set up.
        // Both a path with no file and a file that does not parse must end in empty tables.
        SelectCoverBaseView::setResourcePathsForTesting(path, path, path);
        SelectSchoolCoverView school(QRect(0, 0, 375, 667));
        school.loadSubviews();
        EXPECT_TRUE(school.batchArr.isEmpty());
        EXPECT_TRUE(school.hotCityArr.isEmpty());
        EXPECT_TRUE(school.provinceArr.isEmpty());
        EXPECT_TRUE(school.hotCityView->buttons().isEmpty());
        // The fixed tables are still there.
        EXPECT_EQ(school.schoolTypeView->buttons().size(), 14);
        SelectMajorCoverView major(QRect(0, 0, 375, 667));
        major.loadSubviews();
        EXPECT_EQ(major.typeView->buttons().size(), 12);
    }
}
