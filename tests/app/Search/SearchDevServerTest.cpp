// The search pages in the running program against the stand-in server: reached from the home grid as a
// screen reader presses it, with phone-size pictures on the way.
#include "DevServerProcess.h"
#include "Screenshot.h"
#include "TempHome.h"
#include "TestUtil.h"

#include "Controller/HomePage/WellViewController.h"
#include "HomeTab.h"
#include "Controller/School/MajorViewController.h"
#include "Controller/School/SchoolViewController.h"
#include "Controller/Search/SearchMajorViewController.h"
#include "Controller/Search/SearchSchoolViewController.h"
#include "Controller/Search/SearchViewController.h"
#include "Model/SchoolInfo.h"
#include "Network/ServerUtil.h"
#include "Util/ToolsUtil.h"
#include "View/AttachedCell.h"
#include "View/DetailHeaderTitles.h"
#include "View/JSDropDownMenu.h"
#include "foundation/NetworkActivity.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/FadingNavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class SearchDevServerTest : public AppHomeTest
{
protected:
    void SetUp() override
    {
        // Without transitions a pushed screen is in place at once, which the tests rely on when
        // they read topViewController straight after a tap.
        Animations::setEnabled(false);
        // A failed ASSERT here skips the test body, but TearDown still runs, with window still
        // null.
        ASSERT_TRUE(server.start()) << qPrintable(server.output());
        ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
        QVariantMap app = ToolsUtil::getAppConfig();
        // Location, subject group and last score are stored before the window is built, so the
        // screens find them from the start.
        app.insert(QStringLiteral("current_location"), QStringLiteral("江苏"));
        ToolsUtil::saveAppConfigToNSUserDefaults(app);
        QVariantMap user = ToolsUtil::getUserConfig();
        user.insert(QStringLiteral("user_wenli"), QStringLiteral("li"));
        user.insert(QStringLiteral("user_last_score"), QStringLiteral("400"));
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
        window = std::make_unique<AppWindow>();
        nav = new FadingNavigationController(new WellViewController);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        TestUtil::spin(30);
    }
    void TearDown() override
    {
        // Lets running requests end while their screens still exist. The result is not checked:
        // after a timeout the teardown goes on.
        TestUtil::waitUntil([] { return NetworkActivity::shared().count() == 0; });
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgressHUD::dismiss();
        ServerUtil::resetEndpoints();
        Animations::setEnabled(true);
    }

    // Presses an item of the home grid as a screen reader does and gives the screen it opened.
    template <typename T>
    T *openFromHome(int item, const QString &titleKey)
    {
        auto *home = qobject_cast<WellViewController *>(nav->viewControllers().value(0));
        QWidget *entry = HomeTab::item(home, item);
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and null is returned by hand.
        EXPECT_NE(entry, nullptr) << item;
        if (!entry)
            return nullptr;
        return press<T>(entry, titleKey);
    }
    // Presses a control as a screen reader does and gives the screen that came on top.
    template <typename T>
    T *press(QWidget *control, const QString &titleKey)
    {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(control);
        // A wrong name is recorded as a failure, but the press still goes ahead.
        EXPECT_EQ(a->text(QAccessible::Name), Strings::localized(titleKey));
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The result is dropped on purpose: if the screen never comes, the cast below gives null
        // and the caller's ASSERT stops the test.
        TestUtil::waitUntil([&] { return qobject_cast<T *>(nav->topViewController()) != nullptr; });
        return qobject_cast<T *>(nav->topViewController());
    }
    void tapRow(TableView *table, const TableViewIndexPath &path)
    {
        // Brings the row into view first, since the click needs a cell that is on screen.
        table->scrollToRow(path, TableView::ScrollPosition::Top);
        TestUtil::spin(30);
        TableViewCell *cell = table->cellForRow(path);
        // Ends only this helper, not the calling test, which goes on to its own checks.
        ASSERT_NE(cell, nullptr);
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
        TestUtil::spin(30);
    }

    DevServerProcess server;
    std::unique_ptr<AppWindow> window;
    // Not deleted here, and not to be used once the window has been reset.
    FadingNavigationController *nav = nullptr;
};

// Sorted, so that the comparison does not depend on the server's order. A school without a name
// gives an empty string and still counts.
QStringList names(const QList<std::shared_ptr<SchoolInfo>> &schools)
{
    QStringList out;
    for (const auto &s : schools)
        out << s->schName.value_or(QString());
    out.sort();
    return out;
}

} // namespace

TEST_F(SearchDevServerTest, SearchingNanjingFindsTheSchoolsOfThatCity)
{
    auto *finder = openFromHome<SearchSchoolViewController>(HomeTab::SchoolFinder, QStringLiteral("home_title_school"));
    ASSERT_NE(finder, nullptr);
    auto *page = press<SearchViewController>(finder->searchButton(), QStringLiteral("search_placeholder"));
    ASSERT_NE(page, nullptr);
    for (const QChar c : QStringLiteral("南京")) {
        // Chinese characters have no key code, so each goes in as an unknown key carrying its
        // text, and the field changes one character at a time.
        QTest::sendKeyEvent(QTest::Press, page->searchField(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, page->searchField(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->inputAdviseTableView()->isVisible(); }, 10000));
    EXPECT_TRUE(page->inputAdviseList.contains(QStringLiteral("南京大学")));
    TestUtil::spin(50);
    Screenshot::save(window.get(), QStringLiteral("search_suggestions"));

    QTest::keyClick(page->searchField(), Qt::Key_Return);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !page->schoolList.isEmpty(); }, 10000));
    // Two of the six, 东南大学 and 河海大学, do not have 南京 in their names, so a match on names alone
    // would miss them. The list is written in code point order (东, 南, 河), as names sorts it.
    const QStringList expected{QStringLiteral("东南大学"), QStringLiteral("南京大学"), QStringLiteral("南京工业职业技术学院"),
                               QStringLiteral("南京师范大学"), QStringLiteral("南京航空航天大学"), QStringLiteral("河海大学")};
    EXPECT_EQ(names(page->schoolList), expected);
    TestUtil::spin(50);
    Screenshot::save(window.get(), QStringLiteral("search_schools"));

    tapRow(page->schoolTableView(), {0, 0});
    auto *school = qobject_cast<SchoolViewController *>(nav->topViewController());
    ASSERT_NE(school, nullptr);
    // Row 0 belongs to the first entry of the page's own list, not of the sorted names.
    EXPECT_EQ(school->schId, page->schoolList.first()->schId.value_or(QString()));
}

TEST_F(SearchDevServerTest, TheFinderNarrowedToJiangsuAnd985ListsItsSchools)
{
    auto *page = openFromHome<SearchSchoolViewController>(HomeTab::SchoolFinder, QStringLiteral("home_title_school"));
    ASSERT_NE(page, nullptr);
    // The menu does not have to exist when the page opens, so its pointer is fetched only after
    // this wait.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->dropDownMenu() && !page->schoolList.isEmpty(); }, 10000));
    JSDropDownMenu *menu = page->dropDownMenu();

    menu->tapMenu(0);
    TestUtil::spin(30);
    // The row is looked up by name, so the order of the provinces does not matter.
    tapRow(menu->leftTableView(), {0, int(page->areaList.indexOf(QStringLiteral("江苏")))});
    // Lets the requests of the area filter end before the next filter is chosen, so their answers
    // cannot arrive in between.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return NetworkActivity::shared().count() == 0; }));
    menu->tapMenu(3);
    TestUtil::spin(30);
    // This column takes a row on the left, then one on the right, and the choice is applied with
    // the confirm button further down.
    tapRow(menu->leftTableView(), {0, 2});
    tapRow(menu->rightTableView(), {0, 1});
    TestUtil::spin(50);
    Screenshot::save(window.get(), QStringLiteral("finder_filter_open"));
    menu->confirmButton()->click();
    // Waits for the count only; the comparison after it tells whether they are the right two.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return names(page->schoolList).size() == 2; }, 10000));
    EXPECT_EQ(names(page->schoolList), (QStringList{QStringLiteral("东南大学"), QStringLiteral("南京大学")}));
    TestUtil::spin(50);
    Screenshot::save(window.get(), QStringLiteral("finder_jiangsu_985"));

    // The major column over the stand-in's catalogue.
    menu->tapMenu(1);
    TestUtil::spin(30);
    tapRow(menu->leftTableView(), {0, 1});
    TestUtil::spin(50);
    Screenshot::save(window.get(), QStringLiteral("finder_major_column"));
}

TEST_F(SearchDevServerTest, TheCatalogueOpensACategoryAndAMajor)
{
    auto *page = openFromHome<SearchMajorViewController>(HomeTab::MajorCatalogue, QStringLiteral("home_title_major"));
    ASSERT_NE(page, nullptr);
    // The page has two lists to fill, and the right one is held by a pointer that may still be
    // null, so it is tested before use.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !page->leftDataList.isEmpty() && page->rightPendingList && !page->rightPendingList->isEmpty(); }, 10000));
    TableView *list = page->leftTableView();
    // The header is the category's button.
    auto *header = qobject_cast<QPushButton *>(list->headerViewForSection(0));
    ASSERT_NE(header, nullptr);
    header->click();
    TestUtil::spin(30);
    // The category's rows are there to tap only after its header has been clicked.
    ASSERT_GT(list->numberOfRows(0), 0);
    tapRow(list, {0, 0});
    // Tapping row 0 puts an extra entry behind it at index 1, drawn by an AttachedCell. That is
    // why the cell is fetched at {0, 1} below.
    ASSERT_EQ(page->leftDic.value("0").value(1).toMap().value("cell"), "AttachedCell");
    // tapRow scrolled the row to the top; going back to offset 0 brings the start of the list into
    // the picture.
    list->setContentOffset(0);
    TestUtil::spin(50);
    Screenshot::save(window.get(), QStringLiteral("catalogue_open_category"));

    auto *attached = qobject_cast<AttachedCell *>(list->cellForRow({0, 1}));
    ASSERT_NE(attached, nullptr);
    ASSERT_FALSE(attached->itemButtons().isEmpty());
    // Copied before the click, so that the comparison at the end does not need the button any
    // more.
    const QString name = attached->itemButtons().first()->text();
    attached->itemButtons().first()->click();
    auto *major = qobject_cast<MajorViewController *>(nav->topViewController());
    ASSERT_NE(major, nullptr);
    EXPECT_EQ(major->diplomaType, "bk");
    // The screen opens before its data is there, so the title is polled until it equals the name
    // on the button.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return major->headerTitles() && major->headerTitles()->title() == name; }, 10000));
}
