// The dream-school picker opened from the score home: suggestions for the stored score, the search
// with answers that come out of order, the choice stored, sent only when signed in, announced once,
// and the picker gone from the stack while the home shows the school.
#include "ScoreHomeScreenFixture.h"

#include "Controller/HomePage/SetupDreamSchoolResultsController.h"
#include "Controller/HomePage/SetupDreamSchoolTableViewController.h"
#include "Model/SchoolInfo.h"
#include "View/DreamSchoolCell.h"
#include "View/ScoreGraphView.h"
#include "foundation/NetworkActivity.h"
#include "View/EditScoreView.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QSemaphore>

namespace {

// Drives the dream-school picker through the home screen against a fake server and checks what is
// sent, stored, announced and shown. SetUp scripts the suggestion and search answers, listens for
// the announcement and launches the home; each test then enters through openPicker(), which
// returns once the two suggestions are listed. A choice is made by clicking a cell's button, and
// its effects are read from the stored user settings, the list of announcements and the server's
// recorded requests. One test holds a search answer back with a semaphore to force the answers out
// of order.
const char *kSuggestions = R"({"code":0,"data":{"sch_list":[
    {"sch_id":"101","sch_name":"郑州大学","sch_logo":"","safe_ratio":0.857,"sch_rank_name":"综合","is_985":0,"is_211":1,"sch_type":"公办","avg_score":560},
    {"sch_id":"102","sch_name":"河南大学","safe_ratio":0.5,"sch_rank_name":"综合","is_985":0,"is_211":0,"sch_type":"公办","avg_score":530}]}})";

// Builds a search answer whose entries can be told apart: entry i is named prefix + i and has the
// id 500 + i, so the second match for "郑" is "郑1" with id "501". The averages of the two tracks
// differ (612 for li, 598 for wen), so a choice that reads the wrong one is noticed.
QJsonObject foundSchools(const QString &prefix, int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{QStringLiteral("sch_id"), QString::number(500 + i)},
                                {QStringLiteral("sch_name"), QString(prefix + QString::number(i))},
                                {QStringLiteral("avg_score_li"), 612},
                                {QStringLiteral("avg_score_wen"), 598},
                                {QStringLiteral("sch_type"), QStringLiteral("公办")}});
    return QJsonObject{{"code", 0}, {"list", list}};
}

class DreamSchoolPicker : public ScoreHomeScreenTest
{
protected:
    // The replies, the observer and the stored user values have to be in place before launch(),
    // because the home may read or request them as soon as it starts. The score 480 with rank 12
    // and the ratio 0.2 set here are the values the suggestion request is later expected to carry.
    void SetUp() override
    {
        ScoreHomeScreenTest::SetUp();
        server.setReply(QStringLiteral("/api/get_dream_sch"), FakeServer::Reply::json(json(kSuggestions)));
        server.setResponder(QStringLiteral("/api/search_school"), [this](const FakeServer::Request &r) {
            // The answer depends on the keyword: "大" finds 35 schools, more than one page of 20,
            // and other keywords find 3. An empty keyword still gets named schools, with "校" as
            // their prefix. A keyword equal to holdKeyword blocks here until a permit is released,
            // which delays that one answer.
            const QString keyword = r.queryValue(QStringLiteral("keyword"));
            if (keyword == holdKeyword)
                held.acquire();
            return FakeServer::Reply::json(foundSchools(keyword.isEmpty() ? QStringLiteral("校") : keyword, keyword == QStringLiteral("大") ? 35 : 3));
        });
        NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("Notification_Set_Dream_School"),
                                                        [this](const QVariant &o) { announced << o; });
        returningStudent({{480, 12}});
        setUser({{"user_school_vip_bk_ratio", "0.2"}});
        launch();
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion may leave a search answer waiting on the
        // semaphore. The spare permits let it finish before the base class tears down; permits
        // that are not taken do no harm, as the semaphore belongs to this fixture object.
        held.release(10);
        NotificationCenter::defaultCenter().removeObserver(&observer);
        ScoreHomeScreenTest::TearDown();
    }

    SetupDreamSchoolTableViewController *openPicker()
    {
        // The set-now button while no dream school is chosen, the edit pop-up's entry after.
        QWidget *setNow = home->viewWithTag(HomeV2ViewController::TagSetNow);
        if (setNow->isVisible()) {
            tap(setNow);
        } else {
            tap(home->myScoreEditButton());
            tap(home->editScorePopView()->setDreamSchoolButton());
        }
        // Fatal gtest assertions need a function returning void, so a failure is only recorded
        // here and the possibly null picker is returned; the callers stop on it with ASSERT_NE.
        auto *picker = qobject_cast<SetupDreamSchoolTableViewController *>(topOfHome());
        EXPECT_NE(picker, nullptr);
        if (picker) {
            // The suggestions arrive over the network, so the picker is handed out only when both
            // rows of kSuggestions are in the table.
            EXPECT_TRUE(TestUtil::waitUntil([picker] { return picker->tableView()->numberOfRows(0) == 2; }));
        }
        return picker;
    }
    static QList<DreamSchoolCell *> cells(TableView *table)
    {
        QList<DreamSchoolCell *> out;
        for (int row = 0; row < table->numberOfRows(0); ++row) {
            // Each row is scrolled to and the event loop given a turn before its cell is asked
            // for, so that a row outside the visible part can get one too. An entry is null when
            // the row has no DreamSchoolCell.
            table->scrollToRow({0, row});
            TestUtil::spin(0);
            out << qobject_cast<DreamSchoolCell *>(table->cellForRow({0, row}));
        }
        return out;
    }
    // Returns the search requests in the order in which the server recorded them, which need not
    // be the order of typing.
    QList<FakeServer::Request> searches() const
    {
        QList<FakeServer::Request> out;
        for (const auto &r : server.requests())
            if (r.path == QLatin1String("/api/search_school"))
                out << r;
        return out;
    }
    // True when no request is counted as running. It is waited for before checking that something
    // did not happen, since an earlier look could miss an answer still on its way.
    static bool idle() { return NetworkActivity::shared().count() == 0; }

    QObject observer;
    QVariantList announced;
    // The starting value matches no keyword typed in these tests, so no answer is held until a
    // test names one.
    QString holdKeyword = QStringLiteral("<none>");
    QSemaphore held;
};

TEST_F(DreamSchoolPicker, SuggestionsAreAskedForTheStoredScoreAndShowChanceAndChips)
{
    SetupDreamSchoolTableViewController *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    // Takes the first suggestion request recorded. If there is none, an empty request is returned
    // and the expectations below fail one by one.
    const FakeServer::Request ask = [this] {
        for (const auto &r : server.requests())
            if (r.path == QLatin1String("/api/get_dream_sch"))
                return r;
        return FakeServer::Request{};
    }();
    EXPECT_EQ(ask.queryValue("wl"), QStringLiteral("li"));
    EXPECT_EQ(ask.queryValue("score"), QStringLiteral("480"));
    EXPECT_EQ(ask.queryValue("grade_rank"), QStringLiteral("12"));
    EXPECT_EQ(ask.queryValue("grade_cnt"), QStringLiteral("300"));
    EXPECT_EQ(ask.queryValue("vip_bk_ratio"), QStringLiteral("0.2"));
    // The key has to be present even though its value is empty, so presence and value are checked
    // separately.
    EXPECT_TRUE(ask.hasQueryKey("bk_ratio"));
    EXPECT_EQ(ask.queryValue("bk_ratio"), QString());

    const QList<DreamSchoolCell *> rows = cells(picker->tableView());
    ASSERT_EQ(rows.size(), 2);
    // The ratio is shown as a rounded whole percentage: 0.857 is 85.7 %, which becomes 86%.
    EXPECT_EQ(rows.at(0)->chanceLabel()->text(), Strings::localized("select_enroll_rate") + QStringLiteral(" 86%"));
    QStringList chips;
    for (QLabel *chip : rows.at(1)->tagLabels())
        chips << chip->text();
    // The second school has is_985 and is_211 both at 0, so only its rank name and its type become
    // chips.
    EXPECT_EQ(chips, (QStringList{"综合", "公办"}));
    EXPECT_EQ(rows.at(0)->setButton()->property("tag").toInt(), 10);
}

TEST_F(DreamSchoolPicker, ChoosingASuggestionStoresAnnouncesOnceAndLeaves)
{
    // The order of the cases matters: the first choice leaves a dream school stored, so the second
    // pass finds the set-now button hidden and openPicker() goes through the edit pop-up instead.
    const struct
    {
        bool signedIn;
        int sent;
    } cases[] = {{false, 0}, {true, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.signedIn ? "signed in" : "signed out");
        announced.clear();
        // The recorded requests and announcements are emptied in each pass, so the counts below
        // belong to this choice alone.
        server.clearRequests();
        setUser({{"user_didLogin", c.signedIn}, {"user_token", c.signedIn ? QVariant("token-3") : QVariant()}});
        SetupDreamSchoolTableViewController *picker = openPicker();
        ASSERT_NE(picker, nullptr);
        QPushButton *choose = cells(picker->tableView()).at(0)->setButton();
        QTest::mouseClick(choose, Qt::LeftButton);
        // A second tap while leaving changes nothing.
        if (picker)
            picker->clickSetDreamSchool(11);
        settle();
        // The first row's button has tag 10, while the extra call passed 11. One announcement,
        // carrying the first school's name and average, shows that the extra call neither
        // announced again nor replaced the choice.
        ASSERT_EQ(announced.size(), 1);
        EXPECT_EQ(announced.first().toList(), (QVariantList{"郑州大学", qint64(560)}));
        EXPECT_EQ(user("user_dream_sch_id"), QVariant("101"));
        EXPECT_EQ(user("user_dream_sch_name"), QVariant("郑州大学"));
        // The stored type is checked apart from the value because toInt() would also convert a
        // double or a numeric string to 560.
        EXPECT_EQ(user("user_dream_sch_avg_score").typeId(), QMetaType::LongLong);
        EXPECT_EQ(user("user_dream_sch_avg_score").toInt(), 560);
        EXPECT_TRUE(TestUtil::waitUntil([this] { return topOfHome() == home; }));
        // The request is waited for when one is sent; signed out, the answers of the others are in and none came.
        if (c.sent) {
            EXPECT_TRUE(TestUtil::waitUntil([this] { return requestsTo("save_user_cfg") == 1; }));
        } else {
            EXPECT_TRUE(TestUtil::waitUntil([] { return idle(); }));
            EXPECT_EQ(requestsTo("save_user_cfg"), 0);
        }
        // The home shows the school and draws its line.
        auto *label = qobject_cast<QLabel *>(home->viewWithTag(HomeV2ViewController::TagDreamLabel));
        EXPECT_TRUE(label->text().endsWith(QStringLiteral("郑州大学")));
        EXPECT_FALSE(home->viewWithTag(HomeV2ViewController::TagSetNow)->isVisible());
        EXPECT_TRUE(home->scoreGraphView()->dreamLineY().has_value());
        if (c.signedIn) {
            const auto saves = [this] {
                for (const auto &r : server.requests())
                    if (r.path == QLatin1String("/api/save_user_cfg"))
                        return r;
                return FakeServer::Request{};
            }();
            EXPECT_EQ(saves.partValue("token"), QStringLiteral("token-3"));
            EXPECT_EQ(saves.partValue("dream_sch_id"), QStringLiteral("101"));
        }
    }
}

TEST_F(DreamSchoolPicker, SearchSendsEachTextOnceAndDropsAnOlderAnswerArrivingLast)
{
    SetupDreamSchoolTableViewController *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    QLineEdit *field = picker->searchBar()->textField();
    // Focus alone starts a search with an empty keyword, asking for 20 schools from position 0. It
    // is waited out first, so the later counts start from one finished request.
    field->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(TestUtil::waitUntil([this] { return searches().size() == 1; }));
    EXPECT_EQ(searches().at(0).queryValue("keyword"), QString());
    EXPECT_EQ(searches().at(0).queryValue("count"), QStringLiteral("20"));
    EXPECT_EQ(searches().at(0).queryValue("start"), QStringLiteral("0"));
    ASSERT_TRUE(TestUtil::waitUntil([] { return idle(); }));

    // The answer for "北" is held back until the one for "北京" is shown.
    holdKeyword = QStringLiteral("北");
    // Typed as an input method commits Chinese text, one character at a time.
    field->insert(QStringLiteral("北"));
    field->insert(QStringLiteral("京"));
    // Three requests are the one from focusing plus one for each inserted character. The answer to
    // "北" is still blocked in the responder at this point.
    ASSERT_TRUE(TestUtil::waitUntil([this] { return searches().size() == 3; }));
    // Sent one after the other, they may reach the server in either order.
    QStringList sent{searches().at(1).queryValue("keyword"), searches().at(2).queryValue("keyword")};
    sent.sort();
    EXPECT_EQ(sent, (QStringList{QStringLiteral("北"), QStringLiteral("北京")}));
    SetupDreamSchoolResultsController *results = picker->resultsController();
    const auto shows = [results](const QString &first) {
        return !results->resultList.isEmpty() && results->resultList.first()->schName == first;
    };
    ASSERT_TRUE(TestUtil::waitUntil([&] { return shows(QStringLiteral("北京0")); }));
    // Lets the older answer go only after "北京0" is on screen. Once the network is idle that answer
    // has been received, and the first result must still belong to the newer text.
    held.release();
    ASSERT_TRUE(TestUtil::waitUntil([] { return idle(); }));
    settle();
    EXPECT_EQ(results->resultList.first()->schName, QStringLiteral("北京0"));

    // A keyword with query characters goes as one value; 35 matches show 20.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("a&b=c"));
    // Typing over the selected text sends one search per key: the 3 earlier requests plus 5 for
    // "a", "a&", "a&b", "a&b=" and "a&b=c".
    ASSERT_TRUE(TestUtil::waitUntil([this] { return searches().size() == 3 + 5; }));
    QStringList typed;
    for (const auto &r : searches().mid(3)) {
        typed << r.queryValue("keyword");
        // Unescaped, "a&b=c" would reach the server as keyword "a" and a second parameter b with
        // the value "c"; a missing key b shows that the separators were encoded.
        EXPECT_FALSE(r.hasQueryKey("b"));
    }
    // Sorting removes the dependence on arrival order, and as each text is a prefix of the next,
    // the sorted order equals the typing order.
    typed.sort();
    EXPECT_EQ(typed, (QStringList{"a", "a&", "a&b", "a&b=", "a&b=c"}));
    field->selectAll();
    field->insert(QStringLiteral("大"));
    ASSERT_TRUE(TestUtil::waitUntil([results] { return results->filterString() == QStringLiteral("大") && results->resultList.size() == 20; }));
    EXPECT_EQ(results->tableView()->numberOfRows(0), 20);
}

// Runs the same search and choice once per track. The server's answer is identical both times, so
// only the stored user_wenli decides whether 612 or 598 is announced and saved.
TEST_F(DreamSchoolPicker, FoundSchoolTakesTheAverageOfTheStudentsTrack)
{
    const struct
    {
        const char *track;
        qint64 average;
    } cases[] = {{"li", 612}, {"wen", 598}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.track);
        announced.clear();
        setUser({{"user_wenli", c.track}});
        SetupDreamSchoolTableViewController *picker = openPicker();
        ASSERT_NE(picker, nullptr);
        picker->searchBar()->textField()->setFocus(Qt::MouseFocusReason);
        picker->searchBar()->textField()->insert(QStringLiteral("郑"));
        SetupDreamSchoolResultsController *results = picker->resultsController();
        // Both the size and the first name are checked, because the list from the empty search
        // started by focusing also has 3 entries, the first of them named "校0".
        ASSERT_TRUE(TestUtil::waitUntil([results] {
            return results->resultList.size() == 3 && results->resultList.first()->schName == QStringLiteral("郑0");
        }));
        QList<DreamSchoolCell *> rows = cells(results->tableView());
        // The second match is chosen, not the first, so that a button wired to the wrong row would
        // give "郑0" and id "500" instead of "郑1" and "501".
        QTest::mouseClick(rows.at(1)->setButton(), Qt::LeftButton);
        // Announced once the search has closed.
        ASSERT_TRUE(TestUtil::waitUntil([this] { return announced.size() == 1; }));
        EXPECT_FALSE(picker && picker->isSearchActive());
        EXPECT_EQ(announced.first().toList(), (QVariantList{"郑1", c.average}));
        EXPECT_EQ(user("user_dream_sch_avg_score").toLongLong(), c.average);
        EXPECT_EQ(user("user_dream_sch_id"), QVariant("501"));
        EXPECT_TRUE(TestUtil::waitUntil([this] { return topOfHome() == home; }));
        // Gives a late second announcement the chance to arrive before the count is checked again.
        settle();
        EXPECT_EQ(announced.size(), 1);
    }
}

} // namespace
