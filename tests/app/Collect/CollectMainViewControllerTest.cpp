#include "CollectFixture.h"

#include "Screenshot.h"

#include "Controller/Collect/CollectMainViewController.h"
#include "Controller/HTML5/WebContentViewController.h"
#include "Model/SchoolInfo.h"
#include "Util/ToolsUtil.h"
#include "View/CommonPromptView.h"
#include "ui/ExactPlacement.h"
#include "View/RuleView.h"
#include "View/SchoolMajorListView.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/BarButtonItem.h"
#include "ui/Fonts.h"
#include "foundation/Strings.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationItem.h"
#include "ui/PagedList.h"
#include "ui/PagingScrollView.h"

#include "foundation/SystemURLOpener.h"

#include <QAccessible>
#include <QApplication>
#include <QThread>

#include <algorithm>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace CollectPaths;

namespace {

QJsonObject earlierSchool(const QString &id, const QString &diploma, const QString &name, const QString &url)
{
    return {{"sch_id", id}, {"sch_name", name}, {"diploma", diploma}, {"avg_score_li", 640}, {"avg_score_wen", 630},
            {"score_year_li", 2016}, {"sch_rank_name", "综合排名第3名"}, {"sch_type", "综合类"},
            {"url", url}, {"major_list", QJsonArray()}};
}

QJsonObject earlierMajor(const QString &id, const QString &diploma, const QString &name, int salary)
{
    return {{"major_id", id}, {"major_name", name}, {"diploma", diploma}, {"salary", salary}, {"job_wide", "较宽"}};
}

class EarlierCollectTest : public CollectTest
{
protected:
    void SetUp() override
    {
        CollectTest::SetUp();
        server.setReply(kSchMajors, FakeServer::Reply::json(
                                        {{"code", 0},
                                         {"sch_major_list", QJsonArray{earlierSchool("100", "bk", "北京大学", server.baseUrl() + "web/school/100"),
                                                                       earlierSchool("200", "zk", "浙江大学", "https://example.org/school/200"),
                                                                       earlierSchool("300", "bk", "南京大学", "javascript:alert(1)")}}}));
        server.setReply(kMajors, FakeServer::Reply::json(
                                     {{"code", 0},
                                      {"major_list", QJsonArray{earlierMajor("m1", "bk", "法学", 7200),
                                                                earlierMajor("m2", "zk", "护理", 0)}}}));
        server.setReply(kOperate, ok());
    }

    CollectMainViewController *openEarlier()
    {
        screen = new CollectMainViewController;
        rootNav->pushViewController(screen, false);
        settle();
        return screen;
    }

    SchoolMajorListView *listView() const { return screen->listView(); }

    // A press and a release over the middle of the tab (0: schools, 1: majors), as a person taps it.
    void tapTab(int index)
    {
        QTest::mouseClick(listView(), Qt::LeftButton, {}, listView()->tabFrame(index).center().toPoint());
        settle();
    }

    void waitSchools(int n)
    {
        ASSERT_TRUE(TestUtil::waitUntil([&] { return listView()->schoolList.size() == n; }));
        settle();
    }

    QPointer<CollectMainViewController> screen;
};

} // namespace

TEST_F(EarlierCollectTest, SignedOutShowsThePromptAndStillAsksForTheSchoolsOnce)
{
    setUser("user_didLogin", false);
    openEarlier();
    EXPECT_TRUE(screen->promptView()->isVisible());
    EXPECT_TRUE(screen->loginButton()->isVisible());
    EXPECT_TRUE(screen->registerButton()->isVisible());
    EXPECT_EQ(listView(), nullptr) << "the lists are made when the screen first shows signed in";
    EXPECT_TRUE(screen->navigationItem()->rightBarButtonItems().isEmpty());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kSchMajors) == 1; }));
    EXPECT_EQ(lastTo(kSchMajors).queryValue("token"), "tok-1");
    // The prompt's buttons open the sign-in and the registration forms.
    tap(screen->loginButton());
    auto *nav = qobject_cast<NavigationController *>(window->presentedViewControllers().value(0));
    ASSERT_NE(nav, nullptr);
    auto *login = qobject_cast<LoginAndRegisterViewController *>(nav->topViewController());
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isLoginOrRegister);
}

// The schools answered while signed out are kept by the screen and are in the lists when signing in
// makes them, before the schools are asked for again.
TEST_F(EarlierCollectTest, SchoolsAnsweredWhileSignedOutAreInTheListsWhenTheyAreMade)
{
    setUser("user_didLogin", false);
    openEarlier();
    // The schools' list is the screen's first paged list.
    PagedList *schools = screen->findChildren<PagedList *>().value(0);
    ASSERT_NE(schools, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return schools->hasLoaded() && !schools->isLoading(); }));
    ASSERT_EQ(requestsTo(kSchMajors), 1);
    ASSERT_EQ(listView(), nullptr);
    setUser("user_didLogin", true);
    NotificationCenter::defaultCenter().post(AccountBaseViewController::kLoginSuccess);
    ASSERT_NE(listView(), nullptr);
    ASSERT_EQ(listView()->schoolList.size(), 3);
    EXPECT_EQ(listView()->schoolList.at(0)->schName.value_or(QString()), QStringLiteral("北京大学"));
    EXPECT_EQ(listView()->schoolTableView()->numberOfRows(0), 3);
    EXPECT_FALSE(listView()->isNeedRefreshLeftData);
    EXPECT_TRUE(listView()->isNeedRefreshRightData);
    EXPECT_TRUE(listView()->isVisible());
}

// Counts the widgets other than the app's window that show as windows of their own.
class WindowShowWatch : public QObject
{
public:
    WindowShowWatch() { qApp->installEventFilter(this); }
    ~WindowShowWatch() override { qApp->removeEventFilter(this); }
    QStringList shown;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->isWindow() && !qobject_cast<AppWindow *>(w))
                shown.append(QString::fromLatin1(w->metaObject()->className()));
        }
        return false;
    }
};

TEST_F(EarlierCollectTest, SigningInSwapsThePromptForTheListAndReloadsOnlyTheSchools)
{
    WindowShowWatch windows;
    setUser("user_didLogin", false);
    openEarlier();
    EXPECT_TRUE(screen->navigationItem()->rightBarButtonItems().isEmpty()) << "no edit button signed out";
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kSchMajors) == 1; }));
    setUser("user_didLogin", true);
    setUser("user_token", "tok-2");
    NotificationCenter::defaultCenter().post(AccountBaseViewController::kLoginSuccess);
    settle();
    EXPECT_FALSE(screen->promptView()->isVisible());
    EXPECT_TRUE(listView()->isVisible());
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItems().value(0), screen->editItem());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kSchMajors) == 2; }));
    EXPECT_EQ(lastTo(kSchMajors).queryValue("token"), "tok-2");
    EXPECT_EQ(requestsTo(kMajors), 0);
    tapTab(1);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return listView()->majorList.size() == 2; }));
    EXPECT_EQ(requestsTo(kMajors), 1);
    // Sign-out: the prompt again, the lists keep their rows.
    NotificationCenter::defaultCenter().post("Notification_Logout");
    settle();
    EXPECT_TRUE(screen->promptView()->isVisible());
    EXPECT_EQ(listView()->majorList.size(), 2);
    EXPECT_TRUE(screen->navigationItem()->rightBarButtonItems().isEmpty());
    // Signed in again: the edit button is back on the bar, shown there.
    NotificationCenter::defaultCenter().post(AccountBaseViewController::kLoginSuccess);
    settle();
    ASSERT_NE(screen->editItem(), nullptr);
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItems().value(0), screen->editItem());
    EXPECT_EQ(screen->editItem()->parentWidget(), rootNav->navigationBar());
    EXPECT_TRUE(screen->editItem()->isVisible());
    EXPECT_TRUE(windows.shown.isEmpty()) << windows.shown.join(QLatin1Char(' ')).toStdString();
}

// Signed in, the prompt is not made; a sign-out makes it, under the list as it stood when made first,
// showing at its place with buttons that open the sign-in and registration forms.
// The tabs are painted by the list view: a screen reader meets them as page tabs named by their
// titles, the current side's selected, whose press taps them; the keyboard enters on the schools' tab,
// moves with Right and Tab, and Return taps the tab it is on.
TEST_F(EarlierCollectTest, TabsArePageTabsForScreenReadersAndTheKeyboard)
{
    setUser("user_didLogin", true);
    openEarlier();
    waitSchools(3);
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(listView());
    ASSERT_NE(view, nullptr);
    const auto tab = [&](int index) { return view->child(index); };
    for (int i : {0, 1}) {
        ASSERT_NE(tab(i), nullptr) << i;
        EXPECT_EQ(tab(i)->role(), QAccessible::PageTab) << i;
        EXPECT_EQ(tab(i)->text(QAccessible::Name), listView()->paintedItemName(i)) << i;
        EXPECT_EQ(tab(i)->state().selected, i == 0) << i;
    }
    EXPECT_EQ(tab(0)->text(QAccessible::Name), Strings::localized(QStringLiteral("search_button_title_school")));
    ASSERT_NE(tab(1)->actionInterface(), nullptr);
    tab(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return listView()->majorList.size() == 2; }));
    EXPECT_FALSE(listView()->isSelectLeftOrRight);
    EXPECT_TRUE(tab(1)->state().selected);
    EXPECT_FALSE(tab(0)->state().selected);

    // The window may have lost the activation to the request's overlay meanwhile.
    listView()->clearFocus();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return QApplication::activeWindow() == window.get(); }));
    listView()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return listView()->hasFocus(); }));
    EXPECT_EQ(listView()->keyboardTab(), 0);
    QTest::keyClick(listView(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(listView()->isSelectLeftOrRight) << "Return taps the schools' tab";
    QTest::keyClick(listView(), Qt::Key_Right);
    EXPECT_EQ(listView()->keyboardTab(), 1);
    EXPECT_TRUE(listView()->hasFocus());
    QTest::keyClick(listView(), Qt::Key_Left);
    EXPECT_EQ(listView()->keyboardTab(), 0);
    EXPECT_TRUE(listView()->hasFocus());
    QTest::keyClick(listView(), Qt::Key_Tab);
    EXPECT_EQ(listView()->keyboardTab(), 1);
    EXPECT_TRUE(listView()->hasFocus()) << "Tab walks to the second tab first";
    QTest::keyClick(listView(), Qt::Key_Space);
    settle();
    EXPECT_FALSE(listView()->isSelectLeftOrRight) << "Space taps the majors' tab";
}

TEST_F(EarlierCollectTest, TheSignedOutPromptIsMadeOnlyWhenTheScreenFirstShowsSignedOut)
{
    WindowShowWatch windows;
    openEarlier();
    waitSchools(3);
    // Opened signed in: the edit button shows on the bar, never as a window of its own on the way.
    ASSERT_NE(screen->editItem(), nullptr);
    EXPECT_EQ(screen->editItem()->parentWidget(), rootNav->navigationBar());
    EXPECT_TRUE(windows.shown.isEmpty()) << windows.shown.join(QLatin1Char(' ')).toStdString();
    const auto prompts = [&] { return screen->view()->findChildren<CommonPromptView *>(Qt::FindDirectChildrenOnly); };
    EXPECT_TRUE(prompts().isEmpty());

    NotificationCenter::defaultCenter().post("Notification_Logout");
    settle();
    ASSERT_EQ(prompts().size(), 1);
    CommonPromptView *prompt = prompts().first();
    EXPECT_EQ(screen->promptView(), prompt);
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_FALSE(listView()->isVisible());
    const QObjectList children = screen->view()->children();
    EXPECT_LT(children.indexOf(prompt), children.indexOf(listView()));
    EXPECT_EQ(prompt->mapTo(window.get(), QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(ExactPlacement::frame(screen->loginButton()), QRectF(187.5 - 5 - 100, 333.5 + 10, 100, 30));
    EXPECT_EQ(ExactPlacement::frame(screen->registerButton()), QRectF(187.5 + 5, 333.5 + 10, 100, 30));
    EXPECT_TRUE(screen->registerButton()->isVisible());

    tap(screen->registerButton());
    auto *nav = qobject_cast<NavigationController *>(window->presentedViewControllers().value(0));
    ASSERT_NE(nav, nullptr);
    auto *form = qobject_cast<LoginAndRegisterViewController *>(nav->topViewController());
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isLoginOrRegister);
}

TEST_F(EarlierCollectTest, EditModeSelectAllAndDeleteSendTheDiplomaAndIdPairs)
{
    openEarlier();
    waitSchools(3);
    screen->clickEdit();
    settle();
    EXPECT_EQ(screen->editItem()->text(), text("action_done"));
    ASSERT_NE(screen->operateView(), nullptr);
    EXPECT_TRUE(screen->operateView()->isVisible());
    Screenshot::save(window.get(), "collect_earlier_edit_mode");
    // Pick the first and the second row by taps: only those go.
    for (int row : {0, 1})
        listView()->schoolTableView()->cellForRow({0, row})->tap();
    settle();
    EXPECT_EQ(listView()->selectedRows(listView()->schoolTableView()), QList<int>({0, 1}));
    tap(screen->deleteButton());
    EXPECT_EQ(listView()->schoolList.size(), 1);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kOperate) == 1; }));
    const FakeServer::Request r = lastTo(kOperate);
    EXPECT_EQ(r.partValue("target"), "sch");
    EXPECT_EQ(r.partValue("operate"), "remove");
    EXPECT_EQ(r.partValue("ids"), "bk:100,zk:200");
    EXPECT_EQ(r.partValue("token"), "tok-1");
    // The answer ends edit mode.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return screen->editItem()->text() == text("action_edit"); }));
    EXPECT_FALSE(screen->isEditing());
    EXPECT_FALSE(screen->operateView()->isVisible());
    // Majors: select all sends target "major" with every pair.
    tapTab(1);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return listView()->majorList.size() == 2; }));
    screen->clickEdit();
    tap(screen->selectAllButton());
    EXPECT_TRUE(screen->selectAllButton()->isChecked());
    tap(screen->deleteButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kOperate) == 2; }));
    EXPECT_EQ(lastTo(kOperate).partValue("target"), "major");
    EXPECT_EQ(lastTo(kOperate).partValue("ids"), "bk:m1,zk:m2");
    // Deleting every row leaves the empty table without the drawn prompt until the next reload.
    EXPECT_EQ(listView()->majorTableView()->numberOfRows(0), 0);
    EXPECT_FALSE(listView()->rightNoDataView()->isVisible());
}

// Select all ticks every row, the ticks fading in; deleting fades the picked rows out where they
// stood, the list at its new state at once. With animations off the end states come at once; with
// them on each fade is waited for and the drawn pixels read after it.
class EarlierCollectAnimationTest : public EarlierCollectTest, public ::testing::WithParamInterface<bool>
{
protected:
    void TearDown() override
    {
        Animations::setEnabled(true);
        EarlierCollectTest::TearDown();
    }
    // Blue pixels of the tick at the row's right edge.
    static int tickPixels(TableViewCell *cell)
    {
        const QImage image = Screenshot::render(cell);
        int blue = 0;
        for (int x = (cell->width() - 30) * 2; x < (cell->width() - 10) * 2; ++x)
            for (int y = 20; y < (cell->height() - 20) * 2; ++y)
                if (const QColor c = image.pixelColor(x, y); c.blue() > 200 && c.red() < 150 && c.green() < 180)
                    ++blue;
        return blue;
    }
};

TEST_P(EarlierCollectAnimationTest, SelectAllTicksFadeInAndDeletedRowsFadeOut)
{
    const bool animated = GetParam();
    Animations::setEnabled(animated);
    server.setReply(kOperate, FakeServer::Reply::slow(800, ok()));
    openEarlier();
    waitSchools(3);
    screen->clickEdit();
    settle();
    TableView *table = listView()->schoolTableView();
    tap(screen->selectAllButton());
    const QList<TableViewCell *> cells = table->visibleCells();
    ASSERT_EQ(cells.size(), 3);
    for (TableViewCell *cell : cells) {
        // Checked at once for screen readers, whatever the tick's fade.
        EXPECT_EQ(cell->accessoryType(), TableViewCell::AccessoryType::Checkmark);
        if (animated) {
            EXPECT_LT(cell->accessoryOpacity(), 1.0);
        }
    }
    ASSERT_TRUE(TestUtil::waitUntil([&] {
        return std::all_of(cells.begin(), cells.end(), [](TableViewCell *c) { return c->accessoryOpacity() == 1.0; });
    }));
    for (TableViewCell *cell : cells)
        EXPECT_GT(tickPixels(cell), 20);
    Screenshot::save(window.get(), animated ? "collect_earlier_all_picked_animated" : "collect_earlier_all_picked");

    // Unpick all and pick all again: the ticks go and come back.
    tap(screen->selectAllButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return tickPixels(cells[0]) == 0; }));
    EXPECT_EQ(cells[0]->accessoryType(), TableViewCell::AccessoryType::None);
    tap(screen->selectAllButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return cells[0]->accessoryOpacity() == 1.0; }));

    const QList<QRect> places{cells[0]->geometry(), cells[1]->geometry(), cells[2]->geometry()};
    tap(screen->deleteButton());
    EXPECT_EQ(table->numberOfRows(0), 0);
    EXPECT_TRUE(table->visibleCells().isEmpty());
    if (animated) {
        const QList<QWidget *> pictures = table->fadingRows();
        ASSERT_EQ(pictures.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pictures[i]->geometry(), places[i]);
        ASSERT_TRUE(TestUtil::waitUntil([&] { return !table->isDeletingRows(); }));
    }
    EXPECT_TRUE(table->fadingRows().isEmpty());
    settle();
    // Nothing of the rows is drawn where they stood.
    const QImage image = Screenshot::render(table->viewport());
    for (const QRect &place : places)
        EXPECT_EQ(QColor(image.pixel(200 * 2, (place.center().y()) * 2)), QColor(Qt::white));
    Screenshot::save(window.get(), animated ? "collect_earlier_deleted_animated" : "collect_earlier_deleted");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kOperate) == 1; }));
    EXPECT_EQ(lastTo(kOperate).partValue("ids"), "bk:100,zk:200,bk:300");
}

INSTANTIATE_TEST_SUITE_P(Animations, EarlierCollectAnimationTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "On" : "Off"; });

TEST_F(EarlierCollectTest, DeleteWithNothingPickedSendsNothingAndStaysInEditMode)
{
    openEarlier();
    waitSchools(3);
    screen->clickEdit();
    tap(screen->deleteButton());
    settle();
    EXPECT_EQ(requestsTo(kOperate), 0);
    EXPECT_EQ(listView()->schoolList.size(), 3);
    EXPECT_TRUE(screen->isEditing());
}

TEST_F(EarlierCollectTest, ARefusedDeleteKeepsTheRowsAndSaysWhy)
{
    server.setReply(kOperate, refused(39002, "删除失败"));
    openEarlier();
    waitSchools(3);
    screen->clickEdit();
    listView()->schoolTableView()->cellForRow({0, 2})->tap();
    tap(screen->deleteButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return hud() == "删除失败"; }));
    EXPECT_EQ(listView()->schoolList.size(), 3);
    EXPECT_EQ(listView()->schoolTableView()->numberOfRows(0), 3);
    EXPECT_FALSE(screen->isEditing());
}

TEST_F(EarlierCollectTest, AnAnswerAfterTheStudentLeftEditModeDoesNotBringItBack)
{
    server.setResponder(kOperate, [](const FakeServer::Request &) {
        QThread::msleep(300); // the student switches sides meanwhile
        return FakeServer::Reply::json({{"code", 0}});
    });
    openEarlier();
    waitSchools(3);
    screen->clickEdit();
    listView()->schoolTableView()->cellForRow({0, 0})->tap();
    tap(screen->deleteButton());
    tapTab(1); // the tab tap ends edit mode
    EXPECT_FALSE(screen->isEditing());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kOperate) == 1; }));
    TestUtil::spin(500);
    EXPECT_FALSE(screen->isEditing());
    EXPECT_FALSE(listView()->isEditing(listView()->schoolTableView()));
    EXPECT_FALSE(listView()->isEditing(listView()->majorTableView()));
    EXPECT_EQ(screen->editItem()->text(), text("action_edit"));
}

TEST_F(EarlierCollectTest, EachTableShowsItsOwnListWhicheverSideIsCurrent)
{
    openEarlier();
    waitSchools(3);
    tapTab(1);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return listView()->majorList.size() == 2; }));
    settle();
    // The off-screen schools table keeps its three rows, the majors table has two.
    EXPECT_EQ(listView()->schoolTableView()->numberOfRows(0), 3);
    EXPECT_EQ(listView()->majorTableView()->numberOfRows(0), 2);
    TableViewCell *major = listView()->majorTableView()->cellForRow({0, 1});
    ASSERT_NE(major, nullptr);
    EXPECT_TRUE(major->accessibleName().startsWith("护理"));
    EXPECT_EQ(major->findChild<QLabel *>("salaryBadge")->text(), "-"); // salary 0
    TableViewCell *school = listView()->schoolTableView()->cellForRow({0, 2});
    ASSERT_NE(school, nullptr);
    EXPECT_TRUE(school->accessibleName().startsWith("南京大学"));
}

TEST_F(EarlierCollectTest, APageSwipeToTheMajorsActsAsTheMajorsTab)
{
    openEarlier();
    waitSchools(3);
    screen->clickEdit();
    ASSERT_TRUE(screen->isEditing());
    PagingScrollView *pages = listView()->mainScrollView();
    pages->setContentOffset(pages->width(), false);
    emit pages->didEndDecelerating();
    settle();
    EXPECT_FALSE(listView()->isSelectLeftOrRight);
    EXPECT_FALSE(screen->isEditing());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kMajors) == 1; }));
    // Back to the schools tab: its list is loaded and its flag cleared, so nothing is asked.
    tapTab(0);
    settle();
    EXPECT_TRUE(listView()->isSelectLeftOrRight);
    EXPECT_EQ(requestsTo(kSchMajors), 1);
}

// The majors' side is made when first wanted, a swipe's first move or the tab, and then stands as
// it would have: filling its page, its empty prompt shown for an empty list the answers showed.
TEST_F(EarlierCollectTest, TheMajorsSideIsMadeWhenFirstWantedAndStandsAsTheListsDo)
{
    openEarlier();
    waitSchools(3);
    EXPECT_FALSE(listView()->hasMajorSide());
    PagingScrollView *pages = listView()->mainScrollView();
    ASSERT_EQ(pages->pageCount(), 2);
    // The first move of a swipe towards the majors.
    pages->setContentOffset(40, false);
    ASSERT_TRUE(listView()->hasMajorSide());
    settle();
    QWidget *page = pages->pages().at(1);
    EXPECT_EQ(listView()->majorTableView()->geometry(), page->rect());
    EXPECT_TRUE(listView()->majorTableView()->isVisible());
    EXPECT_EQ(listView()->majorTableView()->numberOfRows(0), 0);
    // Nothing asked yet: the list is empty, as the answers left it, so its prompt shows.
    EXPECT_EQ(requestsTo(kMajors), 0);
    EXPECT_TRUE(listView()->rightNoDataView()->isVisible());
    EXPECT_EQ(listView()->rightNoDataView()->geometry(), page->rect());
    // The tab asks for the majors; their rows come into the table made before.
    TableView *table = listView()->majorTableView();
    tapTab(1);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return listView()->majorList.size() == 2; }));
    settle();
    EXPECT_EQ(listView()->majorTableView(), table);
    EXPECT_EQ(table->numberOfRows(0), 2);
    EXPECT_FALSE(listView()->rightNoDataView()->isVisible());
    // The pager resized: the table still fills its page.
    screen->view()->resize(screen->view()->width(), screen->view()->height() - 40);
    settle();
    EXPECT_EQ(table->geometry(), page->rect());
}

// Before any answer the majors' side, made when asked for, shows no prompt: nothing was shown yet.
// Made then, the answer shows the prompt on it.
TEST_F(EarlierCollectTest, TheMajorsSideMadeBeforeAnyAnswerShowsItsPromptOnlyAfterTheAnswer)
{
    screen = new CollectMainViewController;
    rootNav->pushViewController(screen, false);
    EXPECT_FALSE(listView()->hasMajorSide());
    CommonPromptView *empty = listView()->rightNoDataView();
    ASSERT_TRUE(listView()->hasMajorSide());
    EXPECT_NE(listView()->refreshHeader(listView()->majorTableView()), nullptr);
    EXPECT_FALSE(empty->isVisible());
    waitSchools(3);
    EXPECT_TRUE(empty->isVisible());
}

TEST_F(EarlierCollectTest, RowsOpenTheWebHostInThePageAnotherSiteInTheBrowserAndNothingElse)
{
    SystemURLOpener::setRecordingForTesting(true);
    setUser("user_wenli", "wen");
    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert("current_location", QStringLiteral("北京"));
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    openEarlier();
    waitSchools(3);

    // The web host's page opens inside, with the student's track and province.
    listView()->schoolTableView()->cellForRow({0, 0})->tap();
    settle();
    auto *page = qobject_cast<WebContentViewController *>(rootNav->topViewController());
    ASSERT_NE(page, nullptr);
    page->loadViewIfNeeded();
    const QUrlQuery query(QUrl(page->url).query());
    EXPECT_TRUE(page->url.startsWith(server.baseUrl() + "web/school/100")) << page->url.toStdString();
    EXPECT_EQ(query.queryItemValue("wl"), "wen");
    EXPECT_EQ(query.queryItemValue("loc_name", QUrl::FullyDecoded), "北京");
    rootNav->popViewController(false);
    settle();

    // Another site goes to the browser as it stands: no track, no province, no page of ours.
    listView()->schoolTableView()->cellForRow({0, 1})->tap();
    settle();
    EXPECT_EQ(rootNav->topViewController(), screen.data());
    EXPECT_EQ(SystemURLOpener::lastOpenedURLForTesting(), QUrl("https://example.org/school/200"));

    // Anything else is refused.
    SystemURLOpener::setRecordingForTesting(true);
    listView()->schoolTableView()->cellForRow({0, 2})->tap();
    settle();
    EXPECT_EQ(rootNav->topViewController(), screen.data());
    EXPECT_TRUE(SystemURLOpener::lastOpenedURLForTesting().isEmpty());
    SystemURLOpener::setRecordingForTesting(false);
}

TEST_F(EarlierCollectTest, TheDrawnPromptPlacesItsPictureFromTheScreenSize)
{
    setUser("user_didLogin", false);
    openEarlier();
    const QSizeF image = screen->promptView()->promptImage.deviceIndependentSize();
    ASSERT_FALSE(image.isEmpty());
    const QPointF at = CommonPromptView::imageOrigin(image);
    EXPECT_DOUBLE_EQ(at.x(), 375 / 3.0 - image.width());
    EXPECT_DOUBLE_EQ(at.y(), 667 / 2.0 - image.height());
    EXPECT_EQ(screen->promptView()->accessibleName(), text("collect_alert_text"));
    const QImage shot = Screenshot::save(window.get(), "collect_earlier_signed_out");
    // The picture is drawn (not the white ground) where it is placed.
    const QPoint centre = screen->promptView()->mapTo(window.get(), (at + QPointF(image.width() / 2, image.height() / 2)).toPoint());
    EXPECT_NE(shot.pixelColor(centre * 2), QColor(Qt::white));
}

TEST_F(EarlierCollectTest, PromptButtonsAndListRulesAreDrawnAtTheirHalfPointPlaces)
{
    setUser("user_didLogin", false);
    openEarlier();
    // The prompt draws from the screen's top, under the bar; its buttons sit 10 below its middle,
    // 5 either side of it (its points are the screen's).
    EXPECT_EQ(screen->promptView()->mapTo(window.get(), QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(ExactPlacement::frame(screen->loginButton()), QRectF(187.5 - 5 - 100, 333.5 + 10, 100, 30));
    EXPECT_EQ(ExactPlacement::frame(screen->registerButton()), QRectF(187.5 + 5, 333.5 + 10, 100, 30));
    QImage shot = Screenshot::save(window.get(), "collect_earlier_prompt_buttons");
    const QColor blue(0, 175, 240);
    const QColor white(Qt::white);
    const int middle = (333 + 10 + 15) * 2;
    const struct
    {
        const char *what;
        QPoint pixel;
        QColor colour;
    } prompt[] = {
        {"left of the sign-in button", {82 * 2, middle}, white},
        {"sign-in button's left end", {82 * 2 + 1, middle}, blue},
        {"sign-in button's right end", {182 * 2, middle}, blue},
        {"right of the sign-in button", {182 * 2 + 1, middle}, white},
        {"left of the register button", {192 * 2, middle}, white},
        {"register button's hairline", {192 * 2 + 1, middle}, blue},
        {"inside the hairline", {192 * 2 + 2, middle}, white},
        {"register button's top hairline", {240 * 2, 343 * 2 + 1}, blue},
        {"under the top hairline", {240 * 2, 343 * 2 + 2}, white},
    };
    for (const auto &c : prompt)
        EXPECT_EQ(shot.pixelColor(c.pixel), c.colour) << c.what;

    setUser("user_didLogin", true);
    NotificationCenter::defaultCenter().post(AccountBaseViewController::kLoginSuccess);
    waitSchools(3);
    shot = Screenshot::save(window.get(), "collect_earlier_list");
    const QPoint at = listView()->mapTo(window.get(), QPoint(0, 0));
    const auto pixel = [&](qreal x, qreal y) { return shot.pixelColor(int((at.x() + x) * 2), int((at.y() + y) * 2)); };
    // Rules in (220, 220, 220) at 0.4 over white; the divider half a point wide about the middle.
    const QColor faint(241, 241, 241);
    EXPECT_EQ(listView()->dividerFrame(), QRectF(187.5 - 0.25, 7, 0.5, 30));
    // Each tab half the width, the right one from the left one's half-point end; each title centred on
    // its tab there.
    // Each title is painted centred on its tab, as the tab's button drew it: inked as the same text
    // drawn alone, from the tab's middle.
    const struct
    {
        const char *what;
        int index;
        QRectF frame;
        const char *title;
    } tabs[] = {{"schools tab", 0, {0, 0, 187.5, 44}, "search_button_title_school"},
                {"majors tab", 1, {187.5, 0, 187.5, 44}, "search_button_title_major"}};
    for (const auto &t : tabs) {
        EXPECT_EQ(listView()->tabFrame(t.index), t.frame) << t.what;
        EXPECT_EQ(listView()->paintedItemName(t.index), Strings::localized(QString::fromLatin1(t.title))) << t.what;
        // Clear of the divider at the tabs' meeting point.
        const QRect drawn(int((at.x() + t.frame.x()) * 2) + 4, at.y() * 2, int(t.frame.width() * 2) - 8, 2 * 42);
        QImage ink = shot.copy(drawn);
        int left = ink.width(), right = -1;
        for (int y = 0; y < ink.height(); ++y)
            for (int x = 0; x < ink.width(); ++x)
                if (ink.pixelColor(x, y) != white) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, left) << t.what << ": the title is drawn";
        const qreal width = QFontMetricsF(Fonts::boldSystemFont(14)).horizontalAdvance(listView()->paintedItemName(t.index));
        EXPECT_NEAR(4 + (left + right + 1) / 2.0, t.frame.width(), 2.0) << t.what << ": centred on its tab";
        EXPECT_NEAR(right + 1 - left, width * 2, 3.0) << t.what << ": as wide as its title";
    }
    const struct
    {
        const char *what;
        QPointF at;
        QColor colour;
    } list[] = {
        {"rule under the underline", {300, 44.25}, faint},
        {"under the rule", {300, 44.75}, white},
        {"underline, (W/2 - 80)/2 from the left", {54.25, 43}, blue},
        {"left of the underline", {53.25, 43}, white},
        {"underline's right end", {133.25, 43}, blue},
        {"right of the underline", {134.25, 43}, white},
    };
    for (const auto &c : list)
        EXPECT_EQ(pixel(c.at.x(), c.at.y()), c.colour) << c.what;
    tapTab(1);
    settle();
    EXPECT_EQ(listView()->selectedFlagFrame(), QRectF(53.75 + 187.5, 42, 80, 2));
    // The underline is drawn under the majors' tab now, and no longer under the schools'.
    shot = Screenshot::save(window.get(), "collect_earlier_list_majors");
    EXPECT_EQ(pixel(54.25 + 187.5, 43), blue);
    EXPECT_EQ(pixel(133.25 + 187.5, 43), blue);
    EXPECT_EQ(pixel(54.25, 43), white);
    EXPECT_EQ(pixel(300 - 187.5, 44.25), faint);
}
