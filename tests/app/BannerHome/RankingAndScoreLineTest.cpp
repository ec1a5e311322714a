// The rankings list (one group per section, one row per ranking, each opening its page, asked anew on
// every opening) and the score-line look-up (province and track give the web host's score-line page;
// an empty or unknown province is refused).
#include "BannerScreensFixture.h"
#include "Screenshot.h"

#include "Controller/HomePage/SearchScoreLineViewController.h"
#include "Controller/Ranking/RankingMainViewController.h"
#include "Controller/V3/SelectLocationViewController.h"
#include "Model/BannerInfo.h"
#include "Model/RankInfo.h"
#include "foundation/NotificationCenter.h"
#include "ui/NavigationBar.h"
#include "ui/SegmentedControl.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Tests share the opening step below; what the list shows depends on the "rank" answer that stands
// at the moment a screen is pushed.
class RankingMainTest : public BannerScreenTest
{
protected:
    // Pushes a new list and hands it back once its request has been dealt with. A timeout is
    // recorded with EXPECT, since ASSERT cannot be used in a function that returns a value, so the
    // caller still gets the screen.
    RankingMainViewController *open()
    {
        auto *screen = new RankingMainViewController;
        // Attached before the push, so that a signal sent early during loading is counted too.
        QSignalSpy handled(screen, &RankingMainViewController::rankDataHandled);
        push(screen);
        EXPECT_TRUE(TestUtil::waitUntil([&] { return handled.count() > 0; }));
        settle();
        return screen;
    }
};

TEST_F(RankingMainTest, OneGroupPerSectionAndOneRowPerRankingWithItsTitle)
{
    RankingMainViewController *screen = open();
    TableView *table = screen->itemTableView();
    // The third section has no rankings, yet it still counts as a group: three sections with 3, 5
    // and 0 rows.
    ASSERT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(table->numberOfRows(0), 3);
    EXPECT_EQ(table->numberOfRows(1), 5);
    EXPECT_EQ(table->numberOfRows(2), 0);
    EXPECT_DOUBLE_EQ(table->rectForRow({0, 1}).height(), 50);
    // The groups are apart by a header of practically no height.
    EXPECT_LT(table->rectForHeader(1).height(), 1);
    EXPECT_EQ(table->cellForRow({0, 0})->text(), QStringLiteral("本科院校"));
    EXPECT_EQ(table->cellForRow({0, 1})->text(), QStringLiteral("专科院校"));
    EXPECT_EQ(table->cellForRow({1, 0})->text(), QStringLiteral("本科专业"));
    EXPECT_EQ(screen->title(), text("ranking_main_title"));
}

// Each row ends in one of three ways: a page in the app, an address handed to the system browser,
// or, with both expected strings empty, a refusal that is shown to the user.
TEST_F(RankingMainTest, ARowOpensItsPageInTheAppOnlyWhenTheWebHostServesIt)
{
    RankingMainViewController *screen = open();
    struct Case
    {
        TableViewIndexPath row;
        QString inApp;   // the in-app page's address, or ""
        QString browser; // what went to the system browser, or ""
    } cases[] = {
        {{0, 0}, server.baseUrl() + "web/rank/1", ""},
        {{1, 1}, server.baseUrl() + "web/rank/5", ""},
        {{0, 2}, "", "https://elsewhere.example/rank"},
        {{1, 2}, "", ""},
        {{1, 3}, "", ""},
        {{1, 4}, "", ""},
    };
    for (const Case &c : cases) {
        // Section and row make one number for the trace: {1, 3} is reported as 13.
        SCOPED_TRACE(c.row.section * 10 + c.row.row);
        // The recording is restarted for every row. Row {1, 2} expects no browser address right
        // after {0, 2} has left one, so a leftover would fail it.
        SystemURLOpener::setRecordingForTesting(false);
        SystemURLOpener::setRecordingForTesting(true);
        screen->itemTableView()->scrollToRow(c.row);
        screen->itemTableView()->cellForRow(c.row)->tap();
        settle();
        EXPECT_EQ(openedPage(), QString(c.inApp).toStdString());
        EXPECT_EQ(SystemURLOpener::lastOpenedURLForTesting().toString().toStdString(), c.browser.toStdString());
        if (c.inApp.isEmpty() && c.browser.isEmpty()) {
            EXPECT_EQ(ProgressHUD::status(), text("home_banner_refused_address"));
        }
        // Going back is right only when a web page was pushed. After a refused row or one sent to
        // the browser the list itself is on top, and going back would close it.
        if (top<WebContentViewController>())
            back();
        // Several refused rows follow each other with the same text, so it is cleared here;
        // otherwise the message of one row could satisfy the check of the next.
        ProgressHUD::dismiss();
    }
}

TEST_F(RankingMainTest, AsksAgainEachTimeItIsOpened)
{
    open();
    back();
    // The answer changes between the two openings. A list kept from the first one would show three
    // groups instead of this single one.
    setAnswer("rank", json(R"json({"code":0,"data":[{"section":{"title":"新"},"ranks":[{"title":"新排行"}]}]})json"));
    RankingMainViewController *again = open();
    // One request for each opening; the count covers the whole test.
    EXPECT_EQ(requestsFor("rank"), 2);
    ASSERT_EQ(again->itemTableView()->numberOfSections(), 1);
    EXPECT_EQ(again->itemTableView()->cellForRow({0, 0})->text(), QStringLiteral("新排行"));
}

// Asks again on a screen that is already filled, with four kinds of failed answer. The signal has
// to arrive for each of them, or the wait below runs out.
TEST_F(RankingMainTest, AFailedAnswerKeepsTheListAndSaysWhy)
{
    struct Case
    {
        const char *name;
        FakeServer::Reply reply;
        QString shown; // the info text, "" when the request layer tells
    } cases[] = {
        {"error code", FakeServer::Reply::json(QJsonObject{{"code", 4321}, {"msg", "排行维护中"}}), "排行维护中"},
        {"no data", FakeServer::Reply::json(QJsonObject{{"code", 0}, {"msg", ""}}), text("answer_missing_data")},
        {"null data", FakeServer::Reply::json(QJsonObject{{"code", 0}, {"data", QJsonValue::Null}}), text("answer_missing_data")},
        {"lost transfer", FakeServer::Reply::closeConnection(), ""},
    };
    // Opened while the good answer still stands, so 3 groups and 5 rows in the second are what
    // every failure has to leave in place.
    RankingMainViewController *screen = open();
    ASSERT_EQ(screen->itemTableView()->numberOfSections(), 3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the text of the case before: "no data" and "null data" expect the same message,
        // and each has to produce it itself.
        ProgressHUD::dismiss();
        setReply("rank", c.reply);
        // A new spy for each case starts from zero, so the wait ends with this request and not
        // with an earlier one.
        QSignalSpy handled(screen, &RankingMainViewController::rankDataHandled);
        screen->getRankData();
        ASSERT_TRUE(TestUtil::waitUntil([&] { return handled.count() > 0; }));
        settle();
        EXPECT_EQ(screen->itemTableView()->numberOfSections(), 3);
        EXPECT_EQ(screen->itemTableView()->numberOfRows(1), 5);
        // For the lost transfer no text is compared; that case checks just that the rows stay.
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(ProgressHUD::status(), c.shown);
        }
    }
    // A page opened while the server fails shows no rows, not a crash.
    back();
    // The closed connection of the last case is still the reply for "rank", so this new screen has
    // no earlier list to fall back on.
    auto *empty = open();
    EXPECT_EQ(empty->itemTableView()->numberOfSections(), 0);
}

// ---------------------------------------------------------------------------------------- score line

class ScoreLineTest : public BannerScreenTest
{
protected:
    SearchScoreLineViewController *open() { return push(new SearchScoreLineViewController); }
    // A missing button ends this helper but not the test that called it, because ASSERT returns
    // from the current function alone. Settling afterwards lets a page opened by the click get in
    // place.
    static void press(QPushButton *button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    // The query is compared as text, so the order counts: pid first, then wenli.
    QString scoreLine(const char *query) const { return server.baseUrl() + "web/tools/score_line?" + query; }
};

TEST_F(ScoreLineTest, ProvinceAndTrackGiveTheWebHostsScoreLinePage)
{
    // Segment 0 stands for "l" and segment 1 for "w" in the address. The label is expected to show
    // the stored name unchanged, even where a short name such as 内蒙 is matched to a longer entry
    // for its id.
    struct Case
    {
        const char *province; // "current_location"
        const char *track;    // "user_wenli", "" for none
        int segment;
        const char *query;
    } cases[] = {
        {"湖北", "wen", 1, "pid=42&wenli=w"},
        {"北京", "li", 0, "pid=11&wenli=l"},
        {"内蒙", "wen", 1, "pid=15&wenli=w"}, // a short name finds the entry that begins with it
        {"广东", "", 0, "pid=44&wenli=l"},    // no track stored: science, as the screen shows it
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.province);
        // Both values are stored before the screen is opened, because its first label and segment
        // are checked before anything is pressed.
        setApp("current_location", QString::fromUtf8(c.province));
        setUser("user_wenli", QString::fromUtf8(c.track));
        SearchScoreLineViewController *screen = open();
        EXPECT_EQ(screen->selectLocationLabel()->text(), QString::fromUtf8(c.province));
        EXPECT_EQ(screen->wenliSegmentedControl()->selectedSegmentIndex(), c.segment);
        press(screen->searchButton());
        EXPECT_EQ(openedPage(), QString(scoreLine(c.query)).toStdString());
        // Twice: once from the web page to the look-up, once from the look-up itself, so that the
        // next case opens a new screen with its own stored values.
        back();
        back();
    }
}

TEST_F(ScoreLineTest, SwitchingTheTrackChangesTheNextSearch)
{
    setApp("current_location", QStringLiteral("湖北"));
    setUser("user_wenli", QStringLiteral("wen"));
    SearchScoreLineViewController *screen = open();
    // The stored track starts the screen on segment 1, so this press is a real change, and the
    // field already holds "l" before any search.
    press(screen->wenliSegmentedControl()->segment(0));
    EXPECT_EQ(screen->selectWenli, QStringLiteral("l"));
    press(screen->searchButton());
    EXPECT_EQ(openedPage(), QString(scoreLine("pid=42&wenli=l")).toStdString());
    // Back just once: the same look-up is used again, which shows that the track can be switched
    // after a search and that the province is kept.
    back();
    press(screen->wenliSegmentedControl()->segment(1));
    press(screen->searchButton());
    EXPECT_EQ(openedPage(), QString(scoreLine("pid=42&wenli=w")).toStdString());
}

TEST_F(ScoreLineTest, AnEmptyOrUnknownProvinceIsRefused)
{
    struct Case
    {
        // Tells a setting that was never stored (nullopt) from one stored as an empty string; both
        // have to give the same message.
        std::optional<QString> stored;
        const char *message;
    } cases[] = {
        {std::nullopt, "score_line_no_province"},
        {QStringLiteral(""), "score_line_no_province"},
        {QStringLiteral("火星"), "score_line_unknown_province"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.value_or("<none>").toStdString());
        setProvince(c.stored);
        SearchScoreLineViewController *screen = open();
        // Clears whatever opening the screen may have shown, so the status read below comes from
        // the press.
        ProgressHUD::dismiss();
        press(screen->searchButton());
        // The look-up is still on top, so no page was opened for the refused province.
        EXPECT_EQ(top<SearchScoreLineViewController>(), screen);
        EXPECT_EQ(ProgressHUD::status(), text(c.message));
        back();
    }
}

TEST_F(ScoreLineTest, TheProvinceIdComesFromTheExactNameFirstThenTheFirstThatBeginsWithIt)
{
    // The order matters: 吉林省 stands before 吉林, so a plain search by beginning would give 99 for
    // 吉林, while the exact name gives 22. For 吉 there is no exact name and the first match, 990000,
    // gives 99. An id may be text or a number, and an entry without a name has to be passed over.
    const QVariantList locations{
        QVariantMap{{"loc_namecn", "吉林省"}, {"loc_id", "990000"}},
        QVariantMap{{"loc_namecn", "吉林"}, {"loc_id", "220000"}},
        QVariantMap{{"loc_namecn", "北京"}, {"loc_id", 110000}},
        QVariantMap{{"loc_id", "330000"}},
    };
    // The result is the first two digits of the six-digit id, or empty when nothing matches. Empty
    // and blank names must be turned away before the search by beginning, since every name begins
    // with an empty string.
    struct Case
    {
        const char *name;
        const char *id;
    } cases[] = {{"吉林", "22"}, {"吉", "99"}, {"北京", "11"}, {"", ""}, {"  ", ""}, {"火星", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(SearchScoreLineViewController::provinceIdFor(QString::fromUtf8(c.name), locations), QString::fromLatin1(c.id))
            << c.name;
    // The shipped list knows every province the picker offers.
    EXPECT_EQ(SearchScoreLineViewController::provinceIdFor(QStringLiteral("湖北"), SearchScoreLineViewController::locationList()),
              QStringLiteral("42"));
}

TEST_F(ScoreLineTest, OnlyTheScoreLinePickersChoiceChangesTheProvince)
{
    setApp("current_location", QStringLiteral("湖北"));
    SearchScoreLineViewController *screen = open();
    press(screen->locationButton());
    auto *picker = top<SelectLocationViewController>();
    ASSERT_NE(picker, nullptr);
    // The picker carries the purpose it was opened for. The same word comes back as the first
    // element of its notification, which is how the look-up knows the choice is meant for it.
    EXPECT_EQ(picker->selectType, QStringLiteral("submit_scoreline"));
    back();

    // The list holds the purpose, then the province. A choice made for "home" reaches the look-up
    // through the same notification and has to leave it alone.
    NotificationCenter::defaultCenter().post(SelectLocationViewController::kNotificationName,
                                                         QVariantList{QStringLiteral("home"), QStringLiteral("四川")});
    EXPECT_EQ(screen->selectLocationLabel()->text(), QStringLiteral("湖北"));
    NotificationCenter::defaultCenter().post(SelectLocationViewController::kNotificationName,
                                                         QVariantList{QStringLiteral("submit_scoreline"), QStringLiteral("四川")});
    EXPECT_EQ(screen->selectLocationLabel()->text(), QStringLiteral("四川"));
    EXPECT_EQ(screen->selectLocation, QStringLiteral("四川"));
    // The look-up keeps its choice to itself.
    EXPECT_EQ(ToolsUtil::getAppConfig().value("current_location").toString(), QStringLiteral("湖北"));
    // The search goes by the picked province, 51, and not by the stored one, which would give 42.
    press(screen->searchButton());
    EXPECT_EQ(openedPage(), QString(scoreLine("pid=51&wenli=l")).toStdString());
}

} // namespace

// ---------------------------------------------------------------------------------------- as drawn

namespace {

// How many device pixels of the image have exactly that colour.
int pixelsOf(const QImage &image, const QColor &colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

} // namespace

// At ratio 2: the list's white rows stand 10 in from each side on the page's grey, which also shows
// below the last group; the score-line page's back arrow is in its blue.
TEST_F(RankingMainTest, TheWhiteRowsStandOnTheGrey)
{
    RankingMainViewController *screen = open();
    const QImage page = Screenshot::render(screen->view());
    const QColor grey(246, 246, 246);
    // Half of the 50 high row is 25, plus the gap of 5 above it: 30, or device row 60 at ratio 2.
    const int rowMiddle = 2 * (5 + 25); // the first row's middle, 5 below the top
    struct Case
    {
        const char *name;
        QPoint pixel;
        QColor colour;
    };
    // The points come in pairs on both sides of an edge. On the left, 10 in is device pixel 20, so
    // 19 is still grey; on the right, 375 - 10 = 365 makes 729 the last white pixel and 730 grey
    // again. Pixel row 9 is the last one above the first row.
    const Case cases[] = {
        {"left of the row", {19, rowMiddle}, grey},
        {"the row's left edge", {20, rowMiddle}, Qt::white},
        {"the row's right edge", {2 * 365 - 1, rowMiddle}, Qt::white},
        {"right of the row", {2 * 365, rowMiddle}, grey},
        {"above the first row", {375, 2 * 5 - 1}, grey},
        {"below the last group", {375, page.height() - 20}, grey},
    };
    for (const Case &c : cases)
        EXPECT_EQ(page.pixelColor(c.pixel), c.colour) << c.name;
}

TEST_F(ScoreLineTest, TheBarsArrowIsInThePagesBlue)
{
    open();
    NavigationBar *bar = nav->navigationBar();
    EXPECT_EQ(bar->tintColor(), QColor(0, 175, 240));
    const QImage arrow = Screenshot::render(bar->backButton());
    // Only exact matches are counted, so blended pixels along the stroke's edges drop out; the
    // limit is therefore a low one and not the arrow's full area.
    EXPECT_GT(pixelsOf(arrow, QColor(0, 175, 240)), 20) << "the arrow's stroke in the blue";
}
