/*
 * Checks how a home screen's tiles, totals and taps follow the stored settings and a fake server's
 * answers. A test first writes settings and prepares replies, then open() pushes the screen, since
 * what is stored and answered at that moment decides what it shows. Results are read from the
 * tiles, the count labels, the navigation stack's top controller, the settings written back and
 * the requests the server recorded. Where a change is expected the tests wait for it; where
 * nothing should change they let the screen go idle before looking.
 */
#include "RecommendFixture.h"

#include "Controller/V3/HomeV3ViewController.h"
#include "Controller/V3/InputViewController.h"
#include "Controller/V3/RecommendSchMajorViewController.h"
#include "Controller/V3/TargetViewController.h"
#include "View/HomeItemButton.h"
#include "ui/CountingLabel.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class HomeV3ViewControllerTest : public RecommendScreenTest
{
protected:
    // Must run before tile(), which dereferences the pointer set here. The QPointer does not own
    // the screen and reads null once it is deleted.
    HomeV3ViewController *open()
    {
        dashboard = new HomeV3ViewController;
        nav->pushViewController(dashboard, false);
        settle();
        return dashboard;
    }
    HomeItemButton *tile(int tag) { return dashboard->itemButton(tag); }
    // Both halves must hold: a tile that still has its image counts as unfilled even if it shows
    // its editor.
    static bool filled(HomeItemButton *t) { return !t->hasImage() && t->shouldShowEditor(); }

    QPointer<HomeV3ViewController> dashboard;
};

TEST_F(HomeV3ViewControllerTest, FirstStartWithNothingStoredOpensScoreEntryAndAsksForNoTotals)
{
    // Usable totals are ready although none should be asked for, so a stray request would be
    // answered and recorded, not lost.
    reply(totals(5, 6));
    open();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return qobject_cast<InputViewController *>(nav->topViewController()) != nullptr; }));
    for (int tag = 10; tag <= 13; ++tag)
        EXPECT_FALSE(filled(tile(tag))) << tag;
    // The absence is checked from both ends: no body reached the server, and the screen's own
    // counter never moved.
    EXPECT_TRUE(recommendBodies().isEmpty());
    EXPECT_EQ(dashboard->totalsRequests(), 0);
}

// One row of the table below: the user settings to store, which of tiles 10, 11 and 12 they should
// fill, and the title of tile 11, which is compared only when intent is true.
struct TileCase
{
    const char *name;
    QVariantMap user;
    bool score, intent, test;
    const char *intentTitle;
};

// Adds the parameter to the shared fixture in a separate class, so the plain TEST_F cases still
// run once each.
class TileStateTest : public HomeV3ViewControllerTest, public ::testing::WithParamInterface<TileCase>
{
};

TEST_P(TileStateTest, TilesAreFilledFromTheSettings)
{
    const TileCase &c = GetParam();
    setApp("current_location", QStringLiteral("河南"));
    for (auto it = c.user.begin(); it != c.user.end(); ++it)
        setUser(it.key(), it.value());
    reply(totals(5, 6));
    open();
    // An unfilled tile gives no event to wait for, so pending work has to finish before the tiles
    // are read.
    idle();
    EXPECT_EQ(filled(tile(10)), c.score);
    EXPECT_EQ(filled(tile(11)), c.intent);
    EXPECT_EQ(filled(tile(12)), c.test);
    if (c.score) {
        EXPECT_EQ(tile(10)->mainTitle(), c.user.value("user_last_score").toString());
        // With user_wenli "wen" the subtitle is "河南 - 文科"; with "li" it is "河南 - 理科".
        const QString track = c.user.value("user_wenli") == "wen" ? QStringLiteral("文科") : QStringLiteral("理科");
        EXPECT_EQ(tile(10)->subTitle(), QStringLiteral("河南 - ") + track);
        EXPECT_EQ(tile(10)->bgColor(), QColor(0, 175, 240));
    } else {
        EXPECT_EQ(tile(10)->bgColor(), QColor(Qt::white));
    }
    if (c.intent) {
        EXPECT_EQ(tile(11)->mainTitle(), QString::fromLatin1(c.intentTitle));
        EXPECT_EQ(tile(11)->subTitle(), Strings::localized("home_selected"));
        EXPECT_EQ(tile(11)->bgColor(), QColor(245, 166, 35));
    }
    if (c.test) {
        EXPECT_EQ(tile(12)->mainTitle(), c.user.value("cp_result").toString());
        EXPECT_EQ(tile(12)->bgColor(), QColor(60, 92, 150));
    }
}

const QVariantMap kScore{{"user_last_score", "612"}, {"user_wenli", "li"}};
// Takes the base by value, so kScore stays unchanged between rows; a key present in both maps
// takes the value from the second.
QVariantMap with(QVariantMap base, const QVariantMap &more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// A score fills its tile only together with a track. In the intent row, province and city count as
// one, type and level as one each and wl not at all, giving "3"; a filter holding only wl and
// score leaves the tile unfilled. The row names become test name suffixes, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Settings, TileStateTest,
    ::testing::Values(
        TileCase{"ScoreWithoutTrack", {{"user_last_score", "612"}}, false, false, false, ""},
        TileCase{"ScoreAndScienceTrack", kScore, true, false, false, ""},
        TileCase{"ScoreAndArtsTrack", {{"user_last_score", "540"}, {"user_wenli", "wen"}}, true, false, false, ""},
        TileCase{"IntentKeysCountRegionOnce",
                 with(kScore, {{"recommend_filter_param_dict",
                                QVariantMap{{"loc_province", "[\"110000\",]"}, {"loc_city", "[\"420100\",]"},
                                            {"sch_type", "[\"综合\",]"}, {"sch_level", "[\"985\",]"}, {"wl", "li"}}}}),
                 true, true, false, "3"},
        TileCase{"FilterWithoutIntentKeys", with(kScore, {{"recommend_filter_param_dict", QVariantMap{{"wl", "li"}, {"score", "612"}}}}),
                 true, false, false, ""},
        TileCase{"PersonalityType", with(kScore, {{"cp_result", "INTJ"}}), true, false, true, ""},
        TileCase{"EmptyPersonalityType", with(kScore, {{"cp_result", ""}}), true, false, false, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HomeV3ViewControllerTest, CollectedCareersTileFromTheCountAnswerOnly)
{
    setProfile();
    setUser("user_didLogin", true);
    setUser("user_token", "tok-1");
    reply(totals(5, 6));
    // Three different counts show which entry is used: the tile must read 4, from "zhineng", not 9
    // or 2.
    server.setReply(kCollectPath,
                    FakeServer::Reply::json(ok({{"collect_list", QJsonArray{QJsonObject{{"collect_type", "zyb"}, {"count", 9}},
                                                                            QJsonObject{{"collect_type", "zhineng"}, {"count", 4}},
                                                                            QJsonObject{{"collect_type", "sch"}, {"count", 2}}}}})));
    open();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return filled(tile(13)); }));
    EXPECT_EQ(tile(13)->mainTitle(), "4");
    EXPECT_EQ(tile(13)->subTitle(), Strings::localized("home_collect_job"));
    const QVariantMap user = ToolsUtil::getUserConfig();
    EXPECT_EQ(user.value("user_collect_job_count").toString(), "4");
    EXPECT_EQ(user.value("user_collect_sch_count").toString(), "2");
    // This key must stay absent; a stored zero would fail here too.
    EXPECT_FALSE(user.contains("user_collect_major_count"));
    // Without this flag the loop would pass even if no request had gone to the collect path.
    bool asked = false;
    for (const FakeServer::Request &r : server.requests())
        if (r.path == kCollectPath) {
            asked = true;
            EXPECT_EQ(r.queryValue("token"), "tok-1");
            EXPECT_EQ(r.queryValue("wl"), "li");
        }
    EXPECT_TRUE(asked);
}

TEST_F(HomeV3ViewControllerTest, TotalsCountToTheAnswerAndAFailureKeepsThem)
{
    setProfile();
    setUser("user_token", "live-token");
    // A token left inside the stored filter must not be sent.
    setUser(RecommendFilter::kSettingsKey, QVariantMap{{"loc_name", "河南"}, {"wl", "li"}, {"score", "600"}, {"token", "stale"}});
    reply(totals(57, 33));
    open();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return dashboard->schoolCountLabel()->text() == "57"; }));
    EXPECT_EQ(dashboard->majorCountLabel()->text(), "33");
    EXPECT_TRUE(dashboard->resultView()->isVisible());
    // value(0) gives an empty map when nothing was recorded, so the checks below fail instead of
    // reading out of range.
    const QVariantMap body = recommendBodies().value(0);
    EXPECT_EQ(body.value("filter_type"), "num");
    EXPECT_EQ(body.value("token"), "live-token");
    EXPECT_FALSE(body.contains("batch"));

    // The server fails: the figures stay, they are not drawn as zero.
    server.setReply(kRecommendPath, FakeServer::Reply::json(QJsonObject{{"code", 10001}, {"msg", "busy"}}));
    NotificationCenter::defaultCenter().post(RecommendFilter::kRefreshNotification);
    // Waiting for the second request proves the refresh went out. Unchanged labels alone would
    // prove nothing, and idling afterwards gives the failed answer time to be handled.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return recommendBodies().size() == 2; }));
    idle();
    settle();
    EXPECT_EQ(dashboard->schoolCountLabel()->text(), "57");
    EXPECT_EQ(dashboard->majorCountLabel()->text(), "33");

    // No answer at all: the same.
    server.setReply(kRecommendPath, FakeServer::Reply::closeConnection());
    NotificationCenter::defaultCenter().post(RecommendFilter::kRefreshNotification);
    // The bound is open, so extra requests after the dropped connection do not break the wait.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return recommendBodies().size() >= 3; }));
    idle();
    settle();
    EXPECT_EQ(dashboard->schoolCountLabel()->text(), "57");

    // A good answer after two failures must still replace the old figures.
    reply(totals(12, 8));
    NotificationCenter::defaultCenter().post(RecommendFilter::kRefreshNotification);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return dashboard->schoolCountLabel()->text() == "12"; }));
    EXPECT_EQ(dashboard->majorCountLabel()->text(), "8");
}

TEST_F(HomeV3ViewControllerTest, ResultHalvesOpenTheListsOnTheirTabAndTheCaptionStripNothing)
{
    setProfile();
    reply(totals(5, 6));
    open();
    idle();
    // Called directly with a point in the caption strip, which belongs to neither half, so no
    // screen may be pushed.
    dashboard->gotoShowRecommendResult(QPointF(10, 5)); // the caption strip
    EXPECT_EQ(nav->topViewController(), dashboard.data());

    // Set before the tap, so the lists screen finds a page of schools instead of totals when it
    // asks.
    reply(schoolPage(3));
    tap(dashboard->majorResultButton());
    auto *lists = qobject_cast<RecommendSchMajorViewController *>(nav->topViewController());
    ASSERT_NE(lists, nullptr);
    // False stands for the right, major tab and true for the left, school tab.
    EXPECT_FALSE(lists->isSelectLeftOrRight);
    // The dashboard has to be on top again before its other half is tapped; lists is not used
    // again until it is reassigned.
    nav->popViewController(false);
    settle();
    idle();

    tap(dashboard->schoolResultButton());
    lists = qobject_cast<RecommendSchMajorViewController *>(nav->topViewController());
    ASSERT_NE(lists, nullptr);
    EXPECT_TRUE(lists->isSelectLeftOrRight);
    idle();
}

TEST_F(HomeV3ViewControllerTest, IntentTileLendsTheRequestDictionaryToTheFilterScreen)
{
    setProfile();
    reply(totals(5, 6));
    open();
    idle();
    tap(tile(11));
    auto *target = qobject_cast<TargetViewController *>(nav->topViewController());
    ASSERT_NE(target, nullptr);
    // Compares addresses, not contents: an equal copy would fail, because changes made on the
    // filter screen must reach the dashboard's own dictionary.
    EXPECT_EQ(target->paramDict.get(), dashboard->paramDict.get());
    idle();
}

} // namespace
