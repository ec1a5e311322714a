/*
 * Runs the major catalogue against a fake server and checks its two tabs, undergraduate on the
 * left and vocational on the right, which ask the same path with a different diploma. The left
 * tab's list is built as soon as its answer comes; the right tab's answer is held in
 * rightPendingList until its page first shows, and then turned into rightDataList and a table.
 * Rows of a category are made on demand by sectionRows and kept per tab. A test sets its answers
 * before calling open, and normally waits with loaded, which accepts the right tab's answer in
 * either form.
 */
#include "SearchFixture.h"

#include "Controller/School/MajorViewController.h"
#include "Controller/Search/SearchMajorViewController.h"
#include "Controller/Search/SearchTabPager.h"
#include "Controller/Search/SearchViewController.h"
#include "View/AttachedCell.h"
#include "View/MainCell.h"
#include "View/ReloadDataView.h"
#include "ui/ImageView.h"
#include "ui/PagingScrollView.h"

#include <QPushButton>
#include <QScopeGuard>

#include <future>
#include <utility>

#include <gtest/gtest.h>

namespace {

const QString kCataloguePath = QStringLiteral("/api/major_category_list");

// The diploma is bk in each major, also when the catalogue answers the vocational tab, since one
// body serves both requests.
QJsonObject major(const QString &id, const QString &name)
{
    return QJsonObject{{"major_id", id}, {"major_name", name}, {"diploma_type", "bk"}};
}

// Two categories: 工学 with two second categories (the second announcing 3 majors but listing 2),
// and 理学 with none.
QJsonObject catalogue()
{
    const QJsonObject computing{{"major_second_cate", "计算机类"},
                                {"major_count", 2},
                                {"major_list", QJsonArray{major("20001", "计算机科学与技术"), major("20002", "软件工程")}}};
    // The count and the list differ on purpose: the attached row takes its height from the count,
    // 3, and its buttons from the list, 2.
    const QJsonObject electric{{"major_second_cate", "电子信息类"},
                               {"major_count", 3},
                               {"major_list", QJsonArray{major("20003", "电子信息工程"), major("20004", "通信工程")}}};
    return QJsonObject{{"code", 0},
                       {"data", QJsonObject{{"major_cate_list",
                                             QJsonArray{QJsonObject{{"major_cate", "工学"},
                                                                    {"major_second_cate_list", QJsonArray{computing, electric}}},
                                                        QJsonObject{{"major_cate", "理学"}, {"major_second_cate_list", QJsonArray()}}}}}}};
}

class CatalogueTest : public SearchScreenTest
{
protected:
    // Pushes the page and lets it settle but does not wait for answers, so a test can also look at
    // the page before they come.
    SearchMajorViewController *open()
    {
        page = new SearchMajorViewController;
        nav->pushViewController(page, false);
        settle();
        return page;
    }
    bool loaded() const
    {
        // The vocational answer is kept as it came until its page shows, then built.
        return TestUtil::waitUntil([&] {
            // Until the answer arrives neither form holds anything and this is 0; afterwards it is
            // 2, whether the answer is still held or already built.
            const int vocational = page->rightPendingList ? int(page->rightPendingList->size()) : int(page->rightDataList.size());
            return page->leftDataList.size() == 2 && vocational == 2;
        });
    }
    // Scrolls the section into view so that its header exists. Null if the header is missing or is
    // no button.
    QPushButton *headerButton(TableView *table, int section)
    {
        table->scrollToSection(section);
        settle();
        // The header is the category's button.
        return qobject_cast<QPushButton *>(table->headerViewForSection(section));
    }
    // Past the last row this gives an empty string and no crash, because value falls back to an
    // empty variant.
    QString rowKind(TableView *table, int section, int row) const
    {
        return page->sectionRows(table, section).value(row).toMap().value("cell").toString();
    }

    // Turns null by itself once the page is deleted.
    QPointer<SearchMajorViewController> page;
};

} // namespace

// Follows both answers from the request to the closed lists, and checks at each step what has been
// built and what has not.
TEST_F(CatalogueTest, BothTabsAreBuiltFromTheirAnswers)
{
    reply(kCataloguePath, catalogue());
    open();
    ASSERT_TRUE(loaded());
    // One request per tab on the same path, told apart by their diploma parameter.
    QStringList diplomas;
    for (const FakeServer::Request &r : requestsTo(kCataloguePath))
        diplomas << r.queryValue("diploma");
    diplomas.sort(); // sent together, they may arrive in either order
    EXPECT_EQ(diplomas, (QStringList{"bk", "zk"}));

    // The vocational tab keeps its answer, unconverted and without a list, until it first shows.
    EXPECT_EQ(page->rightTableView(), nullptr);
    EXPECT_TRUE(page->rightDataList.isEmpty());
    EXPECT_TRUE(page->rightDic.isEmpty());
    // The first showing is what turns the held answer into rows.
    tapTab(page->tabPager(), false);
    settle();
    ASSERT_NE(page->rightTableView(), nullptr);
    EXPECT_TRUE(page->rightTableView()->isVisibleTo(page->view()));
    EXPECT_FALSE(page->rightPendingList.has_value()) << "built once shown";
    EXPECT_EQ(page->rightDataList.size(), 2);
    EXPECT_EQ(page->sectionRows(page->rightTableView(), 0).size(), 2);
    tapTab(page->tabPager(), true);
    settle();
    // Going through both tables shows that the tab built late ends up the same as the one built at
    // once.
    for (TableView *table : {page->leftTableView(), page->rightTableView()}) {
        EXPECT_EQ(table->numberOfSections(), 2);
        EXPECT_EQ(table->numberOfRows(0), 0) << "categories start closed";
        EXPECT_EQ(table->rectForHeader(0).height(), 55);
    }
    // A closed category's rows are made only when they are first needed.
    EXPECT_TRUE(page->leftDic.isEmpty());
    // This call makes the rows and keeps them under the section's number as a string, so
    // afterwards the key 0 is there and no other.
    const QVariantList rows = page->sectionRows(page->leftTableView(), 0);
    EXPECT_EQ(page->leftDic.keys(), QStringList{"0"});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].toMap().value("name"), "电子信息类");
    EXPECT_EQ(rows[1].toMap().value("state"), "NO");
    // Taken from major_count, although only two majors are listed.
    EXPECT_EQ(rows[1].toMap().value("itemCount").toInt(), 3);
    EXPECT_EQ(rows[1].toMap().value("itemIndex"), "1");
    EXPECT_TRUE(page->sectionRows(page->leftTableView(), 1).isEmpty());
    QPushButton *header = headerButton(page->leftTableView(), 0);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->accessibleName(), QStringLiteral("工学"));
}

// Rows move as others are inserted and removed, so each index below holds only for the state
// reached at that line.
TEST_F(CatalogueTest, OpeningAndClosingInsertsAndRemovesOnlyTheirOwnAttachedRows)
{
    reply(kCataloguePath, catalogue());
    open();
    ASSERT_TRUE(loaded());
    TableView *list = page->leftTableView();

    tap(headerButton(list, 0));
    ASSERT_EQ(list->numberOfRows(0), 2);
    // The second category has nothing to show, and opening it must not disturb the rows of the
    // first.
    tap(headerButton(list, 1));
    EXPECT_EQ(list->numberOfRows(1), 0) << "a category without second categories opens to nothing";

    // Open both second categories: each gets its attached row right after it.
    tapRow(list, {0, 0});
    ASSERT_EQ(list->numberOfRows(0), 3);
    EXPECT_EQ(rowKind(list, 0, 1), "AttachedCell");
    // The attached row inserted at 1 has pushed the second of the second categories from row 1 to
    // row 2.
    tapRow(list, {0, 2});
    ASSERT_EQ(list->numberOfRows(0), 4);
    EXPECT_EQ(rowKind(list, 0, 3), "AttachedCell");
    // 51 for each announced major: 2 * 51 = 102 here and 3 * 51 = 153 for the other.
    EXPECT_EQ(list->rectForRow({0, 1}).height(), 2 * 51);
    EXPECT_EQ(list->rectForRow({0, 3}).height(), 3 * 51) << "as high as the announced count, not the list";

    list->scrollToRow({0, 3}, TableView::ScrollPosition::Top);
    settle();
    auto *attached = qobject_cast<AttachedCell *>(list->cellForRow({0, 3}));
    ASSERT_NE(attached, nullptr);
    // Buttons follow the list, so there are two of them in a row that is three high.
    ASSERT_EQ(attached->itemButtons().size(), 2);
    EXPECT_EQ(attached->itemButtons()[0]->text(), QStringLiteral("电子信息工程"));

    // Closing the first removes only its attached row; the second's moves up with it.
    tapRow(list, {0, 0});
    // Four rows less one. What stood at 2 and 3 is now at 1 and 2, and the kinds below would show
    // if the wrong attached row had gone.
    ASSERT_EQ(list->numberOfRows(0), 3);
    EXPECT_EQ(rowKind(list, 0, 0), "MainCell");
    EXPECT_EQ(rowKind(list, 0, 1), "MainCell");
    EXPECT_EQ(rowKind(list, 0, 2), "AttachedCell");
    list->scrollToRow({0, 1}, TableView::ScrollPosition::Top);
    settle();
    // Row 1 is now the second category that is still open, so its arrow must stay turned although
    // the row has moved.
    auto *main = qobject_cast<MainCell *>(list->cellForRow({0, 1}));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->leftImageView()->rotation(), 90) << "an open second category shows its arrow turned";

    // Closing and reopening the category keeps the second categories as they were.
    tap(headerButton(list, 0));
    EXPECT_EQ(list->numberOfRows(0), 0);
    tap(headerButton(list, 0));
    // Two second categories and the one attached row that was still open.
    EXPECT_EQ(list->numberOfRows(0), 3);
    tapTab(page->tabPager(), false);
    ASSERT_NE(page->rightTableView(), nullptr);
    EXPECT_EQ(page->rightTableView()->numberOfRows(0), 0) << "the other tab keeps its own state";
    EXPECT_EQ(page->leftTableView()->numberOfRows(0), 3);
}

// Goes down through category, second category and major, then back and out through the search
// button.
TEST_F(CatalogueTest, AMajorOpensItsPageAndTheSearchButtonOpensTheMajorsTab)
{
    reply(kCataloguePath, catalogue());
    open();
    ASSERT_TRUE(loaded());
    TableView *list = page->leftTableView();
    tap(headerButton(list, 0));
    tapRow(list, {0, 0});
    auto *attached = qobject_cast<AttachedCell *>(list->cellForRow({0, 1}));
    ASSERT_NE(attached, nullptr);
    // The second button of the first second category, which is major 20002.
    tap(attached->itemButtons()[1]);
    auto *major = qobject_cast<MajorViewController *>(nav->topViewController());
    ASSERT_NE(major, nullptr);
    EXPECT_EQ(major->majorId, "20002");
    EXPECT_EQ(major->diplomaType, "bk");
    // Lets the major page's own requests finish before it is popped.
    ASSERT_TRUE(idle());

    nav->popViewController(false);
    settle();
    tap(page->searchButton());
    auto *search = qobject_cast<SearchViewController *>(nav->topViewController());
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isOpenMajor);
    // The search page opens with its majors tab, the right one, so the flag must turn false; the
    // wait allows for a switch that comes after the push.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !search->isSelectLeftOrRight; }));
}

// Being seen is what builds the rows, not becoming the current tab: a drag that shows part of the
// page is enough.
TEST_F(CatalogueTest, TheVocationalRowsAreBuiltWhenItsPageFirstComesIntoView)
{
    reply(kCataloguePath, catalogue());
    open();
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(idle());
    EXPECT_EQ(page->rightTableView(), nullptr);
    // The answer is here but held, so the rows that appear below come from the scroll and not from
    // a late reply.
    ASSERT_TRUE(page->rightPendingList.has_value());
    // Moved part of the way, as a drag does before the pages rest: the page shows, and so do its rows.
    page->tabPager()->mainScrollView()->setContentOffset(40);
    settle();
    EXPECT_TRUE(page->isSelectLeftOrRight) << "a page not yet at rest changes no tab";
    TableView *vocational = page->rightTableView();
    ASSERT_NE(vocational, nullptr);
    EXPECT_TRUE(vocational->isVisibleTo(page->view()));
    ASSERT_EQ(vocational->numberOfSections(), 2);
    EXPECT_NE(vocational->headerViewForSection(0), nullptr);
    // Once it has shown, a later answer is built at once.
    QJsonObject shorter = catalogue();
    // Qt's JSON values are copies, so the shortened data has to be put back into the answer;
    // changing the copy alone would leave it as it was.
    QJsonObject data = shorter.value("data").toObject();
    data.insert("major_cate_list", QJsonArray{data.value("major_cate_list").toArray().first()});
    shorter.insert("data", data);
    reply(kCataloguePath, shorter);
    page->reloadCurrentViewData();
    // Going from two sections to one without another tab tap shows that the new answer was not
    // held back.
    EXPECT_TRUE(TestUtil::waitUntil([&] { return vocational->numberOfSections() == 1; }));
}

// Each tab in turn answers last, so neither order of arrival may lose the held list or spoil the
// left one.
TEST_F(CatalogueTest, TheKeptVocationalAnswerSurvivesTheUndergraduateOneInEitherOrder)
{
    for (const char *late : {"bk", "zk"}) {
        SCOPED_TRACE(late);
        // The late catalogue answers well after the other one.
        const QString slowDiploma = QString::fromLatin1(late);
        // The diploma is captured by value because the server keeps the responder after this turn
        // of the loop has ended. The chosen diploma waits 300 ms and the other answers at once.
        server.setResponder(kCataloguePath, [slowDiploma](const FakeServer::Request &r) {
            const FakeServer::Reply answer = FakeServer::Reply::json(catalogue());
            return r.queryValue("diploma") == slowDiploma ? FakeServer::Reply::slow(300, answer) : answer;
        });
        open();
        ASSERT_TRUE(loaded());
        ASSERT_TRUE(idle());
        EXPECT_EQ(page->leftTableView()->numberOfSections(), 2);
        ASSERT_TRUE(page->rightPendingList.has_value()) << "kept until its page shows";
        tapTab(page->tabPager(), false);
        ASSERT_NE(page->rightTableView(), nullptr);
        EXPECT_EQ(page->rightTableView()->numberOfSections(), 2);
        // The next turn opens a page of its own.
        nav->popViewController(false);
        settle();
    }
}

// The reverse of the usual order: the page shows first, with an empty list, and the answer fills
// that same list later.
TEST_F(CatalogueTest, AVocationalPageShownBeforeItsAnswerBuildsTheAnswerWhenItComes)
{
    // The answers wait until the page has been shown, however long the open and the tap take.
    std::promise<void> letGo;
    // Shared, because the requests of both tabs wait for the one signal.
    const std::shared_future<void> go = letGo.get_future().share();
    bool goneOut = false;
    const auto answer = [&] {
        // Runs set_value once at most. The test calls this by hand and the guard calls it again at
        // the end, and a second set_value would throw.
        if (!std::exchange(goneOut, true))
            letGo.set_value();
    };
    // Declared after the promise, so it runs before the promise is destroyed, also when a failed
    // ASSERT leaves the test early.
    const auto answerAtLast = qScopeGuard(answer); // no server thread is left waiting
    server.setResponder(kCataloguePath, [go, body = catalogue()](const FakeServer::Request &) {
        // Holds the answer back until the test lets go, so the order does not hang on timing.
        go.wait();
        return FakeServer::Reply::json(body);
    });
    open();
    tapTab(page->tabPager(), false);
    TableView *vocational = page->rightTableView();
    ASSERT_NE(vocational, nullptr) << "the list is made as its page shows, answer or not";
    // No sections yet shows that the list was there before the data.
    EXPECT_EQ(vocational->numberOfSections(), 0);
    answer();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return vocational->numberOfSections() == 2; }));
    EXPECT_FALSE(page->rightPendingList.has_value());
    EXPECT_EQ(page->rightDataList.size(), 2);
    EXPECT_EQ(page->rightTableView(), vocational) << "made once";
}

// The second tap on the tab already shown must do nothing, so one event is recorded for two taps.
TEST_F(CatalogueTest, TabsSwitchOnceEachWay)
{
    reply(kCataloguePath, catalogue());
    open();
    ASSERT_TRUE(loaded());
    const int before = int(requestsTo(kCataloguePath).size());
    tapTab(page->tabPager(), false);
    tapTab(page->tabPager(), false);
    EXPECT_FALSE(page->isSelectLeftOrRight);
    EXPECT_EQ(eventCount("maj_find_zk"), 1);
    // The right page rests at an offset of one pager width, and the marker is expected at the
    // place for that offset.
    EXPECT_EQ(page->tabPager()->markerRect().x(), page->tabPager()->markerLeftFor(page->tabPager()->width()));
    tapTab(page->tabPager(), true);
    EXPECT_TRUE(page->isSelectLeftOrRight);
    EXPECT_EQ(eventCount("maj_find_bk"), 1);
    EXPECT_EQ(int(requestsTo(kCataloguePath).size()), before) << "switching tabs asks for nothing";
}

// The connection is closed for both requests, yet what is waited for is the reload view and an
// empty left list.
TEST_F(CatalogueTest, AFailedUndergraduateAnswerShowsTheReloadViewWhichAsksForBothAgain)
{
    server.setReply(kCataloguePath, FakeServer::Reply::closeConnection());
    open();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->reloadDataView() != nullptr; }));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(page->leftDataList.isEmpty());
    // The good answer is in place before the button is pressed, or the retry would fail again.
    reply(kCataloguePath, catalogue());
    const int before = int(requestsTo(kCataloguePath).size());
    page->reloadDataView()->reloadButton()->click();
    ASSERT_TRUE(loaded());
    // Two more requests, one per tab: the retry does not stop at the undergraduate list.
    EXPECT_EQ(int(requestsTo(kCataloguePath).size()), before + 2);
    EXPECT_EQ(page->reloadDataView(), nullptr);
}

// A successful code with no tree in it counts as an empty catalogue, not as a failure, so there
// are no sections and no reload view.
TEST_F(CatalogueTest, AnAnswerWithoutTheTreeGivesAnEmptyTab)
{
    reply(kCataloguePath, QJsonObject{{"code", 0}, {"data", QJsonObject()}});
    open();
    // There is no list to wait for here, so the test waits until the network is quiet; loaded
    // would wait for two categories in vain.
    ASSERT_TRUE(idle());
    settle();
    EXPECT_EQ(page->leftTableView()->numberOfSections(), 0);
    EXPECT_EQ(page->reloadDataView(), nullptr);
}
