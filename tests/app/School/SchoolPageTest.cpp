// The school page: its scroll-driven header, bar and strip, the requests it and its tabs send, the
// tab heights it follows, tab switching and collecting.
#include "SchoolPageFixture.h"
#include "TabStrip.h"

#include "View/ReloadDataView.h"
#include "View/SchoolHeaderTexts.h"
#include "View/SwitchView.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "services/AnalyticsRecorder.h"
#include "ui/BarButtonItem.h"
#include "ui/NodeTableView.h"
#include "ui/Screen.h"

#include <QLabel>
#include <algorithm>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

// The geometry is static functions of the offset, so no window or server is needed. The header is
// 210 high and the bar ends at 64 by default, so the bar shows once the offset passes 210 - 64 =
// 146. The strip sits at the larger of 210 and offset + 64: 147 gives 211, 300 gives 364. A
// negative offset moves the header's top there and adds the same amount to its height, so -40
// gives 210 + 40 = 250.
TEST(SchoolPageGeometry, HeaderBarAndStripFollowTheScrollOffset)
{
    struct Case { int y; QRect header; bool barVisible; int stripY; };
    const int W = 375;
    const Case cases[] = {
        {-40, QRect(0, -40, W, 250), false, 210}, // pulled down: the header stretches up
        {0, QRect(0, 0, W, 210), false, 210},
        {100, QRect(0, 0, W, 210), false, 210},
        {146, QRect(0, 0, W, 210), false, 210},   // the header just reaches the bar
        {147, QRect(0, 0, W, 210), true, 211},    // past it: the bar shows, the strip pins under it
        {300, QRect(0, 0, W, 210), true, 364},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(SchoolViewController::headerFrameForOffset(c.y, W), c.header);
        EXPECT_EQ(SchoolViewController::isBarVisibleForOffset(c.y), c.barVisible);
        EXPECT_EQ(SchoolViewController::switchViewYForOffset(c.y), c.stripY);
    }
    // A page that starts under the status bar sees the bar end 44 below its top.
    EXPECT_FALSE(SchoolViewController::isBarVisibleForOffset(166, 44));
    // With the bar ending at 44 the limit moves to 210 - 44 = 166, and the pinned strip at offset
    // 300 lies at 300 + 44 = 344.
    EXPECT_TRUE(SchoolViewController::isBarVisibleForOffset(167, 44));
    EXPECT_EQ(SchoolViewController::switchViewYForOffset(166, 44), 210);
    EXPECT_EQ(SchoolViewController::switchViewYForOffset(300, 44), 344);
}

// The content is the strip's bottom plus the tab, rounded up: 248 + 1000.2 gives 1249. If that sum
// is below the screen height, the result is the screen plus one, 668, so a short tab still leaves
// one point to scroll. The comparison comes before the rounding: 418.5 makes 666.5, which is below
// 667 and gives 668, while 419 fits exactly and stays 667.
TEST(SchoolPageGeometry, ContentHeightFromATabsHeight)
{
    struct Case { double tab; int content; };
    const int H = 667; // the strip's bottom is at 248, so 419 of tab fill the screen
    const Case cases[] = {{0, 668}, {100, 668}, {418.5, 668}, {419, 667}, {1000, 1248}, {1000.2, 1249}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tab);
        EXPECT_EQ(SchoolViewController::contentHeightFor(c.tab, H), c.content);
    }
}

TEST_F(SchoolPageTest, OpeningSendsTheFiveRequestsAndFillsHeaderAndTabs)
{
    SchoolViewController *page = openSchool();
    SchoolHeaderTexts *header = page->headerTexts();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->name(), QStringLiteral("北京大学"));
    EXPECT_EQ(page->title(), QStringLiteral("北京大学"));
    EXPECT_EQ(header->tags(), (QStringList{"985", "211", "综合"}));
    EXPECT_EQ(header->ranking(), Strings::localized("school_ranking") + QStringLiteral(" 2"));
    // Built after the page was shown, they still show.
    EXPECT_TRUE(header->isVisible());

    // The four tab requests start together; wait until each has reached the server.
    ASSERT_TRUE(TestUtil::waitUntil([&] {
        for (const char *p : {"/api/native_get_sch_enroll", "/api/native_get_sch_intro", "/api/native_get_sch_major", "/api/native_get_sch_employment"})
            if (requestsTo(QString::fromLatin1(p)).isEmpty())
                return false;
        return true;
    }));
    const auto info = requestsTo("/api/native_get_sch_info");
    // A size of one also pins that opening the page does not ask twice. ASSERT guards the first()
    // calls below, which are invalid on an empty list.
    ASSERT_EQ(info.size(), 1);
    EXPECT_EQ(info.first().queryValue("sch_id"), "10001");
    EXPECT_EQ(info.first().queryValue("wl"), "li");
    EXPECT_EQ(info.first().queryValue("score"), "640");
    EXPECT_EQ(info.first().queryValue("token"), "tok-1");
    for (const char *path : {"/api/native_get_sch_enroll", "/api/native_get_sch_employment"}) {
        const auto r = requestsTo(QString::fromLatin1(path));
        ASSERT_EQ(r.size(), 1) << path;
        EXPECT_EQ(r.first().queryValue("sch_id"), "10001");
        EXPECT_EQ(r.first().queryValue("score"), "640");
    }
    const auto intro = requestsTo("/api/native_get_sch_intro");
    ASSERT_EQ(intro.size(), 1);
    EXPECT_EQ(intro.first().queryValue("wl"), "li");
    const auto majors = requestsTo("/api/native_get_sch_major");
    ASSERT_EQ(majors.size(), 1);
    // The majors request carries its fields as form parts, so they are read with partValue where
    // the other requests use queryValue.
    const FakeServer::Request &form = majors.first();
    EXPECT_EQ(form.partValue("sch_id"), "10001");
    EXPECT_EQ(form.partValue("is_active"), "1");
    EXPECT_EQ(form.partValue("wl"), "li");
    EXPECT_EQ(form.partValue("score"), "640");
    EXPECT_EQ(form.partValue("loc_name"), QStringLiteral("北京"));
    EXPECT_FALSE(form.partNames().contains("major_type")); // no filter stored

    // Every tab has its answer while only the first is shown; the hidden ones keep theirs unbuilt
    // (rows nobody sees would cost the page's first frame) and build them when first shown.
    const QList<SchoolTabViewController *> hidden{page->introVC(), page->majorVC(), page->employmentVC()};
    // The open-majors tab shows its title row before any answer; its majors come from the answer.
    const auto builtFromAnswer = [&](SchoolTabViewController *tab) {
        return tab == page->majorVC() ? !page->majorVC()->majorList.isEmpty() : tab->tableView()->count() > 0;
    };
    ASSERT_TRUE(TestUtil::waitUntil([&] {
        // Waiting for the kept answers first matters for the request count taken below: with these
        // still under way, a tap could not be told apart from a late request.
        return std::all_of(hidden.begin(), hidden.end(), [](SchoolTabViewController *tab) { return tab->hasKeptAnswer(); });
    }));
    // Nothing of a hidden tab is built: not its view, let alone its rows.
    for (SchoolTabViewController *tab : hidden)
        EXPECT_FALSE(tab->isViewLoaded()) << tab->metaObject()->className();
    EXPECT_EQ(page->enrollVC()->titleList, (QStringList{Strings::localized("major_name"), "2016", "2015"}));
    // Each row follows the columns of titleList. The "-" stands for a 2015 score of 0 here and for
    // a missing 2015 entry in the next row, so a gap never shifts the columns.
    EXPECT_EQ(page->enrollVC()->scoreRow(0), (QStringList{QStringLiteral("计算机科学与技术"), "668", "-"}));
    EXPECT_EQ(page->enrollVC()->scoreRow(1), (QStringList{QStringLiteral("数学与应用数学"), "662", "-"}));
    EXPECT_EQ(page->currentVC(), page->enrollVC());
    const int requestsBefore = server.requestCount();
    for (int i = 0; i < hidden.size(); ++i) {
        TabStrip::tap(page->switchView(), i + 1);
        settle();
        EXPECT_EQ(page->currentVC(), hidden.at(i));
        EXPECT_TRUE(hidden.at(i)->view()->isVisible()) << "tab " << i + 1;
        EXPECT_FALSE(page->enrollVC()->view()->isVisible());
        EXPECT_TRUE(builtFromAnswer(hidden.at(i))) << "tab " << i + 1 << " built from the answer it kept";
        // Showing the tab uses up the kept answer, so the flag drops as soon as the rows are
        // built.
        EXPECT_FALSE(hidden.at(i)->hasKeptAnswer());
    }
    EXPECT_EQ(server.requestCount(), requestsBefore) << "a kept answer is not asked for again";
}

// Checks the time between the strip's appearance and the first rows, when the enrolment tab's view
// must stay hidden.
TEST_F(SchoolPageTest, TheShownTabAppearsWithItsAnswerAndTheStripsWhiteShowsUntilThen)
{
    server.setReply("/api/native_get_sch_enroll", FakeServer::Reply::slow(800, FakeServer::Reply::json(json(kEnroll))));
    // Passes false because waiting for the tab's height would skip the very state this test looks
    // at.
    SchoolViewController *page = openSchool(QStringLiteral("10001"), false);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->switchView() && page->enrollVC(); }, 10000));
    settle();
    // Header and strip are up, the enrolment rows are on their way: below the strip the page is white.
    ASSERT_TRUE(page->switchView()->isVisible());
    EXPECT_FALSE(page->enrollVC()->view()->isVisible());
    // A point in the middle of the page, 40 below the strip's lower edge, where the tab's rows
    // will be later.
    const QPoint below = page->switchView()->mapTo(window.get(), QPoint(page->switchView()->width() / 2, page->switchView()->height() + 40));
    // The grabbed image is in device pixels while the point is in logical ones, hence the factor;
    // without it a high-density screen would be sampled in the wrong place.
    EXPECT_EQ(window->grab().toImage().pixelColor(below * window->devicePixelRatioF()), QColor(Qt::white));

    // A reported height above zero is the sign that the answer has been laid out, so the tab may
    // now be visible.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->enrollVC()->reportedHeight() > 0; }, 10000));
    settle();
    EXPECT_TRUE(page->enrollVC()->view()->isVisible());
    EXPECT_GT(page->enrollVC()->tableView()->count(), 0);
    EXPECT_TRUE(page->enrollVC()->tableView()->nodeAt(0)->isVisible());
}

// A failed request counts as an answer for a hidden tab: it is kept like data and turned into a
// reload view only when the tab is first shown.
TEST_F(SchoolPageTest, AFailureAHiddenTabKeptShowsItsReloadWhenShownAndTheReloadFillsIt)
{
    server.setReply("/api/native_get_sch_employment", FakeServer::Reply::text("busy", "text/plain", 500));
    SchoolViewController *page = openSchool();
    SchoolTabViewController *employment = page->employmentVC();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return employment->hasKeptAnswer(); }));
    EXPECT_FALSE(employment->isViewLoaded()) << "nothing of a hidden tab is built";
    EXPECT_FALSE(employment->reloadDataView());

    TabStrip::tap(page->switchView(), 3);
    settle();
    ASSERT_TRUE(employment->reloadDataView()) << "the kept failure is shown with its reload";
    EXPECT_EQ(employment->tableView()->count(), 0);

    // The good reply has to be in place before the click, since the click sends the request again.
    server.setReply("/api/native_get_sch_employment", FakeServer::Reply::json(json(kEmployment)));
    QTest::mouseClick(employment->reloadDataView()->reloadButton(), Qt::LeftButton);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return employment->tableView()->count() > 0; }));
    EXPECT_FALSE(employment->hasKeptAnswer()) << "a shown tab builds what comes at once";
}

// The page takes its height from the tab on show, both at a switch and when that tab's answer
// comes in afterwards.
TEST_F(SchoolPageTest, ThePageFollowsOnlyItsShownTabAndALateAnswerGrowsIt)
{
    // The delay leaves time to switch to the intro tab while its answer is still on the way.
    server.setReply("/api/native_get_sch_intro", FakeServer::Reply::slow(800, FakeServer::Reply::json(json(kIntro))));
    SchoolViewController *page = openSchool();
    QWidget *content = page->mainScrollView()->widget();
    const int H = Screen::height();
    EXPECT_EQ(content->height(), SchoolViewController::contentHeightFor(page->enrollVC()->reportedHeight(), H));

    // The intro tab is shown before its answer arrives, then its rows grow the page.
    TabStrip::tap(page->switchView(), 1);
    settle();
    EXPECT_EQ(page->currentVC(), page->introVC());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->introVC()->reportedHeight() > 0; }, 5000));
    EXPECT_EQ(content->height(), SchoolViewController::contentHeightFor(page->introVC()->reportedHeight(), H));

    // A notification from anyone else's tab leaves this page's size alone.
    const int before = content->height();
    // Only a height is passed, with nothing to tie it to a tab of this page. Had the page accepted
    // it, the content would be 248 + 5000 = 5248 high.
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_School_Switch_Tab"), 5000.0);
    settle();
    EXPECT_EQ(content->height(), before);
}

// Both pages are alive on one navigation stack, so a height change in the lower one could reach
// the upper one if it did not check whose tab it came from.
TEST_F(SchoolPageTest, ATabOfASecondPageBeneathDoesNotResizeTheTopOne)
{
    SchoolViewController *lower = openSchool(QStringLiteral("10001"));
    SchoolViewController *upper = openSchool(QStringLiteral("10002"));
    QWidget *content = upper->mainScrollView()->widget();
    const int before = content->height();
    // The lower page's enrolment tab reloads with many more majors.
    QJsonObject big = json(kEnroll);
    // toObject returns a copy, so the edited list must be put back into data and data back into
    // big, or the reply would keep its two majors.
    QJsonObject data = big["data"].toObject();
    QJsonArray majors;
    for (int i = 0; i < 40; ++i)
        majors.append(QJsonObject{{"major_id", QString::number(i)}, {"major_name", QStringLiteral("专业%1").arg(i)},
                                  {"score_list", QJsonArray{QJsonObject{{"year", 2016}, {"avg_score", 600}}}}});
    data["major_list"] = majors;
    big["data"] = data;
    server.setReply("/api/native_get_sch_enroll", FakeServer::Reply::json(big));
    // The lower tab already has a height, so the wait below compares with this value; a test for
    // more than zero would pass before the reload had answered.
    const double lowerBefore = lower->enrollVC()->reportedHeight();
    lower->enrollVC()->reloadCurrentViewData();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return lower->enrollVC()->reportedHeight() > lowerBefore; }));
    // Gives a wrongly delivered resize time to arrive, so that the unchanged height means
    // something.
    settle();
    EXPECT_EQ(content->height(), before);
}

TEST_F(SchoolPageTest, SwitchingTabsSendsItsEventOnceAndShowsThatTab)
{
    SchoolViewController *page = openSchool();
    // Starts at the last tab because tab 0 is already on show after opening; this way each tap is
    // a real change and has an event to record.
    const struct { int index; const char *event; } steps[] = {{3, "sch_employment"}, {2, "sch_open_major"}, {1, "sch_intro"}, {0, "sch_enroll"}};
    for (const auto &s : steps) {
        TabStrip::tap(page->switchView(), s.index);
        settle();
        EXPECT_TRUE(page->currentVC()->view()->isVisible()) << s.event;
        // ASSERT, because last() on an empty list is invalid.
        ASSERT_FALSE(AnalyticsRecorder::recordedEvents().isEmpty());
        EXPECT_EQ(AnalyticsRecorder::recordedEvents().last().eventId, QString::fromLatin1(s.event));
    }
    const auto count = AnalyticsRecorder::recordedEvents().size();
    TabStrip::tap(page->switchView(), 0); // already shown
    settle();
    EXPECT_EQ(AnalyticsRecorder::recordedEvents().size(), count);
}

// The connection is closed without any HTTP answer, unlike the status 500 used for the hidden tab.
// The failure happens in the tab on show, so its reload view appears without a tap.
TEST_F(SchoolPageTest, AFailedEnrolmentRequestShowsTheReloadInTheTabAndItsButtonFillsIt)
{
    server.setReply("/api/native_get_sch_enroll", FakeServer::Reply::closeConnection());
    SchoolViewController *page = openSchool(QStringLiteral("10001"), false);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->enrollVC() && page->enrollVC()->reloadDataView(); }, 10000));
    // Use this pointer only up to the click: once the rows have arrived, the tab no longer has a
    // reload view.
    ReloadDataView *reload = page->enrollVC()->reloadDataView();
    EXPECT_TRUE(reload->isVisible());
    EXPECT_EQ(page->enrollVC()->tableView()->count(), 0);
    EXPECT_GT(page->enrollVC()->reportedHeight(), 0); // the page makes room for the reload view

    server.setReply("/api/native_get_sch_enroll", FakeServer::Reply::json(json(kEnroll)));
    QTest::mouseClick(reload->reloadButton(), Qt::LeftButton);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->enrollVC()->tableView()->count() > 0; }, 10000));
    EXPECT_EQ(page->enrollVC()->reloadDataView(), nullptr);
}

// Follows the stored count through an add and a remove, from 0 to 1 and then from a count reset to
// 0, where plain subtraction would give -1.
TEST_F(SchoolPageTest, CollectingAndUncollectingCountNeverBelowZero)
{
    // Must be set, because a signed-out user is sent to sign-in and no collect request goes out.
    setUser("user_didLogin", true);
    setUser("user_collect_sch_count", "0");
    server.setReply("/api/collect_operate", FakeServer::Reply::json(json(R"({"code":0})")));
    SchoolViewController *page = openSchool();

    page->collectButton()->click();
    page->collectButton()->click(); // a burst of taps sends one request
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->isCollect; }, 5000));
    // A second request from the double click would need a moment to reach the server; the pause
    // lets it show up in the count.
    settle();
    ASSERT_EQ(requestsTo("/api/collect_operate").size(), 1);
    // Copied by value on purpose: requestsTo returns a temporary list, and a reference into it
    // would dangle after this line.
    const FakeServer::Request add = requestsTo("/api/collect_operate").first();
    EXPECT_EQ(add.partValue("operate"), "add");
    EXPECT_EQ(add.partValue("target"), "sch");
    EXPECT_EQ(add.partValue("ids"), "10001");
    EXPECT_EQ(add.partValue("token"), "tok-1");
    EXPECT_EQ(user("user_collect_sch_count").toString(), "1");
    EXPECT_EQ(ProgressHUD::status(), Strings::localized("collect_alert_add_sch_success"));
    // The heart says its state in its name, as the career page's does.
    EXPECT_EQ(page->collectButton()->accessibleName(), Strings::localized("school_collected"));

    // Puts the count out of step with the page, which still holds the school as collected, so that
    // the remove starts from zero.
    setUser("user_collect_sch_count", "0"); // counted elsewhere meanwhile
    page->collectButton()->click();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !page->isCollect; }, 5000));
    // The list now holds the add and the remove in the order they arrived, so the last one belongs
    // to the second tap.
    EXPECT_EQ(requestsTo("/api/collect_operate").last().partValue("operate"), "remove");
    EXPECT_EQ(user("user_collect_sch_count").toString(), "0");
    EXPECT_TRUE(page->collectButton()->isEnabled());
    EXPECT_EQ(page->collectButton()->accessibleName(), Strings::localized("school_collect"));
}

// The refusal is in the body's code, inside an ordinary JSON reply, so the page must read the body
// to notice it. The heart and the stored count stay as they were, and the user sees the server's
// own msg.
TEST_F(SchoolPageTest, AFailedCollectKeepsTheHeartAndSaysWhy)
{
    setUser("user_didLogin", true);
    setUser("user_collect_sch_count", "2");
    server.setReply("/api/collect_operate", FakeServer::Reply::json(json(R"({"code":500,"msg":"收藏已满"})")));
    SchoolViewController *page = openSchool();
    page->collectButton()->click();
    // Both conditions are needed: the button is also enabled before the request starts, and the
    // request reaches the server before its answer is handled. Together they mean that the attempt
    // is over.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return requestsTo("/api/collect_operate").size() == 1 && page->collectButton()->isEnabled(); }, 5000));
    settle();
    EXPECT_FALSE(page->isCollect);
    EXPECT_EQ(ProgressHUD::status(), QStringLiteral("收藏已满"));
    EXPECT_EQ(user("user_collect_sch_count").toString(), "2");
}

// SetUp still stores a token here, so the sign-in check goes by user_didLogin and not by whether a
// token exists.
TEST_F(SchoolPageTest, CollectingWhileSignedOutOpensSignInAndSendsNothing)
{
    setUser("user_didLogin", false);
    SchoolViewController *page = openSchool();
    page->collectButton()->click();
    // Waiting for the presented screen first shows that the tap was handled, so the empty request
    // list below is not just a matter of looking too early.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return page->presentedViewController() != nullptr; }, 5000));
    EXPECT_TRUE(requestsTo("/api/collect_operate").isEmpty());
}
