/*
 * Walks one user through the app against a server process started for this test, from the home tab
 * to the school and major lists. The steps run as one chain, so each needs the state left by the
 * one before: the score and province entered first feed the dashboard, and its totals are later
 * compared with the lists. Screens filled from the server are polled for their data with a limit
 * of 20 seconds.
 */
#include "ScoreEntryFixture.h"

#include "DevServerProcess.h"

#include "Controller/HomePage/WellViewController.h"
#include "HomeTab.h"
#include "Controller/V3/HomeV3ViewController.h"
#include "Controller/V3/RecommendSchMajorViewController.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolInfo.h"
#include "View/HomeItemButton.h"
#include "foundation/NetworkActivity.h"
#include "foundation/Strings.h"
#include "ui/CountingLabel.h"
#include "ui/FadingNavigationController.h"
#include "ui/RefreshControl.h"
#include "ui/SegmentedControl.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class RecommendEndToEndTest : public ScoreEntryTest
{
};

// A first run: the home tab opens score entry over itself; after the placement the dashboard from the
// home grid counts up the totals to the stand-in server's figures and the lists page through its recommendations.
TEST_F(RecommendEndToEndTest, FirstRunFromTheHomeTabToTheSecondSchoolPageAndTheMajorTab)
{
    DevServerProcess devServer;
    ASSERT_TRUE(devServer.start()) << qPrintable(devServer.output());
    // Set before the window exists, so that no screen can send a request to another address; the
    // fixture's TearDown resets it.
    ServerUtil::setApiBase(devServer.baseUrl() + QStringLiteral("api/"));

    window = std::make_unique<AppWindow>();
    auto *well = new WellViewController;
    auto *home = new FadingNavigationController(well);
    nav = home;
    window->setRootViewController(home);
    window->makeKeyAndVisible();
    window->activateWindow();
    // No score yet: score entry opens over the home tab.
    const auto presentedInput = [&]() -> InputViewController * {
        // While the modal is still opening there may be no presented controller; that case, like a
        // different type on top, gives null and keeps the wait polling.
        const QList<ViewController *> presented = window->presentedViewControllers();
        auto *modal = presented.isEmpty() ? nullptr : qobject_cast<NavigationController *>(presented.last());
        return modal ? qobject_cast<InputViewController *>(modal->topViewController()) : nullptr;
    };
    ASSERT_TRUE(TestUtil::waitUntil([&] { return presentedInput() != nullptr; }));
    // The fixture's helpers work on these two members, which only openPushed and openPresented
    // fill otherwise. With modal unset, picker() would search the home stack and miss the province
    // picker.
    input = presentedInput();
    modal = qobject_cast<NavigationController *>(window->presentedViewControllers().last());

    chooseProvince(QStringLiteral("河南"));
    clearScore();
    typeScore("620");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return input->actionButton()->isEnabled(); }));
    pressConfirm();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return window->presentedViewControllers().isEmpty(); }, 20000));
    ASSERT_TRUE(HomeTab::tapItem(well, HomeTab::Dashboard));
    auto *dashboard = qobject_cast<HomeV3ViewController *>(home->topViewController());
    ASSERT_NE(dashboard, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return dashboard->schoolCountLabel()->currentValue() > 0; }, 20000));
    // The first nonzero value counts as the total, so it must not be a step of a count-up; the
    // fixture has animations off.
    const qint64 schoolTotal = dashboard->schoolCountLabel()->currentValue();
    const qint64 majorTotal = dashboard->majorCountLabel()->currentValue();
    EXPECT_GT(majorTotal, 0);
    HomeItemButton *scoreTile = dashboard->itemButton(10);
    EXPECT_EQ(scoreTile->mainTitle(), "620");
    EXPECT_EQ(scoreTile->subTitle(), QStringLiteral("河南 - 理科"));

    tap(dashboard->schoolResultButton());
    auto *lists = qobject_cast<RecommendSchMajorViewController *>(home->topViewController());
    ASSERT_NE(lists, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return lists->leftDataList && !lists->leftDataList->isEmpty(); }, 20000));
    EXPECT_EQ(lists->switchControl()->titleForSegment(0),
              Strings::format("%@（%ld）", {Strings::localized("school"), schoolTotal}));
    const int firstPage = int(lists->leftDataList->size());
    // A page holds 20 rows: a total of 57 gives 20 here and 40 after the footer refresh, a total
    // of 12 gives 12 and skips the second page.
    EXPECT_EQ(firstPage, std::min<qint64>(20, schoolTotal));
    if (schoolTotal > 20) {
        ASSERT_TRUE(lists->leftFooter()->beginRefreshing());
        ASSERT_TRUE(TestUtil::waitUntil([&] { return !lists->leftFooter()->isRefreshing(); }, 20000));
        EXPECT_EQ(lists->leftDataList->size(), std::min<qint64>(40, schoolTotal));
        // Row 20 is the first of the second page; were page one appended again, it would equal row
        // 0.
        EXPECT_NE(lists->leftDataList->at(20)->schId, lists->leftDataList->at(0)->schId);
    }

    tap(lists->switchControl()->segment(1));
    EXPECT_FALSE(lists->isSelectLeftOrRight);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return lists->rightDataList && !lists->rightDataList->isEmpty(); }, 20000));
    EXPECT_FALSE(lists->rightDataList->at(0)->majorName.value_or(QString()).isEmpty());
    // devServer ends with this body, before TearDown destroys the window, so running requests get
    // time to finish. A timeout here does not fail the test.
    TestUtil::waitUntil([] { return NetworkActivity::shared().count() == 0; });
}

} // namespace
