/*
 * Drives the intent filter as a user would, from the home tab through the dashboard to the filter
 * screen and back, with the counts coming from a separate server process instead of the fixture's
 * scripted replies. The totals are whatever that server computes, so the test compares them with
 * one another and fixes no figure. Each confirmation must finish its count before the next step,
 * since the next comparison uses the figure it left. The filter stored on leaving is then compared
 * as a whole map.
 */
#include "TargetFixture.h"

#include "DevServerProcess.h"

#include "Controller/HomePage/WellViewController.h"
#include "Controller/V3/HomeV3ViewController.h"
#include "HomeTab.h"
#include "View/HomeItemButton.h"
#include "ui/FadingNavigationController.h"

#include <gtest/gtest.h>

namespace {

class TargetEndToEndTest : public TargetScreenTest
{
};

// A student opens the intent filter from the home tab, picks the 985 level and a region, and goes
// back; the stand-in server answers every count.
TEST_F(TargetEndToEndTest, PickLevelAndRegionFromTheHomeTabAgainstTheStandInServer)
{
    // A local of the test body, so the process ends before TearDown destroys the window.
    // setApiBase then overrides the address SetUp gave, and TearDown's resetEndpoints undoes both.
    DevServerProcess devServer;
    ASSERT_TRUE(devServer.start()) << qPrintable(devServer.output());
    ServerUtil::setApiBase(devServer.baseUrl() + QStringLiteral("api/"));
    const QVariantMap profile{{"loc_name", QStringLiteral("河南")}, {"wl", "li"}, {"score", "600"}, {"batch", "bk1"}};
    // Stored before any screen is built, because the filter screen takes its starting profile from
    // what is stored. The same map is the base of the expected result at the end.
    setUser(RecommendFilter::kSettingsKey, profile);

    HomeTab::storeProfile("600", "li");
    window = std::make_unique<AppWindow>();
    auto *well = new WellViewController;
    auto *home = new FadingNavigationController(well);
    nav = home;
    window->setRootViewController(home);
    window->makeKeyAndVisible();
    settle();
    // Home, the dashboard's grid item, then the dashboard's intent tile.
    ASSERT_TRUE(HomeTab::tapItem(well, HomeTab::Dashboard));
    settle();
    auto *dashboard = qobject_cast<HomeV3ViewController *>(home->topViewController());
    ASSERT_NE(dashboard, nullptr);
    // Checked before the tap because tap() reads the widget's rectangle and would dereference
    // null.
    ASSERT_NE(dashboard->itemButton(11), nullptr);
    tap(dashboard->itemButton(11));
    target = qobject_cast<TargetViewController *>(home->topViewController());
    ASSERT_NE(target, nullptr);
    // The first total is unknown, so any positive number will do. It becomes the upper bound for
    // the next step.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return target->schoolCount > 0; }, 10000));
    const qint64 allSchools = target->schoolCount;

    tapSchoolRow(2);
    tapPicker("985");
    confirm();
    // The wait itself is the check: the figure must fall below the unfiltered total within the
    // time given. Reading schoolCount right after confirm() could still give the old number.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return target->schoolCount < allSchools; }, 10000))
        << "985 alone recommends fewer schools";
    const qint64 level985 = target->schoolCount;
    EXPECT_EQ(target->leftButton()->text(), Strings::format("%@（%ld）", {Strings::localized("school"), level985}));

    tapSchoolRow(0);
    // 北京 appears twice in the region table and the helper takes the first row, the hot city, so it
    // ends up in loc_city. 湖北 is a province row and goes to loc_province.
    tapPicker(QStringLiteral("北京"));
    tapPicker(QStringLiteral("湖北"));
    confirm();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return target->schoolCount < level985; }, 10000));

    // Created just before the pop, so a refresh posted earlier in the walk is not counted.
    RefreshCounter refresh;
    home->popViewController(false);
    settle();
    flushDeletes();

    // The whole map is compared: the profile, batch included, must survive, the three condition
    // keys must be added, and a leftover such as filter_type would fail the test.
    QVariantMap expected = profile;
    expected.insert("sch_level", "[\"985\",]");
    expected.insert("loc_city", "[\"110000\",]");
    expected.insert("loc_province", "[\"420000\",]");
    EXPECT_EQ(storedFilter(), expected);
    EXPECT_EQ(refresh.count, 1);
    // Three keys were added but the count is 2, in line with loc_city and loc_province being two
    // halves of one region condition.
    EXPECT_EQ(RecommendFilter::intentCount(storedFilter()), 2);
}

} // namespace
