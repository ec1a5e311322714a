/*
 * Each test launches the app through the fixture, brings a screen to the front, waits until it is
 * ready and hands it to save or saveAt. The assertions here only guard the way to the screen; the
 * pictures themselves are left to the eye. Pages are pushed without animation, so no picture
 * catches a slide halfway.
 */
#include "PhoneTopFixture.h"

#include <gtest/gtest.h>

// The screens whose top lies under the status bar, drawn at phone size for people to look at: the
// two tabs, the market home, and the school, major and career pages at the offsets where their bars
// turn. Each picture is written as statusbar-<screen>.png.
namespace {

using PhoneTopScreenshotTest = PhoneTopFixture;

TEST_F(PhoneTopScreenshotTest, HomeAndMeTabs)
{
    launchWith({});
    TabBarController *tabs = liveTabs();
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return homeStack()->topViewController()->hasAppeared(); }));
    save(QStringLiteral("home-tab"));
    // The index check after the click keeps a home picture from being saved under the me tab's
    // name.
    QTest::mouseClick(tabs->tabBar()->buttons().value(1), Qt::LeftButton);
    ASSERT_EQ(tabs->selectedIndex(), 1);
    save(QStringLiteral("me-tab"));
}

TEST_F(PhoneTopScreenshotTest, MarketHome)
{
    launchWith({QStringLiteral("--root"), QStringLiteral("market")});
    auto *nav = qobject_cast<FadingNavigationController *>(delegate->window()->rootViewController());
    ASSERT_NE(nav, nullptr);
    // The cast gives null for any other class, so a launch that came up with a different root page
    // fails here.
    ASSERT_TRUE(qobject_cast<MarketViewController *>(nav->topViewController()));
    save(QStringLiteral("market-home"));
}

TEST_F(PhoneTopScreenshotTest, SchoolAndMajorPagesWhereTheirBarsTurn)
{
    launchWith({});
    ASSERT_NE(homeStack(), nullptr);
    auto *school = new SchoolViewController;
    school->schId = QStringLiteral("10001");
    school->setHidesBottomBarWhenPushed(true);
    homeStack()->pushViewController(school, false);
    // A scroll view reaches an offset such as 167 only once its content is tall enough, so the
    // child page must exist and report a height first.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return school->currentVC() && school->currentVC()->reportedHeight() > 0; }, 10000));
    // The bar is still clear at 146 and filled at 147, so these two pictures show the page just
    // before and just after the turn.
    for (const int y : {0, 146, 147, 166, 167})
        saveAt(school->mainScrollView(), y, QStringLiteral("school-page-%1").arg(y));

    auto *major = new MajorViewController;
    major->majorId = QStringLiteral("20001");
    major->diplomaType = QStringLiteral("bk");
    homeStack()->pushViewController(major, false);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return major->currentVC() && major->currentVC()->reportedHeight() > 0; }, 10000));
    saveAt(major->mainScrollView(), 0, QStringLiteral("major-page-0"));
}

TEST_F(PhoneTopScreenshotTest, CareerDetail)
{
    launchWith({});
    ASSERT_NE(homeStack(), nullptr);
    auto *career = new CareerViewController;
    career->zhinengId = QStringLiteral("C#开发工程师");
    career->setHidesBottomBarWhenPushed(true);
    homeStack()->pushViewController(career, false);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return career->title() == QStringLiteral("C#开发工程师"); }, 10000));
    settle();
    saveAt(career->mainScrollView(), 0, QStringLiteral("career-detail-0"));
    // The header is 165 high and its last 64 points lie under the bars: 165 - 64 = 101 is the last
    // clear offset, 102 the first filled one.
    saveAt(career->mainScrollView(), 102, QStringLiteral("career-detail-102"));
}

} // namespace
