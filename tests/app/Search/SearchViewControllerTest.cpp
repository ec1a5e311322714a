/*
 * Drives the search page, with its search field, suggestion list and paged school and major tabs,
 * against a fake server. A test queues an answer, opens the page, types or searches, and then
 * compares the server's record of requests with the lists and views the page holds. The page has
 * one field but keeps a keyword, a list and a stale flag for its tabs, so many tests follow one
 * search on the current tab and then a switch to the other. Others check that late answers are
 * dropped, and that lists, footers and paged views are made when first needed. Answers and request
 * counts have to be set or read before the action they belong to.
 */
#include "PointerDrag.h"
#include "SearchFixture.h"

#include "Controller/School/MajorViewController.h"
#include "Controller/School/SchoolViewController.h"
#include "Controller/Search/SearchTabPager.h"
#include "Controller/Search/SearchViewController.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolInfo.h"
#include "View/SearchNoDataView.h"
#include "foundation/NotificationCenter.h"
#include "ui/KeyboardFocus.h"
#include "ui/PagingScrollView.h"
#include "ui/RefreshControl.h"
#include "ui/RichTextLabel.h"
#include "ui/SearchBar.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Requests to these paths carry their values in the query string, so the tests read them with
// queryValue() and not from body parts.
const QString kSchoolPath = QStringLiteral("/api/search_school");
const QString kMajorPath = QStringLiteral("/api/search_major");
const QString kAdvisePath = QStringLiteral("/api/search_advise");

// Ids and names count on from first: schools(20, prefix, 20) gives ids 1020 to 1039. No total is
// sent along, so the page has nothing but the rows to judge a list by.
QJsonObject schools(int n, const QString &prefix = QStringLiteral("学校"), int first = 0)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(QJsonObject{{"sch_id", QString::number(1000 + first + i)},
                                {"sch_name", QStringLiteral("%1 %2").arg(prefix).arg(first + i)},
                                {"avg_score_li", 650},
                                {"avg_score_wen", 640},
                                {"score_year_li", 2017},
                                {"sch_rank_name", QStringLiteral("综合排名第3名")},
                                {"sch_type", QStringLiteral("综合")}});
    return QJsonObject{{"code", 0}, {"list", list}};
}

// Ids start at 2000, apart from the schools' 1000, so an id in a check shows which list it came
// from. There is no first parameter because the majors are not paged in these tests.
QJsonObject majors(int n, const QString &prefix = QStringLiteral("专业"))
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(QJsonObject{{"major_id", QString::number(2000 + i)},
                                {"major_name", QStringLiteral("%1 %2").arg(prefix).arg(i)},
                                {"diploma", "bk"},
                                {"salary", 8600},
                                {"job_wide", QStringLiteral("较宽")}});
    return QJsonObject{{"code", 0}, {"list", list}};
}

class SearchPageTest : public SearchScreenTest
{
protected:
    // isOpenMajor is set before the push because the page acts on it when it appears. No request
    // is waited for: the page asks for no results until something is searched.
    SearchViewController *open(bool openMajor = false)
    {
        page = new SearchViewController;
        page->isOpenMajor = openMajor;
        nav->pushViewController(page, false);
        settle();
        return page;
    }
    // Types one character at the end of the field, as a keyboard does.
    void type(const QString &text)
    {
        // A longer text counts as one keystroke per character, so typing 南京 leads to two
        // suggestion requests, for 南 and for 南京.
        typeText(page->searchField(), text);
    }
    // Replaces the whole text of the field, where type() adds to it, and then presses the search
    // key. It returns without waiting for the answer, so the caller waits for rows or for the
    // request itself.
    void search(const QString &text)
    {
        page->searchField()->setText(text);
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        settle();
    }
    // A school without a name gives an empty string, so the result keeps one entry per row and
    // positions can be compared.
    QStringList schoolNames() const
    {
        QStringList names;
        for (const auto &s : page->schoolList)
            names << s->schName.value_or(QString());
        return names;
    }

    // Turns null once the page is deleted, which matters for tests that pop the page and open
    // another.
    QPointer<SearchViewController> page;
};

} // namespace

TEST_F(SearchPageTest, EveryKeystrokeAsksForSuggestionsAndAnEmptyAnswerHidesThem)
{
    reply(kAdvisePath, okList({QStringLiteral("南京大学"), QStringLiteral("南开大学")}));
    open();
    EXPECT_TRUE(page->searchField()->hasFocus());
    // The suggestions' list is made by the first suggestions, not by the open.
    EXPECT_EQ(page->view()->findChild<TableView *>(QStringLiteral("inputAdviseList")), nullptr);
    type(QStringLiteral("南京"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kAdvisePath).size() == 2; }));
    // Two requests in flight at once may reach the server in either order.
    QStringList keywords;
    for (const FakeServer::Request &r : requestsTo(kAdvisePath)) {
        keywords << r.queryValue("keyword");
        EXPECT_EQ(r.queryValue("id"), QStringLiteral("relevant_search"));
    }
    // Sorted because the order of arrival is not fixed; only the set of keywords is being checked.
    keywords.sort();
    EXPECT_EQ(keywords, (QStringList{QStringLiteral("南"), QStringLiteral("南京")}));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->inputAdviseTableView()->isVisible(); }));
    EXPECT_EQ(page->inputAdviseTableView()->numberOfRows(0), 2);

    reply(kAdvisePath, okList({}));
    // Deleting is a keystroke too: the text goes from 南京 back to 南 and a third request goes out,
    // this time answered with an empty list.
    QTest::keyClick(page->searchField(), Qt::Key_Backspace);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kAdvisePath).size() == 3; }));
    ASSERT_TRUE(idle());
    settle();
    EXPECT_FALSE(page->inputAdviseTableView()->isVisible());
}

// A press on the pages hides the suggestions every time they show, also after they were hidden once.
TEST_F(SearchPageTest, APressOnThePagesHidesTheSuggestionsEachTimeTheyShow)
{
    open();
    // The second round is the point of the test: the list has been hidden once by then and must
    // react to a press again.
    for (const QString &letter : {QStringLiteral("南"), QStringLiteral("京")}) {
        SCOPED_TRACE(letter.toStdString());
        reply(kAdvisePath, okList({QStringLiteral("南京大学")}));
        type(letter);
        ASSERT_TRUE(TestUtil::waitUntil([&] { return page->inputAdviseTableView()->isVisible(); }));
        QWidget *pageArea = page->tabPager()->leftPage();
        const QPoint low(10, pageArea->height() - 10);
        QTest::mousePress(pageArea, Qt::LeftButton, {}, low);
        // Checked between press and release, because the press alone has to hide the list, not a
        // finished click.
        EXPECT_FALSE(page->inputAdviseTableView()->isVisible());
        QTest::mouseRelease(pageArea, Qt::LeftButton, {}, low);
        settle();
    }
}

// The same on pages not made yet: the press lands on the pager, under its tab row.
TEST_F(SearchPageTest, APressUnderTheTabsHidesTheSuggestionsBeforeThePagesAreMade)
{
    // The pointer is parked in the corner before the page opens, since a pointer over the page
    // area is itself enough to make the pages.
    QTest::mouseMove(window.get(), QPoint(5, 5));
    open();
    reply(kAdvisePath, okList({QStringLiteral("南京大学")}));
    type(QStringLiteral("南"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->inputAdviseTableView()->isVisible(); }));
    SearchTabPager *pager = page->tabPager();
    ASSERT_FALSE(pager->hasPages());
    // Ten pixels above the lower edge lies well below the tab row, in the area the pages would
    // fill.
    const QPoint low(10, pager->height() - 10);
    QTest::mousePress(pager, Qt::LeftButton, {}, low);
    EXPECT_FALSE(page->inputAdviseTableView()->isVisible());
    QTest::mouseRelease(pager, Qt::LeftButton, {}, low);
    settle();
    // Pressed on the tab row, they stay.
    reply(kAdvisePath, okList({QStringLiteral("南京大学")}));
    type(QStringLiteral("京"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->inputAdviseTableView()->isVisible(); }));
    // Aimed one pixel below the left tab's rectangle, at the middle of the pager, which still
    // counts as the row and not as the page area.
    QTest::mouseClick(pager, Qt::LeftButton, {}, QPoint(pager->width() / 2, pager->tabRect(true).bottom() + 1));
    settle();
    EXPECT_TRUE(page->inputAdviseTableView()->isVisible());
}

TEST_F(SearchPageTest, ASuggestionAnswerForEarlierTextIsDropped)
{
    open();
    // The answer for 南 is held back so that the one for 南京 comes first.
    replySlow(kAdvisePath, 500, okList({QStringLiteral("旧建议")}));
    type(QStringLiteral("南"));
    // Once the server has the first request its slow answer is fixed, and the fast one can be
    // queued for the next keystroke without changing it.
    ASSERT_TRUE(arrived(kAdvisePath, 0));
    reply(kAdvisePath, okList({QStringLiteral("南京大学")}));
    type(QStringLiteral("京"));
    ASSERT_TRUE(idle());
    settle();
    // Both answers have had time to come in by now. A list that took whichever came last would
    // hold 旧建议.
    EXPECT_EQ(page->inputAdviseList, QStringList{QStringLiteral("南京大学")});
}

TEST_F(SearchPageTest, TheSearchKeySearchesTheCurrentTabAndTheOtherTabFollowsWhenShown)
{
    reply(kSchoolPath, schools(3));
    reply(kMajorPath, majors(2));
    open();
    search(QStringLiteral("南京"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->schoolList.size() == 3; }));
    EXPECT_FALSE(page->searchField()->hasFocus());
    const FakeServer::Request first = requestsTo(kSchoolPath).last();
    EXPECT_EQ(first.queryValue("keyword"), QStringLiteral("南京"));
    EXPECT_EQ(first.queryValue("count"), "20");
    EXPECT_EQ(first.queryValue("start"), "0");
    // The search goes to the tab being shown. The other tab is only marked stale, and asks with
    // the same keyword when it is switched to.
    EXPECT_TRUE(requestsTo(kMajorPath).isEmpty());
    EXPECT_TRUE(page->isNeedRefreshRightData);
    EXPECT_EQ(eventCount("search_go"), 1);

    tapTab(page->tabPager(), false);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->majorList.size() == 2; }));
    EXPECT_EQ(requestsTo(kMajorPath).last().queryValue("keyword"), QStringLiteral("南京"));
    EXPECT_EQ(eventCount("search_tab_major"), 1);

    // Back to schools: they are neither stale nor empty, so nothing is asked.
    const int before = int(requestsTo(kSchoolPath).size());
    // The second argument of tapTab() is true for the left tab, schools, and false for the right
    // one, majors.
    tapTab(page->tabPager(), true);
    ASSERT_TRUE(idle());
    EXPECT_EQ(int(requestsTo(kSchoolPath).size()), before);
}

TEST_F(SearchPageTest, TheKeyboardWalksThroughBothTabsAndTapsThem)
{
    open();
    // Keyboard focus needs an active window; without one the focus checks below would say nothing
    // about the page.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    SearchTabPager *pager = page->tabPager();
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(pager);
    ASSERT_NE(row, nullptr);
    // The key goes to whichever widget has the focus at that moment, not to a fixed one, so
    // leaving the row and coming back is followed as well.
    const auto key = [](int k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k));
        settle();
    };
    // Where the keyboard is, for the eye (the ring over one tab) and for screen readers.
    const auto expectOn = [&](int tab) {
        ASSERT_EQ(QApplication::focusWidget(), pager);
        EXPECT_EQ(pager->keyboardTab(), tab);
        ASSERT_NE(row->child(tab), nullptr);
        EXPECT_EQ(row->focusChild(), row->child(tab));
        EXPECT_TRUE(row->child(tab)->state().focused);
        ASSERT_TRUE(KeyboardFocus::ringWidget());
        EXPECT_EQ(KeyboardFocus::ringWidget()->geometry(), pager->tabRect(tab == 0));
    };

    // From the search field, Tab reaches the row, entering on the left tab.
    page->searchField()->setFocus(Qt::OtherFocusReason);
    // The presses are limited so that a row that cannot be reached fails in the check after the
    // loop and does not hang the test.
    for (int presses = 0; presses < 8 && QApplication::focusWidget() != pager; ++presses)
        key(Qt::Key_Tab);
    expectOn(0);
    key(Qt::Key_Tab);
    expectOn(1);
    key(Qt::Key_Backtab);
    expectOn(0);
    key(Qt::Key_Left); // the left tab stays the left one
    expectOn(0);
    key(Qt::Key_Right);
    expectOn(1);
    // Moving between the tabs does not select one. The right tab was entered twice before this
    // key, yet the event count below is 1, so Space alone tapped it.
    key(Qt::Key_Space);
    EXPECT_FALSE(page->isSelectLeftOrRight);
    EXPECT_FALSE(pager->isLeftShown());
    EXPECT_EQ(eventCount("search_tab_major"), 1);
    key(Qt::Key_Left);
    key(Qt::Key_Return);
    EXPECT_TRUE(page->isSelectLeftOrRight);
    EXPECT_EQ(eventCount("search_tab_sch"), 1);
    key(Qt::Key_Right);
    // Key_Enter is the keypad's key and Key_Return the main one; both have to tap the tab.
    key(Qt::Key_Enter);
    EXPECT_FALSE(page->isSelectLeftOrRight);

    // Past the right tab the keyboard leaves the row, and comes back onto that tab.
    key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), pager);
    // Shift+Tab enters the row from behind, so it lands on the right tab, whereas Tab from the
    // field entered on the left one.
    key(Qt::Key_Backtab);
    expectOn(1);

    // A pointer ends the ring; the pressed tab takes the keyboard, as a pressed button did.
    tapTab(pager, true);
    EXPECT_FALSE(KeyboardFocus::isKeyboardMode());
    EXPECT_EQ(QApplication::focusWidget(), pager);
    EXPECT_EQ(pager->keyboardTab(), 0);
    EXPECT_TRUE(page->isSelectLeftOrRight);
}

// The paged area is made when it is first wanted, in its place under the tab row, and not before.
TEST_F(SearchPageTest, ThePagesAreMadeWhenFirstWanted)
{
    reply(kSchoolPath, schools(1));
    // Each case names one thing that needs the pages and performs it on a freshly opened page, so
    // no case can profit from pages made by another.
    struct Case
    {
        const char *want;
        std::function<void(SearchTabPager *)> act;
    };
    const Case cases[] = {
        {"the right tab tapped", [](SearchTabPager *pager) { tapTab(pager, false); }},
        {"the keyboard on the tabs", [](SearchTabPager *pager) { pager->setFocus(Qt::TabFocusReason); }},
        {"the pointer over the pages",
         [](SearchTabPager *pager) { QTest::mouseMove(pager, QPoint(pager->width() / 2, pager->height() - 20)); }},
        {"a search", [this](SearchTabPager *) { search(QStringLiteral("南京")); }},
        {"a screen reader starting", [](SearchTabPager *) { QAccessible::setActive(true); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.want);
        // Away from the pager, so that coming over it is an entry.
        QTest::mouseMove(window.get(), QPoint(5, 5));
        open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        SearchTabPager *pager = page->tabPager();
        // Opening alone must not make the pages. Without this check the one after act() would
        // prove nothing.
        EXPECT_FALSE(pager->hasPages());
        c.act(pager);
        settle();
        ASSERT_TRUE(pager->hasPages());
        PagingScrollView *pages = pager->mainScrollView();
        EXPECT_TRUE(pages->isVisible());
        // The tab row takes the top 45 pixels and the pages fill the rest: in a pager 600 high
        // they start at 45 and are 555 high.
        EXPECT_EQ(pages->geometry(), QRect(0, 45, pager->width(), pager->height() - 45));
        // Pages made late must already stand at the selected tab: offset 0 for schools, one page
        // width for majors. The tapped right tab is the case that puts this to the test.
        EXPECT_EQ(pages->contentOffset(), page->isSelectLeftOrRight ? 0 : pages->width());
        // The last case switches accessibility on for the whole application, so it is switched off
        // again to keep it from reaching later tests.
        QAccessible::setActive(false);
        nav->popViewController(false);
        settle();
    }
}

// The keyboard meets the same stops in the same order whether the pages were made with the tabs or
// are made on the way: after the right tab the paged area, before the left tab whatever came before.
TEST_F(SearchPageTest, TheKeyboardStopsAreTheSameWithPagesMadeLate)
{
    // Opens a page, presses the key six times from the search field and notes where the focus
    // lands each time, then pops the page so that the next walk starts clean. With pagesFirst the
    // pages exist before the first key; otherwise they are made while the focus moves.
    const auto walk = [this](bool pagesFirst, bool forwards) {
        open();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        SearchTabPager *pager = page->tabPager();
        // Asking for the scroll view makes the pages, so the call is needed even though its result
        // is not used.
        if (pagesFirst)
            pager->mainScrollView();
        page->searchField()->setFocus(Qt::OtherFocusReason);
        QStringList stops;
        for (int presses = 0; presses < 6; ++presses) {
            QTest::keyClick(QApplication::focusWidget(), forwards ? Qt::Key_Tab : Qt::Key_Backtab);
            settle();
            QWidget *at = QApplication::focusWidget();
            // The tabs are noted with their number because both stops are the same widget. Widgets
            // without a name of their own here go in by class, which is enough to compare two
            // walks.
            if (at == page->searchField())
                stops << QStringLiteral("field");
            else if (at == pager)
                stops << QStringLiteral("tab %1").arg(pager->keyboardTab());
            else if (pager->hasPages() && at == pager->mainScrollView())
                stops << QStringLiteral("pages");
            else
                stops << QString::fromLatin1(at ? at->metaObject()->className() : "none");
        }
        nav->popViewController(false);
        settle();
        return stops;
    };
    for (const bool forwards : {true, false}) {
        SCOPED_TRACE(forwards ? "Tab" : "Backtab");
        const QStringList made = walk(true, forwards);
        // The paged area has to turn up in the walk, or two walks that both missed it would count
        // as equal.
        EXPECT_TRUE(made.contains(QStringLiteral("pages"))) << made.join(u',').toStdString();
        EXPECT_EQ(walk(false, forwards).join(u',').toStdString(), made.join(u',').toStdString());
    }
}

// The pointer over the fresh pages: its first drag turns them, as it did when they were made at the open.
TEST_F(SearchPageTest, TheFirstDragOnFreshPagesTurnsThem)
{
    // The pointer has to start outside the pager, so that the move further down is an entry and
    // makes the pages.
    QTest::mouseMove(window.get(), QPoint(5, 5));
    open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    SearchTabPager *pager = page->tabPager();
    ASSERT_FALSE(pager->hasPages());
    // Near the right edge, which leaves room to drag 200 pixels to the left.
    const QPoint at(pager->width() - 40, pager->height() - 100);
    QTest::mouseMove(pager, at);
    // Looked up after the move, because the widget under this point is one of the pages that the
    // move has just made.
    QWidget *under = pager->childAt(at);
    ASSERT_NE(under, nullptr);
    // The drag starts in the coordinates of the widget under the pointer, so the point is mapped
    // from the pager first.
    PointerDrag(under, under->mapFrom(pager, at)).moveBy(QPointF(-200, 0)).release();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !page->isSelectLeftOrRight; }));
    EXPECT_FALSE(pager->isLeftShown());
    // The selected tab can change before the pages come to rest, so the final offset of one page
    // width is waited for separately.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return pager->mainScrollView()->contentOffset() == pager->width(); }));
}

TEST_F(SearchPageTest, APressBesideTheTabsLeavesTheKeyboardWithTheField)
{
    open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    page->searchField()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(page->searchField()->hasFocus());
    // Only a tab takes the keyboard when pressed: the line under the row, the pager's own, does not.
    SearchTabPager *pager = page->tabPager();
    const QPoint underRow(pager->tabRect(false).center().x(), pager->tabRect(false).bottom() + 1);
    // No child at this point means that the click goes to the pager itself, which must then tell
    // its tabs from the line beneath them.
    ASSERT_EQ(pager->childAt(underRow), nullptr);
    QTest::mouseClick(pager, Qt::LeftButton, {}, underRow);
    settle();
    EXPECT_TRUE(page->searchField()->hasFocus());
    EXPECT_TRUE(page->isSelectLeftOrRight);
    // A tab does, and is tapped.
    tapTab(pager, false);
    EXPECT_EQ(QApplication::focusWidget(), pager);
    EXPECT_FALSE(page->isSelectLeftOrRight);
}

TEST_F(SearchPageTest, ASuggestionTapSearchesTheCurrentTabAndMarksTheOtherStale)
{
    reply(kSchoolPath, schools(2));
    reply(kMajorPath, majors(2, QStringLiteral("旧")));
    open();
    // Majors first hold the results of an earlier keyword.
    tapTab(page->tabPager(), false);
    search(QStringLiteral("计算"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->majorList.size() == 2; }));
    tapTab(page->tabPager(), true);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->schoolList.size() == 2; }));

    reply(kAdvisePath, okList({QStringLiteral("南京大学")}));
    // The field still holds 计算, so this makes it 计算南. The suggestion tapped below must replace the
    // whole text and not add to it.
    type(QStringLiteral("南"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->inputAdviseTableView()->isVisible(); }));
    const int majorsBefore = int(requestsTo(kMajorPath).size());
    const int schoolsBefore = int(requestsTo(kSchoolPath).size());
    // A tap on a suggestion does what the search key does: it fills the field, hides the list,
    // searches the tab shown and marks the other one stale.
    tapRow(page->inputAdviseTableView(), {0, 0});
    EXPECT_EQ(page->searchField()->text(), QStringLiteral("南京大学"));
    EXPECT_FALSE(page->inputAdviseTableView()->isVisible());
    ASSERT_TRUE(arrived(kSchoolPath, schoolsBefore));
    EXPECT_EQ(requestsTo(kSchoolPath).last().queryValue("keyword"), QStringLiteral("南京大学"));
    EXPECT_EQ(int(requestsTo(kMajorPath).size()), majorsBefore) << "only the current tab is searched";
    EXPECT_TRUE(page->isNeedRefreshRightData);

    // One row in place of two, so that the change in size shows that the new answer has replaced
    // the old majors.
    reply(kMajorPath, majors(1, QStringLiteral("新")));
    tapTab(page->tabPager(), false);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->majorList.size() == 1; }));
    EXPECT_EQ(requestsTo(kMajorPath).last().queryValue("keyword"), QStringLiteral("南京大学"));
    EXPECT_EQ(page->rightKeyword(), QStringLiteral("南京大学"));
}

TEST_F(SearchPageTest, ANextPageBelongsToTheSearchedKeywordAndAnOvertakenPageIsDropped)
{
    reply(kSchoolPath, schools(20, QStringLiteral("南京")));
    open();
    // Nothing to pull up from before the first results: the footer comes with them.
    EXPECT_EQ(page->schoolFooter(), nullptr);
    search(QStringLiteral("南京"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->schoolList.size() == 20; }));
    ASSERT_NE(page->schoolFooter(), nullptr);
    EXPECT_FALSE(page->schoolFooter()->isFooterHidden());

    // Typing on changes the field, not the keyword the list belongs to.
    type(QStringLiteral("大"));
    reply(kSchoolPath, schools(20, QStringLiteral("南京"), 20));
    ASSERT_TRUE(page->schoolFooter()->beginRefreshing());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->schoolList.size() == 40; }));
    const FakeServer::Request next = requestsTo(kSchoolPath).last();
    // The field reads 南京大 by now, yet the next page asks for 南京. With the text of the field, one
    // list would mix the results of two keywords.
    EXPECT_EQ(next.queryValue("keyword"), QStringLiteral("南京"));
    EXPECT_EQ(next.queryValue("start"), "20");

    // A next page still on its way when a new search starts is dropped, as is a slow first page
    // that a later search overtook.
    replySlow(kSchoolPath, 500, schools(20, QStringLiteral("旧"), 40));
    const int before = int(requestsTo(kSchoolPath).size());
    ASSERT_TRUE(page->schoolFooter()->beginRefreshing());
    ASSERT_TRUE(arrived(kSchoolPath, before));
    search(QStringLiteral("苏州"));
    // Waits for the search for 苏州 to reach the server, so that it too is given the slow answer
    // before the fast one is queued.
    ASSERT_TRUE(arrived(kSchoolPath, before + 1));
    reply(kSchoolPath, schools(2, QStringLiteral("苏州")));
    search(QStringLiteral("苏州大学"));
    ASSERT_TRUE(idle());
    settle();
    // Two rows mean that both late answers were dropped: either of them would have brought in 20
    // rows named 旧.
    EXPECT_EQ(schoolNames(), (QStringList{QStringLiteral("苏州 0"), QStringLiteral("苏州 1")}));
    EXPECT_EQ(page->leftKeyword(), QStringLiteral("苏州大学"));
    // The pull had moved on to a later page, so a new search must set the page back to 0, or its
    // first pull would skip rows.
    EXPECT_EQ(page->leftCurrentPage, 0);
}

TEST_F(SearchPageTest, EmptyResultsShowTheNoDataViewAndHideTheFooter)
{
    reply(kSchoolPath, schools(0));
    open();
    // Before a search there is nothing to show: the list and its no-data view come with the first one.
    EXPECT_EQ(page->schoolTableView(), nullptr);
    EXPECT_EQ(page->leftNoDataView(), nullptr);
    search(QStringLiteral("火星"));
    ASSERT_NE(page->leftNoDataView(), nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->leftNoDataView()->isVisible(); }));
    EXPECT_TRUE(page->schoolFooter()->isFooterHidden());
    // Going from nothing to three rows has to undo both effects of the empty answer, the view and
    // the hidden footer.
    reply(kSchoolPath, schools(3));
    search(QStringLiteral("南京"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->schoolList.size() == 3; }));
    EXPECT_FALSE(page->leftNoDataView()->isVisible());
    EXPECT_FALSE(page->schoolFooter()->isFooterHidden());

    // A failed first page keeps the rows it had and says why; it never reads as a search that found
    // nothing.
    QObject observer;
    QStringList said;
    // The failure is announced through a notification, so the test listens for its text. The
    // callback writes to a local list by reference, which is why the observer is removed before
    // the test ends.
    NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("Notification_Show_Global_HUD"),
                                                    [&](const QVariant &object) { said << object.toString(); });
    const int before = int(requestsTo(kSchoolPath).size());
    server.setReply(kSchoolPath, FakeServer::Reply::closeConnection());
    search(QStringLiteral("南京"));
    ASSERT_TRUE(arrived(kSchoolPath, before));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !said.isEmpty(); }));
    ASSERT_TRUE(idle());
    // The same keyword is searched again, so rows lost to the failure would show here as an empty
    // list.
    EXPECT_EQ(page->schoolList.size(), 3);
    EXPECT_FALSE(page->leftNoDataView()->isVisible());
    NotificationCenter::defaultCenter().removeObserver(&observer);
}

TEST_F(SearchPageTest, ATabSwitchSearchesOnlyForAKeywordThatIsNotEmpty)
{
    reply(kSchoolPath, schools(1));
    reply(kMajorPath, majors(1));
    open();
    tapTab(page->tabPager(), false);
    EXPECT_FALSE(page->isSelectLeftOrRight);
    EXPECT_TRUE(requestsTo(kMajorPath).isEmpty());
    // The switch found no keyword and sent nothing, so the flag has to stay set; cleared, it would
    // keep the majors from loading later.
    EXPECT_TRUE(page->isNeedRefreshRightData);

    // The text "null" counts as empty for a tab switch, not for the search key.
    search(QStringLiteral("null"));
    ASSERT_TRUE(arrived(kMajorPath, 0));
    EXPECT_EQ(requestsTo(kMajorPath).last().queryValue("keyword"), QStringLiteral("null"));
    // The keyword is still "null" here. The search key sent it for majors a moment ago, while this
    // switch to schools treats it as empty and asks for nothing.
    tapTab(page->tabPager(), true);
    ASSERT_TRUE(idle());
    EXPECT_TRUE(requestsTo(kSchoolPath).isEmpty());
}

TEST_F(SearchPageTest, AKeywordGoesOutAsOneValue)
{
    reply(kSchoolPath, schools(1));
    open();
    // The characters &, =, #, ? and + have meanings of their own in a query. Left unescaped, this
    // keyword would end at a, and a second start of 40 would slip in beside the real one.
    search(QStringLiteral("a&start=40#?=+"));
    ASSERT_TRUE(arrived(kSchoolPath, 0));
    const FakeServer::Request r = requestsTo(kSchoolPath).last();
    EXPECT_EQ(r.queryValue("keyword"), QStringLiteral("a&start=40#?=+"));
    // Still the page's own value, not the 40 from inside the keyword.
    EXPECT_EQ(r.queryValue("start"), "0");
}

TEST_F(SearchPageTest, RowsShowTheirFiguresAndServerTextStaysText)
{
    // Values taken out of Qt's JSON types are copies, so the changed object goes back into the
    // array and the array back into the answer.
    QJsonObject answer = majors(1);
    QJsonArray list = answer["list"].toArray();
    QJsonObject m = list[0].toObject();
    // Holds both a tag and an entity, so text that was either interpreted or unescaped on its way
    // to the label would differ from what was sent.
    m["job_wide"] = QStringLiteral("<font color=red>宽</font>&amp;");
    m["salary"] = 0;
    list[0] = m;
    answer["list"] = list;
    reply(kMajorPath, answer);
    reply(kSchoolPath, schools(1));
    open();
    search(QStringLiteral("南京"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->schoolList.size() == 1; }));
    TableViewCell *schoolRow = page->schoolTableView()->cellForRow({0, 0});
    ASSERT_NE(schoolRow, nullptr);
    // Put together from avg_score_li 650, avg_score_wen 640 and score_year_li 2017.
    EXPECT_EQ(schoolRow->findChild<RichTextLabel *>("scoreLine")->text(), QStringLiteral("理650 - 文640（2017年平均分）"));
    // The rank name and the school type, joined by two spaces.
    EXPECT_EQ(schoolRow->findChild<QLabel *>("rankLine")->text(), QStringLiteral("综合排名第3名  综合"));

    tapTab(page->tabPager(), false);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->majorList.size() == 1; }));
    settle();
    TableViewCell *majorRow = page->majorTableView()->cellForRow({0, 0});
    ASSERT_NE(majorRow, nullptr);
    // A salary of 0 shows as a dash in the badge, while the detail line below still contains the
    // digit.
    EXPECT_EQ(majorRow->findChild<QLabel *>("salaryBadge")->text(), "-");
    const QString detail = majorRow->findChild<RichTextLabel *>("detailLine")->text();
    EXPECT_TRUE(detail.endsWith(QStringLiteral("<font color=red>宽</font>&amp;"))) << qPrintable(detail);
    EXPECT_TRUE(detail.contains(QStringLiteral("　0　元　"))) << "the white digits keep the badge's room";
}

TEST_F(SearchPageTest, ResultsOpenTheSchoolAndMajorPages)
{
    reply(kSchoolPath, schools(2));
    reply(kMajorPath, majors(2));
    open();
    search(QStringLiteral("南京"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->schoolList.size() == 2; }));
    // Row 1 has the id 1000 + 0 + 1, so opening the wrong row would show in the id.
    tapRow(page->schoolTableView(), {0, 1});
    auto *school = qobject_cast<SchoolViewController *>(nav->topViewController());
    ASSERT_NE(school, nullptr);
    EXPECT_EQ(school->schId, "1001");
    // The school page sends requests of its own, and these are left to finish before it is popped.
    ASSERT_TRUE(idle());
    nav->popViewController(false);
    settle();

    // No second search is needed: the switch loads the majors for the keyword already searched.
    tapTab(page->tabPager(), false);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->majorList.size() == 2; }));
    tapRow(page->majorTableView(), {0, 0});
    auto *major = qobject_cast<MajorViewController *>(nav->topViewController());
    ASSERT_NE(major, nullptr);
    EXPECT_EQ(major->majorId, "2000");
    // The diploma comes from the row's own data and is handed to the major page together with the
    // id.
    EXPECT_EQ(major->diplomaType, "bk");
    ASSERT_TRUE(idle());
}

TEST_F(SearchPageTest, OpenedForMajorsItShowsTheMajorsTabOnEveryAppearance)
{
    reply(kSchoolPath, schools(2));
    open(true);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !page->isSelectLeftOrRight; }));
    // Going to schools by hand is what makes the return worth checking, as the page would
    // otherwise still be on majors.
    tapTab(page->tabPager(), true);
    page->searchField()->setText(QStringLiteral("南京"));
    QTest::keyClick(page->searchField(), Qt::Key_Return);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->schoolList.size() == 2; }));
    tapRow(page->schoolTableView(), {0, 0});
    ASSERT_NE(nav->topViewController(), page);
    ASSERT_TRUE(idle());
    nav->popViewController(false);
    // Coming back counts as an appearance, so isOpenMajor wins over the tab that was chosen by
    // hand.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !page->isSelectLeftOrRight; }));
}

TEST_F(SearchPageTest, CancelLeavesThePage)
{
    open();
    // The bar paints its cancel title: tapped where it is drawn.
    SearchBar *bar = page->searchBar();
    // An empty rectangle would mean that no cancel title is drawn, and the click at its centre
    // would miss without saying why.
    ASSERT_FALSE(bar->cancelRect().isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->cancelRect().center());
    // One controller left on the stack means that the search page itself was popped.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return nav->viewControllers().size() == 1; }));
    EXPECT_EQ(eventCount("search_back"), 1);
}

// No page ends a result list: a short next page is appended, an empty one changes nothing and says
// nothing, and each pull asks for the 20 after the last start asked for.
TEST_F(SearchPageTest, TheFooterStaysUnderAnyRowsAndEachPullAsksOn)
{
    reply(kSchoolPath, schools(20, QStringLiteral("南京")));
    open();
    search(QStringLiteral("南京"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->schoolList.size() == 20; }));
    ASSERT_TRUE(idle());
    // One pull of the footer: the rows the server answers with, the start the request must carry
    // and the rows held afterwards.
    struct Pull
    {
        int rows;
        const char *start;
        int shown;
    };
    // The start grows by 20 with each pull, whatever came back, so the empty page at 40 is
    // followed by 60 and not asked for again. The rows add up apart from that: 20 + 5 is 25, two
    // empty pages leave it there, and 3 more make 28.
    const Pull pulls[] = {{5, "20", 25}, {0, "40", 25}, {0, "60", 25}, {3, "80", 28}};
    for (const Pull &pull : pulls) {
        SCOPED_TRACE(pull.start);
        // Any message left from before is cleared, so that one seen at the end of the round can
        // only come from this pull.
        ProgressHUD::dismiss();
        reply(kSchoolPath, schools(pull.rows, QStringLiteral("南京"), 100));
        const int before = int(requestsTo(kSchoolPath).size());
        // Checked at the start of each round as well, because a hidden footer could not be pulled
        // and the round would test nothing.
        ASSERT_FALSE(page->schoolFooter()->isFooterHidden());
        ASSERT_TRUE(page->schoolFooter()->beginRefreshing());
        ASSERT_TRUE(arrived(kSchoolPath, before));
        ASSERT_TRUE(idle());
        settle();
        EXPECT_EQ(requestsTo(kSchoolPath).last().queryValue("start"), pull.start);
        EXPECT_EQ(page->schoolList.size(), pull.shown);
        EXPECT_FALSE(page->schoolFooter()->isRefreshing());
        EXPECT_FALSE(page->schoolFooter()->isFooterHidden());
        EXPECT_FALSE(ProgressHUD::isVisible()) << "the page adds no message of its own";
    }
}
