/*
 * Drives the school finder page against a fake server and checks the request bodies it sends, the
 * rows it keeps and the menu panels it opens. The fixture sets the profile and queues a full first
 * page before a page exists, then pushes the page and waits for those rows. From there a test
 * queues the next answer, acts on the menu, header or footer, and reads the newest request back as
 * a map. The order matters: an answer has to be in place before the action that asks for it, and
 * the request count has to be read before that action, since the waiting helper compares against
 * it.
 */
#include "SearchFixture.h"
#include "WindowAudit.h"

#include "ui/CollectionView.h"
#include "ui/CollectionViewCell.h"

#include "Controller/School/SchoolViewController.h"
#include "Controller/Search/SearchSchoolViewController.h"
#include "Controller/Search/SearchViewController.h"
#include "Model/SchoolInfo.h"
#include "View/SchoolCardView.h"
#include "View/JSDropDownMenu.h"
#include "View/ReloadDataView.h"
#include "ui/RefreshControl.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const QString kFinderPath = QStringLiteral("/api/native_get_filter_sch");
const QString kCataloguePath = QStringLiteral("/api/major_category_list");

// Ids and names both count on from first, so a second page does not repeat the first:
// schoolPage(20, prefix, 20) gives ids 1020 to 1039 and names ending in 20 to 39. With n at 0 the
// list is present but empty, which is how a test plays a page past the end.
QJsonObject schoolPage(int n, const QString &prefix = QStringLiteral("学校"), int first = 0)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(QJsonObject{{"sch_id", QString::number(1000 + first + i)},
                                {"sch_name", QStringLiteral("%1 %2").arg(prefix).arg(first + i)},
                                {"sch_loc", QStringLiteral("江苏·南京")},
                                {"toudang_year", 2016},
                                {"toudang_score", 605},
                                {"safe_ratio", 0.995},
                                {"sch_rank_index", 7},
                                {"salary_ratio", 0.356}});
    // The total stays 99 whatever n is, so where the footer hides after a short first page it is
    // the number of rows that decides, not this figure.
    return QJsonObject{{"code", 0}, {"data", QJsonObject{{"sch_list", list}, {"count", 99}}}};
}

// The menu puts its own "any" row above these categories, so 工学 is left row 1 and 理学 left row 2.
// The right table has no such extra row: right row 1 under 工学 is 电子信息类. 理学 has no second
// categories, so a tap on its left row is a complete choice.
QJsonObject catalogue()
{
    const QJsonArray seconds{QJsonObject{{"major_second_cate", "计算机类"}}, QJsonObject{{"major_second_cate", "电子信息类"}}};
    return QJsonObject{{"code", 0},
                       {"data", QJsonObject{{"major_cate_list",
                                             QJsonArray{QJsonObject{{"major_cate", "工学"}, {"major_second_cate_list", seconds}},
                                                        QJsonObject{{"major_cate", "理学"}, {"major_second_cate_list", QJsonArray()}}}}}}};
}

class FinderTest : public SearchScreenTest
{
protected:
    // The base fixture is set up first, then the profile and both answers, because the page sends
    // its first request as it opens. The first test reads these same values back from the request.
    void SetUp() override
    {
        SearchScreenTest::SetUp();
        setApp("current_location", QStringLiteral("江苏"));
        setUser("user_wenli", "li");
        setUser("user_last_score", "620");
        reply(kCataloguePath, catalogue());
        reply(kFinderPath, schoolPage(20));
    }
    // Returns with the menu built and 20 rows loaded, so it suits only tests that leave the 20-row
    // answer from SetUp in place. The checks are EXPECT because the ASSERT macros cannot be used
    // in a function that returns a value.
    SearchSchoolViewController *open()
    {
        page = new SearchSchoolViewController;
        nav->pushViewController(page, false);
        settle();
        EXPECT_TRUE(TestUtil::waitUntil([&] { return page->dropDownMenu() && page->schoolList.size() == 20; }));
        EXPECT_TRUE(idle());
        return page;
    }
    // Copies the named parts of the newest finder request into a map, so a filter that was not
    // sent shows as a missing key and not as an empty value. At least one finder request must have
    // been made, as last() needs a list that is not empty.
    QVariantMap lastBody() const
    {
        QVariantMap body;
        const FakeServer::Request r = requestsTo(kFinderPath).last();
        for (const QString &name : r.partNames())
            body.insert(name, r.partValue(name));
        return body;
    }
    // Opens a column of the menu and taps a row of its left or right table.
    void choose(int column, int leftRow, std::optional<int> rightRow = std::nullopt)
    {
        JSDropDownMenu *menu = page->dropDownMenu();
        // A tap on the column that is already open would close it. Skipping that tap lets several
        // choices in one column follow each other without losing the panel.
        if (!menu->isShow() || menu->currentSelectedMenudIndex() != column)
            menu->tapMenu(column);
        settle();
        // The left row goes first because the right row is counted among the entries of that left
        // row.
        tapRow(menu->leftTableView(), {0, leftRow});
        if (rightRow)
            tapRow(menu->rightTableView(), {0, *rightRow});
        settle();
    }
    // Waits for the finder request the last choice sent, then for it to be answered.
    void answered(int before)
    {
        // The count in before must be taken ahead of the action that sends the request; taken
        // later it would include that request and the wait would be for another one. A failed
        // ASSERT here returns from this helper only, and the calling test goes on.
        ASSERT_TRUE(arrived(kFinderPath, before));
        ASSERT_TRUE(idle());
        settle();
    }
    int sent() const { return int(requestsTo(kFinderPath).size()); }

    // A QPointer turns null when the page is deleted, so popping the page cannot leave a dangling
    // pointer here.
    QPointer<SearchSchoolViewController> page;
};

} // namespace

TEST_F(FinderTest, TheFirstRequestCarriesTheProfileAndAPageOfTwenty)
{
    open();
    const QVariantMap body = lastBody();
    EXPECT_EQ(body.value("loc_name"), QStringLiteral("江苏"));
    EXPECT_EQ(body.value("wl"), "li");
    EXPECT_EQ(body.value("score"), "620");
    EXPECT_EQ(body.value("count"), "20");
    EXPECT_EQ(body.value("start"), "0");
    // Filters nobody has chosen are left out of the body altogether, not sent as empty values.
    for (const char *key : {"region", "major", "sch_type", "touch_level", "batch"})
        EXPECT_FALSE(body.contains(key)) << key;
    EXPECT_FALSE(page->footer()->isFooterHidden()) << "a page of 20 may have more";
    EXPECT_EQ(page->dropDownMenu()->columnTitle(0), Strings::localized("search_school_area"));
    // This is an exact match on the whole name, while the loop below matches by prefix and so also
    // catches longer forms of the other two names.
    EXPECT_FALSE(page->areaList.contains(QStringLiteral("香港")));
    for (const QString &area : page->areaList)
        EXPECT_FALSE(area.startsWith(QStringLiteral("台湾")) || area.startsWith(QStringLiteral("澳门"))) << qPrintable(area);
    // Row 0 being "any" is what the other tests rely on when they choose left row 0 to clear a
    // filter.
    EXPECT_EQ(page->areaList.first(), Strings::localized("any"));
    EXPECT_EQ(page->typeList.size(), 15);
}

TEST_F(FinderTest, EachColumnChangesTheRequest)
{
    open();
    const int jiangsu = int(page->areaList.indexOf(QStringLiteral("江苏")));
    // One check covers two failures: indexOf() gives -1 for a missing name, and 0 is the "any"
    // row.
    ASSERT_GT(jiangsu, 0);
    const int science = int(page->typeList.indexOf(QStringLiteral("师范")));
    struct Case
    {
        const char *name;
        int column;
        int leftRow;
        std::optional<int> rightRow;
        const char *key;
        QString value; // empty: the key is absent
    };
    // The cases run in order on one page and build on each other. The second category replaces 工学
    // under the same major key, and the three "any" cases at the end can only prove that a key is
    // removed because earlier cases set it.
    const Case cases[] = {
        {"area", 0, jiangsu, {}, "region", QStringLiteral("江苏")},
        {"type", 2, science, {}, "sch_type", QStringLiteral("师范")},
        {"major category", 1, 1, {}, "major", QStringLiteral("工学")},
        {"second category", 1, 1, 1, "major", QStringLiteral("电子信息类")},
        {"major any", 1, 0, {}, "major", QString()},
        {"type any", 2, 0, {}, "sch_type", QString()},
        {"area any", 0, 0, {}, "region", QString()},
    };
    for (const Case &c : cases) {
        const int before = sent();
        choose(c.column, c.leftRow, c.rightRow);
        answered(before);
        const QVariantMap body = lastBody();
        if (c.value.isEmpty())
            EXPECT_FALSE(body.contains(c.key)) << c.name;
        else
            EXPECT_EQ(body.value(c.key), c.value) << c.name;
        // A changed filter starts a new list, so the request goes back to the first page.
        EXPECT_EQ(body.value("start"), "0") << c.name;
    }
    // Left at 0 by the "major any" case; the two cases after it do not touch the major column.
    EXPECT_EQ(page->majorIndex, 0);
    EXPECT_FALSE(page->dropDownMenu()->isShow()) << "any in the major column closes the menu";
    // The table picks an area twice and a major three times. These are lower bounds, so further
    // events of the same name do not fail the test.
    EXPECT_GE(eventCount("sch_find_area"), 2);
    EXPECT_GE(eventCount("sch_find_major"), 3);
}

TEST_F(FinderTest, TheCompoundFilterSetsItsKeysOnConfirmOnly)
{
    open();
    int before = sent();
    // In this column the left row names a filter and the right row its value: left row 0 sets
    // touch_level, row 2 sch_level and row 5 abroad_level.
    choose(3, 0, 2); // 较稳妥
    choose(3, 2, 1); // 985
    choose(3, 5, 3); // >10%
    EXPECT_EQ(sent(), before) << "choices wait for confirm";
    page->dropDownMenu()->confirmButton()->click();
    answered(before);
    QVariantMap body = lastBody();
    EXPECT_EQ(body.value("touch_level"), "wen");
    EXPECT_EQ(body.value("sch_level"), "985");
    EXPECT_EQ(body.value("abroad_level"), "gt10");
    // A filter in the same panel that was not touched must stay out of the body even though its
    // neighbours were confirmed.
    EXPECT_FALSE(body.contains("gender_level"));

    before = sent();
    page->dropDownMenu()->tapMenu(3);
    settle();
    // The count was taken before both clicks, so what matters is the body of the last request:
    // none of the six keys may be left, whether it was chosen earlier or not.
    page->dropDownMenu()->resetButton()->click();
    page->dropDownMenu()->confirmButton()->click();
    answered(before);
    body = lastBody();
    for (const char *key : {"touch_level", "batch", "sch_level", "gender_level", "master_level", "abroad_level"})
        EXPECT_FALSE(body.contains(key)) << key;
}

TEST_F(FinderTest, AVocationalBatchSwitchesTheMajorColumnAndResetsItsChoice)
{
    open();
    int before = sent();
    // An undergraduate category has to be in force first, or the later checks that it is reset
    // would pass without anything having happened.
    choose(1, 2);
    answered(before);
    ASSERT_EQ(lastBody().value("major"), QStringLiteral("理学"));
    ASSERT_EQ(page->majorIndex, 2);

    // Entry 1 of filterList holds the batches, and a position in its data is also the right row to
    // tap. value() on a missing entry gives an invalid variant and so an empty list, which leaves
    // zk at -1 for the check below to catch.
    const QVariantList batches = page->filterList.value(1).toMap().value("data").toList();
    int zk = -1;
    // The loop does not stop at the first match, so the last batch whose value starts with zk is
    // the one used.
    for (int i = 0; i < batches.size(); ++i)
        if (batches[i].toMap().value("value").toString().startsWith("zk"))
            zk = i;
    ASSERT_GT(zk, 0) << "the sample province has a vocational batch";
    choose(3, 1, zk);
    // The major column changes as soon as the batch is picked, before confirm. Only the request
    // waits, which is why the count is read again after these checks.
    EXPECT_FALSE(page->isSelectBK);
    EXPECT_EQ(page->widthRatioOfLeftColumn(1), 0.5);
    EXPECT_EQ(page->majorIndex, 0);
    EXPECT_EQ(page->dropDownMenu()->columnTitle(1), Strings::localized("search_school_major"));
    before = sent();
    page->dropDownMenu()->confirmButton()->click();
    answered(before);
    EXPECT_FALSE(lastBody().contains("major")) << "an undergraduate category is not sent with a vocational batch";
    // The body carries the value of the batch entry, not the title shown in the row.
    EXPECT_EQ(lastBody().value("batch"), batches[zk].toMap().value("value"));

    // Row 0 is the "any" batch. No confirm is needed here either, as only the page's own state is
    // checked.
    choose(3, 1, 0);
    EXPECT_TRUE(page->isSelectBK) << "any batch goes back to the undergraduate catalogue";
    EXPECT_EQ(page->widthRatioOfLeftColumn(1), 0.3);
}

TEST_F(FinderTest, AFilterChangeDropsANextPageOfTheOldFilter)
{
    open();
    // The old filter's second page is held back for half a second so that the new filter's answer
    // can overtake it.
    replySlow(kFinderPath, 500, schoolPage(20, QStringLiteral("旧"), 20));
    const int before = sent();
    ASSERT_TRUE(page->footer()->beginRefreshing());
    // The slow request must have reached the server before the answer is replaced, otherwise it
    // would be given the fast one and nothing would be overtaken.
    ASSERT_TRUE(arrived(kFinderPath, before));
    reply(kFinderPath, schoolPage(5, QStringLiteral("新")));
    choose(2, 3);
    ASSERT_TRUE(idle());
    settle();
    // Were the late page appended, there would be 25 rows; were it to replace the list, the names
    // would start with 旧.
    ASSERT_EQ(page->schoolList.size(), 5);
    for (const auto &s : page->schoolList)
        EXPECT_TRUE(s->schName->startsWith(QStringLiteral("新")));
    // The pull had asked for the page at 20, so the start must be back at 0 for the next pull to
    // ask on from the new list.
    EXPECT_EQ(page->currentStart, 0);
    EXPECT_TRUE(page->footer()->isFooterHidden()) << "fewer than 20 ends the list";
}

TEST_F(FinderTest, TheFooterWaitsWhileAFirstPageLoads)
{
    open();
    // The delay keeps the first page loading long enough for the footer to be pulled meanwhile.
    replySlow(kFinderPath, 400, schoolPage(20, QStringLiteral("新")));
    const int before = sent();
    page->header()->beginRefreshing();
    ASSERT_TRUE(arrived(kFinderPath, before));
    ASSERT_TRUE(page->isLoadingFirstPage());
    page->footer()->beginRefreshing();
    ASSERT_TRUE(idle());
    // The one extra request is the header's own.
    EXPECT_EQ(sent(), before + 1) << "no next page while the first is on its way";
    EXPECT_EQ(page->currentStart, 0);
    // The refused pull must also end the footer's refreshing state, or the footer would stay busy
    // with no answer to come.
    EXPECT_FALSE(page->footer()->isRefreshing());
}

TEST_F(FinderTest, NextPagesAppendAndAnEmptyOrFailedOneStepsBack)
{
    open();
    reply(kFinderPath, schoolPage(20, QStringLiteral("学校"), 20));
    ASSERT_TRUE(page->footer()->beginRefreshing());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->schoolList.size() == 40; }));
    // The start counts rows, not pages: the second page of 20 begins at 20.
    EXPECT_EQ(lastBody().value("start"), "20");

    reply(kFinderPath, schoolPage(0));
    ASSERT_TRUE(page->footer()->beginRefreshing());
    ASSERT_TRUE(idle());
    settle();
    EXPECT_EQ(page->schoolList.size(), 40);
    // The pull asked for 40, got nothing and went back to 20, so that the next pull asks for 40
    // again.
    EXPECT_EQ(page->currentStart, 20);
    EXPECT_EQ(ProgressHUD::status(), Strings::localized("alert_no_more_data"));

    server.setReply(kFinderPath, FakeServer::Reply::closeConnection());
    ASSERT_TRUE(page->footer()->beginRefreshing());
    ASSERT_TRUE(idle());
    settle();
    EXPECT_EQ(page->schoolList.size(), 40);
    EXPECT_EQ(page->currentStart, 20);
    // This proves the step back after the empty page: 20 plus 20 is 40, where a start left at 40
    // would have asked for 60. The broken connection then steps back in the same way.
    EXPECT_EQ(lastBody().value("start"), "40");
}

TEST_F(FinderTest, AFailedFirstPageShowsTheReloadViewWhichAsksAgain)
{
    // Set before the page is pushed, because the first request goes out with it. open() is no use
    // here, as it waits for 20 rows that never come.
    server.setReply(kFinderPath, FakeServer::Reply::closeConnection());
    page = new SearchSchoolViewController;
    nav->pushViewController(page, false);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->reloadDataView() != nullptr; }));
    ASSERT_TRUE(idle());
    reply(kFinderPath, schoolPage(3));
    page->reloadDataView()->reloadButton()->click();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->schoolList.size() == 3; }));
    // A first page that loads takes the reload view away again, leaving no pointer to it.
    EXPECT_EQ(page->reloadDataView(), nullptr);
}

TEST_F(FinderTest, TheCardShowsItsFiguresAndOpensTheSchool)
{
    open();
    TableViewCell *cell = page->tableView()->cellForRow({0, 0});
    ASSERT_NE(cell, nullptr);
    const SchoolCardView *card = cell->findChild<SchoolCardView *>();
    ASSERT_NE(card, nullptr);
    // The line is built from toudang_year 2016, cut to 16, toudang_score 605 and safe_ratio 0.995.
    // The ratio is cut, not rounded: 99.5 shows as 99%.
    EXPECT_EQ(card->filing().string(),
              QStringLiteral("16%1 605    %2 99%").arg(Strings::localized("enroll_toudang_score"), Strings::localized("touch_ratio")));
    EXPECT_EQ(card->ranking().string(), Strings::localized("school_ranking") + QStringLiteral(" 7"));
    // Cut in the same way, a salary_ratio of 0.356 becomes 35, not 36.
    EXPECT_EQ(card->salary().string(), Strings::localizedFormat("recommend_schmaj_salary_text_value", {35.0}));
    EXPECT_EQ(cell->accessibleName(), QStringLiteral("学校 0"));

    tapRow(page->tableView(), {0, 2});
    auto *school = qobject_cast<SchoolViewController *>(nav->topViewController());
    ASSERT_NE(school, nullptr);
    // Row 2 of the first page has the id 1000 + 0 + 2.
    EXPECT_EQ(school->schId, "1002");
    EXPECT_EQ(eventCount("sch_find_sch_detail"), 1);
    ASSERT_TRUE(idle());
    nav->popViewController(false);
    settle();
    tap(page->searchButton());
    auto *search = qobject_cast<SearchViewController *>(nav->topViewController());
    ASSERT_NE(search, nullptr);
    // Search opened from the finder starts on the schools tab.
    EXPECT_FALSE(search->isOpenMajor);
}

// A next page under 20 is appended and the footer stays: the next pull asks on from after it, and an
// empty page there says there is no more and is asked for again by the pull after.
TEST_F(FinderTest, AShortNextPageKeepsTheFooterUntilAnEmptyOneSaysThereIsNoMore)
{
    open();
    reply(kFinderPath, schoolPage(5, QStringLiteral("学校"), 20));
    ASSERT_TRUE(page->footer()->beginRefreshing());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->schoolList.size() == 25; }));
    ASSERT_TRUE(idle());
    settle();
    EXPECT_EQ(lastBody().value("start"), "20");
    EXPECT_FALSE(page->footer()->isFooterHidden()) << "only a short first page ends the list";

    reply(kFinderPath, schoolPage(0));
    int before = sent();
    ASSERT_TRUE(page->footer()->beginRefreshing()) << "the footer pulls on";
    answered(before);
    // The start moves on by the page size of 20, not by the 5 rows received, so with 25 rows held
    // the request still says 40.
    EXPECT_EQ(lastBody().value("start"), "40");
    EXPECT_EQ(page->schoolList.size(), 25);
    EXPECT_EQ(ProgressHUD::status(), Strings::localized("alert_no_more_data"));
    EXPECT_FALSE(page->footer()->isFooterHidden());

    // The first message is dismissed so that the second pull is checked for a message of its own.
    ProgressHUD::dismiss();
    before = sent();
    ASSERT_TRUE(page->footer()->beginRefreshing());
    answered(before);
    EXPECT_EQ(lastBody().value("start"), "40") << "the empty page is asked for again";
    EXPECT_EQ(ProgressHUD::status(), Strings::localized("alert_no_more_data"));
}

namespace {

// Each column's panel, opened on the finder by a tap on its column: every row, item and button a
// screen reader finds in it is drawn where it is announced, below the menu's bar.
TEST_F(FinderTest, EachOpenPanelShowsWhatAScreenReaderFindsInIt)
{
    open();
    JSDropDownMenu *menu = page->dropDownMenu();
    AppWindow *win = window.get();
    const int columns = int(menu->numOfMenu());
    ASSERT_EQ(columns, 4);
    // The lower edge of the bar in window coordinates, the same system the elements are mapped
    // into below.
    const int barBottom = menu->mapTo(win, QPoint(0, menu->height())).y();
    for (int column = 0; column < columns; ++column) {
        // The middle of the column: on a menu 400 wide with 4 columns the clicks land at 50, 150,
        // 250 and 350. A real click is used in place of tapMenu(), so the bar's own hit testing
        // takes part.
        const int x = int((column + 0.5) * menu->width() / columns);
        QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(x, menu->height() / 2));
        settle();
        ASSERT_TRUE(menu->isShow()) << column;
        QList<QWidget *> shown;
        // Tables that are not showing are passed over, since the cells they may still hold are not
        // part of this panel.
        for (TableView *table : {menu->leftTableView(), menu->rightTableView()})
            if (table->isVisible())
                for (TableViewCell *cell : table->visibleCells())
                    shown << cell;
        if (menu->collectionView()->isVisible())
            for (CollectionViewCell *cell : menu->collectionView()->visibleCells())
                shown << cell;
        // Reset and confirm belong to the compound filter, which is the last column.
        if (column == columns - 1)
            shown << menu->resetButton() << menu->confirmButton();
        ASSERT_FALSE(shown.isEmpty()) << column;
        for (QWidget *element : shown) {
            QString why;
            if (!element->isVisible())
                continue;
            // isSeen() fills in why, which is what tells a failed run which element was covered or
            // misplaced.
            EXPECT_TRUE(WindowAudit::isSeen(win, element, &why))
                << "column " << column << ", " << element->accessibleName().toStdString() << ": " << why.toStdString();
            EXPECT_GE(element->mapTo(win, QPoint(0, 0)).y(), barBottom);
        }
        EXPECT_EQ(WindowAudit::seenAsAnnounced(win), QStringList()) << column;
        // A second click on the same column closes its panel, so the next round opens its column
        // from a closed menu.
        QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(x, menu->height() / 2));
        settle();
        EXPECT_FALSE(menu->isShow()) << column;
    }
}

} // namespace
