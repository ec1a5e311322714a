/*
 * Tests the filter screen from opening to leaving: labels and counts, the picker's ticks, the tabs
 * and pager, the veil, keyboard and screen reader use, and what is built late. A condition lives
 * in the opener's dictionary, which the screen edits when the picker is confirmed; the settings
 * are compared after the screen is left. Ticks in an open picker are provisional until then. The
 * fake server's request log shows what was asked, so many tests check a request, the dictionary,
 * the label and the stored filter against each other.
 */
#include "PixelCount.h"
#include "PointerDrag.h"
#include "TargetFixture.h"
#include "WindowAudit.h"

#include "View/RuleView.h"
#include "services/AnalyticsRecorder.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QImage>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// The request and settings key of school row 2, the condition these tests change most.
const QString kLevel = QStringLiteral("sch_level");
// The name of row 0 in the pickers, which stands for no condition at all.
const QString kAny = QStringLiteral("不限");

// The test keeps one reference and gives the screen another, so it can watch the screen's edits in
// the same map.
std::shared_ptr<QVariantMap> dictionary(const QVariantMap &entries)
{
    return std::make_shared<QVariantMap>(entries);
}

// ---- opening, labels and leaving ----

TEST_F(TargetScreenTest, StoredLevelsAreShownSelectedAndStoredUnchangedOnLeaving)
{
    // Has profile entries beside two conditions, so the test can show that leaving without a
    // change loses neither kind.
    setUser(RecommendFilter::kSettingsKey, QVariantMap{{"loc_name", QStringLiteral("河南")},
                                                       {"wl", "li"},
                                                       {"score", "600"},
                                                       {kLevel, "[\"985\",\"211\",]"},
                                                       {"master_level", "[\"in20-50\",]"}});
    // A copy of the stored filter: what the screen writes into it reaches the settings just
    // through the act of leaving.
    auto dict = std::make_shared<QVariantMap>(RecommendFilter::stored());
    open(dict);

    EXPECT_EQ(rowLabel(target->leftTableView(), 2), QStringLiteral("985、211"));
    EXPECT_EQ(rowLabel(target->leftTableView(), 3), QStringLiteral("20%-50%之间"));
    // A condition with no key shows its own title followed by "any", while one with values shows
    // the values alone.
    EXPECT_EQ(rowLabel(target->leftTableView(), 1), QStringLiteral("学校类型不限"));
    EXPECT_EQ(target->schoolLevelSelectArr, (QStringList{"985", "211"}));
    EXPECT_EQ(target->leftButton()->text(), QStringLiteral("学校（12）"));
    EXPECT_EQ(target->rightButton()->text(), QStringLiteral("专业（34）"));
    // The count asks with the opener's dictionary, as a totals request.
    ASSERT_EQ(countRequests(), 1);
    EXPECT_EQ(countBodies().first().value("filter_type").toString(), "num");
    EXPECT_EQ(countBodies().first().value(kLevel).toString(), "[\"985\",\"211\",]");
    EXPECT_EQ(dict->value("filter_type").toString(), "num"); // edited in place

    RefreshCounter refresh;
    leave();
    EXPECT_EQ(refresh.count, 1);
    // Compared as a whole: filter_type is now in the opener's dictionary but must not get into the
    // settings.
    EXPECT_EQ(storedFilter(), (QVariantMap{{"loc_name", QStringLiteral("河南")},
                                           {"wl", "li"},
                                           {"score", "600"},
                                           {kLevel, "[\"985\",\"211\",]"},
                                           {"master_level", "[\"in20-50\",]"}}));
}

TEST_F(TargetScreenTest, WithoutAnOpenerDictionaryTheScreenStartsFromTheStoredFilterOrTheProfile)
{
    // Read, extended and saved back, so the rest of the app configuration stays as it was.
    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert("current_location", QStringLiteral("湖北"));
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    setUser("user_last_score", "577");
    setUser("batch", "bk2");
    setUser("user_token", "secret-token");
    open();
    ASSERT_EQ(countRequests(), 1);
    const QVariantMap body = countBodies().first();
    EXPECT_EQ(body.value("loc_name").toString(), QStringLiteral("湖北"));
    // No wenli value was set here, so "li" is the default. A later test sets "wen" and sees that
    // sent instead.
    EXPECT_EQ(body.value("wl").toString(), "li");
    EXPECT_EQ(body.value("score").toString(), "577");
    // batch and the user token are both set above, yet neither is taken into the request made from
    // the profile.
    EXPECT_FALSE(body.contains("batch"));
    EXPECT_FALSE(body.contains("token"));
    leave();

    // Once a filter is stored, the screen starts from it.
    setUser(RecommendFilter::kSettingsKey, QVariantMap{{"loc_name", QStringLiteral("河南")}, {"sch_type", "[\"综合\",]"}});
    // The app configuration still says 湖北, so the 河南 sent now can come just from the stored
    // filter: once there is one, it wins over the profile.
    open();
    EXPECT_EQ(countBodies().last().value("loc_name").toString(), QStringLiteral("河南"));
    EXPECT_EQ(countBodies().last().value("sch_type").toString(), QStringLiteral("[\"综合\",]"));
    EXPECT_EQ(rowLabel(target->leftTableView(), 1), QStringLiteral("综合"));
}

// A student with a score but no stored filter yet: leaving stores the profile the screen worked from,
// so the next count (and every list reading the stored filter) still names province, track and score.
TEST_F(TargetScreenTest, LeavingTheFirstTimeStoresTheProfileItCountedWith)
{
    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert("current_location", QStringLiteral("北京"));
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    setUser("user_last_score", "650");
    setUser("user_wenli", "wen");
    // The premise of the test. With a filter already stored, the screen would not build one from
    // the profile.
    ASSERT_FALSE(RecommendFilter::isStored());
    open();
    tapSchoolRow(2);
    tapPicker("985");
    confirm();
    leave();

    // The exact map: three profile entries taken from the settings and the one condition chosen,
    // without filter_type.
    EXPECT_EQ(storedFilter(), (QVariantMap{{"loc_name", QStringLiteral("北京")},
                                           {"wl", "wen"},
                                           {"score", "650"},
                                           {kLevel, "[\"985\",]"}}));
    // A new screen without a dictionary, so these values come from what the first one stored.
    open();
    const QVariantMap again = countBodies().last();
    EXPECT_EQ(again.value("loc_name").toString(), QStringLiteral("北京"));
    EXPECT_EQ(again.value("wl").toString(), "wen");
    EXPECT_EQ(again.value("score").toString(), "650");
    EXPECT_EQ(again.value(kLevel).toString(), "[\"985\",]");
}

TEST_F(TargetScreenTest, LeavingKeepsWhatAnotherScreenStoredMeanwhileAndStoresNoRequestKey)
{
    setUser(RecommendFilter::kSettingsKey, QVariantMap{{"loc_name", QStringLiteral("河南")}, {"score", "600"}});
    // Opened from the lists: their school body with its request keys.
    auto dict = dictionary({{"loc_name", QStringLiteral("河南")},
                            {"score", "600"},
                            {"batch", "bk1"},
                            {"filter_type", "sch"},
                            {"start", 40},
                            {"count", 20},
                            {"token", "abc"}});
    // The dictionary was filled before the personality type is stored below, so it has no
    // cp_result. Writing it over the settings as it stands would erase that value.
    open(dict);
    // The test result stores a personality type while the screen is open.
    RecommendFilter::merge({{"cp_result", "INFP"}}, {}, {{"cp_result", "INFP"}});

    tapSchoolRow(2);
    tapPicker("985");
    confirm();
    leave();

    // Both values must be there: leaving merges the screen's conditions into the settings as they
    // are now, not as they were on opening.
    const QVariantMap stored = storedFilter();
    EXPECT_EQ(stored.value("cp_result").toString(), "INFP");
    EXPECT_EQ(stored.value(kLevel).toString(), "[\"985\",]");
    for (const QString &key : RecommendFilter::requestKeys())
        EXPECT_FALSE(stored.contains(key)) << key.toStdString();
    // The opener's dictionary holds the new condition at once.
    EXPECT_EQ(dict->value(kLevel).toString(), "[\"985\",]");
}

// ---- ticking and confirming ----

TEST_F(TargetScreenTest, TickingRulesOfThePicker)
{
    open();
    tapSchoolRow(1);
    ASSERT_TRUE(target->isPickerShown());
    EXPECT_EQ(target->titleItem()->text(), QStringLiteral("学校类型"));
    // The "any" tick stands for the absence of values, so the picker has a tick even when the
    // filter has no key for this condition.
    EXPECT_EQ(drawnTicks(), QList<int>{0}); // nothing chosen: "any"

    // Looked up by name, so the checks do not depend on where these types stand in the table.
    const int gongke = pickerRowNamed(QStringLiteral("工科"));
    const int shifan = pickerRowNamed(QStringLiteral("师范"));
    tapPicker(QStringLiteral("工科"));
    tapPicker(QStringLiteral("师范"));
    // Row 0 was ticked before. The first value removes it and the second is added behind the
    // first, so the list keeps the order of tapping.
    EXPECT_EQ(target->pickSelectIndexPaths, (QList<int>{gongke, shifan})) << "ticking a value unticks any";
    EXPECT_EQ(drawnTicks(), (QList<int>{gongke, shifan}));

    tapPicker(kAny);
    // From here the ticks go from two values to {0}, to one value, back to {0}, and stay {0}. The
    // list is never empty, and row 0 never stands beside another row.
    EXPECT_EQ(drawnTicks(), QList<int>{0}) << "any clears the others";

    tapPicker(QStringLiteral("工科"));
    EXPECT_EQ(drawnTicks(), QList<int>{gongke});
    tapPicker(QStringLiteral("工科"));
    EXPECT_EQ(drawnTicks(), QList<int>{0}) << "unticking the last value returns to any";
    tapPicker(kAny);
    EXPECT_EQ(drawnTicks(), QList<int>{0}) << "any stays ticked alone";
}

TEST_F(TargetScreenTest, ConfirmingReplacesTheConditionAndAnyRemovesItsKey)
{
    auto dict = dictionary({{"wl", "li"}, {kLevel, "[\"211\",]"}});
    open(dict);

    tapSchoolRow(2);
    EXPECT_EQ(drawnTicks(), QList<int>{pickerRowNamed("211")}) << "the picker opens on what is chosen";
    tapPicker(kAny);
    confirm();
    EXPECT_FALSE(target->isPickerShown());
    // "Any" is expressed by removing the key. An empty list or the value "all" left in its place
    // would still count as an entry in the request.
    EXPECT_FALSE(dict->contains(kLevel));
    EXPECT_EQ(rowLabel(target->leftTableView(), 2), QStringLiteral("学校级别不限"));
    // One count came from opening and the second from this confirmation. The request goes out
    // asynchronously, so it is waited for.
    EXPECT_TRUE(TestUtil::waitUntil([&] { return countRequests() == 2; }));
    EXPECT_FALSE(countBodies().last().contains(kLevel));

    tapSchoolRow(2);
    tapPicker("985");
    tapPicker(QStringLiteral("普通院校"));
    confirm();
    // The values are written in the order of ticking, with the trailing comma that the label
    // composers accept.
    EXPECT_EQ(dict->value(kLevel).toString(), "[\"985\",\"normal\",]");
    EXPECT_EQ(rowLabel(target->leftTableView(), 2), QStringLiteral("985、普通院校"));

    // Unticking one of them and confirming drops it: label and filter agree.
    tapSchoolRow(2);
    // The picker opened with both values ticked, so this tap unticks one. The new list replaces
    // the old one; adding to it would have left "normal" in place.
    tapPicker(QStringLiteral("普通院校"));
    confirm();
    EXPECT_EQ(dict->value(kLevel).toString(), "[\"985\",]");
    EXPECT_EQ(rowLabel(target->leftTableView(), 2), QStringLiteral("985"));

    leave();
    EXPECT_EQ(storedFilter().value(kLevel).toString(), "[\"985\",]");
}

TEST_F(TargetScreenTest, RegionSplitsHotCitiesFromProvincesAndAnyRemovesBothKeys)
{
    auto dict = dictionary({{"wl", "li"}});
    open(dict);
    tapSchoolRow(0);
    EXPECT_EQ(target->titleItem()->text(), QStringLiteral("地区"));
    tapPicker(QStringLiteral("广州"));
    tapPicker(QStringLiteral("河南"));
    // Ticked in the order 广州, 河南, 北京. The split gives loc_city 440100 and 110000 and loc_province
    // 410000, each keeping its own part of that order.
    tapPicker(QStringLiteral("北京")); // the first 北京 row is the hot city
    confirm();
    EXPECT_EQ(dict->value("loc_city").toString(), "[\"440100\",\"110000\",]");
    EXPECT_EQ(dict->value("loc_province").toString(), "[\"410000\",]");
    // The label puts the cities before the provinces, so 北京 is shown ahead of 河南 although it was
    // ticked later.
    EXPECT_EQ(rowLabel(target->leftTableView(), 0), QStringLiteral("广州、北京、河南"));

    tapSchoolRow(0);
    tapPicker(kAny);
    confirm();
    // One row controls two keys, and both have to go. A province left behind would still narrow
    // the count while the row says "any".
    EXPECT_FALSE(dict->contains("loc_city"));
    EXPECT_FALSE(dict->contains("loc_province"));
    EXPECT_EQ(rowLabel(target->leftTableView(), 0), QStringLiteral("地区不限"));
}

TEST_F(TargetScreenTest, RegionHeadingsCannotBeTickedAndAreHalfAsHigh)
{
    open();
    tapSchoolRow(0);
    TableView *picker = target->pickerTableView();
    // Row 0 is an ordinary option and gives the height to measure against.
    const qreal full = picker->rectForRow({0, 0}).height();
    for (int heading : {1, 10}) {
        EXPECT_TRUE(TargetOptionTables::isHeading(target->pickDataList.value(heading)));
        EXPECT_DOUBLE_EQ(picker->rectForRow({0, heading}).height(), full / 2);
        tapRow(picker, heading);
        // The tap is ignored altogether: it neither ticks the heading nor clears the "any" tick.
        EXPECT_EQ(target->pickSelectIndexPaths, QList<int>{0}) << "heading " << heading;
    }
    cancel();
    // Other pickers have no half rows.
    tapSchoolRow(2);
    // The same table is used again for the levels, so row 1 must be full height now. The height
    // depends on the condition shown, not on the row number alone.
    EXPECT_DOUBLE_EQ(picker->rectForRow({0, 1}).height(), full);
}

TEST_F(TargetScreenTest, CancelAndATapOnTheVeilChangeNothing)
{
    auto dict = dictionary({{"wl", "li"}, {"sch_type", "[\"综合\",]"}});
    open(dict);
    for (bool viaVeil : {false, true}) {
        tapSchoolRow(1);
        // 综合 is already ticked, so this adds a second tick that must be thrown away, once through
        // the cancel button and once through the veil.
        tapPicker(QStringLiteral("工科"));
        if (viaVeil) {
            DimmingView *veil = target->pickerBackgroundView();
            ASSERT_NE(veil, nullptr);
            EXPECT_EQ(veil->parentWidget(), window.get()) << "the veil lies in the window, over the navigation bar";
            tap(veil);
        } else {
            cancel();
        }
        EXPECT_FALSE(target->isPickerShown());
        EXPECT_EQ(dict->value("sch_type").toString(), QStringLiteral("[\"综合\",]"));
        EXPECT_EQ(rowLabel(target->leftTableView(), 1), QStringLiteral("综合"));
        // Still the count from opening: dismissing the picker asks the server nothing.
        EXPECT_EQ(countRequests(), 1);
        // The provisional ticks are dropped on closing, so they cannot leak into the next
        // condition opened.
        EXPECT_TRUE(target->pickSelectIndexPaths.isEmpty());
    }
    tapSchoolRow(1);
    // The ticks are rebuilt from the condition in the dictionary, so the discarded 工科 does not
    // come back.
    EXPECT_EQ(drawnTicks(), QList<int>{pickerRowNamed(QStringLiteral("综合"))});
}

TEST_F(TargetScreenTest, ConditionRowsIgnoreTapsWhileThePickerIsShown)
{
    open();
    tapSchoolRow(2);
    const QVariantList levels = target->pickDataList;
    // The veil covers the rows; a row pressed through accessibility is still refused.
    target->leftTableView()->cellForRow({0, 5})->tap();
    settle();
    // schoolSelectItem tells which condition the open picker belongs to. If the tap changed it,
    // confirming would put level values under another condition's key.
    EXPECT_EQ(target->schoolSelectItem, 2);
    EXPECT_EQ(target->pickDataList, levels);
}

// ---- vocational level ----

TEST_F(TargetScreenTest, VocationalLevelRefusesFrozenRowsAndLeavesTheirKeysOut)
{
    // Set before opening. With "zk1" the flag isBKOrZK is false and the screen uses the vocational
    // rules.
    setUser("batch", "zk1");
    // Holds three conditions that do not apply at this level and one, sch_type, that does, as if
    // they had been chosen earlier.
    auto dict = dictionary({{"wl", "li"},
                            {kLevel, "[\"985\",]"},
                            {"master_level", "[\"gt50\",]"},
                            {"major_abroad_level", "[\"lv1\",]"},
                            {"sch_type", "[\"综合\",]"}});
    open(dict);
    EXPECT_FALSE(target->isBKOrZK);
    const QVariantMap body = countBodies().first();
    // The frozen keys are left out from the very first request, before the user touches anything,
    // while sch_type still goes through.
    EXPECT_FALSE(body.contains(kLevel));
    EXPECT_FALSE(body.contains("master_level"));
    EXPECT_FALSE(body.contains("major_abroad_level"));
    EXPECT_EQ(body.value("sch_type").toString(), QStringLiteral("[\"综合\",]"));
    // The row reads "any" although the opener supplied 985, so the label agrees with the request
    // that was sent.
    EXPECT_EQ(rowLabel(target->leftTableView(), 2), QStringLiteral("学校级别不限"));

    const int eventsBefore = int(AnalyticsRecorder::recordedEvents().size());
    for (int row : {2, 3, 4}) {
        // Clears the previous message first, so the status checked below belongs to this tap and
        // not to the row before.
        ProgressHUD::dismiss();
        tapSchoolRow(row);
        EXPECT_FALSE(target->isPickerShown()) << "school row " << row;
        EXPECT_EQ(ProgressHUD::status(), Strings::localized("target_alert_zk_no_data"));
    }
    ProgressHUD::dismiss();
    // The last major row, difficulty of going abroad, is frozen like the three school rows.
    tapMajorRow(2);
    EXPECT_FALSE(target->isPickerShown());
    EXPECT_EQ(ProgressHUD::status(), Strings::localized("target_alert_zk_no_data"));
    // Compared with the number taken before the four refused taps, since opening the screen may
    // have recorded events of its own.
    EXPECT_EQ(AnalyticsRecorder::recordedEvents().size(), eventsBefore) << "a refused row sends no event";

    ProgressHUD::dismiss();
    tapMajorRow(0);
    ASSERT_TRUE(target->isPickerShown());
    // Major categories stay open at this level but come from the vocational table: 20 rows, "any"
    // included, where the bachelor table has 13.
    EXPECT_EQ(target->pickDataList, target->tables().zkMajorTypeArr);
    EXPECT_EQ(target->pickDataList.size(), 20);
    cancel();

    leave();
    const QVariantMap stored = storedFilter();
    // None of the frozen conditions was touched, and still they are not stored. A condition that
    // cannot be seen or changed here must not go on narrowing other lists.
    EXPECT_FALSE(stored.contains(kLevel));
    EXPECT_FALSE(stored.contains("master_level"));
    EXPECT_FALSE(stored.contains("major_abroad_level"));
    EXPECT_TRUE(stored.contains("sch_type"));
}

TEST_F(TargetScreenTest, OpeningAConditionSendsItsEvent)
{
    open();
    tapSchoolRow(4);
    cancel();
    tapMajorRow(2);
    cancel();
    const auto events = AnalyticsRecorder::recordedEvents();
    ASSERT_GE(events.size(), 2);
    // Counted from the end because earlier events may be in the record. The two opened rows must
    // be the last two entries, in the order of tapping.
    EXPECT_EQ(events[events.size() - 2].eventId, "intent_sch_abroad_ratio");
    EXPECT_EQ(events.last().eventId, "intent_major_abroad_difficult");
    // Cancelling leaves the picker's data in place, so it still shows which table the last row
    // opened.
    EXPECT_EQ(target->pickDataList, target->tables().abroadDifficultArr);
}

// ---- counts ----

TEST_F(TargetScreenTest, AnOlderCountArrivingLastIsDropped)
{
    open();
    // The first confirmation's count is slow and says 1 / 1; the second's is quick and says 5 / 6.
    server.setReply(kCountPath, FakeServer::Reply::slow(600, FakeServer::Reply::json(countAnswer(1, 1))));
    tapSchoolRow(2);
    tapPicker("985");
    confirm();
    // The slow reply must belong to the second request. If the script were changed before that
    // request arrived, it would get the quick answer and nothing would be out of order.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() >= 2; }));
    answerCounts(5, 6);
    tapSchoolRow(2);
    tapPicker("211");
    confirm();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return target->schoolCount == 5; }));
    // Longer than the 600 of the slow reply, so its 1 / 1 has had time to arrive. Without the wait
    // the test would pass even if a late answer overwrote the figures.
    TestUtil::spin(900); // the slow answer arrives meanwhile
    // Opening plus two confirmations: the dropped answer is not asked for again.
    EXPECT_EQ(server.requestCount(), 3);
    EXPECT_EQ(target->schoolCount, 5);
    EXPECT_EQ(target->rightButton()->text(), QStringLiteral("专业（6）"));
}

TEST_F(TargetScreenTest, AFailedCountKeepsTheLastFiguresAndShowsWhy)
{
    open();
    // Three ways to fail: the server refuses, the HTTP answer is an error, or a success has no
    // totals. Each maps to a text of the app's own; the server's "bad" is not shown.
    const struct
    {
        const char *what;
        FakeServer::Reply reply;
        QString why;
    } cases[] = {
        {"a refusal", FakeServer::Reply::json(QJsonObject{{"code", 10001}, {"msg", "bad"}}),
         Strings::localized("http_response_parameter_error")},
        {"no answer", FakeServer::Reply::text("oops", "text/plain", 500), Strings::localized("alert_cannot_connect_server")},
        {"an answer without totals", FakeServer::Reply::json(QJsonObject{{"code", 0}, {"data", QJsonObject{}}}),
         Strings::localized("alert_server_died")},
    };
    for (const auto &c : cases) {
        // Without this the message of the case before would satisfy the wait below at once.
        ProgressHUD::dismiss();
        server.setReply(kCountPath, c.reply);
        const int before = countRequests();
        tapSchoolRow(5);
        // The same option is tapped in each round, so it is ticked, unticked and ticked again.
        // Each confirmation sends a count either way, which is what the test needs.
        tapPicker(QStringLiteral("男女均衡"));
        confirm();
        // Both conditions are needed: the request shows that this round was asked, and the visible
        // message that its answer was handled.
        ASSERT_TRUE(TestUtil::waitUntil([&] { return countRequests() > before && ProgressHUD::isVisible(); })) << c.what;
        EXPECT_EQ(ProgressHUD::status(), c.why) << c.what;
        // The figures from opening stay. A failed count must not show 0, which would read as "no
        // school matches".
        EXPECT_EQ(target->schoolCount, 12) << c.what;
        EXPECT_EQ(target->leftButton()->text(), QStringLiteral("学校（12）")) << c.what;
        EXPECT_EQ(target->rightButton()->text(), QStringLiteral("专业（34）")) << c.what;
    }
}

// ---- tabs, pager and veil ----

TEST_F(TargetScreenTest, TabsMoveThePagerAndTheFlagFollowsIt)
{
    open();
    PagingScrollView *pager = target->mainScrollView();
    RuleView *flag = target->selectedFlagView();
    const int w = target->view()->width();
    // Centred under the left half: a quarter point at the phone's width (53.75).
    const qreal flagHome = (w / 2.0 - 80) / 2;
    EXPECT_EQ(flag->frame().x(), flagHome);

    tap(target->rightButton());
    EXPECT_FALSE(target->isSelectLeftOrRight);
    EXPECT_EQ(pager->contentOffset(), pager->width());
    // The pages move by a full width and the flag by half of it, the distance between the tabs: at
    // 375 wide it goes from 53.75 to 241.25.
    EXPECT_EQ(flag->frame().x(), flagHome + w / 2.0);
    EXPECT_TRUE(target->rightTableView()->isVisibleTo(target->view()));

    // Integer division gives an offset of 93 at a width of 375, so the flag stands 46.5 from its
    // start. It follows positions between the pages, not just the two ends.
    pager->setContentOffset(w / 4);
    EXPECT_EQ(flag->frame().x(), flagHome + (w / 4) / 2.0);

    tap(target->leftButton());
    EXPECT_TRUE(target->isSelectLeftOrRight);
    EXPECT_EQ(pager->contentOffset(), 0);
    EXPECT_EQ(flag->frame().x(), flagHome);
}

TEST_F(TargetScreenTest, DraggingThePagerTurnsToTheMajorTab)
{
    open();
    // The drag starts on a row, so the pager has to take over a press that the row received first.
    QWidget *row = cellAt(target->leftTableView(), 1);
    ASSERT_NE(row, nullptr);
    // Points stay put on the screen while the row under the finger moves with the pages.
    QWidget *pager = target->mainScrollView();
    // Mapped anew for each event. With a fixed point in the row, the row's own movement would be
    // added to the finger's and the drag would come out wrong.
    auto at = [&](QPoint inPager) { return row->mapFrom(pager, inPager); };
    const QPoint start = row->mapTo(pager, row->rect().center());
    QTest::mousePress(row, Qt::LeftButton, {}, at(start));
    // Six small steps, 120 in total: less than half of a 375 wide page, and still enough to turn
    // it.
    for (int dx = 20; dx <= 120; dx += 20)
        QTest::mouseMove(row, at(start - QPoint(dx, 0)));
    QTest::mouseRelease(row, Qt::LeftButton, {}, at(start - QPoint(120, 0)));
    settle();
    EXPECT_FALSE(target->isSelectLeftOrRight);
    EXPECT_EQ(target->mainScrollView()->contentOffset(), target->mainScrollView()->width());
    EXPECT_FALSE(target->isPickerShown()) << "a drag is not a tap on the row";
}

TEST_F(TargetScreenTest, PulledPastTheSchoolTabThePagesGiveAndSpringBackWithTheTabAndFlagKept)
{
    open();
    PagingScrollView *pager = target->mainScrollView();
    RuleView *flag = target->selectedFlagView();
    // Taken before the pull and compared twice, during it and after it.
    const qreal flagHome = flag->frame().x();
    QWidget *row = cellAt(target->leftTableView(), 1);
    ASSERT_NE(row, nullptr);
    PointerDrag pull(row, QRectF(row->rect()).center());
    pull.moveBy(QPointF(80, 0), 4);
    // The offset goes below zero by the distance pulled, so the page follows the finger one to one
    // past the edge.
    EXPECT_EQ(pager->contentOffset(), -80);
    EXPECT_EQ(target->leftTableView()->mapTo(pager, QPoint(0, 0)).x(), 80) << "the school page comes along";
    // The flag normally moves by half the offset, which would be 40 to the left here. It has to
    // stop at the first tab instead.
    EXPECT_EQ(flag->frame().x(), flagHome) << "the flag stays under the school tab";
    pull.release(500);
    settle();
    EXPECT_EQ(pager->contentOffset(), 0);
    EXPECT_EQ(target->leftTableView()->mapTo(pager, QPoint(0, 0)).x(), 0);
    EXPECT_TRUE(target->isSelectLeftOrRight);
    EXPECT_EQ(flag->frame().x(), flagHome);
    EXPECT_FALSE(target->isPickerShown()) << "a drag is not a tap on the row";
}

TEST_F(TargetScreenTest, LeavingWhileThePickerIsShownRemovesTheVeil)
{
    open();
    tapSchoolRow(3);
    // The veil's parent is the window, not the screen, so popping the screen does not delete it by
    // itself. The guarded pointer shows whether the screen cleaned it up.
    QPointer<DimmingView> veil = target->pickerBackgroundView();
    ASSERT_TRUE(veil);
    ASSERT_TRUE(veil->isVisible());
    RefreshCounter refresh;
    leave();
    EXPECT_TRUE(veil.isNull());
    // Searches the whole window too, in case another veil was made beside the one being watched.
    EXPECT_TRUE(window->findChildren<DimmingView *>().isEmpty());
    // Leaving with an open picker still posts the refresh once, as leaving without one does.
    EXPECT_EQ(refresh.count, 1);
    flushDeletes();
    EXPECT_TRUE(target.isNull());
}

TEST_F(TargetScreenTest, PickerSitsBelowTheVeilAndReturnsBelowTheBottomEdge)
{
    open();
    QWidget *root = target->view();
    tapSchoolRow(2);
    // Already in window coordinates, since the window is the veil's parent. The toolbar lives in
    // the screen and has to be mapped before the two are compared.
    const QRect veil = target->pickerBackgroundView()->geometry();
    const QPoint toolbarTop = target->pickerToolbar()->mapTo(window.get(), QPoint(0, 0));
    EXPECT_EQ(veil.top(), 0);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: the veil ends exactly
    // where the toolbar starts, with no gap and no overlap.
    EXPECT_EQ(veil.bottom() + 1, toolbarTop.y());
    EXPECT_EQ(target->pickerTableView()->y(), target->pickerToolbar()->y() + Toolbar::kHeight);
    // From top to bottom the window holds veil, toolbar and options, and the options end at the
    // last row of the screen.
    EXPECT_EQ(target->pickerTableView()->geometry().bottom(), root->height() - 1);
    // Every option and the bar's buttons are seen where a screen reader finds them.
    const QList<TableViewCell *> options = target->pickerTableView()->visibleCells();
    // With no visible cells the loop below would test just the toolbar's buttons and pass without
    // looking at an option.
    ASSERT_FALSE(options.isEmpty());
    QList<QWidget *> seen(options.cbegin(), options.cend());
    for (QPushButton *button : target->pickerToolbar()->findChildren<QPushButton *>())
        seen << button;
    for (QWidget *element : seen) {
        // Filled in by the audit with the reason an element is not seen, so that a failure says
        // more than which widget it was.
        QString why;
        EXPECT_TRUE(WindowAudit::isSeen(window.get(), element, &why)) << element->accessibleName().toStdString() << ": " << why.toStdString();
    }
    // The region picker is taller.
    cancel();
    // Moved to or below the lower edge. The position and the visibility are checked separately,
    // because a widget outside the visible area is not hidden by that alone.
    EXPECT_GE(target->pickerToolbar()->y(), root->height());
    EXPECT_FALSE(target->pickerBackgroundView()->isVisible());
    // Below the bottom edge the picker is gone for screen readers too.
    EXPECT_FALSE(target->pickerToolbar()->isVisible());
    EXPECT_FALSE(target->pickerTableView()->isVisible());
    tapSchoolRow(0);
    // The veil is fitted again each time the picker is shown: with the taller region picker it has
    // to end higher up.
    EXPECT_EQ(target->pickerBackgroundView()->geometry().bottom() + 1,
              target->pickerToolbar()->mapTo(window.get(), QPoint(0, 0)).y());
    // A smaller y means the toolbar starts further up, hence a taller picker. toolbarTop is the
    // value saved from the level picker.
    EXPECT_LT(target->pickerToolbar()->mapTo(window.get(), QPoint(0, 0)).y(), toolbarTop.y());
}

// ---- keyboard and accessibility ----

TEST_F(TargetScreenTest, RowsAndPickerWorkByKeyboardAndThroughAccessibility)
{
    auto dict = dictionary({{"wl", "li"}});
    open(dict);
    // Keyboard: focus a row, Return opens its picker; Space ticks; Escape cancels.
    TableViewCell *levelRow = cellAt(target->leftTableView(), 2);
    // Focus is set first because Return acts on the focused row.
    levelRow->setFocus();
    QTest::keyClick(levelRow, Qt::Key_Return);
    settle();
    ASSERT_TRUE(target->isPickerShown());
    TableViewCell *row985 = cellAt(target->pickerTableView(), pickerRowNamed("985"));
    row985->setFocus();
    QTest::keyClick(row985, Qt::Key_Space);
    settle();
    EXPECT_EQ(target->pickSelectIndexPaths, QList<int>{pickerRowNamed("985")});
    // If a tick rebuilt the row, the focus would be lost and a keyboard user would have to start
    // again from the top of the list.
    EXPECT_TRUE(row985->hasFocus()) << "ticking keeps the focus on the row";
    // Sent to the screen's view and not to the row, so the screen itself has to handle Escape.
    QTest::keyClick(target->view(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(target->isPickerShown());

    // The list's own keys: arrows move to a row, Return opens its picker.
    TableView *school = target->leftTableView();
    school->setFocus();
    QTest::keyClick(school, Qt::Key_Down);
    QTest::keyClick(school, Qt::Key_Down);
    // The test does not assume which row two presses reach. It asks the table and later compares
    // the condition opened with that answer.
    ASSERT_TRUE(school->keyboardRow().has_value());
    EXPECT_TRUE(school->cellForRow(*school->keyboardRow())->isHighlighted());
    QTest::keyClick(school, Qt::Key_Return);
    settle();
    ASSERT_TRUE(target->isPickerShown());
    EXPECT_EQ(target->schoolSelectItem, school->keyboardRow()->row);
    cancel();

    // Accessibility: press the row, the option and the confirm button.
    auto press = [](QWidget *w) {
        // Goes through the accessibility interface as a screen reader does, with no mouse event.
        // Its ASSERTs leave just the lambda, so the expectations after each call still matter.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(iface, nullptr);
        ASSERT_NE(iface->actionInterface(), nullptr);
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        settle();
    };
    press(cellAt(target->leftTableView(), 2));
    ASSERT_TRUE(target->isPickerShown());
    TableViewCell *row211 = cellAt(target->pickerTableView(), pickerRowNamed("211"));
    // The state is a copy, so it keeps the values from before the press; it is queried again
    // afterwards.
    QAccessible::State before = QAccessible::queryAccessibleInterface(row211)->state();
    EXPECT_TRUE(before.checkable);
    EXPECT_FALSE(before.checked);
    press(row211);
    QAccessibleInterface *tick = QAccessible::queryAccessibleInterface(row211);
    EXPECT_TRUE(tick->state().checked);
    EXPECT_EQ(tick->text(QAccessible::Name), "211");
    QAccessibleInterface *veil = QAccessible::queryAccessibleInterface(target->pickerBackgroundView());
    // To a screen reader the veil is a button named like the cancel action, since that is what
    // tapping it does.
    EXPECT_EQ(veil->role(), QAccessible::Button);
    EXPECT_EQ(veil->text(QAccessible::Name), Strings::localized("action_cancel"));
    press(target->sureItem()); // a button's press action clicks it a moment later
    EXPECT_TRUE(TestUtil::waitUntil([&] { return dict->contains(kLevel); }));
    EXPECT_EQ(dict->value(kLevel).toString(), "[\"211\",]");
}

} // namespace

namespace {

// With animations on, as in the running program: the picker slides up, then the veil fades in;
// hiding fades the veil out, then slides the picker away; leaving mid-way leaves nothing behind.
TEST_F(TargetScreenTest, AnimatedPickerSlidesThenFadesAndBack)
{
    open();
    // Switched on after open(), so the push itself is immediate and just the picker is animated.
    Animations::setEnabled(true);
    const int h = target->view()->height();
    tapSchoolRow(2);
    // Full opacity is the last step of showing, so once it is reached the slide is finished too
    // and positions can be checked.
    ASSERT_TRUE(TestUtil::waitUntil([&] {
        return target->pickerBackgroundView() && target->pickerBackgroundView()->opacity() == 1.0;
    }));
    EXPECT_LT(target->pickerToolbar()->y() + Toolbar::kHeight, h);
    EXPECT_EQ(target->pickerTableView()->y(), target->pickerToolbar()->y() + Toolbar::kHeight);

    cancel();
    // The toolbar reaching the lower edge is the last step of hiding. By then the veil has faded,
    // so it must already be hidden.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return target->pickerToolbar()->y() >= h; }));
    EXPECT_FALSE(target->isPickerShown());
    EXPECT_FALSE(target->pickerBackgroundView()->isVisible());

    // Leaving while the picker is still sliding up.
    tapSchoolRow(1);
    // tapSchoolRow waits just a moment, so the veil exists but the slide has not ended when the
    // screen is left.
    QPointer<DimmingView> veil = target->pickerBackgroundView();
    leave();
    // Gives an animation or callback that was still pending time to run after the screen has gone.
    // One that touched a deleted widget, or made a new veil, would show up here.
    TestUtil::spin(700);
    EXPECT_TRUE(veil.isNull());
    EXPECT_TRUE(window->findChildren<DimmingView *>().isEmpty());
    Animations::setEnabled(false);
}

// The region files are read for the program once: a later screen has the very table the first one
// had, and it is the table the shipped files give.
TEST_F(TargetScreenTest, ScreensShareTheRegionTableReadOnceFromTheShippedFiles)
{
    // Builds its own tables from the shipped files and serves as the reference for the shared one.
    const TargetOptionTables fresh;
    open();
    // A QVariantList shares its data when copied. Holding this copy keeps the data alive after the
    // first screen is gone, so its address cannot be reused by another table.
    const QVariantList first = target->tables().areaList;
    EXPECT_EQ(first, fresh.areaList);
    EXPECT_EQ(target->tables().provinceList, fresh.provinceList);
    leave();
    open();
    // Compares addresses, not contents: equal pointers mean the second screen has the same data,
    // where a second reading would give an equal list at another address.
    EXPECT_EQ(target->tables().areaList.constData(), first.constData());
    EXPECT_EQ(target->tables().areaList, fresh.areaList);
}

// The picker and the major conditions' rows are made when first needed, and then work as ever: the
// picker on the first tap of a condition, the major rows when their page first comes into view (by
// the tab or by a drag that shows part of it).
class TargetMadeWhenNeededTest : public TargetScreenTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(TargetMadeWhenNeededTest, PickerAndMajorRowsAreMadeWhenFirstNeeded)
{
    // True opens the major page by its tab, false by moving the pager.
    const bool byTab = GetParam();
    open();
    // Null until first needed, so code that uses these accessors has to expect null before the
    // first tap on a condition.
    EXPECT_EQ(target->pickerTableView(), nullptr);
    EXPECT_EQ(target->pickerToolbar(), nullptr);
    EXPECT_FALSE(target->majorRowsShown());
    EXPECT_EQ(target->rightTableView(), nullptr);
    EXPECT_EQ(target->leftTableView()->numberOfRows(0), 6);
    // Escape with no picker made leaves the screen as it is.
    QTest::keyClick(target->view(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(target->isPickerShown());

    if (byTab) {
        tap(target->rightButton());
    } else {
        // An offset of 20 shows a thin strip of the major page. That must be enough to make its
        // rows, or the user would drag in an empty page.
        target->mainScrollView()->setContentOffset(20);
        settle();
    }
    EXPECT_TRUE(target->majorRowsShown());
    ASSERT_NE(target->rightTableView(), nullptr);
    EXPECT_TRUE(target->rightTableView()->isVisible());
    EXPECT_EQ(target->rightTableView()->geometry(), target->leftTableView()->geometry())
        << "it fills its page as the school list fills its";
    ASSERT_EQ(target->rightTableView()->numberOfRows(0), 3);
    // The first argument picks the side: false asks for the label of a major condition.
    EXPECT_EQ(rowLabel(target->rightTableView(), 0), target->labelForRow(false, 0));

    // In the drag case the school tab may still be the chosen one; the helper then taps the major
    // tab before the row.
    tapMajorRow(1);
    ASSERT_NE(target->pickerTableView(), nullptr);
    EXPECT_TRUE(target->isPickerShown());
    EXPECT_TRUE(target->pickerTableView()->isVisible());
    EXPECT_EQ(target->pickerTableView()->numberOfRows(0), target->pickDataList.size());
    // The last option is a real value whatever the table's length, since "any" is row 0.
    const int row = int(target->pickDataList.size()) - 1;
    tapPicker(TargetOptionTables::optionName(target->pickDataList[row]));
    const QString chosen = TargetOptionTables::optionValue(target->pickDataList[row]);
    // Kept to compare with the pointer after confirming: the picker is hidden on closing, not
    // destroyed and made again.
    TableView *picker = target->pickerTableView();
    confirm();
    EXPECT_EQ(target->majorFMRatioSelectArr, QStringList{chosen});
    EXPECT_EQ(target->pickerTableView(), picker) << "made once";
}

// Runs the test twice, with false for the drag and true for the tab.
INSTANTIATE_TEST_SUITE_P(ByTabOrDrag, TargetMadeWhenNeededTest, ::testing::Bool());

// A screen reader that starts finds the major list at once, empty until its page first comes into
// view, as when the list was made with the screen.
TEST_F(TargetScreenTest, AScreenReaderStartingFindsTheMajorList)
{
    open();
    EXPECT_EQ(target->rightTableView(), nullptr);
    // Switching accessibility on is what makes the list here; no tab is tapped and no page moved.
    QAccessible::setActive(true);
    TableView *majors = target->rightTableView();
    ASSERT_NE(majors, nullptr);
    EXPECT_TRUE(majors->isVisibleTo(target->view()));
    EXPECT_EQ(majors->geometry(), target->leftTableView()->geometry());
    // The list exists but has no rows yet, so making the list and filling it are separate steps,
    // and majorRowsShown() reports the second.
    EXPECT_EQ(majors->numberOfRows(0), 0);
    EXPECT_FALSE(target->majorRowsShown());
    EXPECT_NE(QAccessible::queryAccessibleInterface(majors), nullptr);
    tap(target->rightButton());
    EXPECT_EQ(target->rightTableView(), majors) << "made once";
    EXPECT_EQ(majors->numberOfRows(0), 3);
    // A process-wide switch, so it is turned off again for the tests that expect the list to be
    // missing at first.
    QAccessible::setActive(false);
}

// Made late, the major list keeps the keyboard stop it had when both lists were made together: the
// tabs, the pager, the school list, the major list, then the rows.
TEST_F(TargetScreenTest, TheKeyboardMeetsTheTabsThenEachListThenTheRows)
{
    open();
    // The major list has to exist before its place in the order can be checked. Being made last,
    // it would otherwise come last.
    tap(target->rightButton());
    ASSERT_NE(target->rightTableView(), nullptr);
    QList<QWidget *> stops;
    QWidget *w = target->view();
    // The focus chain is a ring, so the walk ends on coming back to the view. The chain covers the
    // whole window, hence the ancestor test that leaves out the navigation bar and the like.
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && target->view()->isAncestorOf(w))
            stops << w;
        w = w->nextInFocusChain();
    } while (w != target->view());
    const QList<QWidget *> heads{target->leftButton(), target->rightButton(), target->mainScrollView(),
                                 target->leftTableView(), target->rightTableView()};
    // Guards the comparison below: with too few stops the failure is a plain number instead of two
    // lists of pointers.
    ASSERT_GE(stops.size(), heads.size());
    EXPECT_EQ(stops.mid(0, heads.size()), heads);
    // After the five fixed stops just rows may follow. A hidden widget is allowed, because Tab
    // skips it.
    for (QWidget *stop : stops.mid(heads.size()))
        EXPECT_TRUE(qobject_cast<TableViewCell *>(stop) || !stop->isVisible()) << stop->metaObject()->className();
}

// The tabs draw their titles in the tab colours, swapped by a switch of tab: the blue title has
// pixels far bluer than red, the grey one (202, 200, 212) none, however the glyphs are smoothed.
TEST_F(TargetScreenTest, TheChosenTabIsTitledInBlueAndTheOtherInGrey)
{
    open();
    // Measures the strongest blue in the tab's picture instead of looking for one exact colour,
    // which smoothed text may hardly contain. The grey has 212 - 202 = 10 more blue than red, well
    // under the limit of 30.
    auto bluest = [](QPushButton *tab) { return PixelCount::bluest(tab->grab().toImage()); };
    EXPECT_GT(bluest(target->leftButton()), 100);
    EXPECT_LT(bluest(target->rightButton()), 30);
    // The same two limits are checked the other way round after the switch, so a tab that kept its
    // old colour fails on one side or the other.
    tap(target->rightButton());
    EXPECT_GT(bluest(target->rightButton()), 100);
    EXPECT_LT(bluest(target->leftButton()), 30);
}

} // namespace
