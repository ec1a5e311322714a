// The career browser in the running program against the stand-in server: from the home tab's entry
// to the salary list, a career collected there, and the collected list that then holds it; with
// phone-size pictures of the home, a list with its trade picker open and a career page.
#include "CareerFixture.h"

#include "DevServerProcess.h"
#include "Screenshot.h"

#include "Controller/Career/CareerListViewController.h"
#include "Controller/Career/CareerMainViewController.h"
#include "Controller/Career/CareerViewController.h"
#include "ui/NavigationBar.h"
#include "Controller/HomePage/WellViewController.h"
#include "HomeTab.h"
#include "Controller/School/MajorViewController.h"
#include "Network/UserNetworkUtil.h"
#include "View/CareerListCell.h"
#include "View/SinglePickerTableView.h"
#include "View/TabListCellNode.h"
#include "foundation/Strings.h"
#include "ui/BarButtonItem.h"
#include "ui/NodeTableView.h"
#include "ui/TableView.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The code is requested, looked up and redeemed under this one number, so all three uses have to
// agree.
const QString kMobile = QStringLiteral("13912345679");

// Keeps the helpers of CareerTest but points the program at a separate server process.
// requestsTo() reads the fake server's record, so the test here judges by what the screens and the
// user config show instead.
class CareerDevServerTest : public CareerTest
{
protected:
    // The addresses are built from baseUrl(), so the process has to be started first. They are set
    // after the base SetUp, which leaves them as the last word before the test body runs. If the
    // start fails, the assertion ends SetUp and the test body is skipped.
    void SetUp() override
    {
        CareerTest::SetUp();
        ASSERT_TRUE(devServer.start()) << qPrintable(devServer.output());
        // The path is appended directly, so baseUrl() has to end in a slash.
        ServerUtil::setApiBase(devServer.baseUrl() + QStringLiteral("api/"));
        ServerUtil::setAccountSite(devServer.baseUrl() + QStringLiteral("account/"));
        ServerUtil::setAccountApiHost(devServer.baseUrl() + QStringLiteral("account/"));
    }

    // Registers with the SMS code the server prints; the new account's token.
    QString registerAccount()
    {
        bool sent = false;
        UserNetworkUtil().userGetAuthCode({{"mobile", kMobile}, {"authtype", "reg"}},
                                          [&](const std::optional<QJsonObject> &) { sent = true; });
        // EXPECT is used in this method because the ASSERT macros return without a value and do
        // not compile in a function that returns a QString.
        EXPECT_TRUE(TestUtil::waitUntil([&] { return sent; }));
        // Read only after the answer has come, when the server has dealt with the request for the
        // code.
        const QString code = devServer.smsCodeFor(kMobile);
        QString token;
        bool done = false;
        UserNetworkUtil().userRegister({{"account", kMobile}, {"password", "secret123"}, {"authCode", code}},
                                       [&](const std::optional<QJsonObject> &answer) {
                                           // Set for a failed answer too, so a refusal ends the
                                           // wait at once and then shows up as an empty token.
                                           done = true;
                                           if (answer)
                                               token = answer->value("data").toObject().value("token").toString();
                                       });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return done; }));
        EXPECT_FALSE(token.isEmpty());
        return token;
    }

    // Rows without a CareerListCell are left out, so the result can be shorter than the table.
    // That is why the test asks for at least 3 names here but counts the 12 careers in
    // currentDataList.
    static QStringList shownNames(CareerListViewController *list)
    {
        QStringList names;
        for (int i = 0; i < list->tableView()->numberOfRows(0); ++i)
            if (auto *cell = qobject_cast<CareerListCell *>(list->tableView()->cellForRow({0, i})))
                names << cell->text(CareerListCell::Part::Name);
        return names;
    }

    // A member of the fixture, so each test gets its own process, and it is still there while
    // TearDown destroys the window.
    DevServerProcess devServer;
};

} // namespace

// One continuous walk: each stage starts from the screen, the account and the collection the stage
// before left behind, so stages cannot be reordered or dropped singly.
TEST_F(CareerDevServerTest, FromTheHomeEntryASalaryCareerIsCollectedAndListed)
{
    signIn(registerAccount());
    HomeTab::storeProfile();
    window = std::make_unique<AppWindow>();
    auto *well = new WellViewController;
    // Set by hand because stack() would start with a plain screen. With window and nav filled in,
    // top() works as usual and TearDown cleans up the same way.
    nav = new FadingNavigationController(well);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    settle();

    // The home grid's careers item, pressed as a screen reader presses it.
    HomeItemCell *entry = HomeTab::item(well, HomeTab::Careers);
    ASSERT_NE(entry, nullptr);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(entry);
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top<CareerMainViewController>() != nullptr; }));
    CareerMainViewController *home = top<CareerMainViewController>();
    // Both conditions matter: the rows of section 2 are tapped below, and a progress HUD still
    // showing would cover the picture.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return home->itemTableView()->numberOfRows(2) == 3 && !ProgressHUD::isVisible(); }, 10000));
    // A new account has collected nothing, so the title carries no number; after one career it
    // ends in "(1)", as checked further down.
    EXPECT_EQ(home->collectButton()->text(), Strings::localized("career_had_collected"));
    settle();
    Screenshot::save(window.get(), "career_home");

    // The salary list: the server's top careers by salary, highest first.
    home->itemTableView()->cellForRow({2, 0})->tap();
    // top() is null until a list is in front, so the pointer is tested before hasAnswer() is
    // asked.
    ASSERT_TRUE(TestUtil::waitUntil([&] { auto *l = top<CareerListViewController>(); return l && l->hasAnswer(); }, 10000));
    CareerListViewController *list = top<CareerListViewController>();
    EXPECT_EQ(list->dataTyle, QStringLiteral("salary"));
    settle();
    const QStringList salaryList = shownNames(list);
    ASSERT_GE(salaryList.size(), 3);
    EXPECT_EQ(list->currentDataList.size(), 12);
    // Starts above any salary so the first row passes. After that 20000 followed by 16000 passes,
    // equal salaries pass, and 16000 followed by 20000 fails.
    double previous = 1e9;
    for (const QVariant &row : list->currentDataList) {
        const double salary = row.toMap().value("salary5").toDouble();
        EXPECT_LE(salary, previous);
        previous = salary;
    }

    // The trade picker over the list, then one trade kept.
    QTest::mouseClick(list->tradeButton(), Qt::LeftButton);
    settle();
    ASSERT_TRUE(list->pickerTableView()->isShow());
    Screenshot::save(window.get(), "career_list_trade_picker");
    // Row 0 stands for all trades, so row 1 is the first real one.
    list->pickerTableView()->cellForRow({0, 1})->tap();
    settle();
    for (const QVariant &row : list->currentDataList)
        EXPECT_EQ(row.toMap().value("job_cate").toString(), QStringLiteral("IT|互联网|通信"));
    // The loop above passes on an empty list, so this check gives it meaning; it also guards the
    // at() below.
    ASSERT_FALSE(list->currentDataList.isEmpty());

    // The first career of the chosen trade.
    const int pick = 0;
    // The same index is used for the data and for the table row, which relies on currentDataList
    // being the filtered list in the order shown. The id doubles as the career's name, so it is
    // compared with the page's header and later with the collected list.
    const QString career = list->currentDataList.at(pick).toMap().value("zhineng_id").toString();
    QTest::mouseClick(list->tableView()->cellForRow({0, pick}), Qt::LeftButton);
    ASSERT_TRUE(TestUtil::waitUntil([&] { auto *p = top<CareerViewController>(); return p && p->tableView()->count() > 0; }, 10000));
    CareerViewController *page = top<CareerViewController>();
    EXPECT_EQ(page->headerView()->name(), career);
    EXPECT_FALSE(page->isCollected);
    EXPECT_FALSE(page->tableView()->findChildren<TabListCellNode *>().isEmpty());
    TestUtil::spin(100);
    Screenshot::save(window.get(), "career_detail");
    // The back arrow shows white over the blue header while the bar is clear.
    {
        NavigationBar *navBar = nav->navigationBar();
        // The colour is read from the picture, so the bar must have become fully clear first.
        ASSERT_TRUE(TestUtil::waitUntil([&] { return navBar->backgroundAlpha() == 0.0; }));
        NavigationBackButton *back = navBar->backButton();
        ASSERT_TRUE(back->isVisible());
        const QImage shot = Screenshot::save(window.get(), "career_detail_bar");
        // The picture has two pixels to a point, hence the doubling. For a button 44 high at (0,
        // 20) in the window, the point (7, 22) becomes (7, 42) and the pixel read is (14, 84).
        const QColor tip = shot.pixelColor(back->mapTo(window.get(), QPoint(7, back->height() / 2)) * 2);
        // Red tells the two colours apart: it is 255 in white and low in the header's blue.
        EXPECT_GT(tip.red(), 200) << "the arrow's tip is white on the header";
    }

    // A matching major opens the major page.
    TabListCellNode *major = page->tableView()->findChildren<TabListCellNode *>().value(0);
    // value(0) gives null on an empty list, so a page without majors stops here and not in the
    // click.
    ASSERT_NE(major, nullptr);
    QTest::mouseClick(major, Qt::LeftButton);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top<MajorViewController>() != nullptr; }));
    EXPECT_FALSE(top<MajorViewController>()->majorId.isEmpty());
    nav->popViewController(false);
    settle();
    // The walk goes on with the same page pointer, so that very page has to be in front again.
    ASSERT_EQ(top<CareerViewController>(), page);

    // Collect, then back to the home: the count follows without a new request.
    QTest::mouseClick(page->collectButton(), Qt::LeftButton);
    // The flag alone is not enough: the button must also accept clicks again before the walk moves
    // on.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->isCollected && page->collectButton()->isEnabled(); }, 10000));
    // Compared as text, so it does not matter whether the config holds the count as a number or a
    // string.
    EXPECT_EQ(user("user_collect_job_count").toString(), "1");
    // Two pops, from the page to the salary list and from there to the home.
    nav->popViewController(false);
    settle();
    nav->popViewController(false);
    settle();
    ASSERT_EQ(top<CareerMainViewController>(), home);
    EXPECT_EQ(home->collectButton()->text(), Strings::localized("career_had_collected") + QStringLiteral("(1)"));

    // The collected list holds the career.
    QTest::mouseClick(home->collectButton(), Qt::LeftButton);
    // The salary list has been popped, so a list found in front can only be the newly opened one.
    ASSERT_TRUE(TestUtil::waitUntil([&] { auto *l = top<CareerListViewController>(); return l && l->hasAnswer(); }, 10000));
    CareerListViewController *marked = top<CareerListViewController>();
    EXPECT_EQ(marked->dataTyle, QStringLiteral("mark"));
    settle();
    // Comparing the whole list also rules out extra rows.
    EXPECT_EQ(shownNames(marked), QStringList{career});
    EXPECT_EQ(marked->noneDataView(), nullptr);

    // Uncollected from its page, the row goes and the empty view shows.
    QTest::mouseClick(marked->tableView()->cellForRow({0, 0}), Qt::LeftButton);
    // Waits for the collected state because the same button works both ways: pressed too early, it
    // would not uncollect.
    ASSERT_TRUE(TestUtil::waitUntil([&] { auto *p = top<CareerViewController>(); return p && p->isCollected; }, 10000));
    page = top<CareerViewController>();
    QTest::mouseClick(page->collectButton(), Qt::LeftButton);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !page->isCollected && page->collectButton()->isEnabled(); }, 10000));
    nav->popViewController(false);
    settle();
    // The list was kept under the page, so it has to drop its row without being opened again.
    EXPECT_TRUE(marked->currentDataList.isEmpty());
    ASSERT_NE(marked->noneDataView(), nullptr);
    EXPECT_EQ(user("user_collect_job_count").toString(), "0");
}
