/*
 * Tests a list that loads its rows page by page, with the test playing the server. The fixture
 * stores each request with its callback and answers it when and in the order the test chooses,
 * which is how late, failed and overtaken answers are made. An accepted answer goes through the
 * mapping into the fixture's rows, and the load and failure callbacks record what the list
 * reported. Requests are addressed by their place in the order asked, so a test that builds a new
 * list clears that record first.
 */
#include "ui/PagedList.h"
#include "ui/RefreshControl.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A list fed by hand: every request waits in `asked` until the test answers it, and the mapping takes
// the answer's "rows" (strings) into `rows`, or refuses an answer whose "code" is not 0.
class PagedListTest : public ::testing::Test
{
protected:
    // One request still to be answered. Holding the callback is what lets a test answer late, or
    // after the list is gone.
    struct Asked
    {
        qint64 start;
        int count;
        PagedList::Done done;
    };

    void SetUp() override
    {
        scroll = std::make_unique<QScrollArea>();
        scroll->resize(200, 300);
        content = new QLabel(QStringLiteral("rows"));
        // Content 900 high in an area 300 high leaves room to scroll, so reaching the end is a
        // real movement.
        content->setFixedSize(180, 900);
        // The scroll area takes ownership of the label, and the empty box is its child, so neither
        // is deleted by hand.
        scroll->setWidget(content);
        emptyBox = new QWidget(scroll.get());
        emptyBox->hide();
        // isVisible() is true only if the parents are shown too, so the checks on the empty box
        // need the area on screen.
        scroll->show();
        make(kPage);
    }

    // Replaces the list but leaves the scroll area, rows and counters alone; callers reset what
    // they go on to check.
    void make(int pageSize)
    {
        list = std::make_unique<PagedList>(pageSize);
        list->setRequest([this](qint64 start, int count, const PagedList::Done &done) {
            asked.append({start, count, done});
        });
        list->setMap([this](const QJsonObject &answer, bool replace) {
            // A refusal returns before the rows are touched, so what was shown stays. A missing
            // code reads as 0 and counts as accepted.
            if (answer.value(QStringLiteral("code")).toInt() != 0)
                return PagedList::Page::refused(answer.value(QStringLiteral("msg")).toString());
            // Old rows go only once a new first page has been accepted, not when it is asked for;
            // next pages are appended.
            if (replace)
                rows.clear();
            const QJsonArray page = answer.value(QStringLiteral("rows")).toArray();
            for (const auto &row : page)
                rows.append(row.toString());
            PagedList::Page taken = PagedList::Page::taken(int(page.size()));
            // The next offset and the end flag are set only if the answer carries them; otherwise
            // the list works them out itself.
            if (answer.contains(QStringLiteral("next")))
                taken.nextStart = answer.value(QStringLiteral("next")).toInteger();
            if (answer.contains(QStringLiteral("end")))
                taken.atEnd = answer.value(QStringLiteral("end")).toBool();
            return taken;
        });
        // Read from the rows on demand, so the list's count cannot drift from what the mapping
        // stored.
        list->setRowCount([this] { return int(rows.size()); });
        // The conditional picks one of the two counters and the increment acts on that one.
        list->didLoad = [this](bool first, const PagedList::Page &) { ++(first ? firstLoads : moreLoads); };
        list->didFail = [this](const PagedList::Failure &failure) { failures.append(failure); };
        list->setEmptyView(emptyBox);
    }

    // Builds an accepted answer with numbered rows: pageOf("r", 20, 3) holds r20, r21 and r22, so
    // a row's name shows which page it came from.
    static QJsonObject pageOf(const QString &tag, int from, int count)
    {
        QJsonArray page;
        for (int i = 0; i < count; ++i)
            page.append(QStringLiteral("%1%2").arg(tag).arg(from + i));
        return QJsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("rows"), page}};
    }
    static QJsonObject refusal(const QString &why)
    {
        // The mapping refuses whatever code is not 0, so the exact number has no effect here.
        return QJsonObject{{QStringLiteral("code"), 4001}, {QStringLiteral("msg"), why}};
    }

    // Answers the request asked `index`-th (in the order asked).
    void answer(int index, const PagedList::Answer &answer) { asked.at(index).done(answer); }
    // A scroll bar signals only a changed value, so a second call has no effect unless toTop()
    // comes between.
    void toEnd() { scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum()); }
    void toTop() { scroll->verticalScrollBar()->setValue(0); }

    static constexpr int kPage = 20;
    std::unique_ptr<QScrollArea> scroll;
    QLabel *content = nullptr;
    QWidget *emptyBox = nullptr;
    // Declared after the scroll area and so destroyed before it, while the widgets it works with
    // still exist.
    std::unique_ptr<PagedList> list;
    QList<Asked> asked;
    QStringList rows;
    QList<PagedList::Failure> failures;
    int firstLoads = 0;
    int moreLoads = 0;
};

} // namespace

// Two reloads leave two requests waiting, answered in reverse order. The newer answer is taken and
// the older one must change neither the rows nor the load count.
TEST_F(PagedListTest, AnAnswerToAnEarlierFirstPageIsDropped)
{
    list->reload();
    list->reload(); // the condition changed before the first answer came
    ASSERT_EQ(asked.size(), 2);
    answer(1, pageOf("new", 0, 3));
    answer(0, pageOf("old", 0, 20));
    EXPECT_EQ(rows, (QStringList{"new0", "new1", "new2"}));
    EXPECT_EQ(firstLoads, 1);
    EXPECT_FALSE(list->isLoadingFirstPage());

    // A late failure of the dropped request is not reported either.
    list->reload();
    list->reload();
    // Request 2 was overtaken by request 3, so its failure goes unreported and the list is still
    // loading, waiting for 3.
    answer(2, std::nullopt);
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_TRUE(list->isLoadingFirstPage());
}

// Scrolling to the end sends request 1 for offset 20; a reload then overtakes it with request 2.
// Taking the late page would mix rows of two conditions.
TEST_F(PagedListTest, ANextPageAskedBeforeTheConditionChangedIsDropped)
{
    auto *footer = list->addFooter(scroll.get());
    list->reload();
    answer(0, pageOf("a", 0, 20));
    toEnd();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.at(1).start, 20);
    EXPECT_TRUE(footer->isRefreshing());

    list->reload();
    EXPECT_FALSE(footer->isRefreshing()) << "the old footer's spinner ends with the new request";
    answer(1, pageOf("a", 20, 20)); // the next page of the old condition comes late
    EXPECT_EQ(rows.size(), 20);
    EXPECT_EQ(moreLoads, 0);
    // Five new rows replace the twenty old ones, which shows that request 2 was still accepted
    // after the late answer.
    answer(2, pageOf("b", 0, 5));
    EXPECT_EQ(rows.first(), "b0");
    EXPECT_EQ(rows.size(), 5);
}

// The offset must move on when a page arrives, not when it is asked for. Otherwise the retry would
// ask from 40 and rows 20 to 39 would be lost.
TEST_F(PagedListTest, AFailedNextPageIsAskedForAgainSoNoPageIsSkipped)
{
    struct Case
    {
        const char *name;
        // An empty optional stands for no answer at all, and an object with a refusal code for an
        // answer that says no; the list reports the first as a transport failure.
        PagedList::Answer failure;
        bool transport;
    };
    const Case cases[] = {
        {"no answer", std::nullopt, true},
        {"refused", refusal(QStringLiteral("busy")), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        failures.clear();
        rows.clear();
        make(kPage);
        auto *footer = list->addFooter(scroll.get());
        list->reload();
        answer(0, pageOf("r", 0, 20));
        // The previous case left the area scrolled to its end, so it goes back to the top first;
        // otherwise toEnd() would change nothing and ask nothing.
        toTop();
        toEnd();
        ASSERT_EQ(asked.size(), 2);
        answer(1, c.failure);
        ASSERT_EQ(failures.size(), 1);
        EXPECT_FALSE(failures.first().firstPage);
        EXPECT_EQ(failures.first().transport, c.transport);
        EXPECT_EQ(rows.size(), 20) << "the rows shown stay";
        EXPECT_EQ(list->nextStart(), 20);
        EXPECT_FALSE(footer->isRefreshing());
        EXPECT_FALSE(footer->isFooterHidden()) << "the footer stays to try again";

        // A pull on the footer repeats the request for the failed page.
        EXPECT_TRUE(footer->beginRefreshing());
        ASSERT_EQ(asked.size(), 3);
        EXPECT_EQ(asked.at(2).start, 20) << "the page that failed, not the one after it";
        answer(2, pageOf("r", 20, 20));
        EXPECT_EQ(rows.size(), 40);
        EXPECT_EQ(rows.at(20), "r20");
        EXPECT_EQ(list->nextStart(), 40);
        // The current offset is that of the page last taken, 20, while the next one has moved on
        // to 40.
        EXPECT_EQ(list->currentStart(), 20);
        // The footer belongs to the scroll area, which is kept between cases, so it is removed
        // here before the next case adds its own.
        footer->setParent(nullptr);
        delete footer;
    }
}

TEST_F(PagedListTest, AnErrorKeepsTheRowsAndSaysWhyAndNeverReadsAsEmpty)
{
    auto *footer = list->addFooter(scroll.get());
    list->reload();
    answer(0, pageOf("k", 0, 20));
    ASSERT_EQ(rows.size(), 20);

    // The list already holds 20 rows when this first page is refused, so rows, count and footer
    // must all stay as they were.
    list->reload();
    answer(1, refusal(QStringLiteral("服务器忙")));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().firstPage);
    EXPECT_FALSE(failures.first().transport);
    EXPECT_EQ(failures.first().why, "服务器忙");
    EXPECT_EQ(rows.size(), 20);
    EXPECT_EQ(list->rowCount(), 20);
    EXPECT_FALSE(emptyBox->isVisible());
    EXPECT_FALSE(footer->isFooterHidden());
    EXPECT_FALSE(list->isLoadingFirstPage());

    // A first page that fails before anything came shows no empty box either: a failure is not "none".
    asked.clear();
    failures.clear();
    rows.clear();
    make(kPage);
    list->reload();
    answer(0, std::nullopt);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().transport);
    EXPECT_FALSE(emptyBox->isVisible());
    // A failed request does not count as loaded, which tells "failed" from "loaded and empty".
    EXPECT_FALSE(list->hasLoaded());
}

// An accepted page without rows is a success: it counts as a first load and shows the empty box.
// The footer stays hidden until there are rows to page on from.
TEST_F(PagedListTest, AFirstPageWithoutRowsShowsTheEmptyBoxUntilRowsCome)
{
    auto *footer = list->addFooter(scroll.get());
    EXPECT_TRUE(footer->isFooterHidden()) << "nothing to page before a first page";
    list->reload();
    answer(0, pageOf("e", 0, 0));
    EXPECT_TRUE(emptyBox->isVisible());
    EXPECT_TRUE(footer->isFooterHidden());
    EXPECT_EQ(firstLoads, 1);

    list->reload();
    answer(1, pageOf("e", 0, 20));
    EXPECT_FALSE(emptyBox->isVisible());
    EXPECT_FALSE(footer->isFooterHidden());
}

TEST_F(PagedListTest, TheListEndsWhereThePageOrTheServerSaysSo)
{
    struct Case
    {
        const char *name;
        QJsonObject firstPage;
        bool atEnd;
        // Compared only in the cases that go on; where the list ends, the check is that no further
        // request is made.
        qint64 nextStart;
    };
    QJsonObject full = pageOf("f", 0, 20);
    // Copies of a QJsonObject are independent, so adding "end" here leaves the full page as it
    // was.
    QJsonObject fullButLast = full;
    fullButLast.insert(QStringLiteral("end"), true);
    QJsonObject shortButMore = pageOf("s", 0, 7);
    shortButMore.insert(QStringLiteral("end"), false);
    QJsonObject serverOffset = full;
    serverOffset.insert(QStringLiteral("next"), 25);
    // Without word from the server the next offset grows by the page size, not by the rows
    // received: 7 rows followed by more still lead to 20. A "next" of 25 overrides that.
    const Case cases[] = {
        {"a full page has more", full, false, 20},
        {"a short page is the last", pageOf("s", 0, 7), true, 20},
        {"the server says a full page is the last", fullButLast, true, 20},
        {"the server says more follow a short page", shortButMore, false, 20},
        {"the server's own next offset", serverOffset, false, 25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        make(kPage);
        auto *footer = list->addFooter(scroll.get());
        list->reload();
        answer(0, c.firstPage);
        EXPECT_EQ(list->isAtEnd(), c.atEnd);
        EXPECT_EQ(footer->isFooterHidden(), c.atEnd);
        list->loadMore();
        if (c.atEnd) {
            EXPECT_EQ(asked.size(), 1) << "nothing is asked past the end";
        } else {
            ASSERT_EQ(asked.size(), 2);
            EXPECT_EQ(asked.at(1).start, c.nextStart);
            EXPECT_EQ(asked.at(1).count, kPage);
        }
        footer->setParent(nullptr);
        delete footer;
    }
}

// Pages of the given sizes come one after another (the first a first page, the others next pages);
// after each, whether the list has ended, whether its footer shows, and where a pull asks next.
TEST_F(PagedListTest, EachEndRuleEndsTheListWhereItSays)
{
    using Rule = PagedList::EndRule;
    struct After
    {
        int rows;
        bool atEnd;
        bool footerShown;
        // This offset is also the start expected of the next request, so each entry leads into the
        // one after it.
        qint64 nextStart; // -1: a pull asks nothing
    };
    struct Case
    {
        const char *name;
        Rule rule;
        QList<After> pages;
    };
    // In the third case the pages bring 20, 5, 20 and 0 rows, yet the offsets run 20, 40, 60, 80:
    // under this rule neither a short nor an empty next page ends the list. In the last case the
    // footer is hidden, but loadMore() still asks from 20.
    const Case cases[] = {
        {"any short page ends", Rule::ShortPage, {{20, false, true, 20}, {5, true, false, -1}}},
        {"a short first page ends", Rule::ShortFirstPage, {{5, true, false, -1}}},
        {"a short next page is appended and the pull goes on", Rule::ShortFirstPage,
         {{20, false, true, 20}, {5, false, true, 40}, {20, false, true, 60}, {0, false, true, 80}}},
        {"nothing ends: a short first page keeps its footer", Rule::Never,
         {{5, false, true, 20}, {0, false, true, 40}, {3, false, true, 60}}},
        {"nothing ends, but no rows show no footer", Rule::Never, {{0, false, false, 20}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        make(kPage);
        list->setEndRule(c.rule);
        EXPECT_EQ(list->endRule(), c.rule);
        auto *footer = list->addFooter(scroll.get());
        list->reload();
        qint64 start = 0;
        for (int i = 0; i < c.pages.size(); ++i) {
            const After &after = c.pages.at(i);
            SCOPED_TRACE(i);
            // Page i must already be waiting: the first comes from reload(), the later ones from
            // loadMore() at the end of the previous turn.
            ASSERT_EQ(asked.size(), i + 1);
            ASSERT_EQ(asked.last().start, start);
            answer(i, pageOf("r", int(start), after.rows));
            EXPECT_EQ(list->isAtEnd(), after.atEnd);
            EXPECT_EQ(!footer->isFooterHidden(), after.footerShown);
            list->loadMore();
            if (after.nextStart < 0) {
                EXPECT_EQ(asked.size(), i + 1) << "nothing is asked past the end";
                break;
            }
            ASSERT_EQ(asked.size(), i + 2);
            EXPECT_EQ(asked.last().start, after.nextStart);
            start = after.nextStart;
        }
        footer->setParent(nullptr);
        delete footer;
    }
}

// Calls to loadMore() are ignored before a first page, during one, and while a next page is on its
// way, so two answers cannot both add the same rows.
TEST_F(PagedListTest, OneRequestAtATime)
{
    auto *footer = list->addFooter(scroll.get());
    list->loadMore();
    EXPECT_TRUE(asked.isEmpty()) << "no next page before a first page";

    list->reload();
    list->loadMore();
    EXPECT_EQ(asked.size(), 1) << "no next page while the first page loads";
    answer(0, pageOf("o", 0, 20));
    list->loadMore();
    list->loadMore();
    EXPECT_EQ(asked.size(), 2) << "one next page at a time";
    answer(1, pageOf("o", 20, 20));
    list->loadMore();
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked.at(2).start, 40);
    // Request 2 is still unanswered here, yet the footer is at rest: its spinner turns for a pull,
    // not for loadMore() called directly.
    EXPECT_FALSE(footer->isRefreshing());
}

// Starts with two pages loaded, so the pull has to take 40 rows back to 20 and the next offset
// from 40 to 20. The header spins until the answer arrives.
TEST_F(PagedListTest, PullingTheHeaderAsksForTheFirstPageAgain)
{
    auto *header = list->addHeader(scroll.get());
    list->addFooter(scroll.get());
    list->reload();
    answer(0, pageOf("p", 0, 20));
    list->loadMore();
    answer(1, pageOf("p", 20, 20));
    ASSERT_EQ(rows.size(), 40);

    EXPECT_TRUE(header->beginRefreshing());
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked.at(2).start, 0);
    EXPECT_TRUE(header->isRefreshing());
    answer(2, pageOf("q", 0, 20));
    EXPECT_FALSE(header->isRefreshing());
    EXPECT_EQ(rows.size(), 20);
    EXPECT_EQ(rows.first(), "q0");
    EXPECT_EQ(list->nextStart(), 20);
}

// A page size of 0 asks for the whole list at once: the request carries a count of 0, and the 30
// rows that come are the end whatever their number.
TEST_F(PagedListTest, AOneAnswerListHasNoNextPage)
{
    make(0);
    auto *footer = list->addFooter(scroll.get());
    list->reload();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().count, 0);
    answer(0, pageOf("w", 0, 30));
    EXPECT_EQ(rows.size(), 30);
    EXPECT_TRUE(list->isAtEnd());
    EXPECT_TRUE(footer->isFooterHidden());
    list->loadMore();
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(PagedListTest, CancelledOrDestroyedListsTakeNoAnswer)
{
    auto *header = list->addHeader(scroll.get());
    header->beginRefreshing();
    // Cancelling stops the header's spinner at once, and the answer that comes later is ignored,
    // although its callback can still be called.
    list->cancel();
    EXPECT_FALSE(header->isRefreshing());
    answer(0, pageOf("c", 0, 5));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(firstLoads, 0);

    list->reload();
    // The callback is copied out while the list exists. Calling it after the reset must not reach
    // the destroyed list or the mapping, so the rows stay empty.
    const PagedList::Done late = asked.at(1).done;
    list.reset();
    late(pageOf("c", 0, 5)); // the screen went away: nothing is called
    EXPECT_TRUE(rows.isEmpty());
}
