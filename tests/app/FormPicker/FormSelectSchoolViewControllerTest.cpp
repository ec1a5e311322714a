// The school picker of a slot: the recommended schools page by page without the group's schools,
// the footer following the server's page size, a failed load, and the choice handed back before
// the picker leaves.
#include "FormPickerFixture.h"

#include "Controller/Form/FormSearchSchoolViewController.h"
#include "Controller/Form/FormSelectCollectedSchViewController.h"
#include "Controller/Form/FormSelectSchoolViewController.h"
#include "View/ReloadDataView.h"

#include <gtest/gtest.h>

namespace {

const QString kPath = QStringLiteral("/api/zyb_recommend_sch");

// Five of the tests count the requests to kPath, because rows alone cannot tell a page that was
// never asked for from one that came back without a usable school.
class FormSelectSchoolViewControllerTest : public FormPickerTest
{
protected:
    // The fields are filled in before openOverOpener shows the picker, so its first request can
    // already carry them. The ids in groupIds are the schools the slot's group holds and the list
    // must leave out. The delegate is the fixture's schoolSink, which keeps what it is handed.
    FormSelectSchoolViewController *openPicker(const QStringList &groupIds)
    {
        auto *picker = new FormSelectSchoolViewController;
        picker->batch = QStringLiteral("bk1");
        picker->schoolIds = groupIds;
        picker->paramWenli = QStringLiteral("li");
        picker->paramScore = QStringLiteral("601");
        picker->paramLocName = QStringLiteral("河南");
        picker->delegate = &schoolSink;
        return openOverOpener(picker);
    }

    // Answers each page from its "start": pages of `size` schools numbered from start, up to `total`.
    void serveSchools(int total)
    {
        // With a total of 45, start 0 and start 20 each give 20 schools and start 40 gives 5. The
        // lower bound of 0 turns a start past the end into an empty page instead of a negative
        // count.
        server.setResponder(kPath, [total](const FakeServer::Request &r) {
            const int start = r.queryValue("start").toInt();
            const int n = qBound(0, total - start, 20);
            return FakeServer::Reply::json(schoolPage(start, n));
        });
    }
};

TEST_F(FormSelectSchoolViewControllerTest, FullFirstPageLessTheGroupShowsTheRestAndPagesOnAtTheEnd)
{
    serveSchools(45);
    // Schools 2, 5 and 11 all lie on the first page, so 20 - 3 = 17 rows remain in section 1.
    // Section 0 holds the single entry row for the collected schools.
    auto *picker = openPicker(ids({2, 5, 11}, schoolId));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !picker->schoolList.isEmpty(); }));
    EXPECT_EQ(picker->tableView()->numberOfRows(0), 1);
    EXPECT_EQ(picker->tableView()->numberOfRows(1), 17);
    EXPECT_FALSE(picker->footer()->isFooterHidden());

    const auto first = requestsTo(kPath).first();
    // Only the first six keys are compared, and in order; whatever follows them in the query is
    // left open.
    EXPECT_EQ(queryKeys(first).mid(0, 6),
              (QStringList{"wl", "score", "start", "count", "zy_batch", "loc_name"}));
    EXPECT_EQ(first.queryValue("zy_batch"), "bk1");
    EXPECT_EQ(first.queryValue("start"), "0");
    EXPECT_EQ(first.queryValue("count"), "20");

    scrollToEnd(picker->tableView());
    // The second page holds no group school: 17 + 20 = 37. Its start is 20, the number of schools
    // the server has sent, and not 17, the number shown; counting rows would fetch three schools
    // twice.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->schoolList.size() == 37; }));
    EXPECT_EQ(requestsTo(kPath).last().queryValue("start"), "20");
    scrollToEnd(picker->tableView());
    // The last page adds schools 40 to 44, which makes 42, or 45 less the three of the group.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->schoolList.size() == 42; }));
    // A page of 5 ends the list.
    EXPECT_TRUE(picker->footer()->isFooterHidden());
    EXPECT_EQ(requestsTo(kPath).size(), 3);
    for (const auto &s : picker->schoolList)
        EXPECT_FALSE(QStringList({schoolId(2), schoolId(5), schoolId(11)}).contains(*s->schId));
}

// The group covers schools 0 to 19, the whole first page. Nothing is left to scroll, so the picker
// has to ask for start 20 by itself, and the test never scrolls.
TEST_F(FormSelectSchoolViewControllerTest, AFullPageEmptiedByTheGroupFetchesTheNextPageAtOnce)
{
    serveSchools(27);
    QList<int> group;
    for (int i = 0; i < 20; ++i)
        group.append(i);
    group.append(24); // a group school on the second page is left out too
    auto *picker = openPicker(ids(group, schoolId));
    // Waiting for the request alone would end too early, since the rows arrive only with its
    // reply.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kPath).size() == 2 && !picker->schoolList.isEmpty(); }));
    EXPECT_EQ(requestsTo(kPath).last().queryValue("start"), "20");
    // The second page has schools 20 to 26; without 24 that makes 6 rows. Seven schools are fewer
    // than the 20 asked for, so the footer goes even though the first page was full.
    EXPECT_EQ(picker->tableView()->numberOfRows(1), 6);
    EXPECT_EQ(*picker->schoolList.first()->schId, schoolId(20));
    EXPECT_TRUE(picker->footer()->isFooterHidden());
    EXPECT_FALSE(picker->footer()->isRefreshing());
}

TEST_F(FormSelectSchoolViewControllerTest, RowsTooFewToScrollStillReachTheNextPage)
{
    serveSchools(30);
    QList<int> group;
    for (int i = 1; i < 20; ++i)
        group.append(i); // one school of the first page is left: nothing to scroll
    auto *picker = openPicker(ids(group, schoolId));
    // School 0 is left of the first page and the second adds 20 to 29, giving 11 rows. No
    // scrolling takes place here either: the next page must come although one row cannot fill the
    // table.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->schoolList.size() == 11; }));
    EXPECT_EQ(requestsTo(kPath).size(), 2);
    EXPECT_EQ(*picker->schoolList.first()->schId, schoolId(0));
    EXPECT_EQ(*picker->schoolList.at(1)->schId, schoolId(20));
    EXPECT_TRUE(picker->footer()->isFooterHidden());
}

TEST_F(FormSelectSchoolViewControllerTest, ShortOrEmptyFirstPageHasNoFooterAndNoSecondRequest)
{
    for (int total : {7, 0}) {
        SCOPED_TRACE(total);
        // The requests of the round before would otherwise count towards this round's single one.
        server.clearRequests();
        serveSchools(total);
        auto *picker = openPicker({});
        // The list stays empty when the total is 0, so the wait goes by the request and the
        // vanished progress display instead of by rows.
        ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kPath).size() == 1 && !ProgressHUD::isVisible(); }));
        settle();
        EXPECT_EQ(picker->tableView()->numberOfRows(1), total);
        EXPECT_EQ(picker->tableView()->numberOfRows(0), 1); // the collected entry stays
        EXPECT_TRUE(picker->footer()->isFooterHidden());
        // Reaching the end of a finished list must not ask again, so the count stays at 1.
        scrollToEnd(picker->tableView());
        EXPECT_EQ(requestsTo(kPath).size(), 1);
        // The window of this round is torn down and pending deletions are run before the next
        // picker is opened.
        window.reset();
        flushDeletes();
    }
}

TEST_F(FormSelectSchoolViewControllerTest, FailedFirstPageShowsTheReloadViewWhichAsksAgain)
{
    server.setReply(kPath, FakeServer::Reply::json({}, 500));
    auto *picker = openPicker({});
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->reloadDataView() != nullptr; }));
    EXPECT_TRUE(picker->footer()->isFooterHidden());
    // The working reply has to be in place before the click, because the click sends the second
    // request at once or soon after.
    serveSchools(3);
    picker->reloadDataView()->reloadButton()->click();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->schoolList.size() == 3; }));
    // The reload view is gone once the rows are there, and the total of two requests shows that
    // one click asked once.
    EXPECT_EQ(picker->reloadDataView(), nullptr);
    EXPECT_EQ(requestsTo(kPath).size(), 2);
}

TEST_F(FormSelectSchoolViewControllerTest, ChoiceReachesTheDelegateUnchangedBeforeThePickerPops)
{
    serveSchools(3);
    auto *picker = openPicker({});
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->schoolList.size() == 3; }));
    tapRow(picker->tableView(), 1, 1);
    ASSERT_EQ(schoolSink.got.size(), 1);
    // The sink notes which controller was on top when it was called. It is still the picker, so
    // the delegate hears of the choice before the pop.
    EXPECT_EQ(schoolSink.topAtCall.first(), picker);
    EXPECT_EQ(*schoolSink.got.first().schId, schoolId(1));
    EXPECT_EQ(*schoolSink.got.first().schName, "样例大学1");
    EXPECT_FLOAT_EQ(schoolSink.got.first().safeRatio, 0.5);
    // The pop is waited for, as the opener need not be back on top when the tap returns.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top() == opener; }));
    flushDeletes();
    EXPECT_TRUE(events().contains("form_detail_add_sch_back"));
}

TEST_F(FormSelectSchoolViewControllerTest, EntryRowAndSearchStripOpenTheSecondLevelPickers)
{
    serveSchools(3);
    auto *picker = openPicker(ids({1}, schoolId));
    // Three schools less school 1 of the group leave two.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return picker->schoolList.size() == 2; }));
    tapRow(picker->tableView(), 0, 0);
    auto *collected = qobject_cast<FormSelectCollectedSchViewController *>(top());
    ASSERT_NE(collected, nullptr);
    // The group's ids and the score travel on to the collected list, so that it can work from the
    // same slot.
    EXPECT_EQ(collected->schoolIds, ids({1}, schoolId));
    EXPECT_EQ(collected->paramScore, "601");
    EXPECT_TRUE(events().contains("form_detail_add_sch_collect"));
    // The collected list is taken off first, because the next check again reads the controller on
    // top.
    nav->popViewController(false);
    settle();

    tap(picker->searchField());
    auto *search = qobject_cast<FormSearchSchoolViewController *>(top());
    ASSERT_NE(search, nullptr);
    // The search reports to this picker and not to the sink directly, so a school found there
    // comes back through the picker.
    EXPECT_EQ(search->delegate, picker);
    EXPECT_TRUE(events().contains("form_detail_add_sch_search"));
}

} // namespace
