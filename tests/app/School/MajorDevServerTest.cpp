// The major and school-major pages in the running program against the stand-in server: from the home
// tab's sample school into a school-major, on to a similar major and from its recommended schools to
// a school, with phone-size pictures of every tab and of the insight row on the way.
#include "DevServerProcess.h"
#include "Screenshot.h"
#include "TabStrip.h"
#include "TempHome.h"
#include "TestUtil.h"

#include "Controller/HomePage/WellViewController.h"
#include "Controller/School/MajorViewController.h"
#include "Controller/School/SchMajViewController.h"
#include "Controller/School/SchoolViewController.h"
#include "Network/ServerUtil.h"
#include "Util/ToolsUtil.h"
#include "View/CaptionLineNode.h"
#include "View/DetailHeaderTitles.h"
#include "View/SchMajInsightCellNode.h"
#include "View/SchoolHeaderTexts.h"
#include "View/SchoolMajorCategoryNode.h"
#include "View/SchoolMajorRowNode.h"
#include "View/SwitchView.h"
#include "View/TabListCellNode.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/FadingNavigationController.h"
#include "ui/NodeTableView.h"
#include "ui/ProgressHUD.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs against a server process that is a local of the test body, so that object is already gone
// when TearDown starts; the window, a member, lives on until TearDown resets it.
class MajorDevServerTest : public AppHomeTest
{
protected:
    // The switch is global to the process, which is why TearDown turns animations on again for the
    // tests that follow.
    void SetUp() override { Animations::setEnabled(false); }
    void TearDown() override
    {
        // The pages go first, while the rest of the setup still stands. Deletions they left to the
        // event loop are then delivered by hand, since no loop runs between tests.
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgressHUD::dismiss();
        // Without this the next test would keep sending its requests to this test's server.
        ServerUtil::resetEndpoints();
        Animations::setEnabled(true);
    }

    // Shows each tab of a page in turn, waits for its rows and takes its picture.
    template <typename Page>
    void pictureTabs(Page *page, const QStringList &names)
    {
        // The names are in the order of the tabs, and each becomes the file name of its tab's
        // picture. A failed ASSERT in here ends only this helper; the calling test goes on.
        for (int i = 0; i < names.size(); ++i) {
            TabStrip::tap(page->switchView(), i);
            TestUtil::spin(30);
            // currentVC() is asked anew at each poll, so the rows counted are those of the tab
            // just tapped.
            ASSERT_TRUE(TestUtil::waitUntil([&] { return page->currentVC()->tableView()->count() > 0; }, 20000)) << qPrintable(names.at(i));
            TestUtil::spin(50);
            Screenshot::save(window.get(), names.at(i));
        }
        // Leaves the page on its first tab, because the test goes on to click a row of the intro.
        TabStrip::tap(page->switchView(), 0);
        TestUtil::spin(30);
    }

    // The window is the owner here; nav is a plain pointer into it and must not be used once the
    // window has been reset.
    std::unique_ptr<AppWindow> window;
    FadingNavigationController *nav = nullptr;
};

// Walks the rows from the top and returns the first node of type T, or null when there is none.
// The table keeps ownership of the node.
template <typename T>
T *firstNode(NodeTableView *table)
{
    for (int i = 0; i < table->count(); ++i)
        if (auto *n = qobject_cast<T *>(table->nodeAt(i)))
            return n;
    return nullptr;
}

} // namespace

TEST_F(MajorDevServerTest, SchoolToSchoolMajorToSimilarMajorToRecommendedSchool)
{
    DevServerProcess server;
    ASSERT_TRUE(server.start()) << qPrintable(server.output());
    ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
    // The stored settings are read, extended and written back whole, so that keys not named here
    // keep their values.
    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert(QStringLiteral("current_location"), QStringLiteral("北京"));
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    QVariantMap user = ToolsUtil::getUserConfig();
    user.insert(QStringLiteral("user_wenli"), QStringLiteral("li"));
    user.insert(QStringLiteral("user_last_score"), QStringLiteral("650"));
    user.insert(QStringLiteral("gaokao_max_score"), QStringLiteral("750"));
    user.insert(QStringLiteral("recommend_filter_param_dict"),
                QVariantMap{{"loc_name", QStringLiteral("北京")}, {"wl", "li"}, {"score", "650"}});
    // Saved before the first page is made, as the pages read these settings for their requests and
    // texts. The "li" set here comes back at the end as 理科 in the caption over the recommended
    // schools.
    ToolsUtil::saveUserConfigToNSUserDefaults(user);

    window = std::make_unique<AppWindow>();
    nav = new FadingNavigationController(new WellViewController);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    TestUtil::spin(30);

    // The sample school, pushed over the home tab as the finder and the recommended lists push it.
    auto *opened = new SchoolViewController;
    opened->schId = DevServerProcess::sampleSchoolId();
    opened->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(opened, true);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return qobject_cast<SchoolViewController *>(nav->topViewController()) != nullptr; }));
    auto *school = qobject_cast<SchoolViewController *>(nav->topViewController());
    // majorVC() stays null until the page has built its tabs, so it doubles as the sign that the
    // school has loaded.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return school->majorVC() != nullptr; }, 20000));

    // Its open majors (built when the tab is shown): the first category, its first major.
    TabStrip::tap(school->switchView(), 2);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !school->majorVC()->majorList.isEmpty(); }, 20000));
    NodeTableView *majors = school->majorVC()->tableView();
    auto *category = firstNode<SchoolMajorCategoryNode>(majors);
    ASSERT_NE(category, nullptr);
    // The categories start closed: a major's row exists only after its category has been clicked,
    // hence the wait for the first one.
    QTest::mouseClick(category->button(), Qt::LeftButton);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return firstNode<SchoolMajorRowNode>(majors) != nullptr; }));
    QTest::mouseClick(firstNode<SchoolMajorRowNode>(majors), Qt::LeftButton);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return qobject_cast<SchMajViewController *>(nav->topViewController()) != nullptr; }));
    auto *schMaj = qobject_cast<SchMajViewController *>(nav->topViewController());
    // Both pointers are tested because polling starts before the page has an intro tab, and the
    // tab exists before its insight cell.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return schMaj->introVC() && schMaj->introVC()->insightCell(); }, 20000));
    EXPECT_EQ(schMaj->headerTitles()->title(), QStringLiteral("北京大学"));
    EXPECT_FALSE(schMaj->title().isEmpty());
    EXPECT_FALSE(schMaj->headerTitles()->summary().string().isEmpty());
    // The server's insight reached the cell: an admission verdict, not the description.
    EXPECT_NE(schMaj->introVC()->insightCell()->lines().at(0).icon, QStringLiteral("pay_ask"));
    pictureTabs(schMaj, {"schmaj_page_intro", "schmaj_page_employment", "schmaj_page_scores"});
    // Checked after pictureTabs, which has shown the scores tab and waited for its rows.
    EXPECT_GT(schMaj->scoreVC()->scoreList.size(), 0);
    SchMajInsightCellNode *cell = schMaj->introVC()->insightCell();
    Screenshot::save(cell, "schmaj_insight_cell");

    // A similar major of its intro opens that major's page.
    const int similarRow = schMaj->introVC()->firstSimilarRow();
    // firstSimilarRow() gives -1 when the major has no similar ones, which must not reach
    // nodeAt().
    ASSERT_GE(similarRow, 0);
    auto *similar = qobject_cast<TabListCellNode *>(schMaj->introVC()->tableView()->nodeAt(similarRow));
    ASSERT_NE(similar, nullptr);
    // The name is copied before the click, to be compared with the title of the page that opens.
    const QString similarName = similar->titleArr.value(0);
    QTest::mouseClick(similar, Qt::LeftButton);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return qobject_cast<MajorViewController *>(nav->topViewController()) != nullptr; }));
    auto *major = qobject_cast<MajorViewController *>(nav->topViewController());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return major->introVC() && major->introVC()->tableView()->count() > 0; }, 20000));
    EXPECT_EQ(major->title(), similarName);
    EXPECT_TRUE(major->headerTitles()->subtitle().startsWith(Strings::localized("major_code")));
    pictureTabs(major, {"major_page_intro", "major_page_employment", "major_page_recommend_school"});

    // One of its recommended schools presents that school's page.
    TabStrip::tap(major->switchView(), 2);
    TestUtil::spin(30);
    NodeTableView *schools = major->schoolVC()->tableView();
    auto *row = firstNode<TabListCellNode>(schools);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(firstNode<CaptionLineNode>(schools)->textLabel()->text(), QStringLiteral("北京 - 理科"));
    const QString schoolName = row->titleArr.value(0);
    QTest::mouseClick(row, Qt::LeftButton);
    // A recommended school is presented over the window and not pushed, so nav's top page stays
    // the major and the new page is looked for among the window's presented controllers.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !window->presentedViewControllers().isEmpty(); }));
    auto *stack = qobject_cast<FadingNavigationController *>(window->presentedViewControllers().last());
    ASSERT_NE(stack, nullptr);
    auto *presented = qobject_cast<SchoolViewController *>(stack->topViewController());
    ASSERT_NE(presented, nullptr);
    // The header texts come only with the school's answer, so they are awaited before the name is
    // compared with the clicked row.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return presented->headerTexts() != nullptr; }, 20000));
    EXPECT_EQ(presented->headerTexts()->name(), schoolName);
}
