// The major page: the request it sends and the header it builds, its three tabs (intro with similar
// majors, employment with the credibility thresholds, recommended schools), switching and collecting.
#include "MajorPageFixture.h"
#include "TabStrip.h"

#include "Controller/School/MajorEmploymentViewController.h"
#include "Controller/School/MajorIntrolViewController.h"
#include "Controller/School/MajorRecommendSchoolViewController.h"
#include "Model/SchoolInfo.h"
#include "View/CaptionLineNode.h"
#include "View/DetailHeaderTitles.h"
#include "View/SwitchView.h"
#include "View/TabHeaderNode.h"
#include "View/TabListBarCellNode.h"
#include "View/TabListBarCellView.h"
#include "View/TabListCellNode.h"
#include "foundation/Strings.h"
#include "services/AnalyticsRecorder.h"
#include "ui/BarButtonItem.h"
#include "ui/NodeTableView.h"
#include "ui/Screen.h"

#include <QLabel>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

// Gathers the rows of type T in table order and leaves out all others. The tests count and index
// rows with it, so captions and headers between them do not shift the numbers.
template <typename T>
QList<T *> nodesOf(NodeTableView *table)
{
    QList<T *> out;
    for (int i = 0; i < table->count(); ++i)
        if (auto *n = qobject_cast<T *>(table->nodeAt(i)))
            out << n;
    return out;
}

// The section headers' texts from top to bottom. Every header node is expected to contain a label
// named "headerText".
QStringList headerTexts(NodeTableView *table)
{
    QStringList out;
    for (TabHeaderNode *n : nodesOf<TabHeaderNode>(table))
        out << n->findChild<QLabel *>(QStringLiteral("headerText"))->text();
    return out;
}

} // namespace

TEST_F(MajorPageTest, OpeningAsksForTheMajorAndBuildsHeaderTitleAndTabs)
{
    MajorViewController *page = openMajor();
    // Exactly one request is expected. The id and diploma come from openMajor(), whereas "li" and
    // "tok-1" are the fixture user's settings, which the page adds by itself.
    const auto info = requestsTo("/api/native_get_major_info_intro");
    ASSERT_EQ(info.size(), 1);
    EXPECT_EQ(info.first().queryValue("major_id"), "20001");
    EXPECT_EQ(info.first().queryValue("diploma"), "bk");
    EXPECT_EQ(info.first().queryValue("wl"), "li");
    EXPECT_EQ(info.first().queryValue("token"), "tok-1");

    EXPECT_EQ(page->title(), QStringLiteral("计算机科学与技术"));
    ASSERT_NE(page->headerTitles(), nullptr);
    EXPECT_EQ(page->headerTitles()->title(), QStringLiteral("计算机科学与技术"));
    EXPECT_EQ(page->headerTitles()->subtitle(), Strings::localized("major_code") + QStringLiteral("：080901"));
    EXPECT_FALSE(page->headerTitles()->hasSummary());
    EXPECT_TRUE(page->headerTitles()->isVisible());
    // The intro is the tab shown on opening. The order of the titles checked next gives the
    // indexes 0, 1 and 2 that the other tests tap.
    EXPECT_EQ(page->currentVC(), page->introVC());
    EXPECT_EQ(page->switchView()->itemArr(), (QStringList{Strings::localized("major_tab_intro"), Strings::localized("major_tab_employment"),
                                                          Strings::localized("major_tab_recommend_school")}));

    // The two other tabs each ask once, with the id and the diploma, while the intro shows.
    ASSERT_TRUE(TestUtil::waitUntil([&] {
        return !requestsTo("/api/native_get_major_employment").isEmpty() && !requestsTo("/api/native_get_major_recommond_sch").isEmpty();
    }));
    // Both requests have arrived by now; settling gives an unwanted second one time to show up
    // before they are counted.
    settle();
    const auto employment = requestsTo("/api/native_get_major_employment");
    ASSERT_EQ(employment.size(), 1);
    EXPECT_EQ(employment.first().queryValue("major_id"), "20001");
    EXPECT_EQ(employment.first().queryValue("diploma"), "bk");
    EXPECT_EQ(employment.first().queryValue("wl"), "li");
    ASSERT_EQ(requestsTo("/api/native_get_major_recommond_sch").size(), 1);
    // This request carries its values as parts of its body, so partValue reads them, where the
    // other two have them in the query.
    EXPECT_EQ(requestsTo("/api/native_get_major_recommond_sch").first().partValue("major_id"), "20001");
    EXPECT_EQ(page->employmentVC()->selectInfoType, 1);

    // The page follows the intro's height.
    EXPECT_EQ(page->mainScrollView()->widget()->height(),
              MajorViewController::contentHeightFor(page->introVC()->reportedHeight(), Screen::height()));
}

TEST_F(MajorPageTest, IntroListsSimilarMajorsAndATapOpensThatMajor)
{
    MajorViewController *page = openMajor();
    MajorIntrolViewController *intro = page->introVC();
    NodeTableView *table = intro->tableView();
    EXPECT_EQ(intro->insightCell(), nullptr); // no insight on the major page
    // The row of column titles is a node of another type, so three rows here means one for each
    // similar major in the answer.
    const QList<TabListCellNode *> rows = nodesOf<TabListCellNode>(table);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0)->titleArr, (QStringList{QStringLiteral("软件工程"), QStringLiteral("计算机类")}));
    EXPECT_EQ(rows.at(2)->titleArr, (QStringList{QStringLiteral("信息安全"), QString()})); // no category: an empty text

    // The column titles above them do nothing.
    QTest::mouseClick(table->nodeAt(intro->firstSimilarRow() - 1), Qt::LeftButton);
    // Lets a push that should not happen take place, as otherwise the next check could pass too
    // early.
    settle();
    EXPECT_EQ(nav->topViewController(), page);

    // The second row is the major with id 20005 and diploma "bk"; both must be handed on to the
    // new page.
    QTest::mouseClick(rows.at(1), Qt::LeftButton);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return nav->topViewController() != page; }));
    auto *next = qobject_cast<MajorViewController *>(nav->topViewController());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->majorId, "20005");
    EXPECT_EQ(next->diplomaType, "bk");
    // Only the last event is looked at, since opening the pages may have recorded others before
    // it.
    EXPECT_EQ(AnalyticsRecorder::recordedEvents().last().eventId, "maj_intro_similar_major");
}

TEST_F(MajorPageTest, ANewerAnswerRefreshesTheIntroWithoutASecondSetOfTabs)
{
    MajorViewController *page = openMajor();
    MajorIntrolViewController *intro = page->introVC();
    QJsonObject changed = json(kMajorInfo);
    QJsonObject data = changed["data"].toObject();
    // The second answer differs only in its empty list of similar majors, so the rows vanishing
    // proves that this answer has been taken in.
    data["similar_major_list"] = QJsonArray();
    changed["data"] = data;
    // Registered before getMajorInfo(), which sends the request a second time on the same page.
    server.setReply("/api/native_get_major_info_intro", FakeServer::Reply::json(changed));
    page->getMajorInfo();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return nodesOf<TabListCellNode>(intro->tableView()).isEmpty(); }));
    // The same pointer as before: the tab was refreshed in place. A second set of tabs would have
    // given another intro.
    EXPECT_EQ(page->introVC(), intro);
    EXPECT_EQ(intro->firstSimilarRow(), -1); // no list: no column titles either
}

TEST_F(MajorPageTest, EmploymentFollowsTheMajorCredibilityThresholds)
{
    // The major page hides figures under 30 records; the school-major page shows them whatever the count.
    struct Case { int sample; bool schoolMajor; bool panel; const char *text; };
    // 29 and 30 lie on either side of the limit for showing figures: 29 brings up the panel, 30
    // does not. The last case has only 5 records, yet shows its figures because the host is a
    // school-major page; the credibility text still says low.
    const Case cases[] = {
        {29, false, true, "data_credibility_low"},
        {30, false, false, "data_credibility_normal"},
        {120, false, false, "data_credibility_high"},
        {5, true, false, "data_credibility_low"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sample);
        // The path follows the host, so each case answers the request that its tab is going to
        // send.
        server.setReply(c.schoolMajor ? "/api/native_get_schmaj_employment" : "/api/native_get_major_employment",
                        FakeServer::Reply::json(withSample(kMajorEmployment, c.sample)));
        // Each case gets a fresh tab outside any major page, so only the ids set below decide
        // which host it takes itself to be.
        auto *tab = loneTab<MajorEmploymentViewController>();
        tab->setMajorId(QStringLiteral("20001"));
        // A school id makes the tab ask the school-major path; with a diploma it asks the major
        // path.
        if (c.schoolMajor)
            tab->setSchId(QStringLiteral("10001"));
        else
            tab->setDiplomaType(QStringLiteral("bk"));
        // The rows are built even when the panel is to cover them, so a filled table is a valid
        // sign of the answer in all four cases.
        ASSERT_TRUE(TestUtil::waitUntil([&] { return tab->tableView()->count() > 0; }));
        // Panel and table exclude each other: with 29 records the panel is visible and the table
        // hidden, with 30 it is the other way round.
        EXPECT_EQ(tab->noDataView()->isVisible(), c.panel);
        EXPECT_EQ(tab->tableView()->isVisible(), !c.panel);
        const QString credibility = ToolsUtil::getMajorCredibilityParam(c.sample);
        // The localized text has a %@ placeholder. section() keeps what stands before the first
        // one, "abc " from "abc %@ def", so the comparison does not depend on what is filled in.
        EXPECT_TRUE(credibility.startsWith(Strings::localized(QString::fromLatin1(c.text)).section(QStringLiteral("%@"), 0, 0)));
        // Comparing the whole list also proves that the table has this one header and no second.
        EXPECT_EQ(headerTexts(tab->tableView()), QStringList{Strings::localized("data_credibility") + QStringLiteral("  ") + credibility});
        // The job section lists the names of the answer's list for this host.
        QStringList bars;
        for (TabListBarCellNode *n : nodesOf<TabListBarCellNode>(tab->tableView()))
            bars << n->cellView()->paramDict.value("text").toString();
        // 不应出现 stands only in job_secondcate_list and 软件工程师 only in zhineng_list. The two checks
        // together show that a school-major reads the first list and a major the second, and that
        // neither mixes them.
        EXPECT_EQ(bars.join('|').contains(QStringLiteral("不应出现")), c.schoolMajor);
        EXPECT_EQ(bars.join('|').contains(QStringLiteral("软件工程师")), !c.schoolMajor);
        // Removed before the next case, so that tabs do not pile up in the shared window.
        delete tab;
    }
    const auto schmaj = requestsTo("/api/native_get_schmaj_employment");
    // One of the four cases is a school-major, so one request is due; the count also shows that
    // the major cases never used this path.
    ASSERT_EQ(schmaj.size(), 1);
    EXPECT_EQ(schmaj.first().queryValue("sch_id"), "10001");
    EXPECT_EQ(schmaj.first().queryValue("major_id"), "20001");
    EXPECT_EQ(schmaj.first().queryValue("score"), "640");
}

TEST_F(MajorPageTest, RecommendedSchoolsListWithCaptionsAndATapPresentsTheSchool)
{
    // Set before the page opens, because the caption checked below takes its 文科 from this setting.
    setUser("user_wenli", "wen");
    MajorViewController *page = openMajor();
    MajorRecommendSchoolViewController *tab = page->schoolVC();
    TabStrip::tap(page->switchView(), 2); // its rows are built when it is shown
    settle();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return tab->tableView()->count() > 0; }));
    const QList<CaptionLineNode *> captions = nodesOf<CaptionLineNode>(tab->tableView());
    ASSERT_EQ(captions.size(), 2);
    EXPECT_EQ(captions.at(0)->textLabel()->text(), QStringLiteral("北京 - 文科"));
    // The year fills the placeholder and comes from the schools in the answer, which both say
    // 2016.
    EXPECT_EQ(captions.at(1)->textLabel()->text(), Strings::localized("major_recommend_school_avg_score").replace("%@", "2016"));
    // The list opens with a 5-point gap: the province line 30 high from y 5, the year line under it.
    NodeTableView *list = tab->tableView();
    // The gap belongs to the first row itself: 5 + 30 makes it 35 high, with its label starting at
    // y 5. The second row therefore starts at 35 and has its label at y 0.
    EXPECT_EQ(list->rectForRow(list->rowOf(captions.at(0))), QRect(0, 0, 375, 35));
    EXPECT_EQ(captions.at(0)->textLabel()->geometry(), QRect(0, 5, 375, 30));
    EXPECT_EQ(list->rectForRow(list->rowOf(captions.at(1))), QRect(0, 35, 375, 30));
    EXPECT_EQ(captions.at(1)->textLabel()->geometry(), QRect(0, 0, 375, 30));
    const QList<TabListCellNode *> rows = nodesOf<TabListCellNode>(tab->tableView());
    ASSERT_EQ(rows.size(), 2);
    // The second text is the school's average score followed by the localized unit.
    EXPECT_EQ(rows.at(0)->titleArr, (QStringList{QStringLiteral("北京大学"), QStringLiteral("668") + Strings::localized("score")}));
    // The first school's index is 1, not 0.
    EXPECT_EQ(rows.at(0)->index, 1);
    EXPECT_FALSE(tab->noDataView()->isVisible());

    QTest::mouseClick(captions.at(0), Qt::LeftButton); // a caption does nothing
    settle();
    // Both the page and the tab are asked, as either of them could be the one that presents a
    // school.
    EXPECT_EQ(page->presentedViewController(), nullptr);
    EXPECT_EQ(tab->presentedViewController(), nullptr);
    QTest::mouseClick(rows.at(1), Qt::LeftButton);
    // The school is presented and not pushed, so it is found through the window, inside a
    // navigation controller of its own.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !window->presentedViewControllers().isEmpty(); }));
    ViewController *shown = window->presentedViewControllers().last();
    auto *fading = qobject_cast<FadingNavigationController *>(shown);
    ASSERT_NE(fading, nullptr);
    auto *school = qobject_cast<SchoolViewController *>(fading->topViewController());
    ASSERT_NE(school, nullptr);
    EXPECT_EQ(school->schId, "10002");
    EXPECT_EQ(AnalyticsRecorder::recordedEvents().last().eventId, "maj_recommend_sch");
    // Closed here so that the school page does not stay over the window at the end of the test.
    shown->dismissViewController(false);
    settle();
}

TEST_F(MajorPageTest, RecommendedSchoolsSendACopyOfTheFilterWithoutItsRequestKeys)
{
    // The stored filter mixes a real criterion, sch_type, with keys that belong to an earlier
    // request: token, start, count and filter_type. Only the criterion may go into the new
    // request.
    setUser("recommend_filter_param_dict", QVariantMap{{"loc_name", QStringLiteral("北京")}, {"wl", "li"}, {"sch_type", "综合"},
                                                        {"token", "stale-token"}, {"start", 40}, {"count", 20}, {"filter_type", "sch"}});
    server.setReply("/api/native_get_major_recommond_sch", FakeServer::Reply::json(json(R"({"code":0,"data":{"sch_list":[]}})")));
    MajorViewController *page = openMajor();
    // The answer is kept, not built, while its tab is hidden.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->schoolVC()->hasKeptAnswer(); }));
    // The request is sent while the intro shows, but no rows are made until the tab is tapped
    // further down.
    EXPECT_EQ(page->schoolVC()->tableView()->count(), 0);
    const FakeServer::Request body = requestsTo("/api/native_get_major_recommond_sch").first();
    EXPECT_EQ(body.partValue("major_id"), "20001");
    EXPECT_EQ(body.partValue("sch_type"), QStringLiteral("综合"));
    // Shows only that the stored token is not the one sent; the request may carry the current
    // user's.
    EXPECT_NE(body.partValue("token"), "stale-token");
    EXPECT_FALSE(body.partNames().contains("start"));
    EXPECT_FALSE(body.partNames().contains("count"));
    EXPECT_FALSE(body.partNames().contains("filter_type"));
    // The stored filter itself is left as it was.
    EXPECT_EQ(user("recommend_filter_param_dict").toMap().value("start").toInt(), 40);

    // No school: the grey panel with its message, the captions kept behind it.
    TabStrip::tap(page->switchView(), 2);
    // Tapping the tab has turned the kept answer into rows; settling lets the panel appear before
    // it is checked.
    settle();
    EXPECT_TRUE(page->schoolVC()->noDataView()->isVisible());
    EXPECT_EQ(page->schoolVC()->noDataView()->findChild<QLabel *>("noDataLabel")->text(), Strings::localized("major_recommend_no_data"));
    // The second caption names the year of the schools' scores. With no school there is no year to
    // name, so it stays, but empty.
    EXPECT_EQ(nodesOf<CaptionLineNode>(page->schoolVC()->tableView()).at(1)->textLabel()->text(), QString());
}

TEST_F(MajorPageTest, SwitchingTabsSendsEachEventOnce)
{
    MajorViewController *page = openMajor();
    // The page opens on tab 0, so the steps begin with tab 2 and come back to 0 last. That way
    // every tap is a real change of tab.
    const struct { int index; const char *event; } steps[] = {{2, "maj_recommend_sch"}, {1, "maj_employment"}, {0, "maj_intro"}};
    for (const auto &s : steps) {
        TabStrip::tap(page->switchView(), s.index);
        settle();
        EXPECT_TRUE(page->currentVC()->view()->isVisible()) << s.event;
        // The tap's own event has to be the newest one at each step, which ties the event's name
        // to the tab's index.
        EXPECT_EQ(AnalyticsRecorder::recordedEvents().last().eventId, QString::fromLatin1(s.event));
    }
    // Tab 0 is already the current one here. Tapping it again must leave the number of events
    // unchanged.
    const auto count = AnalyticsRecorder::recordedEvents().size();
    TabStrip::tap(page->switchView(), 0);
    settle();
    EXPECT_EQ(AnalyticsRecorder::recordedEvents().size(), count);
}

TEST_F(MajorPageTest, CollectingTheMajorCountsItAndUncollectingNeverGoesBelowZero)
{
    // The test marks the user as logged in before the page opens, so that the collect button works
    // for an account.
    setUser("user_didLogin", true);
    setUser("user_collect_major_count", "3");
    // One answer serves both operations, since adding and removing go to the same path and differ
    // only in the "operate" part.
    server.setReply("/api/collect_operate", FakeServer::Reply::json(json(R"({"code":0})")));
    MajorViewController *page = openMajor();
    // Three clicks in a row, with no return to the event loop between them, stand for an impatient
    // user. The page must send one request and ignore the clicks made while it is under way.
    page->collectButton()->click();
    page->collectButton()->click();
    page->collectButton()->click();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->isCollect; }, 5000));
    // Gives further requests time to arrive before they are counted, so that a late second one
    // would be noticed.
    settle();
    ASSERT_EQ(requestsTo("/api/collect_operate").size(), 1);
    const FakeServer::Request add = requestsTo("/api/collect_operate").first();
    EXPECT_EQ(add.partValue("target"), "major");
    EXPECT_EQ(add.partValue("ids"), "20001");
    EXPECT_EQ(add.partValue("operate"), "add");
    // The count is stored as text, and one added major takes it from "3" to "4"; three counted
    // clicks would have made it "6".
    EXPECT_EQ(user("user_collect_major_count").toString(), "4");
    EXPECT_EQ(ProgressHUD::status(), Strings::localized("collect_alert_add_major_success"));

    // The stored count is forced to 0 while the major is still collected. Taking one away would
    // give -1, and the test expects it to stay at "0".
    setUser("user_collect_major_count", "0");
    page->collectButton()->click();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !page->isCollect; }, 5000));
    // There are two requests by now, the add and the remove, so the last one is read.
    EXPECT_EQ(requestsTo("/api/collect_operate").last().partValue("operate"), "remove");
    EXPECT_EQ(user("user_collect_major_count").toString(), "0");
}

TEST_F(MajorPageTest, PresentedAloneItShowsItsOwnBackItemThatCloses)
{
    ensureWindow();
    auto *page = new MajorViewController;
    page->majorId = QStringLiteral("20001");
    page->diplomaType = QStringLiteral("bk");
    auto *stack = new FadingNavigationController(page);
    // Here the page is the root of a presented stack, with no page below it to go back to, so it
    // has to bring its own way out.
    nav->topViewController()->presentViewController(stack, false);
    // The intro tab is the sign that the page has finished building after its answer.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->introVC() != nullptr; }, 10000));
    // The search starts from the whole window and not from the page's view, so it also finds a
    // button placed in the navigation bar.
    auto *back = page->view()->window()->findChild<QPushButton *>(QStringLiteral("detailBackButton"));
    ASSERT_NE(back, nullptr);
    QPointer<FadingNavigationController> guard(stack);
    back->click();
    // Closing means that the presenting page has nothing presented any more; it is awaited because
    // the dismissal need not be complete when click() returns.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return nav->topViewController()->presentedViewController() == nullptr; }));
}
