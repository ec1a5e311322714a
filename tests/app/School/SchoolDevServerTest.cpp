// The school page in the running program against the stand-in server: from the home tab's sample
// school through all four tabs into a school-major row, with phone-size pictures on the way.
#include "DevServerProcess.h"
#include "PointerDrag.h"
#include "Screenshot.h"
#include "TabStrip.h"
#include "TempHome.h"
#include "TestUtil.h"

#include "Controller/HomePage/WellViewController.h"
#include "Controller/School/SchMajViewController.h"
#include "Controller/School/SchoolEmploymentViewController.h"
#include "Controller/School/SchoolEnrollViewController.h"
#include "Controller/School/SchoolIntroViewController.h"
#include "Controller/School/SchoolMajorViewController.h"
#include "Controller/School/SchoolViewController.h"
#include "Network/ServerUtil.h"
#include "Util/ToolsUtil.h"
#include "View/DropdownCellView.h"
#include "View/SchoolHeaderTexts.h"
#include "View/SchoolMajorCategoryNode.h"
#include "View/SchoolMajorRowNode.h"
#include "View/SwitchView.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/FadingNavigationController.h"
#include "ui/NavigationBar.h"
#include "ui/NodeTableView.h"
#include "ui/ProgressHUD.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class SchoolDevServerTest : public AppHomeTest
{
protected:
    void SetUp() override { Animations::setEnabled(false); }
    void TearDown() override
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgressHUD::dismiss();
        ServerUtil::resetEndpoints();
        Animations::setEnabled(true);
    }

    std::unique_ptr<AppWindow> window;
    FadingNavigationController *nav = nullptr;
};

template <typename T>
T *firstNode(NodeTableView *table)
{
    for (int i = 0; i < table->count(); ++i)
        if (auto *n = qobject_cast<T *>(table->nodeAt(i)))
            return n;
    return nullptr;
}

} // namespace

TEST_F(SchoolDevServerTest, FromTheHomeTabThroughEveryTabIntoASchoolMajor)
{
    DevServerProcess server;
    ASSERT_TRUE(server.start()) << qPrintable(server.output());
    ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert(QStringLiteral("current_location"), QStringLiteral("北京"));
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    QVariantMap user = ToolsUtil::getUserConfig();
    user.insert(QStringLiteral("user_wenli"), QStringLiteral("li"));
    user.insert(QStringLiteral("user_last_score"), QStringLiteral("650"));
    user.insert(QStringLiteral("gaokao_max_score"), QStringLiteral("750"));
    ToolsUtil::saveUserConfigToNSUserDefaults(user);

    window = std::make_unique<AppWindow>();
    nav = new FadingNavigationController(new WellViewController);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    TestUtil::spin(30);

    // Pushed as the recommended lists and the form slots push it, over the home tab.
    auto *school = new SchoolViewController;
    school->schId = DevServerProcess::sampleSchoolId();
    school->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(school, true);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return qobject_cast<SchoolViewController *>(nav->topViewController()) != nullptr; }));
    auto *page = qobject_cast<SchoolViewController *>(nav->topViewController());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->enrollVC() && page->enrollVC()->tableView()->count() > 2; }, 20000));
    EXPECT_EQ(page->headerTexts()->name(), QStringLiteral("北京大学"));
    EXPECT_FALSE(page->enrollVC()->majorList.isEmpty());
    // The school's logo comes from the server and is drawn in its square.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !page->headerTexts()->logo().isNull(); }));
    EXPECT_EQ(page->headerTexts()->geometry().topLeft(), QPoint(20, 70));
    TestUtil::spin(50);
    Screenshot::save(window.get(), "school_page_enroll");
    // The back arrow shows white over the blue header while the bar is clear.
    {
        NavigationBar *navBar = nav->navigationBar();
        ASSERT_TRUE(TestUtil::waitUntil([&] { return navBar->backgroundAlpha() == 0.0; }));
        NavigationBackButton *back = navBar->backButton();
        ASSERT_TRUE(back->isVisible());
        const QImage shot = Screenshot::save(window.get(), "school_page_bar");
        const QColor tip = shot.pixelColor(back->mapTo(window.get(), QPoint(7, back->height() / 2)) * 2);
        EXPECT_GT(tip.red(), 200) << "the arrow's tip is white on the header";
    }

    // Scrolled past the header: the bar shows and the strip is pinned under it.
    QScrollBar *bar = page->mainScrollView()->verticalScrollBar();
    bar->setValue(qMin(bar->maximum(), 300));
    TestUtil::spin(30);
    EXPECT_EQ(page->nv(), NavigationBarVisibility::CustomShown);
    // Over the bar's own white, the arrow takes the bar's tint again.
    {
        ASSERT_TRUE(TestUtil::waitUntil([&] { return nav->navigationBar()->backgroundAlpha() == 1.0; }));
        NavigationBackButton *back = nav->navigationBar()->backButton();
        const QImage shot = Screenshot::save(window.get(), "school_page_bar_shown");
        const QColor tip = shot.pixelColor(back->mapTo(window.get(), QPoint(7, back->height() / 2)) * 2);
        EXPECT_LT(tip.red(), 100) << "the arrow's tip is in the bar's blue";
    }
    // Directly under the bar as the window shows it.
    const QWidget *navBar = nav->navigationBar();
    EXPECT_EQ(page->switchView()->mapTo(window.get(), QPoint(0, 0)).y(), navBar->mapTo(window.get(), QPoint(0, navBar->height())).y());
    Screenshot::save(window.get(), "school_page_scrolled");
    bar->setValue(0);
    TestUtil::spin(30);
    EXPECT_EQ(page->nv(), NavigationBarVisibility::CustomHidden);

    // Pulled down by the pointer at the top: the header stretches over what the pull uncovers.
    {
        QWidget *header = page->headerView();
        PointerDrag pull(header, QPointF(150, 120));
        pull.moveBy(QPointF(0, 80), 8);
        EXPECT_EQ(header->height(), 290);
        EXPECT_EQ(header->mapTo(window.get(), QPoint(0, 0)).y(), page->mainScrollView()->mapTo(window.get(), QPoint(0, 0)).y());
        Screenshot::save(window.get(), "school_page_pulled_down");
        pull.release();
        EXPECT_EQ(header->height(), 210);
    }

    const struct { int index; const char *shot; } tabs[] = {{1, "school_page_intro"}, {2, "school_page_majors"}, {3, "school_page_employment"}};
    for (const auto &t : tabs) {
        TabStrip::tap(page->switchView(), t.index);
        TestUtil::spin(30);
        ASSERT_TRUE(TestUtil::waitUntil([&] { return page->currentVC()->tableView()->count() > 0; }, 20000)) << t.shot;
        TestUtil::spin(50);
        Screenshot::save(window.get(), QString::fromLatin1(t.shot));
    }
    EXPECT_GT(page->introVC()->tableView()->count(), 2);
    EXPECT_GT(page->employmentVC()->tableView()->count(), 2);

    // Open the first category of the open majors and tap its first major.
    TabStrip::tap(page->switchView(), 2);
    TestUtil::spin(30);
    NodeTableView *majors = page->majorVC()->tableView();
    auto *category = firstNode<SchoolMajorCategoryNode>(majors);
    ASSERT_NE(category, nullptr);
    QTest::mouseClick(category->button(), Qt::LeftButton);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return firstNode<SchoolMajorRowNode>(majors) != nullptr; }));
    auto *row = firstNode<SchoolMajorRowNode>(majors);
    const QString majorName = row->cellView()->title;
    QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return qobject_cast<SchMajViewController *>(nav->topViewController()) != nullptr; }));
    auto *schMaj = qobject_cast<SchMajViewController *>(nav->topViewController());
    EXPECT_EQ(schMaj->schId, page->schId);
    EXPECT_FALSE(schMaj->majorId.isEmpty());
    // The school-major page names the major it was opened for.
    EXPECT_TRUE(TestUtil::waitUntil([&] { return schMaj->title() == majorName; }, 20000)) << qPrintable(schMaj->title());
    EXPECT_FALSE(schMaj->majorId.isEmpty());
}
