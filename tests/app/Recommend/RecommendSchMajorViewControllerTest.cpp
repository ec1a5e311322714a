/*
 * Tests the recommendation screen, which keeps a paged school list and a paged major list side by
 * side under a tab switch. A test sets the server's reply, opens the screen on one tab, waits for
 * the row count to change, then acts through footers, menus, buttons or notifications and checks
 * both the rows and the form fields sent. The first groups cover paging, failures, sorting and
 * filters; the later ones cover what is built late, such as the major list, its sort buttons and
 * the school rows. Waiting comes before checking throughout, because answers arrive through the
 * event loop.
 */
#include "PixelCount.h"
#include "RecommendFixture.h"
#include "WindowAudit.h"

#include "Controller/V3/RecommendCardView.h"
#include "Controller/V3/RecommendSchMajorViewController.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolInfo.h"
#include "View/JSDropDownMenu.h"
#include "View/JSIndexPath.h"
#include "View/ReloadDataView.h"
#include "Util/RecommendFilter.h"
#include "foundation/NotificationCenter.h"
#include "ui/PagingScrollView.h"
#include "ui/RefreshControl.h"
#include "ui/SegmentedControl.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

class RecommendListTest : public RecommendScreenTest
{
protected:
    // The tab flag is set before the push, because pushing is what brings the screen up. The
    // function returns without waiting for an answer, so callers wait on schools(), majors() or
    // the request log.
    RecommendSchMajorViewController *open(bool major = false)
    {
        lists = new RecommendSchMajorViewController;
        lists->isShouldOpenMajor = major;
        nav->pushViewController(lists, false);
        settle();
        return lists;
    }
    // Gives -1 while there is no list at all, which keeps "nothing loaded" apart from a loaded
    // list with 0 rows.
    int schools() const { return lists->leftDataList ? int(lists->leftDataList->size()) : -1; }
    int majors() const { return lists->rightDataList ? int(lists->rightDataList->size()) : -1; }
    // The index must be below schools(); a school without a name reads as an empty string.
    QString schoolName(int i) const { return lists->leftDataList->at(i)->schName.value_or(QString()); }
    // Runs one footer refresh to its end, whether the page arrives or fails. A failed ASSERT here
    // leaves this helper only, so the calling test still goes on to its own checks.
    void pullUp(RefreshControl *footer)
    {
        ASSERT_TRUE(footer->beginRefreshing());
        ASSERT_TRUE(TestUtil::waitUntil([&] { return !footer->isRefreshing(); }));
        settle();
    }
    // The row is scrolled into view before its cell is asked for; callers check the result for
    // null.
    TableViewCell *cellAt(TableView *table, int row)
    {
        table->scrollToRow({0, row}, TableView::ScrollPosition::Top);
        settle();
        return table->cellForRow({0, row});
    }

    // Becomes null by itself when the screen is deleted, for instance after it is popped.
    QPointer<RecommendSchMajorViewController> lists;
};

TEST_F(RecommendListTest, PagesOfTwentyAddAFooterAndAnEmptyPageKeepsTheRows)
{
    setProfile();
    setUser("user_token", "tok");
    reply(schoolPage(20));
    open();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return schools() == 20; }));
    EXPECT_FALSE(lists->leftFooter()->isFooterHidden());
    // Both titles come from the totals in the school answer, 57 and 33, not from the 20 rows
    // loaded.
    EXPECT_EQ(lists->switchControl()->titleForSegment(0), Strings::format("%@（%ld）", {Strings::localized("school"), 57}));
    EXPECT_EQ(lists->switchControl()->titleForSegment(1), Strings::format("%@（%ld）", {Strings::localized("major"), 33}));
    const QVariantMap first = recommendBodies("sch").value(0);
    EXPECT_EQ(first.value("start"), "0");
    EXPECT_EQ(first.value("count"), "20");
    EXPECT_EQ(first.value("token"), "tok");
    EXPECT_EQ(first.value("batch"), "bk1");

    // These rows are numbered 20 to 39, so finding number 39 at index 39 shows the page was added
    // behind the first one and in order.
    reply(schoolPage(20, QStringLiteral("学校"), 20));
    pullUp(lists->leftFooter());
    EXPECT_EQ(schools(), 40);
    EXPECT_EQ(schoolName(39), QStringLiteral("学校 39"));
    EXPECT_EQ(recommendBodies("sch").last().value("start"), "20");

    reply(ok({{"sch_list", QJsonArray()}}));
    pullUp(lists->leftFooter());
    EXPECT_EQ(schools(), 40);
    // The start belongs to the last page that brought rows. The empty answer to start 40 leaves it
    // at 20, which is why the following pull-up computes 20 + 20 = 40 once more.
    EXPECT_EQ(lists->leftCurrentStart, 20);
    EXPECT_EQ(recommendBodies("sch").last().value("start"), "40");

    // The next pull-up asks for start 40 again.
    pullUp(lists->leftFooter());
    EXPECT_EQ(recommendBodies("sch").last().value("start"), "40");
}

TEST_F(RecommendListTest, AShortPageEndsTheList)
{
    setProfile();
    // One row fewer than the page size of 20 is enough to end the list.
    reply(schoolPage(19));
    open();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return schools() == 19; }));
    EXPECT_TRUE(lists->leftFooter()->isFooterHidden());
    // A hidden footer refuses to start, so no further page can be asked for.
    EXPECT_FALSE(lists->leftFooter()->beginRefreshing());
}

// Only a short first page ends a list: a short next page is appended and the pull goes on, until an
// empty page says there is no more.
TEST_F(RecommendListTest, AShortNextPageIsAppendedAndThePullGoesOn)
{
    setProfile();
    reply(schoolPage(20));
    open();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return schools() == 20; }));
    // Seven rows make 20 + 7 = 27, yet the next request below starts at 40: the start moves on by
    // the page size, not by the number of rows received.
    reply(schoolPage(7, QStringLiteral("学校"), 20));
    pullUp(lists->leftFooter());
    EXPECT_EQ(schools(), 27);
    EXPECT_EQ(recommendBodies("sch").last().value("start"), "20");
    EXPECT_FALSE(lists->leftFooter()->isFooterHidden());

    reply(ok({{"sch_list", QJsonArray()}}));
    pullUp(lists->leftFooter());
    EXPECT_EQ(recommendBodies("sch").last().value("start"), "40");
    EXPECT_EQ(schools(), 27);
    EXPECT_EQ(ProgressHUD::status(), Strings::localized("alert_no_more_data"));
    EXPECT_FALSE(lists->leftFooter()->isFooterHidden());
}

TEST_F(RecommendListTest, ANextPageArrivingAfterARefreshIsDropped)
{
    setProfile();
    reply(schoolPage(20, QStringLiteral("旧")));
    open();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return schools() == 20; }));
    // The old second page is held back for 600 ms, long enough for a refresh to overtake it.
    server.setReply(kRecommendPath, FakeServer::Reply::slow(600, FakeServer::Reply::json(schoolPage(20, QStringLiteral("旧"), 20))));
    const int before = int(recommendBodies().size());
    ASSERT_TRUE(lists->leftFooter()->beginRefreshing());
    // The request must have reached the server before the reply is replaced; otherwise the
    // footer's own request could get the new page and nothing would arrive late.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return recommendBodies().size() > before; }));
    reply(schoolPage(20, QStringLiteral("新")));
    ASSERT_TRUE(lists->leftHeader()->beginRefreshing());
    // Waits for both requests, including the slow one, so the checks below run after the old page
    // had its chance to be added.
    ASSERT_TRUE(idle());
    settle();
    ASSERT_EQ(schools(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(schoolName(i).startsWith(QStringLiteral("新"))) << i;
    EXPECT_EQ(lists->leftCurrentStart, 0);
}

TEST_F(RecommendListTest, AServerErrorOnTheFirstPageShowsTheReloadViewWhoseButtonAsksAgain)
{
    setProfile();
    // The HTTP exchange succeeds here; it is the non-zero code in the body that marks the failure.
    server.setReply(kRecommendPath, FakeServer::Reply::json(QJsonObject{{"code", 10001}, {"msg", "busy"}}));
    open();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return lists->reloadDataView() != nullptr; }));
    EXPECT_NE(schools(), 0) << "a failure is not an empty list";
    EXPECT_EQ(lists->switchControl()->titleForSegment(0), Strings::format("%@（0）", {Strings::localized("school")}));
    reply(schoolPage(5));
    const int before = int(recommendBodies("sch").size());
    lists->reloadCurrentViewData();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return schools() == 5; }));
    // Exactly one more school request: the reload must not ask twice.
    EXPECT_EQ(int(recommendBodies("sch").size()), before + 1);
    EXPECT_EQ(lists->reloadDataView(), nullptr);
}

TEST_F(RecommendListTest, AFailedNextPageKeepsTheRowsAndTheStart)
{
    setProfile();
    reply(schoolPage(20));
    open();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return schools() == 20; }));
    // The connection drops without an answer, unlike the error code of the first-page test. The
    // start stays at 0, the start of the one page that did load.
    server.setReply(kRecommendPath, FakeServer::Reply::closeConnection());
    pullUp(lists->leftFooter());
    EXPECT_EQ(schools(), 20);
    EXPECT_EQ(lists->leftCurrentStart, 0);
}

TEST_F(RecommendListTest, OpenedOnTheMajorTabAsksForBothFirstPages)
{
    setProfile();
    reply(schoolPage(4));
    open(true);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return recommendBodies("major").size() == 1 && recommendBodies("sch").size() == 1; }));
    // The flag is true for the school side and false for the major side.
    EXPECT_FALSE(lists->isSelectLeftOrRight);
    EXPECT_EQ(lists->switchControl()->selectedSegmentIndex(), 1);
    idle();
}

TEST_F(RecommendListTest, BannerSlotShowsAtRowThreeWithoutAPersonalityType)
{
    setProfile();
    reply(majorPage(4));
    open(true);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return majors() == 4; }));
    idle();
    TableView *table = lists->rightTableView();
    // Four majors and one banner slot make five rows. The slot takes row 3, so the major with
    // index 3 moves down to row 4.
    EXPECT_EQ(table->numberOfRows(0), 5);
    TableViewCell *slot = cellAt(table, 3);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->objectName(), "personalityBanner");
    EXPECT_GT(table->rectForRow({0, 3}).height(), 5);
    TableViewCell *fourth = cellAt(table, 4);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->accessibleName(), QStringLiteral("专业 3"));

    // With a type stored the slot collapses.
    setUser("cp_result", "ENFP");
    table->reloadData();
    EXPECT_LT(table->rectForRow({0, 3}).height(), 1);
}

TEST_F(RecommendListTest, ThreeMajorsHaveNoBanner)
{
    setProfile();
    // With three majors the rows end at index 2, so the slot's row 3 is not reached.
    reply(majorPage(3));
    open(true);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return majors() == 3; }));
    EXPECT_EQ(lists->rightTableView()->numberOfRows(0), 3);
    idle();
}

TEST_F(RecommendListTest, SchoolRowShowsChanceAndOnlyKnownBadges)
{
    setProfile();
    QJsonObject page = schoolPage(2);
    // Qt's JSON values are copies, so the changed school has to be put back into the list, the
    // list into the data and the data into the page before the reply is set.
    QJsonObject data = page["data"].toObject();
    QJsonArray list = data["sch_list"].toArray();
    QJsonObject odd = list[1].toObject();
    // The level matches no known badge, while the first row keeps "wen" and acts as the control:
    // its badge must exist and have a picture.
    odd["difficult_level"] = "../../secret";
    odd["sch_name"] = "<img src='file:///etc/passwd'>";
    odd["safe_ratio"] = -1;
    list[1] = odd;
    data["sch_list"] = list;
    page["data"] = data;
    reply(page);
    open();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return schools() == 2; }));
    TableViewCell *known = cellAt(lists->leftTableView(), 0);
    ASSERT_NE(known, nullptr);
    auto *knownCard = known->findChild<RecommendCardView *>();
    ASSERT_NE(knownCard, nullptr);
    EXPECT_TRUE(knownCard->hasPart("chanceBadge"));
    EXPECT_FALSE(knownCard->partPicture("chanceBadge").isNull());
    TableViewCell *unknown = cellAt(lists->leftTableView(), 1);
    ASSERT_NE(unknown, nullptr);
    auto *card = unknown->findChild<RecommendCardView *>();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->hasPart("chanceBadge"));
    // The name is drawn and read as the text it is, never as markup.
    EXPECT_EQ(card->partText("schoolName").string(), "<img src='file:///etc/passwd'>");
    EXPECT_EQ(card->partSpoken("schoolName"), "<img src='file:///etc/passwd'>");
}

// One row of the sort menu with the sort key and direction its request must carry.
struct SortCase
{
    int row;
    const char *sortby;
    const char *orderby;
};

class SortMenuTest : public RecommendListTest, public ::testing::WithParamInterface<SortCase>
{
};

TEST_P(SortMenuTest, SortRowWritesTheSchoolSortKeysAndAsksAgain)
{
    setProfile();
    reply(schoolPage(3));
    open();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return schools() == 3; }));
    const int before = int(recommendBodies("sch").size());
    // The menu's selection handler is called directly, without opening the panel. The first index
    // argument is the column, 0 for sorting and 1 for the batch, and the last is the row.
    lists->menuDidSelectRowAtIndexPath(lists->dropDownMenu(), JSIndexPath(0, 0, 0, GetParam().row));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return int(recommendBodies("sch").size()) > before; }));
    const QVariantMap body = recommendBodies("sch").last();
    EXPECT_EQ(body.value("sch_sortby"), GetParam().sortby);
    EXPECT_EQ(body.value("sch_orderby"), GetParam().orderby);
    // A new sort order makes the loaded pages meaningless, so the list starts again from the first
    // one.
    EXPECT_EQ(body.value("start"), "0");
    EXPECT_EQ(lists->sortSelectIndex, GetParam().row);
    idle();
}

// Rows 1 and 2 share a key and differ in direction, as do rows 4 and 5, so the direction has to be
// checked along with the key.
INSTANTIATE_TEST_SUITE_P(Rows, SortMenuTest,
                         ::testing::Values(SortCase{0, "total_rank", "desc"}, SortCase{1, "touch_ratio", "desc"},
                                           SortCase{2, "touch_ratio", "asc"}, SortCase{3, "salary_ratio", "desc"},
                                           SortCase{4, "female_ratio", "desc"}, SortCase{5, "female_ratio", "asc"}));

TEST_F(RecommendListTest, BatchColumnIsTitledAfterTheStoredBatch)
{
    setProfile();
    // Stored after setProfile, which would otherwise put "bk1" back.
    setUser("batch", "bk2");
    reply(schoolPage(3));
    open();
    ASSERT_GE(lists->batchArr.size(), 3);
    EXPECT_EQ(lists->menuTitleForColumn(lists->dropDownMenu(), 1), lists->batchArr[1].toMap().value("name").toString());
    EXPECT_EQ(lists->batchSelectIndex, 1);
    // A batch that matches no entry gives an empty title and an index equal to the array's size,
    // one past the end, so that index must not be used to read batchArr. Asking for the title
    // comes first because it looks up the stored batch again.
    setUser("batch", "nope");
    EXPECT_TRUE(lists->menuTitleForColumn(lists->dropDownMenu(), 1).isEmpty());
    EXPECT_EQ(lists->batchSelectIndex, lists->batchArr.size());
    idle();
}

TEST_F(RecommendListTest, BatchChoiceIsStoredMergedAndRefreshesBothLists)
{
    setProfile();
    // The school level is there to show that a batch choice changes its own key in the stored
    // filter and leaves the others alone.
    setUser(RecommendFilter::kSettingsKey, QVariantMap{{"loc_name", "河南"}, {"wl", "li"}, {"score", "600"},
                                                       {"batch", "bk1"}, {"sch_level", "[\"985\",]"}});
    reply(schoolPage(3));
    open();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return schools() == 3; }));
    int refreshes = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, RecommendFilter::kRefreshNotification,
                                                    [&](const QVariant &) { ++refreshes; });
    const int row = 1;
    const QString value = lists->batchArr[row].toMap().value("value").toString();
    lists->menuDidSelectRowAtIndexPath(lists->dropDownMenu(), JSIndexPath(1, 0, 0, row));
    // Checked without waiting: the notification is delivered during the selection call, and
    // exactly once.
    EXPECT_EQ(refreshes, 1);
    // The batch lives in two places, the user settings and the stored filter, and the choice must
    // update both or the two would disagree.
    EXPECT_EQ(ToolsUtil::getUserConfig().value("batch").toString(), value);
    const QVariantMap stored = RecommendFilter::stored();
    EXPECT_EQ(stored.value("batch").toString(), value);
    EXPECT_EQ(stored.value("sch_level").toString(), "[\"985\",]");
    // Both lists ask again; their requests may arrive in either order.
    ASSERT_TRUE(TestUtil::waitUntil([&] {
        // The empty checks stand first because last() needs at least one element; a list may not
        // have asked yet.
        return !recommendBodies("major").isEmpty() && !recommendBodies("sch").isEmpty()
            && recommendBodies("major").last().value("batch") == value && recommendBodies("sch").last().value("batch") == value;
    }));
    EXPECT_EQ(recommendBodies("major").last().value("batch"), value);
    EXPECT_EQ(recommendBodies("sch").last().value("batch"), value);
    idle();
    // The observer's callback refers to a local counter, so it is taken off before the function
    // ends.
    NotificationCenter::defaultCenter().removeObserver(&observer);
}

TEST_F(RecommendListTest, FemaleRatioButtonTogglesTheOrderAndSalaryKeepsIt)
{
    setProfile();
    reply(majorPage(3));
    open(true);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return majors() == 3; }));
    idle();
    const QList<QPushButton *> buttons = lists->majorButtons();
    ASSERT_EQ(buttons.size(), 3);
    const auto lastMajor = [&] { return recommendBodies("major").last(); };
    int sent = int(recommendBodies("major").size());
    // Raises the count after each tap. Without that, the next wait would be met at once by the
    // earlier request, and the body read afterwards could be the old one.
    const auto tapAndWait = [&](QPushButton *b) {
        tap(b);
        ASSERT_TRUE(TestUtil::waitUntil([&] { return int(recommendBodies("major").size()) > sent; }));
        sent = int(recommendBodies("major").size());
        idle();
    };
    // The first press on the ratio button sorts descending and the second turns it to ascending.
    tapAndWait(buttons[2]);
    EXPECT_EQ(lastMajor().value("major_sortby"), "female_ratio");
    EXPECT_EQ(lastMajor().value("major_orderby"), "desc");
    tapAndWait(buttons[2]);
    EXPECT_EQ(lastMajor().value("major_orderby"), "asc");
    // The direction is shared by the buttons: pressing salary changes the key and keeps the "asc"
    // left by the ratio button.
    tapAndWait(buttons[0]);
    EXPECT_EQ(lastMajor().value("major_sortby"), "salary5");
    EXPECT_EQ(lastMajor().value("major_orderby"), "asc");
}

TEST_F(RecommendListTest, RefreshNotificationCarriesFilterChangesIntoTheMajorList)
{
    setProfile();
    setUser(RecommendFilter::kSettingsKey, QVariantMap{{"loc_name", "河南"}, {"wl", "li"}, {"score", "600"},
                                                       {"sch_level", "[\"985\",]"}, {"cp_result", "INTJ"}});
    reply(majorPage(3));
    open(true);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return majors() == 3; }));
    idle();
    // Shows that the field is sent while it is stored, so its absence later means it was removed.
    EXPECT_TRUE(recommendBodies("major").last().contains("cp_result"));
    // The map under this key is replaced as a whole, which drops both sch_level and cp_result.
    setUser(RecommendFilter::kSettingsKey, QVariantMap{{"loc_name", "河南"}, {"wl", "li"}, {"score", "600"}});
    const int before = int(recommendBodies("major").size());
    NotificationCenter::defaultCenter().post(RecommendFilter::kRefreshNotification);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return int(recommendBodies("major").size()) > before; }));
    const QVariantMap body = recommendBodies("major").last();
    // A field gone from the stored filter must disappear from the request too, not linger from the
    // previous one.
    EXPECT_FALSE(body.contains("cp_result"));
    EXPECT_FALSE(body.contains("sch_level"));
    EXPECT_EQ(body.value("filter_type"), "major");
    idle();
}

} // namespace

namespace {

// The open panel of the screen's own menu, as a person and a screen reader meet it: every row a
// screen reader finds is drawn where it is announced, below the bar, over the dimmed list.
TEST_F(RecommendListTest, TheOpenSortMenuShowsEachRowWhereAScreenReaderFindsIt)
{
    setProfile();
    reply(schoolPage(3));
    open();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return schools() == 3; }));
    JSDropDownMenu *menu = lists->dropDownMenu();
    // A quarter of the way along the bar lies in the first column, the one for sorting.
    QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(menu->width() / 4, menu->height() / 2));
    settle();
    ASSERT_TRUE(menu->isShow());

    const QList<TableViewCell *> rows = menu->leftTableView()->visibleCells();
    // One row for each of the six sort choices.
    ASSERT_EQ(rows.size(), 6);
    // The rows and the bar have different parents, so positions are compared in window
    // coordinates.
    const int barBottom = menu->mapTo(window.get(), QPoint(0, menu->height())).y();
    for (TableViewCell *row : rows) {
        QString why;
        EXPECT_TRUE(WindowAudit::isSeen(window.get(), row, &why)) << row->accessibleName().toStdString() << ": " << why.toStdString();
        EXPECT_GE(row->mapTo(window.get(), QPoint(0, 0)).y(), barBottom);
    }
    // The list names the mismatches between what is drawn and what is announced; empty means none.
    EXPECT_EQ(WindowAudit::seenAsAnnounced(window.get()), QStringList());

    // A screen reader's press on a row chooses it as a tap does, and the panel goes.
    QAccessibleInterface *second = QAccessible::queryAccessibleInterface(rows.at(1));
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->actionInterface());
    second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_EQ(lists->sortSelectIndex, 1);
    EXPECT_FALSE(menu->isShow());
    // A table folded to zero height counts as closed even if it is still marked visible.
    EXPECT_FALSE(menu->leftTableView()->isVisible() && menu->leftTableView()->height() > 0);
    idle();
}

} // namespace

namespace {

// The major list's sort buttons are made when the major tab first shows, and kept.
TEST_F(RecommendListTest, TheSortButtonsAreMadeWhenTheMajorTabFirstShowsAndKept)
{
    setProfile();
    reply(schoolPage(3));
    open();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return schools() == 3; }));
    EXPECT_TRUE(lists->majorButtons().isEmpty()) << "not made on the school tab";
    // Searching the view by object name also catches a button that was built but not listed in
    // majorButtons().
    EXPECT_TRUE(lists->view()->findChildren<QPushButton *>(QStringLiteral("majorSort0")).isEmpty());

    reply(majorPage(3));
    lists->selectRight();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return majors() == 3; }));
    idle();
    const QList<QPushButton *> buttons = lists->majorButtons();
    ASSERT_EQ(buttons.size(), 3);
    const int w = lists->view()->width();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(buttons[i]->isVisible());
        // The multiplication comes before the integer division: at a width of 400 the buttons
        // start at 0, 133 and 266, and each is 133 wide.
        EXPECT_EQ(buttons[i]->geometry(), QRect(i * w / 3, 0, w / 3, 38));
    }

    lists->selectLeft();
    idle();
    for (QPushButton *b : buttons)
        EXPECT_FALSE(b->isVisible());
    lists->selectRight();
    idle();
    // The lists hold pointers, so equality means the very same widgets came back, not new ones
    // that look alike.
    EXPECT_EQ(lists->majorButtons(), buttons) << "made once";
    for (QPushButton *b : buttons)
        EXPECT_TRUE(b->isVisible());
}

// The major list is made when it is first wanted, in its place on its page, and not before: a student
// who stays on the schools never sees it.
TEST_F(RecommendListTest, TheMajorListIsMadeWhenFirstWanted)
{
    // One way of making the major list wanted, with the text that names it in a failure message.
    struct Case
    {
        const char *want;
        std::function<void(RecommendSchMajorViewController *)> act;
    };
    // The tab and the refresh also load majors; the drag and the screen reader need the list in
    // place but send no request.
    const Case cases[] = {
        {"the major tab", [](RecommendSchMajorViewController *l) { l->selectRight(); }},
        {"a drag that shows part of its page",
         [](RecommendSchMajorViewController *l) { l->mainScrollView()->setContentOffset(20); }},
        {"the lists refreshed",
         [](RecommendSchMajorViewController *) { NotificationCenter::defaultCenter().post(RecommendFilter::kRefreshNotification); }},
        {"a screen reader starting", [](RecommendSchMajorViewController *) { QAccessible::setActive(true); }},
    };
    setProfile();
    // Building the list can be observed once per screen, so every case opens a fresh one and
    // removes it at the end.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.want);
        reply(schoolPage(3));
        open();
        ASSERT_TRUE(TestUtil::waitUntil([&] { return schools() == 3; }));
        idle();
        const auto majorList = [&] { return lists->view()->findChild<TableView *>(QStringLiteral("recommendMajorList")); };
        EXPECT_EQ(majorList(), nullptr);
        // The server's log runs on from case to case, so the requests are counted from here rather
        // than from zero.
        const int majorAsks = int(recommendBodies("major").size());
        reply(majorPage(3));
        c.act(lists);
        settle();
        TableView *made = majorList();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made, lists->rightTableView());
        EXPECT_TRUE(made->isVisible());
        // Geometry is relative to the parent, so equal rectangles mean the same place on two
        // different pages.
        EXPECT_EQ(made->geometry(), lists->leftTableView()->geometry()) << "placed on its page as the school list on its";
        // Only a choice of the tab or a refresh asks for majors.
        const bool asks = std::string(c.want) == "the major tab" || std::string(c.want) == "the lists refreshed";
        idle();
        // The tab and refresh cases add exactly one request and the other two add none.
        EXPECT_EQ(int(recommendBodies("major").size()), majorAsks + (asks ? 1 : 0));
        if (asks) {
            EXPECT_EQ(made->numberOfRows(0), 3);
        }
        // This switch is global to the application; left on, it would make the next screen build
        // its major list straight away.
        QAccessible::setActive(false);
        nav->popViewController(false);
        settle();
        // The popped screen is really destroyed here, so it cannot react to the next case's
        // notification and add requests to the count.
        flushDeletes();
    }
}

// Made late, the major list and its footer keep the keyboard stops they had when both lists were made
// together: the school list, the major list, the school footer, the major footer.
TEST_F(RecommendListTest, TheKeyboardMeetsEachListThenEachFooter)
{
    setProfile();
    reply(schoolPage(3));
    open();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return schools() == 3; }));
    idle();
    reply(majorPage(3));
    lists->selectRight();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return majors() == 3; }));
    idle();
    // The expected order, used again as the filter that picks these four out of the whole focus
    // chain.
    const QList<QWidget *> stops{lists->leftTableView(), lists->rightTableView(), lists->leftFooter(), lists->rightFooter()};
    QList<QWidget *> met;
    QWidget *w = lists->view()->window();
    // The focus chain is a ring, so the walk starts at the window and stops on coming back to it.
    // The test sits at the end of the loop because the start already equals the stopping point.
    do {
        if (stops.contains(w) && !met.contains(w))
            met << w;
        w = w->nextInFocusChain();
    } while (w != lists->view()->window());
    EXPECT_EQ(met, stops);
}

} // namespace

namespace {

// Opened on the major tab, the school answer gives the tab its count at once and is kept as it came;
// its schools and their cards are made when the school page comes into view: by the tab or by a drag
// that shows part of it.
class HeldSchoolRowsTest : public RecommendListTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(HeldSchoolRowsTest, SchoolCardsAreMadeWhenTheirPageComesIntoView)
{
    const bool byTab = GetParam();
    setProfile();
    reply(schoolPage(3));
    open(true);
    // A request that has arrived is not yet an answer that has been handled, so the major list
    // must exist as well, and the waits below let the school answer come in. Both requests get the
    // school page.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return recommendBodies("sch").size() == 1 && majors() >= 0; }));
    idle();
    settle();
    EXPECT_EQ(lists->switchControl()->titleForSegment(0), QStringLiteral("学校（57）"));
    EXPECT_TRUE(lists->schoolRowsHeld());
    EXPECT_EQ(schools(), 0) << "kept as it came until the schools come into view";
    EXPECT_EQ(lists->leftTableView()->numberOfRows(0), 0);
    EXPECT_TRUE(lists->leftTableView()->visibleCells().isEmpty());

    if (byTab) {
        lists->selectLeft();
    } else {
        // A drag that has moved the pages only a little way back.
        lists->mainScrollView()->setContentOffset(lists->mainScrollView()->width() - 20);
        EXPECT_FALSE(lists->isSelectLeftOrRight) << "the tab stays until the pages come to rest";
    }
    settle();
    EXPECT_FALSE(lists->schoolRowsHeld());
    // The three rows come out of the held answer; the request count below stays at one, so nothing
    // was fetched again.
    ASSERT_EQ(schools(), 3);
    EXPECT_EQ(schoolName(2), QStringLiteral("学校 2"));
    ASSERT_EQ(lists->leftTableView()->numberOfRows(0), 3);
    TableViewCell *first = lists->leftTableView()->cellForRow({0, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->accessibleName(), QStringLiteral("学校 0"));
    // A school list answered while the school tab shows is never held.
    EXPECT_EQ(recommendBodies("sch").size(), 1);
    // After a drag the major tab is still selected, so the refresh is tried in the tab case, where
    // the schools are the current list.
    if (byTab) {
        reply(schoolPage(2, QStringLiteral("新学校")));
        lists->leftHeader()->beginRefreshing();
        ASSERT_TRUE(TestUtil::waitUntil([&] { return schools() == 2; }));
        settle();
        EXPECT_FALSE(lists->schoolRowsHeld());
        EXPECT_EQ(lists->leftTableView()->numberOfRows(0), 2);
    }
    idle();
}

INSTANTIATE_TEST_SUITE_P(ByTabOrDrag, HeldSchoolRowsTest, ::testing::Bool());

// The chosen sort is titled in blue and the others in grey (202, 200, 212): the blue title has pixels
// far bluer than red, a grey one none, however the glyphs are smoothed.
TEST_F(RecommendListTest, TheChosenSortIsTitledInBlue)
{
    setProfile();
    reply(majorPage(3));
    open(true);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return majors() == 3; }));
    idle();
    settle();
    const QList<QPushButton *> buttons = lists->majorButtons();
    ASSERT_EQ(buttons.size(), 3);
    // Grabbing renders the button as it looks now, so the image has to be taken afresh after each
    // change.
    auto bluest = [](QPushButton *b) { return PixelCount::bluest(b->grab().toImage()); };
    // The first button is the chosen one when the screen opens. The grey's blue exceeds its red by
    // 212 - 202 = 10, well below 30, and the gap up to 100 leaves room for smoothed edges.
    EXPECT_GT(bluest(buttons[0]), 100);
    EXPECT_LT(bluest(buttons[1]), 30);
    EXPECT_LT(bluest(buttons[2]), 30);
    const int sent = int(recommendBodies("major").size());
    tap(buttons[1]);
    // The new request is waited for first, since idle() alone could return before it had started.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return int(recommendBodies("major").size()) > sent; }));
    idle();
    EXPECT_LT(bluest(buttons[0]), 30);
    EXPECT_GT(bluest(buttons[1]), 100);
    // Ties the colour to the effect: the button now in blue is also the sort the server was asked
    // for.
    EXPECT_EQ(recommendBodies("major").last().value("major_sortby"), "match_ratio");
}

} // namespace
