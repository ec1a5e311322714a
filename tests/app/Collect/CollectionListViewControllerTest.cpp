/*
 * Drives the collections screen against a fake server and checks rows, titles, counts and the
 * requests sent. A test sets the answers first, then opens the screen on a tab numbered from 1,
 * acts on it and waits until loading is over. Counts live in two places that must agree: the list
 * of four strings shared with the opener and the stored user settings, both indexed from 0.
 * Successful loads and removals write both, while returning from another page or a career
 * notification makes the screen compare them again.
 */
#include "CollectFixture.h"

#include "Controller/Career/CareerMainViewController.h"
#include "Controller/Career/CareerViewController.h"
#include "Controller/School/MajorViewController.h"
#include "Controller/School/SchMajViewController.h"
#include "Controller/School/SchoolViewController.h"
#include "Controller/Search/SearchMajorViewController.h"
#include "Controller/Search/SearchSchoolViewController.h"
#include "View/ReloadDataView.h"
#include "Screenshot.h"
#include "ui/Animations.h"
#include "ui/AttributedString.h"

#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using namespace CollectPaths;
using namespace CollectAnswers;

namespace {

// Gives the tabs 2, 1, 3 and 2 rows and lets both kinds of removal succeed. Tests call it first
// and then replace single answers, because the reply set last for a path is the one served.
void answerAll(FakeServer &server)
{
    server.setReply(kSchools, schools(twoSchools()));
    server.setReply(kMajors, majors({major("m1", "计算机科学与技术")}));
    server.setReply(kSchMajors, schMajors(threeSchMajors()));
    server.setReply(kCareers, careers(twoCareers()));
    server.setReply(kOperate, FakeServer::Reply::json({{"code", 0}, {"msg", ""}}));
    server.setReply(kRemoveCareer, FakeServer::Reply::json({{"code", 0}, {"msg", ""}}));
}

} // namespace

// Lists, titles and counts ----------------------------------------------------------------------------

TEST_F(CollectTest, EachTabShowsItsAnswerWithItsCountInTitleArrayAndSettings)
{
    answerAll(server);
    // The row numbers here follow from the lists in answerAll, so a change there has to be carried
    // over to this table.
    const struct
    {
        int tab;
        int rows;
        const char *path;
        const char *firstTitle;
        const char *firstDetail;
    } cases[] = {
        {1, 2, "/api/native_get_collect_sch", "北京大学", "综合排名 1"},
        {2, 1, "/api/list_collect_major", "计算机科学与技术", "工学 - 计算机类"},
        {3, 3, "/api/list_collect_sch_major", "北京大学 - 法学", "16年平均分：650分"},
        {4, 2, "/api/native_get_zhineng_list", "软件工程师", "计算机/互联网"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tab);
        open(c.tab);
        ASSERT_EQ(rows(), c.rows);
        const QString count = QString::number(c.rows);
        EXPECT_EQ(counts[c.tab - 1], count);
        EXPECT_EQ(user(CollectionListViewController::countKey(c.tab - 1)).toString(), count);
        // Tabs count from 1 and the arrays from 0, hence the minus one. Tab 3 with three rows
        // gives the volunteer title followed by "(3)".
        EXPECT_EQ(titles()[c.tab - 1], text(std::array{"user_collect_school", "user_collect_major", "user_collect_volunteer",
                                                       "user_collect_occupation"}[c.tab - 1])
                                           + "(" + count + ")");
        CollectionListCell *first = cell(0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->titleLabel()->text(), c.firstTitle);
        EXPECT_EQ(first->detailLabel()->text(), c.firstDetail);
        const FakeServer::Request r = lastTo(c.path);
        EXPECT_EQ(r.queryValue("token"), "tok-1");
        EXPECT_FALSE(list->noneDataView()->isVisible());
        // Each pass leaves the screen and has it deleted, so the next tab is loaded by a new
        // screen and not by switching within the old one.
        rootNav->popViewController(false);
        settle();
        flushDeletes();
    }
    // The careers list is the student's marked careers.
    EXPECT_EQ(lastTo(kCareers).queryValue("type"), "mark");
    EXPECT_EQ(lastTo(kCareers).queryValue("job_cate"), "");
    EXPECT_TRUE(events().contains("collect_back"));
}

// The answer nests majors inside schools, and the list has one row for each pair: two for the
// first school, then one for the second, which makes three rows from two schools.
TEST_F(CollectTest, SchoolMajorRowsFlattenSchoolsAndShowDashesForMissingFigures)
{
    answerAll(server);
    open(3);
    ASSERT_EQ(rows(), 3);
    CollectionListCell *second = cell(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->titleLabel()->text(), "北京大学 - 经济学");
    // With no average, its year is missing as well and both become dashes. The admission line
    // below still has its year, 15, and only the number of students is a dash.
    EXPECT_EQ(second->detailLabel()->text(), "-年平均分：-分");
    EXPECT_EQ(second->secondDetailLabel()->text(), "15年录取：-人");
    CollectionListCell *third = cell(2);
    EXPECT_EQ(third->titleLabel()->text(), "浙江大学 - 临床医学");
    EXPECT_EQ(third->secondDetailLabel()->text(), "16年录取：12人");
}

// Zero, null and an absent rank all end as a dash, while a rank sent as the string "12" is read
// like a number.
TEST_F(CollectTest, RankLineFillsTheRankOnlyWhenItIsAtLeastOne)
{
    const struct
    {
        QJsonValue rank;
        const char *line;
    } cases[] = {{7, "综合排名 7"}, {0, "综合排名 -"}, {QJsonValue(QJsonValue::Undefined), "综合排名 -"}, {"12", "综合排名 12"},
                 {QJsonValue(QJsonValue::Null), "综合排名 -"}};
    for (const auto &c : cases) {
        const AttributedString line = CollectionListViewController::rankLine(c.rank);
        // The last character belongs to the rank part in every case, so a dash standing in for a
        // missing rank must be blue too.
        EXPECT_EQ(line.string(), c.line);
        // The rank is bold and blue, the words before it are not.
        EXPECT_EQ(line.colorAt(int(line.string().size()) - 1), QColor(0, 175, 240)) << c.line;
        EXPECT_NE(line.colorAt(0), QColor(0, 175, 240)) << c.line;
    }
}

// The styled range has to be found in the finished text, because translations can move the
// placeholders. In "16年平均分：650分" the year and the words take positions 0 to 6, so the value starts
// at 7.
TEST_F(CollectTest, ValueRangesOfTheSchoolMajorLinesStayInsideOddFormats)
{
    // The value is styled where it stands, whatever the format makes of it; nothing is styled out of range.
    const struct
    {
        const char *key;
        const char *format;
        const char *value;
        int valueAt; // -1: nothing styled
    } cases[] = {
        {"t_normal", "%@年平均分：%@分", "650", 7},
        {"t_value_last", "%@年：%@", "650", 4},
        {"t_value_middle", "%@ in %@ year", "650", 6},
        {"t_bare", "%@", "650", -1},
        {"t_empty_value", "%@年：%@分", "", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // The string table is static, so each pass swaps in a table holding just the one format
        // under test.
        Strings::setTableForTesting({{QString::fromLatin1(c.key), QString::fromUtf8(c.format)}});
        const AttributedString line = CollectionListViewController::volunteerLine(QString::fromLatin1(c.key), "16",
                                                                                   QString::fromUtf8(c.value));
        for (const AttributedString::Run &run : line.runs()) {
            EXPECT_GE(run.start, 0);
            EXPECT_LE(run.start + run.length, line.length());
        }
        // The cases marked -1 have no value to find, so for them the range check on the runs above
        // is the whole test.
        if (c.valueAt >= 0) {
            EXPECT_EQ(line.string().mid(c.valueAt, 3), c.value);
            EXPECT_EQ(line.colorAt(c.valueAt), QColor(0, 175, 240));
            EXPECT_TRUE(line.fontAt(c.valueAt).bold());
        }
    }
    // Takes the odd formats out of the shared table again, so that they do not reach later tests.
    Strings::setTableForTesting({});
    EXPECT_EQ(CollectionListViewController::shortYear("2016"), "16");
    EXPECT_EQ(CollectionListViewController::shortYear("16"), "16");
    // A missing year becomes the same dash that the school-major rows show in front of "年平均分".
    EXPECT_EQ(CollectionListViewController::shortYear(""), "-");
}

// Three sources of a title in one screen: the open tab counts its loaded rows, giving 2 in spite
// of the "0" handed in; an unloaded tab shows the 12 it was given; a zero drops the brackets
// altogether.
TEST_F(CollectTest, ACountOfZeroGivesTheBareTitle)
{
    answerAll(server);
    counts = {"0", "12", "0", "0"};
    // The stored count is set to the same 12 as the shared one, so the screen finds no difference
    // between them to act on.
    setUser("user_collect_major_count", "12");
    open(1);
    EXPECT_EQ(titles()[0], text("user_collect_school") + "(2)");
    EXPECT_EQ(titles()[1], text("user_collect_major") + "(12)");
    EXPECT_EQ(titles()[2], text("user_collect_volunteer"));
}

// Hiding a tab changes neither the numbering nor the arrays: careers stays tab 4 at index 3, and
// just its place on the screen moves up.
TEST_F(CollectTest, FromTheHomeTabTheSchoolMajorTabIsHiddenAndThreeTabsShareTheWidth)
{
    answerAll(server);
    open(4, true);
    const QList<QPushButton *> buttons = list->conditionButtons();
    ASSERT_EQ(buttons.size(), 4);
    EXPECT_FALSE(buttons[2]->isVisible());
    EXPECT_EQ(buttons[2]->text(), text("user_collect_volunteer")); // kept with its title
    const int third = list->view()->width() / 3;
    for (int i : {0, 1, 3}) {
        EXPECT_TRUE(buttons[i]->isVisible());
        EXPECT_NEAR(buttons[i]->width(), third, 1);
    }
    // The careers button takes the third place. In a view 375 wide a third is 125, so the button
    // and the underline both start at 250.
    EXPECT_NEAR(buttons[3]->x(), 2 * third, 1);
    EXPECT_NEAR(list->underline()->x(), 2 * third, 1);
    EXPECT_EQ(rows(), 2);
    // A changed school-major count is not compared from the home tab.
    setUser("user_collect_scjmaj_count", "9");
    // Pushing a blank page and popping it makes the screen appear again, which is the moment when
    // stored counts are compared with the shown ones.
    rootNav->pushViewController(new BaseViewController, false);
    settle();
    rootNav->popViewController(false);
    settle();
    // The stored 9 is left alone: the shared count keeps its "0" and no request goes out for the
    // hidden tab.
    EXPECT_EQ(counts[2], "0");
    EXPECT_EQ(requestsTo(kSchMajors), 0);
}

// A refusal is an answer with a code other than 0. It must not be taken for an empty list, which
// would wipe the rows and write a count of 0.
TEST_F(CollectTest, AnErrorAnswerKeepsTheListAndTheCountsAndSaysWhy)
{
    answerAll(server);
    open(1);
    ASSERT_EQ(rows(), 2);
    server.setReply(kSchools, refused(40001, "登录已过期"));
    list->refreshHeader()->beginRefreshing();
    waitIdle();
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(counts[0], "2");
    EXPECT_EQ(user("user_collect_sch_count").toString(), "2");
    EXPECT_EQ(hud(), "登录已过期");
    // The reload view appears even though the old rows are still held, so a failed refresh can be
    // retried from it.
    ASSERT_NE(list->reloadDataView(), nullptr);
    // The retry asks again and, answered, shows the list.
    server.setReply(kSchools, schools({school("3", "复旦大学", 4)}));
    // Calls the retry directly instead of pressing a button. The new answer has one school, so
    // rows and count both go from 2 to 1, and the reload view is removed.
    list->reloadCurrentViewData();
    waitIdle();
    EXPECT_EQ(list->reloadDataView(), nullptr);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(counts[0], "1");
}

// The reload view belongs to the tab whose load failed. Moving to another tab has to take it away,
// or it would cover a list that loaded well.
TEST_F(CollectTest, ALostListTransferOfAnotherTabShowsNoReloadViewAndIsAskedAgainOnTheSwitch)
{
    answerAll(server);
    // The connection is closed without an answer, so there is no code or message to go by, unlike
    // a refusal.
    server.setReply(kMajors, FakeServer::Reply::closeConnection());
    counts = {"0", "4", "0", "0"};
    setUser("user_collect_major_count", "4");
    open(2);
    EXPECT_NE(list->reloadDataView(), nullptr);
    // A failed load says nothing about how many majors there are, so the 4 handed in stays.
    EXPECT_EQ(counts[1], "4");
    list->clickCondition(1);
    settle();
    waitIdle();
    EXPECT_EQ(list->reloadDataView(), nullptr);
    EXPECT_EQ(rows(), 2);
    server.setReply(kMajors, majors({major("m1", "法学")}));
    // A failed load does not mark the tab as loaded. That is why the switch back sends exactly one
    // more request, where a loaded tab would send none.
    const int before = requestsTo(kMajors);
    list->clickCondition(2);
    waitIdle();
    EXPECT_EQ(requestsTo(kMajors), before + 1);
    EXPECT_EQ(rows(), 1);
}

// Tabs and empty states ---------------------------------------------------------------------------------

TEST_F(CollectTest, SwitchingToALoadedTabSendsNoRequestAndRecountsIt)
{
    // Both tabs have to be loaded once before the switch back, or the request counted afterwards
    // would be the first load of a tab.
    answerAll(server);
    open(1);
    list->clickCondition(2);
    waitIdle();
    EXPECT_EQ(rows(), 1);
    const int schoolAsks = requestsTo(kSchools);
    setUser("user_collect_sch_count", "7"); // a stale stored count is recounted from the loaded list
    list->clickCondition(1);
    settle();
    // The two rows come from the list kept in the screen, and its length, 2, overwrites the stored
    // 7.
    EXPECT_EQ(requestsTo(kSchools), schoolAsks);
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(user("user_collect_sch_count").toString(), "2");
    // The current tab again: nothing happens, not even an event.
    const int eventCount = int(events().size());
    // The event count was taken just before this call, so even a logged click on the tab already
    // shown would fail the test.
    list->clickCondition(1);
    EXPECT_EQ(int(events().size()), eventCount);
    EXPECT_TRUE(events().contains("collect_tab_major"));
    EXPECT_TRUE(events().contains("collect_tab_sch"));
}

// The tap on the box does two things: it opens the page for finding careers and marks the list to
// be loaded again, since something may be collected there.
TEST_F(CollectTest, AnEmptyTabShowsItsBoxWhoseTapOpensTheFinder)
{
    answerAll(server);
    server.setReply(kCareers, careers({}));
    open(4);
    EXPECT_EQ(rows(), 0);
    ASSERT_TRUE(list->noneDataView()->isVisible());
    EXPECT_TRUE(list->noneDataTitleLabel()->text().startsWith(text("collect_career")));
    EXPECT_TRUE(list->noneDataTitleLabel()->text().contains("v.svg")); // the "v" picture follows the careers title
    EXPECT_EQ(titles()[3], text("user_collect_occupation"));
    EXPECT_EQ(user("user_collect_job_count").toString(), "0");
    tap(list->noneDataButton());
    EXPECT_TRUE(list->shouldReloadData());
    EXPECT_NE(qobject_cast<CareerMainViewController *>(rootNav->topViewController()), nullptr);
    // Back on the screen the dropped list is asked for again.
    const int before = requestsTo(kCareers);
    // The mark set by the tap is used up here: appearing again sends one request, although this
    // tab had already been loaded with an empty answer.
    rootNav->popViewController(false);
    settle();
    waitIdle();
    EXPECT_EQ(requestsTo(kCareers), before + 1);
}

// The school-major tab has its own label for the empty state. The box with the tappable picture
// stays hidden, so there is no finder to open from here.
TEST_F(CollectTest, AnEmptySchoolMajorTabShowsOnlyItsText)
{
    answerAll(server);
    server.setReply(kSchMajors, schMajors({}));
    open(3);
    EXPECT_FALSE(list->noneDataView()->isVisible());
    EXPECT_TRUE(list->volunteerTitleLabel()->isVisible());
    EXPECT_EQ(list->volunteerTitleLabel()->text(), text("collect_none_data_text_2"));
}

// Goes through the four tabs in one screen, popping each detail page before the next switch
// because the list must be on top again to be used.
TEST_F(CollectTest, RowsOpenTheirDetailPagesWithTheirIds)
{
    answerAll(server);
    open(1);
    cell(1)->tap();
    settle();
    auto *school = qobject_cast<SchoolViewController *>(rootNav->topViewController());
    ASSERT_NE(school, nullptr);
    EXPECT_EQ(school->schId, "2");
    EXPECT_TRUE(school->isOpenFromCollectList);
    rootNav->popViewController(false);
    settle();
    list->clickCondition(2);
    waitIdle();
    cell(0)->tap();
    settle();
    auto *major = qobject_cast<MajorViewController *>(rootNav->topViewController());
    ASSERT_NE(major, nullptr);
    EXPECT_EQ(major->majorId, "m1");
    EXPECT_EQ(major->diplomaType, "bk");
    EXPECT_TRUE(major->isOpenFromCollectList);
    rootNav->popViewController(false);
    settle();
    list->clickCondition(3);
    waitIdle();
    // The third row is the second school's only major, so the ids must come from the flattened
    // row: school "2" with major "m3". Taking the row number as an index into the two schools
    // would run past the end.
    cell(2)->tap();
    settle();
    auto *schMaj = qobject_cast<SchMajViewController *>(rootNav->topViewController());
    ASSERT_NE(schMaj, nullptr);
    EXPECT_EQ(schMaj->schId, "2");
    EXPECT_EQ(schMaj->majorId, "m3");
    EXPECT_TRUE(schMaj->isOpenFromCollectList);
    rootNav->popViewController(false);
    settle();
    list->clickCondition(4);
    waitIdle();
    cell(1)->tap();
    settle();
    auto *career = qobject_cast<CareerViewController *>(rootNav->topViewController());
    ASSERT_NE(career, nullptr);
    // A career is identified by its name, so the id passed on is the same text as the row's title.
    EXPECT_EQ(career->zhinengId, "律师");
    for (const char *e : {"collect_detail_sch", "collect_detail_major", "collect_detail_schmaj", "collect_detail_job"})
        EXPECT_TRUE(events().contains(e)) << e;
}

// Removal --------------------------------------------------------------------------------------------

TEST_F(CollectTest, ASwipeRemovesTheRowLowersTheCountAndTellsTheServer)
{
    answerAll(server);
    // The ids column shows what each kind of row sends. A school-major pair is joined with a
    // colon: row 1 is the first school's second major, which gives "1:m2".
    const struct
    {
        int tab;
        int row;
        const char *target; // empty: the career removal
        const char *ids;
        int rowsLeft;
    } cases[] = {{1, 1, "sch", "2", 1}, {2, 0, "major", "m1", 0}, {3, 1, "sch_major", "1:m2", 2}, {4, 0, "", "软件工程师", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tab);
        open(c.tab);
        CollectionListCell *row = cell(c.row);
        ASSERT_NE(row, nullptr);
        // A leftward swipe on the card reveals its delete button.
        const QPoint from(row->width() - 40, row->height() / 2);
        QTest::mousePress(row, Qt::LeftButton, {}, from);
        // The move is built by hand so that it reports the left button as held, which makes it a
        // drag. The button argument is NoButton because a move neither presses nor releases one.
        // On a card 375 wide it runs from x 335 to 255.
        QMouseEvent move(QEvent::MouseMove, QPointF(from - QPoint(80, 0)), row->mapToGlobal(QPointF(from - QPoint(80, 0))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(row, &move);
        QTest::mouseRelease(row, Qt::LeftButton, {}, from - QPoint(80, 0));
        settle();
        ASSERT_TRUE(row->isShowingDelete());
        EXPECT_EQ(rootNav->topViewController(), list.data()); // a swipe opens nothing
        // Taken before the tap, because the removal request may arrive at any moment after it.
        const int before = server.requestCount();
        tap(row->deleteButton());
        // Row, shared count and stored count are checked straight after the tap, before the
        // request is waited for: the screen does not hold the change back until the server agrees.
        EXPECT_EQ(rows(), c.rowsLeft);
        const QString left = QString::number(c.rowsLeft);
        EXPECT_EQ(counts[c.tab - 1], left);
        EXPECT_EQ(user(CollectionListViewController::countKey(c.tab - 1)).toString(), left);
        ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() > before; }));
        settle();
        // An empty target starts with the terminating zero, so this is false for the career case,
        // which uses a request of its own with the id in the query instead of a form part.
        if (*c.target) {
            const FakeServer::Request r = lastTo(kOperate);
            EXPECT_EQ(r.method, "POST");
            EXPECT_EQ(r.partValue("target"), c.target);
            EXPECT_EQ(r.partValue("operate"), "remove");
            EXPECT_EQ(r.partValue("ids"), QString::fromUtf8(c.ids));
            EXPECT_EQ(r.partValue("token"), "tok-1");
            EXPECT_EQ(r.partValue("wl"), "li");
        } else {
            const FakeServer::Request r = lastTo(kRemoveCareer);
            EXPECT_EQ(r.queryValue("zhineng_id"), QString::fromUtf8(c.ids));
            EXPECT_EQ(r.queryValue("token"), "tok-1");
        }
        // A removal that succeeds is silent; only a refused one puts up a message.
        EXPECT_FALSE(ProgressHUD::isVisible());
        rootNav->popViewController(false);
        settle();
        flushDeletes();
    }
}

// A removed row fades out where it stood while the list, count and title are at their new state at
// once; after the fade nothing of it is drawn. Swipe removal and the career notification alike, with
// animations off (end state at once) and on (the fade waited for).
TEST_F(CollectTest, ARemovedRowFadesOutWhereItStoodAndIsGone)
{
    answerAll(server);
    // Four passes, each with a new screen: both ways of removing a row, with and without the fade.
    for (const bool animated : {false, true}) {
        for (const bool byNotification : {false, true}) {
            SCOPED_TRACE(QStringLiteral("animated %1, notification %2").arg(animated).arg(byNotification).toStdString());
            Animations::setEnabled(animated);
            open(4);
            ASSERT_EQ(rows(), 2);
            // Both places are noted before the removal, because afterwards the remaining row moves
            // up and the old positions can no longer be asked for.
            const QRect place = cell(0)->geometry();
            const QRect second = cell(1)->geometry();
            // Samples the list's ground ten points above its lower edge, where two rows do not
            // reach. The factor 2 turns points into picture pixels.
            const QColor bare(Screenshot::render(list->tableView()->viewport())
                                  .pixel(200 * 2, (list->tableView()->viewport()->height() - 10) * 2));
            if (byNotification) {
                // Animations are off while the detail page comes and goes, so that in this branch
                // the setting under test touches only the row's fade.
                Animations::setEnabled(false);
                cell(0)->tap();
                settle();
                // The stored count has to drop to 1 before the notification is posted, since an
                // unchanged count makes it remove nothing.
                setUser("user_collect_job_count", "1");
                rootNav->popViewController(false);
                settle();
                Animations::setEnabled(animated);
                NotificationCenter::defaultCenter().post(CollectionListViewController::kNotificationCollectJob);
            } else {
                cell(0)->setShowingDelete(true);
                tap(cell(0)->deleteButton());
            }
            TableView *table = list->tableView();
            // Checked without waiting, so in the animated passes the list, the title of its first
            // row and the count must already be final while the fade still runs.
            EXPECT_EQ(rows(), 1);
            EXPECT_EQ(qobject_cast<CollectionListCell *>(table->cellForRow({0, 0}))->titleLabel()->text(), "律师");
            EXPECT_EQ(counts[3], "1");
            if (animated) {
                // The fading row is a separate picture laid over the table, not a cell. It must
                // keep the removed row's old geometry even though the next row has taken that
                // place.
                const QList<QWidget *> pictures = table->fadingRows();
                ASSERT_EQ(pictures.size(), 1);
                EXPECT_EQ(pictures[0]->geometry(), place);
                ASSERT_TRUE(TestUtil::waitUntil([&] { return !table->isDeletingRows(); }));
            }
            EXPECT_TRUE(table->fadingRows().isEmpty());
            settle();
            // Where the second row stood is bare list now.
            const QImage image = Screenshot::render(table->viewport());
            // Row 0 is gone and the other row has moved up into its place, so the centre of the
            // old second row must show the same colour as the bare ground.
            EXPECT_EQ(QColor(image.pixel(200 * 2, second.center().y() * 2)), bare);
            Screenshot::save(window.get(), QStringLiteral("collect_row_removed_%1_%2").arg(animated).arg(byNotification));
            // Stored and shared counts are both set back, so the next pass does not start with the
            // 1 left over from this removal.
            setUser("user_collect_job_count", "0");
            counts = {"0", "0", "0", "0"};
            rootNav->popViewController(false);
            settle();
            flushDeletes();
        }
    }
    Animations::setEnabled(true);
}

// The key acts on the row highlighted by the keyboard, so the table needs the focus first and then
// one press of Down to highlight its single row.
TEST_F(CollectTest, TheDeleteKeyRemovesTheHighlightedRow)
{
    answerAll(server);
    open(2);
    list->tableView()->setFocus();
    QTest::keyClick(list->tableView(), Qt::Key_Down);
    settle();
    ASSERT_TRUE(list->tableView()->keyboardRow().has_value());
    QTest::keyClick(list->tableView(), Qt::Key_Delete);
    settle();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(counts[1], "0");
    // The request leaves after the row has gone, so it is waited for. One is the total for the
    // whole test, which shows that a single key press sends a single removal.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kOperate) == 1; }));
    // The last row gone: the bare title and the empty box.
    EXPECT_EQ(titles()[1], text("user_collect_major"));
    EXPECT_TRUE(list->noneDataView()->isVisible());
}

TEST_F(CollectTest, ARefusedRemovalSaysWhyAndTakesRowAndCountFromTheServer)
{
    answerAll(server);
    open(1);
    // The refusal is held back for 300 ms, which leaves time to see the row gone before the answer
    // brings it back.
    server.setReply(kOperate, FakeServer::Reply::slow(300, refused(39001, "收藏操作失败")));
    cell(0)->setShowingDelete(true);
    tap(cell(0)->deleteButton());
    EXPECT_EQ(rows(), 1);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return hud() == "收藏操作失败"; }));
    // The row returns because the list is asked for again and the school answer still holds both
    // schools. This also puts it back in first place, as the server orders it.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return rows() == 2; }));
    waitIdle();
    EXPECT_EQ(counts[0], "2");
    EXPECT_EQ(user("user_collect_sch_count").toString(), "2");
    EXPECT_EQ(cell(0)->titleLabel()->text(), "北京大学");
}

TEST_F(CollectTest, ARemovalLostOnTheWayAsksForTheListAgain)
{
    answerAll(server);
    open(4);
    // A responder is used in place of a fixed reply because the connection has to be dropped after
    // a pause.
    server.setResponder(kRemoveCareer, [](const FakeServer::Request &) {
        QThread::msleep(300); // long enough to see the row gone first
        return FakeServer::Reply::closeConnection();
    });
    const int before = requestsTo(kCareers);
    cell(1)->setShowingDelete(true);
    tap(cell(1)->deleteButton());
    EXPECT_EQ(rows(), 1);
    // Without an answer the screen cannot know whether the career was removed on the server, so it
    // asks for the list. Here the server still has both careers, and the row and the count of 2
    // come back.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kCareers) == before + 1; }));
    waitIdle();
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(counts[3], "2");
}

// Counts kept in step with the detail pages ----------------------------------------------------------------

TEST_F(CollectTest, BackFromAPageThatChangedACountTheTitleTakesTheStoredCount)
{
    // Schools and majors are both loaded first. Otherwise the later request for the majors could
    // be a plain first load and would prove nothing about the changed count.
    answerAll(server);
    open(1);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return counts[0] == "2"; }));
    list->clickCondition(2);
    waitIdle();
    list->clickCondition(1);
    settle();
    cell(0)->tap();
    settle();
    ASSERT_NE(qobject_cast<SchoolViewController *>(rootNav->topViewController()), nullptr);
    // The school page uncollected its school (count 1) and a major was collected elsewhere (count 2).
    setUser("user_collect_sch_count", "1");
    setUser("user_collect_major_count", "2");
    // The answer now holds one school, in step with the stored count of 1, so the title stays
    // right once the list has been loaded again.
    server.setReply(kSchools, schools({school("2", "浙江大学", 0)}));
    const int schoolAsks = requestsTo(kSchools);
    const int majorAsks = requestsTo(kMajors);
    rootNav->popViewController(false);
    settle();
    // Read before the reload is waited for: the titles take the stored counts as soon as the
    // screen is back, without waiting for the lists.
    EXPECT_EQ(titles()[0], text("user_collect_school") + "(1)");
    EXPECT_EQ(titles()[1], text("user_collect_major") + "(2)");
    waitIdle();
    EXPECT_EQ(requestsTo(kSchools), schoolAsks + 1); // the current tab at once
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(requestsTo(kMajors), majorAsks); // the other on its switch
    // The majors were loaded before, yet the switch asks again, because their stored count had
    // changed from 1 to 2 while the list was covered.
    list->clickCondition(2);
    waitIdle();
    EXPECT_EQ(requestsTo(kMajors), majorAsks + 1);
}

TEST_F(CollectTest, TheCareerNotificationRemovesTheCareerJustLeftUncollected)
{
    answerAll(server);
    open(4);
    // The tap also makes the screen remember which row was opened. The notification is posted with
    // nothing but its name, so that memory is what decides which career goes.
    cell(0)->tap();
    settle();
    ASSERT_NE(rootNav->topViewController(), list.data());
    // The career page uncollected it and tells of it as it is popped.
    setUser("user_collect_job_count", "1");
    rootNav->popViewController(false);
    settle();
    // The order matters: the lower stored count is in place and the page popped before the post.
    // The screen then sees 1 stored against 2 shown and drops the row it had opened.
    NotificationCenter::defaultCenter().post(CollectionListViewController::kNotificationCollectJob);
    settle();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(cell(0)->titleLabel()->text(), "律师");
    EXPECT_EQ(counts[3], "1");
    EXPECT_EQ(titles()[3], text("user_collect_occupation") + "(1)");
    // Unchanged count: nothing more goes.
    NotificationCenter::defaultCenter().post(CollectionListViewController::kNotificationCollectJob);
    settle();
    EXPECT_EQ(rows(), 1);
}

// The same steps as in the test before, apart from the earlier tap on the empty box. That tap
// alone makes the difference between one row left and two.
TEST_F(CollectTest, AfterAnEmptyBoxTapTheCareerNotificationChangesNothing)
{
    answerAll(server);
    server.setReply(kCareers, careers({}));
    open(4);
    tap(list->noneDataButton());
    // Set while the finder is on top, so the reload on the way back finds two careers where the
    // first load found none.
    server.setReply(kCareers, careers(twoCareers()));
    rootNav->popViewController(false);
    settle();
    waitIdle();
    ASSERT_EQ(rows(), 2);
    cell(0)->tap();
    settle();
    setUser("user_collect_job_count", "1");
    rootNav->popViewController(false);
    settle();
    NotificationCenter::defaultCenter().post(CollectionListViewController::kNotificationCollectJob);
    settle();
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(counts[3], "2");
}

// The screen works on the opener's list through a pointer, and the owner object tells how long
// that pointer may be used.
TEST_F(CollectTest, TheCountsOutliveTheirOpener)
{
    answerAll(server);
    auto *owner2 = new QObject;
    QStringList *theirs = new QStringList{"5", "0", "0", "0"};
    auto *screen = new CollectionListViewController;
    screen->conditionIndex = 1;
    screen->setCollectionCount(theirs, owner2);
    // The owner goes first and the list after it, both before the screen is shown. A screen that
    // still held the pointer would write the loaded count into freed memory.
    delete owner2;
    delete theirs;
    rootNav->pushViewController(screen, false);
    // The screen is pushed by hand here instead of through open, so the fixture's pointer has to
    // be set as well.
    list = screen;
    waitIdle();
    // The 5 handed in was replaced by the two loaded schools, so counting goes on in the screen's
    // own list.
    EXPECT_EQ(screen->counts()[0], "2");
}

// The other way to hand over counts: a plain list in the property, with no pointer and no owner.
// The load must then write its result into that property.
TEST_F(CollectTest, CountsHandedOverAsACopyAreShownAndKeptUpToo)
{
    answerAll(server);
    setUser("user_collect_major_count", "5");
    auto *screen = new CollectionListViewController;
    screen->conditionIndex = 1;
    screen->collectionCount = {"0", "5", "0", "0"};
    rootNav->pushViewController(screen, false);
    list = screen;
    waitIdle();
    EXPECT_EQ(titles()[1], text("user_collect_major") + "(5)");
    // Just the loaded tab's entry changes, from 0 to 2; the 5 of the majors, which were not
    // loaded, stays as given.
    EXPECT_EQ(screen->collectionCount, QStringList({"2", "5", "0", "0"}));
}

// One box serves several tabs, so its tap has to go by the tab shown at that moment: the school
// search first, then, after the switch, the major search.
TEST_F(CollectTest, TheEmptySchoolAndMajorBoxesOpenTheFinders)
{
    answerAll(server);
    server.setReply(kSchools, schools({}));
    server.setReply(kMajors, majors({}));
    open(1);
    tap(list->noneDataButton());
    EXPECT_NE(qobject_cast<SearchSchoolViewController *>(rootNav->topViewController()), nullptr);
    EXPECT_EQ(list->noneDataButton()->accessibleName(), text("market_search_school"));
    rootNav->popViewController(false);
    settle();
    // Coming back from the finder loads the schools again, and that has to be over before the tab
    // is switched.
    waitIdle();
    list->clickCondition(2);
    waitIdle();
    tap(list->noneDataButton());
    EXPECT_NE(qobject_cast<SearchMajorViewController *>(rootNav->topViewController()), nullptr);
}
