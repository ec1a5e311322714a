// The keyword search pickers of a slot: a search replaces, a next page appends with the keyword that
// was searched, an answer of an earlier search is dropped, a keyword cannot add query fields, the
// empty state, leaving by cancel, and a choice that closes both pickers.
#include "FormPickerFixture.h"

#include "Controller/Form/FormSearchMajorViewController.h"
#include "Controller/Form/FormSearchSchoolViewController.h"
#include "Controller/Form/FormSelectMajorViewController.h"
#include "Controller/Form/FormSelectSchoolViewController.h"
#include "View/SearchNoDataView.h"
#include "foundation/NetworkActivity.h"
#include "ui/SearchBar.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const QString kSearchSchool = QStringLiteral("/api/search_school");
const QString kSearchMajor = QStringLiteral("/api/search_major");

// Search answers carry their rows in the top-level "list", without admission chances.
QJsonObject searchSchools(const QString &prefix, int first, int n)
{
    // The prefix goes into each id and name. Responders pass the keyword as prefix, so a row tells
    // which search produced it: "上海" gives "上海大学0" as its first name.
    QJsonArray list;
    for (int i = first; i < first + n; ++i)
        list.append(QJsonObject{{"sch_id", QStringLiteral("%1%2").arg(prefix).arg(i)},
                                {"sch_name", QStringLiteral("%1大学%2").arg(prefix).arg(i)},
                                {"avg_score_li", 620}, {"avg_score_wen", 600}, {"score_year_li", 2016},
                                {"sch_rank_name", "综合排名第3名"}, {"sch_type", "综合"}});
    return QJsonObject{{"code", 0}, {"list", list}};
}

// Opens the search picker the way a user reaches it, through the first-level picker, so that a
// choice or a cancel has the whole stack to unwind.
class FormSearchViewControllerTest : public FormPickerTest
{
protected:
    // [root, opener, school picker, search picker]
    FormSearchSchoolViewController *openSchoolSearch()
    {
        server.setReply("/api/zyb_recommend_sch", FakeServer::Reply::json(schoolPage(0, 2)));
        picker = new FormSelectSchoolViewController;
        // Only the first-level picker is given the delegate. A choice made in the search picker
        // still arrives at this sink.
        picker->delegate = &schoolSink;
        openOverOpener(picker.data());
        picker->gotoSearch();
        settle();
        auto *search = qobject_cast<FormSearchSchoolViewController *>(top());
        // A wrong top screen is reported here and returned as nullptr, so each caller asserts on
        // the result before using it.
        EXPECT_NE(search, nullptr);
        return search;
    }

    // Sends the search and settles, but the answer may still be under way; callers wait for the
    // list or the request they expect.
    static void search(FormSearchBaseViewController *screen, const QString &keyword)
    {
        // Chinese text cannot be typed key by key here: it goes in as an input method would leave it.
        screen->searchBar()->textField()->setFocus();
        screen->searchBar()->textField()->setText(keyword);
        QTest::keyClick(screen->searchBar()->textField(), Qt::Key_Return);
        settle();
    }

    QPointer<FormSelectSchoolViewController> picker;
};

// The two answers differ in length, 20 rows against 3, so the list size alone shows which of them
// is on the screen.
TEST_F(FormSearchViewControllerTest, AnAnswerForAnEarlierKeywordIsDropped)
{
    server.setResponder(kSearchSchool, [](const FakeServer::Request &r) {
        const QString keyword = r.queryValue("keyword");
        const QJsonObject page = searchSchools(keyword, 0, keyword == "北京" ? 20 : 3);
        // The first keyword's answer is slow and lands after the second one's.
        return keyword == "北京" ? FakeServer::Reply::slow(600, FakeServer::Reply::json(page)) : FakeServer::Reply::json(page);
    });
    auto *screen = openSchoolSearch();
    ASSERT_NE(screen, nullptr);
    search(screen, "北京");
    search(screen, "上海");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return screen->schoolList.size() == 3; }));
    // Let the slow answer arrive; it must not replace the newer results.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return NetworkActivity::shared().count() == 0; }));
    settle();
    ASSERT_EQ(screen->schoolList.size(), 3);
    EXPECT_EQ(*screen->schoolList.first()->schName, "上海大学0");
    // The footer is shown after a full page of 20 and hidden after a short one. It would reappear
    // here if the late answer had changed the paging state.
    EXPECT_TRUE(screen->footer()->isFooterHidden());
}

// The responder gives 20 rows for start 0 and 4 for any later start, so the list grows to 24 and
// then ends.
TEST_F(FormSearchViewControllerTest, NextPageUsesTheSearchedKeywordNotWhatWasTypedSince)
{
    server.setResponder(kSearchSchool, [](const FakeServer::Request &r) {
        const int start = r.queryValue("start").toInt();
        return FakeServer::Reply::json(searchSchools(r.queryValue("keyword"), start, start == 0 ? 20 : 4));
    });
    auto *screen = openSchoolSearch();
    ASSERT_NE(screen, nullptr);
    search(screen, "大学");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return screen->schoolList.size() == 20; }));
    EXPECT_FALSE(screen->footer()->isFooterHidden());
    QTest::keyClicks(screen->searchBar()->textField(), "xyz"); // typed, not searched
    // Reaching the end of the table is what asks for the next page.
    scrollToEnd(screen->tableView());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return screen->schoolList.size() == 24; }));
    const auto last = requestsTo(kSearchSchool).last();
    EXPECT_EQ(last.queryValue("keyword"), "大学");
    // The start value is the number of rows already loaded.
    EXPECT_EQ(last.queryValue("start"), "20");
    // Rows are numbered from start, so the last of the four is 20 + 3 = 23. The doubled word is
    // the keyword followed by the fixed part of the name.
    EXPECT_EQ(*screen->schoolList.last()->schName, "大学大学23");
    EXPECT_TRUE(screen->footer()->isFooterHidden());

    // A new search after paging asks for the first rows again and replaces the list.
    search(screen, "学院");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kSearchSchool).last().queryValue("keyword") == "学院"; }));
    // The list held 24 rows before, so a size of 20 can only come from the replacing answer.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return screen->schoolList.size() == 20; }));
    EXPECT_EQ(requestsTo(kSearchSchool).last().queryValue("start"), "0");
    // The page index is back at the first page, so that further scrolling would page through the
    // new search.
    EXPECT_EQ(screen->currentPage, 0);
}

// The keyword holds characters with a meaning in a query: unescaped, "&start=40" would become a
// field of its own and "#" would end the query.
TEST_F(FormSearchViewControllerTest, AKeywordWithQuerySymbolsGoesOutAsOneValue)
{
    server.setReply(kSearchSchool, FakeServer::Reply::json(searchSchools("x", 0, 1)));
    auto *screen = openSchoolSearch();
    ASSERT_NE(screen, nullptr);
    search(screen, "a&start=40#?x");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return screen->schoolList.size() == 1; }));
    const auto r = requestsTo(kSearchSchool).last();
    EXPECT_EQ(r.queryValue("keyword"), "a&start=40#?x");
    EXPECT_EQ(r.queryValue("start"), "0");
    // Counts the start fields one by one, as a lookup by name would not reveal a second one.
    int starts = 0;
    for (const auto &[k, v] : r.query)
        starts += k == "start";
    EXPECT_EQ(starts, 1);
}

// Goes through three answers in turn: two rows, a server error, and an empty list. The error must
// leave the two rows, while the empty answer must remove them.
TEST_F(FormSearchViewControllerTest, EmptyResultShowsTheNoDataViewUntilTypingAndFailureKeepsResults)
{
    server.setReply(kSearchSchool, FakeServer::Reply::json(searchSchools("x", 0, 2)));
    auto *screen = openSchoolSearch();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->noDataView()->isVisible());
    // The field has the focus as soon as the screen opens, without a tap.
    EXPECT_TRUE(screen->searchBar()->textField()->hasFocus());
    search(screen, "清华");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return screen->schoolList.size() == 2; }));

    // A failed search changes nothing on the screen.
    server.setReply(kSearchSchool, FakeServer::Reply::json({}, 500));
    search(screen, "北大");
    // The list gives no sign of a failed search, so the wait is on the second request; settling
    // then gives the failure time to be handled.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kSearchSchool).size() == 2; }));
    settle();
    EXPECT_EQ(screen->schoolList.size(), 2);
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 2);

    server.setReply(kSearchSchool, FakeServer::Reply::json(searchSchools("x", 0, 0)));
    search(screen, "不存在的学校");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return screen->noDataView()->isVisible(); }));
    EXPECT_TRUE(screen->footer()->isFooterHidden());
    // Typing hides the empty view before any new search, but the rows of the earlier result do not
    // come back.
    QTest::keyClicks(screen->searchBar()->textField(), "a");
    EXPECT_FALSE(screen->noDataView()->isVisible());
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 0);
    EXPECT_TRUE(events().contains("search_go"));
}

TEST_F(FormSearchViewControllerTest, CancelReturnsToTheFirstLevelPicker)
{
    auto *screen = openSchoolSearch();
    ASSERT_NE(screen, nullptr);
    SearchBar *bar = screen->searchBar();
    // Clicking the centre of an empty rectangle would miss the button, so its presence is checked
    // first.
    ASSERT_FALSE(bar->cancelRect().isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->cancelRect().center());
    // Cancel goes back one level only, and no choice is reported.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top() == picker; }));
    EXPECT_TRUE(events().contains("search_back"));
    EXPECT_TRUE(schoolSink.got.isEmpty());
}

TEST_F(FormSearchViewControllerTest, ChoiceReachesTheOpenerAndClosesBothPickers)
{
    server.setReply(kSearchSchool, FakeServer::Reply::json(searchSchools("南", 0, 3)));
    auto *screen = openSchoolSearch();
    ASSERT_NE(screen, nullptr);
    search(screen, "南");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return screen->schoolList.size() == 3; }));
    // Row 1 is the second row, hence the name ending in 1.
    tapRow(screen->tableView(), 0, 1);
    ASSERT_EQ(schoolSink.got.size(), 1);
    // The delegate is called while the search picker is still on top; the pop follows.
    EXPECT_EQ(schoolSink.topAtCall.first(), screen);
    EXPECT_EQ(*schoolSink.got.first().schName, "南大学1");
    // No chance in a search answer: "no data", never 0%.
    EXPECT_LT(schoolSink.got.first().safeRatio, 0);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top() == opener; }));
    // From four screens to two: root and opener are left.
    EXPECT_EQ(nav->viewControllers().size(), 2);
}

// The major side of the same hand-over: the delegate set on the first-level picker receives a
// major chosen in the search.
TEST_F(FormSearchViewControllerTest, MajorSearchHandsTheMajorToTheMajorPickersDelegate)
{
    server.setReply("/api/zyb_recommend_major", FakeServer::Reply::json(majorPage({1})));
    server.setReply(kSearchMajor, FakeServer::Reply::json(QJsonObject{
        {"code", 0},
        {"list", QJsonArray{QJsonObject{{"major_id", "080901"}, {"major_name", "计算机科学与技术"}, {"salary", 0},
                                        {"job_wide", "<b>广</b>"}}}}}));
    auto *majorPicker = new FormSelectMajorViewController;
    majorPicker->schoolId = schoolId(1);
    majorPicker->delegate = &majorSink;
    openOverOpener(majorPicker);
    majorPicker->gotoSearch();
    settle();
    auto *screen = qobject_cast<FormSearchMajorViewController *>(top());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->searchBar()->textField()->placeholderText(), "搜索专业");
    search(screen, "计算机");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return screen->majorList.size() == 1; }));
    TableViewCell *cell = screen->tableView()->cellForRow(TableViewIndexPath{0, 0});
    ASSERT_NE(cell, nullptr);
    auto *badge = cell->findChild<QLabel *>("salaryBadge");
    ASSERT_NE(badge, nullptr);
    // A salary of 0 means no figure and is shown as a dash.
    EXPECT_EQ(badge->text(), "-");
    tap(cell);
    ASSERT_EQ(majorSink.got.size(), 1);
    EXPECT_EQ(*majorSink.got.first().majorId, "080901");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top() == opener; }));
}

} // namespace
