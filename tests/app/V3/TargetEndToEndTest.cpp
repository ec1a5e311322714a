#include "TargetFixture.h"

#include "DevServerProcess.h"

#include "Controller/HomePage/WellViewController.h"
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
    DevServerProcess devServer;
    ASSERT_TRUE(devServer.start()) << qPrintable(devServer.output());
    ServerUtil::setApiBase(devServer.baseUrl() + QStringLiteral("api/"));
    const QVariantMap profile{{"loc_name", QStringLiteral("河南")}, {"wl", "li"}, {"score", "600"}, {"batch", "bk1"}};
    setUser(RecommendFilter::kSettingsKey, profile);

    window = std::make_unique<AppWindow>();
    auto *home = new FadingNavigationController(new WellViewController);
    nav = home;
    window->setRootViewController(home);
    window->makeKeyAndVisible();
    settle();
    auto *entry = home->topViewController()->view()->findChild<QPushButton *>(QStringLiteral("targetEntry"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->accessibleName(), Strings::localized("target_title"));
    tap(entry);
    target = qobject_cast<TargetViewController *>(home->topViewController());
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return target->schoolCount > 0; }, 10000));
    const qint64 allSchools = target->schoolCount;

    tapSchoolRow(2);
    tapPicker("985");
    confirm();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return target->schoolCount < allSchools; }, 10000))
        << "985 alone recommends fewer schools";
    const qint64 level985 = target->schoolCount;
    EXPECT_EQ(target->leftButton()->text(), Strings::format("%@（%ld）", {Strings::localized("school"), level985}));

    tapSchoolRow(0);
    tapPicker(QStringLiteral("北京"));
    tapPicker(QStringLiteral("湖北"));
    confirm();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return target->schoolCount < level985; }, 10000));

    RefreshCounter refresh;
    home->popViewController(false);
    settle();
    flushDeletes();

    QVariantMap expected = profile;
    expected.insert("sch_level", "[\"985\",]");
    expected.insert("loc_city", "[\"110000\",]");
    expected.insert("loc_province", "[\"420000\",]");
    EXPECT_EQ(storedFilter(), expected);
    EXPECT_EQ(refresh.count, 1);
    EXPECT_EQ(RecommendFilter::intentCount(storedFilter()), 2);
}

} // namespace
