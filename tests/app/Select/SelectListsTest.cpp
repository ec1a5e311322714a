// The select screen's three lists against a fake server: what each request carries, paging, sorts,
// the filter hand-back, a batch or score change, and what a failure leaves on the screen.
#include "SelectFixture.h"

#include "Model/SchoolInfo.h"
#include "Util/DBUtil.h"
#include "foundation/NotificationCenter.h"
#include "View/Select/SelectCoverBaseView.h"
#include "View/Select/UIButtonWithRichLabel.h"
#include "ui/RefreshControl.h"
#include "ui/RichTextLabel.h"

#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Stores a known user before open(), so every condition of the first requests has a predictable
// value. The diploma is left unset on purpose of the first test, which checks the level the screen
// fills in.
class SelectLists : public SelectScreenTest
{
protected:
    void SetUp() override
    {
        SelectScreenTest::SetUp();
        setApp("current_location", QStringLiteral("河南"));
        setUser("user_wenli", "li");
        setUser("user_last_score", "560");
        setUser("user_grade_count", "300");
        setUser("user_grade_ranking", "12");
        // Stored as numbers, unlike the strings around them; the requests carry them as the text
        // "0.2" and "0.6".
        setUser("user_school_vip_bk_ratio", 0.2);
        setUser("user_school_bk_ratio", 0.6);
        setUser("batch", "bk2");
    }

    // The rows a list took: those its page shows, or keeps for when it comes into view.
    int rows(int list) const { return select->list(list)->rowCount(); }
    // The visible text without its markup, which is why expected strings have their tags removed
    // before they are compared.
    QString tabText(int list) const
    {
        UIButtonWithRichLabel *tabs[] = {select->schoolTabButton(), select->majorTabButton(), select->wishTabButton()};
        return tabs[list]->richLabel()->text();
    }
    // Needed before calls such as loadMoreData(), which act on the page in view. A failed ASSERT
    // leaves this helper but not the test that called it.
    void showPage(int list)
    {
        UIButtonWithRichLabel *tabs[] = {select->schoolTabButton(), select->majorTabButton(), select->wishTabButton()};
        tap(tabs[list]);
        ASSERT_EQ(select->currentPage, list);
    }
};

} // namespace

TEST_F(SelectLists, TheFirstRequestsCarryTheDefaultsAndTheWishMergesThem)
{
    open();
    // Exactly one request per list: opening the screen must not ask twice.
    ASSERT_EQ(requestsTo(kSchools).size(), 1);
    ASSERT_EQ(requestsTo(kMajors).size(), 1);
    ASSERT_EQ(requestsTo(kWishes).size(), 1);
    const QVariantMap school = lastBody(kSchools);
    const QVariantMap expectedSchool{{"loc_name", "河南"}, {"wl", "li"}, {"grade_cnt", "300"}, {"grade_rank", "12"},
                                     {"touch_ratio", "0.5,1"}, {"score", "560"}, {"vip_bk_ratio", "0.2"}, {"bk_ratio", "0.6"},
                                     {"sortby", "touch_ratio"}, {"graduate_ratio", "0.0,0.75"}, {"abord_ratio", "0.0,0.29"},
                                     {"girl_ratio", "0.0,100.0"}, {"start", "0"}, {"count", "20"}};
    // Walks the expected keys, so a further field in the request does not fail the test. Both
    // sides are compared as text because form parts arrive as text.
    for (auto it = expectedSchool.begin(); it != expectedSchool.end(); ++it)
        EXPECT_EQ(school.value(it.key()).toString(), it.value().toString()) << qPrintable(it.key());
    const QVariantMap major = lastBody(kMajors);
    // No diploma was stored: the screen stores "bk" and sends it.
    const QVariantMap expectedMajor{{"loc_name", "河南"}, {"wl", "li"}, {"diploma", "bk"}, {"sortby", "salary5"},
                                    {"salary", "3825,15887"}, {"batch", "bk2"}, {"start", "0"}, {"count", "20"}};
    for (auto it = expectedMajor.begin(); it != expectedMajor.end(); ++it)
        EXPECT_EQ(major.value(it.key()).toString(), it.value().toString()) << qPrintable(it.key());
    EXPECT_EQ(ToolsUtil::getUserConfig().value("user_diploma"), "bk");
    // Both lists bring a "sortby" into the merge, touch_ratio from the schools and salary5 from
    // the majors, and one key can hold just one of them.
    const QVariantMap wish = lastBody(kWishes);
    EXPECT_EQ(wish.value("sortby"), "salary5") << "the major's sort wins in the merge";
    EXPECT_EQ(wish.value("touch_ratio"), "0.5,1");
    EXPECT_EQ(wish.value("salary"), "3825,15887");
    EXPECT_EQ(wish.value("start"), "0");

    // Each tab shows the server's total; each page its first 20 rows; the wish page's middle title the year.
    for (int list = 0; list < 3; ++list)
        EXPECT_EQ(rows(list), 20) << list;
    EXPECT_EQ(tabText(0), Strings::localizedFormat("select_tab_school", {60}).remove(QRegularExpression("<[^>]*>")));
    EXPECT_TRUE(tabText(1).contains("45")) << qPrintable(tabText(1));
    EXPECT_TRUE(tabText(2).contains("30")) << qPrintable(tabText(2));
    // The school answer's year 2016 is shown by its last two digits.
    EXPECT_EQ(select->page(2)->middleButtonTitle(),
              QStringLiteral("16") + Strings::localized("year") + Strings::localized("select_sortby_enroll_avg_score"));
    EXPECT_EQ(select->schoolTabButton()->accessibleName(), tabText(0));
}

TEST_F(SelectLists, EachListPagesByTwentyToItsEndOnItsOwnCounter)
{
    // The first page is already loaded here, so the two rounds ask for start 20 and start 40,
    // which completes the 60 rows.
    open();
    for (int more = 1; more <= 2; ++more) {
        const int before = int(requestsTo(kSchools).size());
        select->loadMoreData();
        ASSERT_TRUE(answered(kSchools, before));
        EXPECT_EQ(lastBody(kSchools).value("start").toInt(), more * 20);
    }
    EXPECT_EQ(rows(0), 60);
    // No request is expected, so answered() would wait in vain. The spin gives a wrong request the
    // chance to start before the count is checked.
    select->loadMoreData();
    settle();
    EXPECT_TRUE(idle());
    // Three requests are the one from open() and the two next pages.
    EXPECT_EQ(requestsTo(kSchools).size(), 3) << "a pull at the end of the list asks nothing";
    EXPECT_TRUE(select->list(0)->isAtEnd());
    EXPECT_TRUE(select->page(0)->curTableView()->findChild<RefreshControl *>() != nullptr);
    // The counter is zero-based: starts 0, 20 and 40 are pages 0, 1 and 2.
    EXPECT_EQ(select->schoolPage, 2);

    // The major list continues from its own counter.
    showPage(1);
    // The school counter stands at 2 by now; if the lists shared it, the next major request would
    // start at 60 instead of 20.
    const int before = int(requestsTo(kMajors).size());
    select->loadMoreData();
    ASSERT_TRUE(answered(kMajors, before));
    EXPECT_EQ(lastBody(kMajors).value("start"), "20");
    EXPECT_EQ(rows(1), 40);

    // A school hand-back starts the school list again from 0 and replaces its rows.
    showPage(0);
    const int schoolsBefore = int(requestsTo(kSchools).size());
    // The arguments are the chosen conditions, the list they belong to (0 schools, 1 majors) and
    // the number shown on the filter button.
    select->gotoSelect({{"loc_name", "河南"}, {"sch_type", "工科"}}, 0, 3);
    ASSERT_TRUE(answered(kSchools, schoolsBefore));
    EXPECT_EQ(lastBody(kSchools).value("start"), "0");
    EXPECT_EQ(lastBody(kSchools).value("sch_type"), QStringLiteral("工科"));
    // Down from 60 to 20, which shows that the new rows replace the old ones and are not appended.
    EXPECT_EQ(rows(0), 20);
    EXPECT_EQ(select->schoolPage, 0);
}

TEST_F(SelectLists, EachSortSendsItsKeyFromTheFirstPage)
{
    open();
    struct Case
    {
        int page;
        const char *button; // left, middle, right
        const char *path;
        const char *key;    // nullptr: nothing is sent
    };
    // The school page goes to sch_rank before it returns to touch_ratio, the sort it opened with,
    // so the second tap is a real change.
    const Case cases[] = {
        {0, "right", "/api/filter_sch", "sch_rank"},   {0, "left", "/api/filter_sch", "touch_ratio"},
        {1, "middle", "/api/filter_major", "salary5"}, {1, "right", "/api/filter_major", "job_wide_ratio"},
        {1, "left", "/api/filter_major", nullptr},     {2, "middle", "/api/filter_zy", "avg_score"},
        {2, "right", "/api/filter_zy", "salary5"},     {2, "left", "/api/filter_zy", nullptr},
    };
    for (const Case &c : cases) {
        showPage(c.page);
        SelectPageView *p = select->page(c.page);
        // A next page first, so that the sort is seen to start again from 0.
        int before = int(requestsTo(c.path).size());
        select->loadMoreData();
        ASSERT_TRUE(answered(c.path, before));
        // Counted again after the next page, so that page's request is not taken for the one the
        // sort sends.
        before = int(requestsTo(c.path).size());
        QPushButton *button = QLatin1String(c.button) == QLatin1String("left")     ? p->leftSortButton()
                            : QLatin1String(c.button) == QLatin1String("middle") ? p->middleSortButton()
                                                                                   : p->rightSortButton();
        tap(button);
        EXPECT_TRUE(button->isChecked()) << c.page << c.button << " the tapped button reads as selected";
        // A left button without a key still becomes checked but sends nothing. The spin lets a
        // stray request show up before the counts are compared.
        if (!c.key) {
            settle();
            EXPECT_EQ(requestsTo(c.path).size(), before) << c.page << c.button;
            continue;
        }
        ASSERT_TRUE(answered(c.path, before)) << c.page << c.button;
        const QVariantMap sent = lastBody(c.path);
        EXPECT_EQ(sent.value("sortby"), c.key) << c.page << c.button;
        EXPECT_EQ(sent.value("start"), "0") << c.page << c.button;
        // The next page had brought the list to 40 rows, so 20 means the sort replaced them.
        EXPECT_EQ(rows(c.page), 20) << c.page << c.button;
        if (c.page == 2) {
            EXPECT_EQ(sent.value("touch_ratio"), "0.5,1") << "the wish sort merges the school and major conditions";
        }
    }
    // The school page has no middle button.
    EXPECT_EQ(select->page(0)->middleSortButton(), nullptr);
}

TEST_F(SelectLists, AFailedNextPageIsAskedForAgainAndKeepsTheRows)
{
    open();
    // The queued reply is used once, ahead of the responder; the retry below gets a normal page
    // again.
    server.queueReplies(kSchools, {FakeServer::Reply::closeConnection()});
    int before = int(requestsTo(kSchools).size());
    select->loadMoreData();
    ASSERT_TRUE(answered(kSchools, before));
    EXPECT_EQ(lastBody(kSchools).value("start"), "20");
    EXPECT_EQ(rows(0), 20) << "the rows shown stay";
    // The refresh control must stop after a failure too, or the list would seem to be loading
    // still.
    EXPECT_FALSE(select->page(0)->curTableView()->findChild<RefreshControl *>()->isRefreshing());

    before = int(requestsTo(kSchools).size());
    select->loadMoreData();
    ASSERT_TRUE(answered(kSchools, before));
    EXPECT_EQ(lastBody(kSchools).value("start"), "20") << "the page that failed, not the one after it";
    EXPECT_EQ(rows(0), 40);
    // Row 20 is the first of the retried page. Had the counter moved on after the failure, the
    // request would have started at 40 and 学校40 would stand here.
    EXPECT_EQ(select->page(0)->schoolList.at(20)->schName.value_or(QString()), QStringLiteral("学校20"));
}

TEST_F(SelectLists, AnErrorAnswerKeepsRowsCountsAndTitlesAndSaysWhy)
{
    open();
    const QString countBefore = tabText(0);
    const QString yearTitle = select->page(2)->middleButtonTitle();
    // The connection succeeds and the body carries a non-zero code, where page() sends 0. This is
    // a different failure from the dropped connection of the test before.
    const QJsonObject refusal{{"code", 10001}, {"msg", QStringLiteral("参数错误")}};
    // A reload from the start and a next page are both tried, since either could clear the rows or
    // the count on a refusal.
    for (bool loadMore : {false, true}) {
        server.queueReplies(kSchools, {FakeServer::Reply::json(refusal)});
        const int before = int(requestsTo(kSchools).size());
        if (loadMore)
            select->loadMoreData();
        else
            select->loadData();
        ASSERT_TRUE(answered(kSchools, before));
        EXPECT_EQ(rows(0), 20) << loadMore;
        EXPECT_EQ(tabText(0), countBefore) << loadMore << " the count never reads as 0 results";
        EXPECT_EQ(select->page(2)->middleButtonTitle(), yearTitle) << loadMore;
        // The message may appear slightly after the network is idle, so it is waited for.
        EXPECT_TRUE(TestUtil::waitUntil([] { return ProgressHUD::isVisible() && ProgressHUD::status().contains(QStringLiteral("参数")); }))
            << loadMore << " the reason is shown";
        // Cleared between rounds, or the second round would pass on the first round's message.
        ProgressHUD::dismiss();
    }
}

TEST_F(SelectLists, AHandBackAppliesToItsListAndAlwaysAsksForTheWishes)
{
    open();
    // Changed after open(), so the stored level now differs from the "bk" that the first requests
    // carried.
    setUser("user_diploma", "zk");
    struct Case
    {
        int type;
        const char *path;
        QVariantMap conditions;
        int count;
        const char *expectedSort;
    };
    // The school score of 600 also differs from the stored 560, so the request shows that a
    // handed-back condition wins over the stored value. The cases run in this order for the check
    // after the loop.
    const Case cases[] = {
        {0, "/api/filter_sch", {{"loc_name", "河南"}, {"sch_level", "985,211"}, {"score", "600"}}, 4, "touch_ratio"},
        {1, "/api/filter_major", {{"maj_type", "工学"}, {"salary", "5000,9000"}, {"diploma", "zk"}}, 2, "salary5"},
    };
    for (const Case &c : cases) {
        const int listBefore = int(requestsTo(c.path).size());
        // Both counts are taken before the hand-back, so it does not matter which of the two
        // requests goes out first.
        const int wishBefore = int(requestsTo(kWishes).size());
        select->gotoSelect(c.conditions, c.type, c.count);
        ASSERT_TRUE(answered(c.path, listBefore));
        ASSERT_TRUE(answered(kWishes, wishBefore));
        const QVariantMap sent = lastBody(c.path);
        for (auto it = c.conditions.begin(); it != c.conditions.end(); ++it)
            EXPECT_EQ(sent.value(it.key()), it.value()) << c.type << " " << qPrintable(it.key());
        // The conditions contain no sort, so the list has to add its current one.
        EXPECT_EQ(sent.value("sortby"), c.expectedSort) << c.type;
        EXPECT_EQ(sent.value("start"), "0");
        const QVariantMap wish = lastBody(kWishes);
        for (auto it = c.conditions.begin(); it != c.conditions.end(); ++it)
            EXPECT_EQ(wish.value(it.key()), it.value()) << "wish " << c.type << " " << qPrintable(it.key());
        // In the school round the conditions name no diploma, so "zk" can come just from the
        // stored user.
        EXPECT_EQ(wish.value("diploma"), "zk") << "the wish list takes the stored level";
        EXPECT_EQ(wish.value("start"), "0");
        // The count shows on the page's filter button, also when the page was out of sight.
        showPage(c.type);
        ASSERT_NE(select->page(c.type)->selectConditionButton(), nullptr);
        const QString title = select->page(c.type)->selectConditionButton()->text();
        // The text takes the chosen count and a total of 9 for schools or 4 for majors: the first
        // case gives 4 and 9, the second 2 and 4.
        EXPECT_EQ(title, Strings::localizedFormat(c.type == 0 ? "select_select_school" : "select_select_major",
                                                  {c.count, c.type == 0 ? 9 : 4}));
    }
    // The school conditions stay in the wish list after the major hand-back.
    EXPECT_EQ(lastBody(kWishes).value("sch_level"), "985,211");
}

// A panel's OK asks for its list, and the wishes, in the sort each page shows chosen, whichever sort
// was tapped before; the wish list keeps its own sort under the merged school and major conditions.
TEST_F(SelectLists, APanelsOkKeepsTheSortEachPageShows)
{
    open();
    struct Case
    {
        int page;
        const char *button; // the sort tapped before the panel: middle or right
        const char *path;
        const char *key;
    };
    // The wish page is sorted first, so the school and major sorts that follow have the chance to
    // disturb its choice.
    const Case sorts[] = {
        {2, "middle", "/api/filter_zy", "avg_score"},
        {0, "right", "/api/filter_sch", "sch_rank"},
        {1, "right", "/api/filter_major", "job_wide_ratio"},
    };
    for (const Case &c : sorts) {
        showPage(c.page);
        SelectPageView *p = select->page(c.page);
        const int before = int(requestsTo(c.path).size());
        tap(QLatin1String(c.button) == QLatin1String("middle") ? p->middleSortButton() : p->rightSortButton());
        ASSERT_TRUE(answered(c.path, before));
        // Converted to std::string so that the key is compared by content and a failure prints
        // readable text.
        ASSERT_EQ(lastBody(c.path).value("sortby").toString().toStdString(), c.key);
    }
    for (int panel = 0; panel < 2; ++panel) {
        SCOPED_TRACE(panel == 0 ? "school panel" : "major panel");
        const QString path = panel == 0 ? kSchools : kMajors;
        showPage(panel);
        tap(select->page(panel)->selectConditionButton());
        // The tap on the filter button creates or shows the panel; its index is that of the list
        // it filters.
        QWidget *cover = select->coverView(panel);
        ASSERT_NE(cover, nullptr);
        auto *panelView = qobject_cast<SelectCoverBaseView *>(cover);
        ASSERT_NE(panelView, nullptr);
        QPushButton *ok = panelView->okButton();
        // Counted after the panel is open and before OK, so just the requests that OK sends can
        // satisfy the waits.
        const int listBefore = int(requestsTo(path).size());
        const int wishBefore = int(requestsTo(kWishes).size());
        tap(ok);
        ASSERT_TRUE(answered(path, listBefore));
        ASSERT_TRUE(answered(kWishes, wishBefore));
        EXPECT_EQ(lastBody(path).value("sortby").toString().toStdString(), panel == 0 ? "sch_rank" : "job_wide_ratio");
        EXPECT_EQ(lastBody(path).value("start"), "0");
        // A plain merge would let the major's sort win, as in the first requests, and send
        // job_wide_ratio here.
        EXPECT_EQ(lastBody(kWishes).value("sortby").toString().toStdString(), "avg_score");
    }
    // The pages still show the sorts that were tapped.
    EXPECT_TRUE(select->page(0)->rightSortButton()->isChecked());
    EXPECT_TRUE(select->page(1)->rightSortButton()->isChecked());
    EXPECT_TRUE(select->page(2)->middleSortButton()->isChecked());
}

TEST_F(SelectLists, ABatchChoiceMovesTheLevelWithItAndAsksForTheMajorsAgain)
{
    open();
    showPage(1);
    // The next page moves the major counter on, so the start of 0 below proves a reset.
    int before = int(requestsTo(kMajors).size());
    select->loadMoreData();
    ASSERT_TRUE(answered(kMajors, before));
    const int wishes = int(requestsTo(kWishes).size());
    before = int(requestsTo(kMajors).size());
    // The notification carries the batch alone. The user was on batch bk2 with level bk, so the
    // level has to be worked out from "zk1".
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Select_BK_or_ZK"), QStringLiteral("zk1"));
    ASSERT_TRUE(answered(kMajors, before));
    const QVariantMap sent = lastBody(kMajors);
    EXPECT_EQ(sent.value("batch"), "zk1");
    EXPECT_EQ(sent.value("diploma"), "zk") << "never a zk batch with the bk level";
    EXPECT_EQ(sent.value("start"), "0");
    // answered() waited for all traffic to end, so a wish request set off by the notification
    // would be counted by now.
    EXPECT_EQ(requestsTo(kWishes).size(), wishes) << "the wish list is not asked for";
    // The conditions change without a request, ready for the next time the wishes are asked for.
    EXPECT_EQ(select->wishSearchConditionDict.value("batch"), "zk1");
    EXPECT_EQ(select->wishSearchConditionDict.value("diploma"), "zk");
}

TEST_F(SelectLists, AScoreChangeOfThreeEntriesUpdatesTheWishConditionsOnly)
{
    open();
    const QVariantMap before = select->wishSearchConditionDict;
    // Counts requests to every path, because a score change must not reload any of the lists.
    const int sent = int(server.requests().size());
    // Two entries are too few, and the conditions have to stay exactly as they were.
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Select_Switch_Score"), QVariantList{"600", "300"});
    EXPECT_EQ(select->wishSearchConditionDict, before);
    // The order is score, grade count, rank: the rank goes from the stored 12 to 9. The conditions
    // are read straight after the post, so the observer has to run within it.
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Select_Switch_Score"), QVariantList{"600", "300", "9"});
    EXPECT_EQ(select->wishSearchConditionDict.value("score"), "600");
    EXPECT_EQ(select->wishSearchConditionDict.value("grade_cnt"), "300");
    EXPECT_EQ(select->wishSearchConditionDict.value("grade_rank"), "9");
    // Gives a request that should not exist time to reach the server before the totals are
    // compared.
    settle();
    EXPECT_EQ(server.requests().size(), sent);
}

TEST_F(SelectLists, TheBatchListSendsTheSavedScoresAsJson)
{
    open();
    DBUtil &db = DBUtil::sharedInstance();
    // The table has to exist before the inserts, and the database is closed again before the
    // screen reads the scores.
    db.openDB();
    db.createUserScoreTable();
    db.insertUserScoreData({{"score_id", ""}, {"score", "600"}, {"grade_rank", "1200"}, {"grade_cnt", "300"}, {"time", "1"}});
    db.insertUserScoreData({{"score_id", ""}, {"score", "580"}, {"grade_rank", "2300"}, {"grade_cnt", "300"}, {"time", "2"}});
    db.closeDB();
    select->requestGetBatchList();
    // A `before` of 0 waits for the first request to this path. The fixture sets no answer for it,
    // and the test looks just at what was sent.
    ASSERT_TRUE(answered(QStringLiteral("/api/get_batch_list"), 0));
    const QVariantMap sent = lastBody(QStringLiteral("/api/get_batch_list"));
    // The scores were inserted as strings but go out as JSON numbers. Each entry keeps the rank
    // and the score, with the keys in alphabetical order, and leaves out the count and the time.
    EXPECT_EQ(sent.value("score_list"), R"([{"grade_rank":1200,"score":600},{"grade_rank":2300,"score":580}])");
    EXPECT_EQ(sent.value("loc_name"), QStringLiteral("河南"));
    EXPECT_EQ(sent.value("vip_bk_ratio"), "0.2");
}

TEST_F(SelectLists, AnAnswerForAnEarlierSortIsDropped)
{
    open();
    // The ranking sort is answered late, after the chance sort asked next has been answered.
    server.setResponder(kSchools, [](const FakeServer::Request &r) {
        QJsonObject answer = page(r, "sch_list", 60);
        if (r.partValue(QStringLiteral("sortby")) != QLatin1String("sch_rank"))
            return FakeServer::Reply::json(answer);
        QJsonObject data = answer.value("data").toObject();
        // The late answer gets a total of its own, 7 instead of 60, so the tab text tells which
        // answer was applied.
        data.insert("count", 7);
        answer.insert("data", data);
        return FakeServer::Reply::slow(800, FakeServer::Reply::json(answer));
    });
    const int before = int(requestsTo(kSchools).size());
    select->gotoRightSort();
    // Waits for the request to arrive but not for its answer: answered() would sit out the delay,
    // and the two sorts would no longer overlap.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo(kSchools).size() > before; }));
    select->gotoLeftSort();
    // Runs until the slow request is finished as well, so a late answer has had its chance to
    // change the screen.
    ASSERT_TRUE(idle());
    settle();
    EXPECT_EQ(lastBody(kSchools).value("sortby"), "touch_ratio");
    EXPECT_TRUE(tabText(0).contains("60")) << "the late ranking answer's count of 7 never shows: " << qPrintable(tabText(0));
    // One page of rows: the dropped answer's 20 were not added to those of the chance sort.
    EXPECT_EQ(rows(0), 20);
}
