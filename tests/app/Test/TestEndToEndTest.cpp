/*
 * Walks one path through the app window against a server process that the test starts itself: home
 * tab, dashboard tile, questions, result page, and back. The type expected at the end is worked
 * out from the loaded questions, so no type is written into the test. The server's address is set
 * before the window is built, and each step works on the screen that the step before it opened,
 * which is why a missing screen stops the run.
 */
#include "TestScreenFixture.h"

#include "DevServerProcess.h"

#include "Controller/HomePage/WellViewController.h"
#include "HomeTab.h"
#include "Controller/V3/HomeV3ViewController.h"
#include "View/HomeItemButton.h"
#include "ui/FadingNavigationController.h"
#include "ui/TableView.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class TestEndToEndTest : public TestScreenTest
{
};

// From the home tab to the dashboard, its test tile, the shipped questions and the stand-in
// server's matching jobs, and back to the dashboard with the tile showing the type.
TEST_F(TestEndToEndTest, DashboardTileToTheResultAndBackWithTheTileFilled)
{
    TestContentViewController::setResourcePathForTesting({});
    TestResultViewController::setDescriptionPathForTesting({});
    DevServerProcess devServer;
    ASSERT_TRUE(devServer.start()) << qPrintable(devServer.output());
    // The path is appended without a slash of its own, so baseUrl() has to end in one.
    ServerUtil::setApiBase(devServer.baseUrl() + QStringLiteral("api/"));
    setProfile();
    setUser("user_diploma", "bk");

    window = std::make_unique<AppWindow>();
    auto *well = new WellViewController;
    auto *home = new FadingNavigationController(well);
    nav = home;
    window->setRootViewController(home);
    window->makeKeyAndVisible();
    window->activateWindow();
    settle();
    ASSERT_TRUE(HomeTab::tapItem(well, HomeTab::Dashboard));
    settle();
    auto *dashboard = qobject_cast<HomeV3ViewController *>(home->topViewController());
    ASSERT_NE(dashboard, nullptr);
    HomeItemButton *tile = dashboard->itemButton(12);
    EXPECT_TRUE(tile->hasImage());

    tap(tile);
    auto *intro = top<TestMainViewController>();
    ASSERT_NE(intro, nullptr);
    tap(intro->startButton());
    auto *content = top<TestContentViewController>();
    ASSERT_NE(content, nullptr);
    const int n = int(content->questionArr.size());
    // Each answer adds one letter, so with fewer than four questions some of the type's four
    // letters would have no answer behind them.
    ASSERT_GE(n, 4);
    // Always the first answer.
    for (int i = 0; i < n; ++i)
        tap(content->answerButton1());
    auto *result = top<TestResultViewController>();
    ASSERT_NE(result, nullptr);
    QString firstLetters;
    for (const QString &piece : content->questionArr)
        firstLetters += piece.split(u'@').value(1).trimmed().left(1);
    // The expected type comes from the screen's own function, so this checks that the taps reach
    // the result, not the rule that turns letters into a type.
    const QString type = TestContentViewController::typeForAnswers(firstLetters);
    EXPECT_EQ(result->finalResultString, type);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return result->answersReceived() == 1; }, 20000));
    ASSERT_TRUE(result->dataArr.has_value());
    ASSERT_FALSE(result->dataArr->isEmpty());
    // Section 0 is the summary, so two sections mean at least one job.
    EXPECT_GE(result->tableView()->numberOfSections(), 2);
    const QVariantList majors = result->dataArr->at(0).toMap().value("major_list").toList();
    EXPECT_FALSE(majors.isEmpty());
    EXPECT_FALSE(majors.value(0).toMap().value("major_name").toString().isEmpty());

    tap(home->navigationBar()->backButton());
    flushDeletes();
    // It has to be the same dashboard object, because the tile taken from it before the test is
    // read again below.
    ASSERT_EQ(home->topViewController(), dashboard);
    EXPECT_EQ(storedType(), type);
    EXPECT_EQ(storedFilter().value("cp_result").toString(), type);
    EXPECT_EQ(storedFilter().value("score").toString(), QStringLiteral("600"));
    EXPECT_FALSE(tile->hasImage());
    EXPECT_EQ(tile->mainTitle(), type);

    // The tile now opens the stored result at once.
    tap(tile);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top<TestResultViewController>() != nullptr; }));
    EXPECT_EQ(top<TestResultViewController>()->finalResultString, type);
    idle();
}

} // namespace
