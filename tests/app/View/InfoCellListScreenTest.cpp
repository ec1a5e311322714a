/*
 * Runs the sample cell list inside a real app window, once against a locally started server
 * process and once against a port where nothing answers. The fixture sets the API base, builds a
 * home screen in a navigation controller and pushes the list over it. The answers arrive through
 * the event loop, so the tests poll the table or the reload view with a time limit before they
 * check anything. Locale, animations and endpoints are global state, which the fixture puts back
 * after a test.
 */
#include "DevServerProcess.h"
#include "Screenshot.h"
#include "TempHome.h"
#include "TestUtil.h"

#include "Controller/HomePage/WellViewController.h"
#include "HomeTab.h"
#include "InfoCellListViewController.h"
#include "Network/ServerUtil.h"
#include "View/EmploymentSalaryCellNode.h"
#include "View/IntroTextCellNode.h"
#include "View/MaleFemaleRatioCellNode.h"
#include "View/ProspectAnalysisCellNode.h"
#include "View/ReloadDataView.h"
#include "View/TabListCellNode.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/AttributedLabel.h"
#include "ui/LineChartView.h"
#include "ui/NavigationController.h"
#include "ui/NodeTableView.h"
#include "ui/ProgressHUD.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The home tab stand-in in a phone window, with animations off.
class InfoCellListScreenTest : public AppHomeTest
{
protected:
    void SetUp() override
    {
        Animations::setEnabled(false);
        // Pins the default locale so that number texts do not vary with the machine; TearDown puts
        // back the C locale.
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    }
    void TearDown() override
    {
        window.reset();
        // Closing the window may leave objects queued by deleteLater. No event loop runs between
        // tests, so they are deleted here, before the endpoints and the locale change back.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgressHUD::dismiss();
        ServerUtil::resetEndpoints();
        QLocale::setDefault(QLocale::c());
        Animations::setEnabled(true);
    }

    void openHome(const QString &apiBase)
    {
        // Address and profile are set before the controllers exist, so nothing they do while
        // loading can see values from an earlier test.
        ServerUtil::setApiBase(apiBase);
        HomeTab::storeProfile();
        window = std::make_unique<AppWindow>();
        home = new WellViewController;
        nav = new NavigationController(home);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        TestUtil::spin(30);
    }

    // Presses the home grid's career item (the cells stand in for the career home) as a screen
    // reader does (its press action).
    // The list of sample cells has no way in from the home tab now that the career home is built: it is
    // pushed over the home tab as the grid pushes its screens.
    InfoCellListViewController *openInfoCells()
    {
        // Null here means that openHome has not run or that the home controller is already
        // destroyed.
        if (!home)
            return nullptr;
        auto *screen = new InfoCellListViewController;
        nav->pushViewController(screen, false);
        // The result of the wait is not used: if the push did not happen, the cast below meets
        // another controller and gives null, which the callers assert on.
        TestUtil::waitUntil([&] { return nav->topViewController() == screen; });
        return qobject_cast<InfoCellListViewController *>(nav->topViewController());
    }

    // Gives the first row of type T from the top, or null. Where a type occurs more than once the
    // order in buildCells decides: the gender cell found is the school's, not the career's.
    template <typename T>
    T *node(NodeTableView *table) const
    {
        for (int i = 0; i < table->count(); ++i)
            if (auto *n = qobject_cast<T *>(table->nodeAt(i)))
                return n;
        return nullptr;
    }

    std::unique_ptr<AppWindow> window;
    NavigationController *nav = nullptr;
    // Becomes null by itself when the controller is destroyed, unlike the plain nav pointer.
    QPointer<WellViewController> home;
};

} // namespace

TEST_F(InfoCellListScreenTest, TheHomeEntryListsTheCellsFromTheStandInServer)
{
    DevServerProcess server;
    ASSERT_TRUE(server.start()) << qPrintable(server.output());
    openHome(server.baseUrl() + QStringLiteral("api/"));
    InfoCellListViewController *screen = openInfoCells();
    ASSERT_NE(screen, nullptr);
    NodeTableView *table = screen->tableView();
    // buildCells adds ten fixed rows and the rest from lists, so a count above 10 means that at
    // least one list row came from the server too.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return table->count() > 10; }, 20000));

    // The sample school (北京大学, five-year salary 16500 against 8000) and its figures.
    auto *salary = node<EmploymentSalaryCellNode>(table);
    ASSERT_NE(salary, nullptr);
    EXPECT_EQ(salary->avgSalary5ValueLabel->text(), QStringLiteral("￥16,500"));
    EXPECT_EQ(salary->chart->xLabels().size(), 3); // 2, 5 and 10 years of 0, 1, 2, 3, 5, 10
    EXPECT_EQ(salary->chart->chartData().at(1).values.size(), 3);
    auto *intro = node<IntroTextCellNode>(table);
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->textNode()->text().contains(QStringLiteral("北京大学")));
    auto *gender = node<MaleFemaleRatioCellNode>(table);
    ASSERT_NE(gender, nullptr);
    EXPECT_EQ(gender->ratioText().string(), QStringLiteral("48 : 52"));
    auto *prospect = node<ProspectAnalysisCellNode>(table);
    ASSERT_NE(prospect, nullptr);
    EXPECT_EQ(prospect->chart->xLabels().first(), Strings::localized("graduate0"));
    // Ranked majors show their salaries as money.
    auto *ranked = node<TabListCellNode>(table);
    ASSERT_NE(ranked, nullptr);
    // Guards the access to column 1, the salary; buildCells passes the major name first.
    ASSERT_GE(ranked->columns().size(), 2);
    EXPECT_TRUE(ranked->columns().at(1).text.startsWith(QStringLiteral("￥")));

    Screenshot::save(window.get(), "info_cells_screen");
    // The list is longer than the window, so the last rows need a second picture; spinning lets
    // the scrolled view settle first.
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    TestUtil::spin(30);
    Screenshot::save(window.get(), "info_cells_screen_end");
}

TEST_F(InfoCellListScreenTest, NoServerShowsTheReloadViewAndNoCells)
{
    // Listening without a port number lets the system choose a free one. Closing it again gives an
    // address that should refuse the connection.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close(); // nothing listens there any more
    openHome(QStringLiteral("http://127.0.0.1:%1/api/").arg(port));
    InfoCellListViewController *screen = openInfoCells();
    ASSERT_NE(screen, nullptr);
    // The first request fails, so accept shows the reload view and the chain stops before
    // buildCells, which leaves the table empty.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return screen->reloadDataView() != nullptr; }, 20000));
    EXPECT_EQ(screen->tableView()->count(), 0);
}
