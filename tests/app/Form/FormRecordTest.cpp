// The application form record: a new form from the configuration, a loaded form normalised, the five
// changes, and the save body, against a fake server on loopback.
#include "../Network/NetworkTestFixture.h"

#include "Model/SchoolInfo.h"
#include "Service/FormRecord.h"
#include "Service/PendingFormSaves.h"
#include "foundation/Clock.h"
#include "foundation/NotificationCenter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A broken literal fails the test with the parser's message and offset, then an empty object is
// returned so that the test can go on to its own checks.
QJsonObject parse(const char *text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << qPrintable(error.errorString()) << " at " << error.offset;
    return doc.object();
}

// Broken text, or an object at the top, gives an empty array here without a message.
QJsonArray parseArray(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).array();
}

// Makes a value readable in a failure message. A JSON document needs an array or an object at the
// top, so a plain value is wrapped: 5 prints as [5].
std::string show(const QJsonValue &v)
{
    if (v.isArray())
        return QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact).toStdString();
    if (v.isObject())
        return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact).toStdString();
    return QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).toStdString();
}

// Counts come as numbers and as text, and one group has none at all. The first batch asks for two
// slots with three majors each, the second for one slot with two majors and a group without slots.
const char *kConfigAnswer = R"({"code":0,"data":{"cfg_list":[
    {"batch":"bk1","group_list":[{"zy_no":2,"major_no":3}]},
    {"batch":"zk1","group_list":[{"zy_no":"1","major_no":"2"},{"zy_no":0,"major_no":0}]}]}})";

// A loaded form with keys the app does not know, JSON nulls, integers and doubles at every level.
const char *kLoadedAnswer = R"({"code":0,"data":{"zyb_id":"41","title":"冲刺表","remarks":null,
    "m_time":"2026-06-20 10:00:00","loc_name":"江苏","wl":"li","score":601,"extra":{"k":[1,2.5]},
    "batch_list":[
     {"batch":"bk1","batch_note":null,"group_list":[{"zy_no":3,"major_no":2,"group_tag":1.5,"zy_list":[
       {"sch_id":"10001","sch_name":"北京大学","sch_loc":"北京","adjust":1,"safe_ratio":0.85,"toudang_year":2016,
        "toudang_score":620,"is_predict":0,"is_211":1,"is_985":1,"rank_hint":null,"weight":2.5,
        "major_list":[{"major_id":"080901","major_name":"计算机科学与技术","major_score":640.5,"note":null},
                      {"major_id":"","major_name":""},
                      {"major_id":"070101","major_name":"数学与应用数学"}]},
       {"sch_id":"10003","sch_name":"清华大学","sch_loc":"北京","adjust":0,"safe_ratio":0.5,"toudang_year":2015,
        "toudang_score":630,"is_predict":1,"major_list":[]},
       {"sch_id":"","major_list":[],"custom":7}]}]},
     {"batch":"zk1","group_list":[{"zy_no":"1","major_no":"2","zy_list":[{"sch_id":null,"major_list":[]}]}]}]}})";

// The same batches after loading: major objects became ids plus "old_major_list", and every slot holds
// at least "major_no" entries in both lists (a slot with more keeps them all).
const char *kNormalisedBatches = R"([
     {"batch":"bk1","batch_note":null,"group_list":[{"zy_no":3,"major_no":2,"group_tag":1.5,"zy_list":[
       {"sch_id":"10001","sch_name":"北京大学","sch_loc":"北京","adjust":1,"safe_ratio":0.85,"toudang_year":2016,
        "toudang_score":620,"is_predict":0,"is_211":1,"is_985":1,"rank_hint":null,"weight":2.5,
        "major_list":["080901","","070101"],
        "old_major_list":[{"major_id":"080901","major_name":"计算机科学与技术","major_score":640.5,"note":null},
                          {"major_id":"","major_name":""},
                          {"major_id":"070101","major_name":"数学与应用数学"}]},
       {"sch_id":"10003","sch_name":"清华大学","sch_loc":"北京","adjust":0,"safe_ratio":0.5,"toudang_year":2015,
        "toudang_score":630,"is_predict":1,"major_list":["",""],
        "old_major_list":[{"major_id":"","major_name":""},{"major_id":"","major_name":""}]},
       {"sch_id":"","major_list":["",""],"custom":7,
        "old_major_list":[{"major_id":"","major_name":""},{"major_id":"","major_name":""}]}]}]},
     {"batch":"zk1","group_list":[{"zy_no":"1","major_no":"2","zy_list":[{"sch_id":null,"major_list":["",""],
        "old_major_list":[{"major_id":"","major_name":""},{"major_id":"","major_name":""}]}]}]}])";

// The profile set here gives 河南 and 588, while the loaded form carries 江苏 and 601, so a test can
// tell which of the two a save used. The helpers load that form and read back what a save sent.
class FormRecordTest : public NetworkTest
{
protected:
    void SetUp() override
    {
        // Runs first, so that the profile is written on top of what the base fixture prepares.
        NetworkTest::SetUp();
        setUser("user_wenli", "li");
        setUser("user_last_score", "588");
        setProvince(QStringLiteral("河南"));
    }

    // The whole stored dictionary is read, changed and written back, so the other keys survive. An
    // invalid QVariant removes the key, which lets a test tell a missing value from an empty one.
    static void setUser(const QString &key, const QVariant &value)
    {
        QVariantMap user = ToolsUtil::getUserConfig();
        if (value.isValid())
            user.insert(key, value);
        else
            user.remove(key);
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
    }

    // A record holding the loaded fixture, as the editor has it after the load.
    void load(FormRecord &record)
    {
        // Reply and formId are both set before the request. A failed assertion below leaves only
        // this helper: the test is marked as failed but its next lines still run.
        server.setReply("/api/get_zyb_info", FakeServer::Reply::json(parse(kLoadedAnswer)));
        record.formId = QStringLiteral("41");
        bool loaded = false;
        record.getFormDetail([&](bool ok) { loaded = ok; });
        ASSERT_TRUE(TestUtil::waitUntil([&] { return loaded; }));
    }

    // Saves and answers the "zyb_info" object the server received.
    QJsonObject saveAndRead(FormRecord &record, bool *saved = nullptr)
    {
        // Old requests are dropped so that the last one can only come from this save or after it.
        // The reply is not chosen here: a test that cares about success sets it beforehand, the
        // others only need the callback to come.
        server.clearRequests();
        bool answered = false;
        record.saveFormInfo([&](bool ok, const QString &) {
            answered = true;
            if (saved)
                *saved = ok;
        });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return answered; }));
        const FakeServer::Request request = server.lastRequest();
        EXPECT_EQ(request.path, "/api/save_zyb_info");
        // The form travels as JSON text inside one field of the request, so it is parsed a second
        // time here.
        return QJsonDocument::fromJson(request.partValue("zyb_info").toUtf8()).object();
    }

    // Id, name, place and score differ from those of the schools in the loaded form, so a value
    // left over from the old slot would show.
    static SchoolInfo school()
    {
        SchoolInfo s;
        s.schId = QStringLiteral("10005");
        s.schName = QStringLiteral("复旦大学");
        s.schLoc = QStringLiteral("上海");
        s.adjust = true; // accepts adjustment
        s.safeRatio = 0.85;
        s.toudangYear = 2016;
        s.toudangScore = 615;
        s.isPredict = true;
        return s;
    }
};

TEST_F(FormRecordTest, NewFormFromTheConfigurationHasItsShapeNameAndProfile)
{
    // Half an hour before the year ends: if the date were taken from a clock only 30 minutes
    // ahead, "m_time" would read 2027-01-01.
    const Clock::ScopedNow now(QDateTime(QDate(2026, 12, 31), QTime(23, 30)));
    server.setReply("/api/get_zyb_config", FakeServer::Reply::json(parse(kConfigAnswer)));
    FormRecord record;
    bool done = false;
    record.getFormConfig([&] { done = true; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return done; }));
    EXPECT_EQ(server.lastRequest().queryValue("wl"), "li");

    // Each group gets "zy_no" slots, and each slot "major_no" blank entries in both lists: 2 and 3
    // give two slots of three. The text counts "1" and "2" are read as numbers for this but stay
    // text in the result, and the group with zeros is kept with an empty slot list.
    const QJsonArray expected = parseArray(R"([
      {"batch":"bk1","group_list":[{"zy_list":[
         {"major_list":["","",""],"old_major_list":[{"major_id":"","major_name":""},{"major_id":"","major_name":""},{"major_id":"","major_name":""}]},
         {"major_list":["","",""],"old_major_list":[{"major_id":"","major_name":""},{"major_id":"","major_name":""},{"major_id":"","major_name":""}]}],
        "major_no":3,"zy_no":2}]},
      {"batch":"zk1","group_list":[
        {"zy_list":[{"major_list":["",""],"old_major_list":[{"major_id":"","major_name":""},{"major_id":"","major_name":""}]}],
         "major_no":"2","zy_no":"1"},
        {"zy_list":[],"major_no":0,"zy_no":0}]}])");
    // Key order does not matter when JSON objects are compared, but the order of slots and the
    // type of a value do: "1" is not equal to 1.
    EXPECT_EQ(record.formResultList, expected) << show(record.formResultList);
    // Open batches are listed by their position counted from one, as text. A new form opens both
    // of its batches, though no slot has a school yet.
    EXPECT_EQ(record.selectedArr, (QStringList{"1", "2"}));
    // Province, track and score come from the user's profile, with the score as text, and the
    // title ends in 01 because no form has been counted yet.
    EXPECT_EQ(record.formDataDict, parse(R"({"title":"我的志愿表01","wl":"li","loc_name":"河南","score":"588",
                                              "remarks":"","m_time":"2026-12-31"})"));
    // The default title stands only in the header; it does not count as a name given to the form.
    EXPECT_FALSE(record.formName.has_value());
}

TEST_F(FormRecordTest, DefaultNameCountsTheStoredForms)
{
    // The number is the stored count plus one, padded to two digits: "8" gives 09, "9" gives 10. A
    // missing count is treated like "0".
    const struct
    {
        QVariant stored;
        const char *name;
    } cases[] = {{QVariant(), "我的志愿表01"}, {"0", "我的志愿表01"}, {"8", "我的志愿表09"}, {"9", "我的志愿表10"}, {"41", "我的志愿表42"}};
    for (const auto &c : cases) {
        setUser("user_form_list_count", c.stored);
        FormRecord record;
        // Called directly, without a request: the header depends on the stored user data, not on
        // the server's answer.
        record.composeFormConfigList();
        EXPECT_EQ(record.formDataDict.value("title").toString(), QString::fromUtf8(c.name)) << c.stored.toString().toStdString();
    }
}

TEST_F(FormRecordTest, MissingConfigurationGivesAFormWithoutBatches)
{
    // The callback carries no success flag, so a refusal shows only in the empty batch list. The
    // header is composed all the same, with its default title.
    server.setReply("/api/get_zyb_config", FakeServer::Reply::json(parse(R"({"code":10001,"msg":"x"})")));
    FormRecord record;
    bool done = false;
    record.getFormConfig([&] { done = true; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return done; }));
    EXPECT_TRUE(record.formResultList.isEmpty());
    EXPECT_EQ(record.formDataDict.value("title").toString(), "我的志愿表01");
}

TEST_F(FormRecordTest, LoadingNormalisesMajorsAndOpensOnlyBatchesWithASchool)
{
    FormRecord record;
    load(record);
    EXPECT_EQ(record.formResultList, parseArray(kNormalisedBatches)) << show(record.formResultList);
    // Only the first batch is open: it has two schools, while the single slot of the second has a
    // null "sch_id".
    EXPECT_EQ(record.selectedArr, QStringList{"1"});
    EXPECT_EQ(record.formName, QStringLiteral("冲刺表"));
    EXPECT_FALSE(record.remarks.has_value()); // a JSON null is no remarks
    // Header keys the app does not know are kept as they came, nested values included.
    EXPECT_EQ(record.formDataDict.value("extra"), parse(kLoadedAnswer)["data"].toObject()["extra"]);
    // Loading rewrites the major lists, but that is no change made by the user and must not be
    // reported as one.
    EXPECT_FALSE(record.hadChangedData);
}

TEST_F(FormRecordTest, FailedLoadLeavesTheRecordEmpty)
{
    server.setReply("/api/get_zyb_info", FakeServer::Reply::json(parse(R"({"code":11004,"msg":"token"})")));
    FormRecord record;
    record.formId = QStringLiteral("41");
    // An optional separates "not answered yet" from "answered with false"; a plain bool starting
    // as false could not show that the callback came.
    std::optional<bool> loaded;
    record.getFormDetail([&](bool ok) { loaded = ok; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return loaded.has_value(); }));
    EXPECT_FALSE(*loaded);
    EXPECT_TRUE(record.formResultList.isEmpty());
    EXPECT_TRUE(record.formDataDict.isEmpty());
}

// Load, one change, save: the batches sent equal the loaded ones except the changed slot(s).
TEST_F(FormRecordTest, EachChangeAltersOnlyItsSlotAndEverythingElseGoesBackAsLoaded)
{
    using Index = FormRecord::SlotIndex;
    // change acts on the record and expect on a copy of the expected slots. That copy is the first
    // group of the first batch, so a change that reached another group would be found in the
    // comparison.
    const struct Case
    {
        const char *name;
        std::function<bool(FormRecord &)> change;
        // Changes the expected batches the same way, by hand.
        std::function<void(QJsonArray &slotList)> expect;
    } cases[] = {
        {"move down", [](FormRecord &r) { return r.didSelectChangeSequence(Index{0, 0, 1}, false); },
         [](QJsonArray &s) { const QJsonValue t = s[1]; s[1] = s[2]; s[2] = t; }},
        {"move up", [](FormRecord &r) { return r.didSelectChangeSequence(Index{0, 0, 1}, true); },
         [](QJsonArray &s) { const QJsonValue t = s[1]; s[1] = s[0]; s[0] = t; }},
        {"empty", [](FormRecord &r) { return r.didSelectDeleteSchool(Index{0, 0, 0}); },
         [](QJsonArray &s) {
             // Emptying blanks the school's id, name and place, sets "adjust" to 1 and drops
             // "old_major_list". The major list keeps its length of three, and the other keys,
             // scores and flags among them, stay as they were.
             s[0] = parse(R"({"sch_id":"","sch_name":"","sch_loc":"","adjust":1,"safe_ratio":0.85,"toudang_year":2016,
                  "toudang_score":620,"is_predict":0,"is_211":1,"is_985":1,"rank_hint":null,"weight":2.5,
                  "major_list":["","",""]})");
         }},
        {"fill a slot loaded without majors", [](FormRecord &r) { return r.didFinishSelectSchool(Index{0, 0, 2}, school()); },
         [](QJsonArray &s) {
             // The pick writes its own values and leaves "custom" alone. Its adjust is true, which
             // a slot stores as 0, and its isPredict becomes 1. The two blank majors come from the
             // group's "major_no" of 2.
             s[2] = parse(R"({"sch_id":"10005","sch_name":"复旦大学","sch_loc":"上海","adjust":0,"safe_ratio":0.85,
                  "toudang_year":2016,"toudang_score":615,"is_predict":1,"custom":7,"major_list":["",""],
                  "old_major_list":[{"major_id":"","major_name":""},{"major_id":"","major_name":""}]})");
         }},
        {"slot detail says adjustment is not accepted",
         [](FormRecord &r) { return r.handleUpdateChoice(Index{0, 0, 1}, QVariantList{QVariantList{}, false}); },
         [](QJsonArray &s) { QJsonObject o = s[1].toObject(); o["adjust"] = 1; s[1] = o; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case, so that no change builds on the one before it.
        FormRecord record;
        load(record);
        ASSERT_TRUE(c.change(record));
        EXPECT_TRUE(record.hadChangedData);
        const QJsonObject sent = saveAndRead(record);

        // Built from the fixture text and not from the record, so a record that altered its slots
        // by mistake cannot alter the expectation too.
        QJsonArray expected = parseArray(kNormalisedBatches);
        QJsonObject batch = expected[0].toObject();
        QJsonArray groups = batch["group_list"].toArray();
        QJsonObject group = groups[0].toObject();
        QJsonArray slotList = group["zy_list"].toArray();
        c.expect(slotList);
        // Qt's JSON values are copies, so the changed slots must be written back level by level,
        // from the slot list through group and groups to the batch. With one step left out, the
        // expected form would stay as loaded.
        group["zy_list"] = slotList;
        groups[0] = group;
        batch["group_list"] = groups;
        expected[0] = batch;
        EXPECT_EQ(sent.value("batch_list").toArray(), expected) << show(sent.value("batch_list"));
        EXPECT_EQ(sent.value("zyb_id").toString(), "41");
        // The header calls it "title", but the save sends it as "name".
        EXPECT_EQ(sent.value("name").toString(), "冲刺表");
        EXPECT_EQ(sent.value("remarks").toString(), "");
    }
}

TEST_F(FormRecordTest, NameAndRemarksGoIntoTheHeaderAndTheSave)
{
    FormRecord record;
    load(record);
    // The order counts: the name comes first, the remarks second.
    record.handleUpdateFormInfo(QVariantList{"新名字", "只报南方"});
    EXPECT_EQ(record.formDataDict.value("title").toString(), "新名字");
    EXPECT_EQ(record.formDataDict.value("remarks").toString(), "只报南方");
    const QJsonObject sent = saveAndRead(record);
    EXPECT_EQ(sent.value("name").toString(), "新名字");
    EXPECT_EQ(sent.value("remarks").toString(), "只报南方");
    // A change of name and remarks must leave the batches exactly as they were after loading.
    EXPECT_EQ(sent.value("batch_list").toArray(), parseArray(kNormalisedBatches));
}

TEST_F(FormRecordTest, SaveSendsTheUsersCurrentProfileAndTheFormAsOneJsonField)
{
    setUser("user_token", "tok-123");
    FormRecord record;
    load(record); // the form was made in 江苏 with 601
    // The answer gives an id other than 41, so that a record which took it over would be noticed.
    server.setReply("/api/save_zyb_info", FakeServer::Reply::json(parse(R"({"code":0,"data":{"zyb_id":"99"}})")));
    bool saved = false;
    saveAndRead(record, &saved);
    EXPECT_TRUE(saved);
    const FakeServer::Request request = server.lastRequest();
    // These three come from the profile at the time of the save: 河南 and 588 go out, although the
    // loaded form says 江苏 and 601.
    EXPECT_EQ(request.partValue("loc_name"), "河南");
    EXPECT_EQ(request.partValue("wl"), "li");
    EXPECT_EQ(request.partValue("score"), "588");
    EXPECT_EQ(request.partValue("token"), "tok-123");
    EXPECT_EQ(request.partValue("Content-Type"), "application/json");
    EXPECT_FALSE(request.partValue("zyb_info").contains(' ')); // compact text
    EXPECT_EQ(record.formId, QStringLiteral("41"));            // the returned id is not kept
    EXPECT_TRUE(PendingFormSaves::entries().isEmpty());        // signed in: nothing cached
}

TEST_F(FormRecordTest, ConfirmedSaveOfAHandMadeFormRaisesTheCountAndTellsTheList)
{
    setUser("user_token", "tok-123");
    setUser("user_form_list_count", "3");
    int added = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, FormRecord::kNotificationFormAdded, [&](const QVariant &) { ++added; });

    // The stored count carries over from case to case. It starts at 3, the first save raises it to
    // 4, and the later ones must leave it there. An answer with code 0 but no "zyb_id" counts as
    // not saved.
    const struct
    {
        const char *answer;
        bool manual;
        bool saved;
        const char *count;
    } cases[] = {
        {R"({"code":0,"data":{"zyb_id":"7"}})", true, true, "4"},
        {R"({"code":0,"data":{"zyb_id":"8"}})", false, true, "4"},     // a wizard form is counted by the wizard
        {R"({"code":11004,"msg":"登录已失效"})", true, false, "4"},    // refused: nothing counted
        {R"({"code":0,"data":{}})", true, false, "4"},
    };
    int expectedAdded = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        server.setReply("/api/save_zyb_info", FakeServer::Reply::json(parse(c.answer)));
        FormRecord record;
        record.isManually = c.manual;
        record.composeFormConfigList();
        // Starts as the opposite of what is expected, so a callback that never wrote it would fail
        // the check.
        bool saved = !c.saved;
        saveAndRead(record, &saved);
        EXPECT_EQ(saved, c.saved);
        // The list is told about a wizard form as well, although that save leaves the count alone.
        // Over the four cases the total therefore runs 1, 2, 2, 2.
        expectedAdded += c.saved ? 1 : 0;
        EXPECT_EQ(added, expectedAdded);
        EXPECT_EQ(ToolsUtil::getUserConfig().value("user_form_list_count").toString(), c.count);
    }
}

TEST_F(FormRecordTest, RefusedSaveReportsTheServersMessage)
{
    setUser("user_token", "tok-123");
    server.setReply("/api/save_zyb_info", FakeServer::Reply::json(parse(R"({"code":10001,"msg":"表太大"})")));
    FormRecord record;
    // Gives the record a header to save; no configuration or load is needed for the refusal.
    record.composeFormConfigList();
    QString message;
    bool answered = false;
    record.saveFormInfo([&](bool, const QString &m) { message = m; answered = true; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return answered; }));
    // The save must bring back some text to show; its wording is left open here.
    EXPECT_FALSE(message.isEmpty());
}

// Moving, emptying and filling at the edges of a group and on slotList whose major lists do not match
// the group's "major_no".
TEST_F(FormRecordTest, SlotChangesAtTheEdgesAndWithOddMajorLists)
{
    // Four slots with 1, 3, 0 and 2 majors in a group that offers 2, so there is one with fewer,
    // one with more, one with none and one that fits. Ids 1 to 4 follow the order of the slots,
    // which makes a move easy to read.
    const char *batches = R"([{"batch":"bk1","group_list":[{"zy_no":4,"major_no":2,"zy_list":[
        {"sch_id":"1","sch_name":"A","adjust":0,"major_list":[{"major_id":"m1","major_name":"一"}]},
        {"sch_id":"2","sch_name":"B","major_list":[{"major_id":"m1"},{"major_id":"m2"},{"major_id":"m3"}]},
        {"sch_id":"3","sch_name":"C","major_list":[]},
        {"sch_id":"4","sch_name":"D","adjust":1,"major_list":[{"major_id":"m4","major_name":"四"},{"major_id":"m5","major_name":"五"}]}]}]}])";
    using Index = FormRecord::SlotIndex;
    // A refused change has no check of its own: for those cases the loop compares the whole list
    // with its state before the call.
    const struct Case
    {
        const char *name;
        std::function<bool(FormRecord &)> change;
        bool changes;
        std::function<void(const FormRecord &)> check;
    } cases[] = {
        {"first slot cannot move up", [](FormRecord &r) { return r.didSelectChangeSequence(Index{0, 0, 0}, true); }, false, {}},
        {"last slot cannot move down", [](FormRecord &r) { return r.didSelectChangeSequence(Index{0, 0, 3}, false); }, false, {}},
        {"slot past the group", [](FormRecord &r) { return r.didSelectDeleteSchool(Index{0, 0, 4}); }, false, {}},
        {"group past the batch", [](FormRecord &r) { return r.didSelectDeleteSchool(Index{0, 1, 0}); }, false, {}},
        {"first slot moves down with all its keys",
         [](FormRecord &r) { return r.didSelectChangeSequence(Index{0, 0, 0}, false); }, true,
         [](const FormRecord &r) {
             // The two slots have traded places. The name 一 in "old_major_list" shows that a slot
             // moves as a whole and is not rebuilt from its id.
             EXPECT_EQ(r.slotAt(Index{0, 0, 0}).value("sch_id").toString(), "2");
             const QJsonObject moved = r.slotAt(Index{0, 0, 1});
             EXPECT_EQ(moved.value("sch_id").toString(), "1");
             EXPECT_EQ(moved.value("adjust").toInt(), 0);
             EXPECT_EQ(moved.value("old_major_list").toArray()[0].toObject().value("major_name").toString(), "一");
         }},
        {"last slot moves up", [](FormRecord &r) { return r.didSelectChangeSequence(Index{0, 0, 3}, true); }, true,
         [](const FormRecord &r) {
             // Moving slot 3 up is a swap with slot 2, so school 3 takes the last place.
             EXPECT_EQ(r.slotAt(Index{0, 0, 2}).value("sch_id").toString(), "4");
             EXPECT_EQ(r.slotAt(Index{0, 0, 3}).value("sch_id").toString(), "3");
         }},
        {"emptying keeps as many majors as the slot had", [](FormRecord &r) { return r.didSelectDeleteSchool(Index{0, 0, 1}); }, true,
         [](const FormRecord &r) {
             const QJsonObject s = r.slotAt(Index{0, 0, 1});
             // Three blanks, because the slot had three majors; the group's 2 plays no part in
             // emptying.
             EXPECT_EQ(s.value("major_list").toArray(), (QJsonArray{"", "", ""}));
             EXPECT_FALSE(s.contains("old_major_list"));
             EXPECT_FALSE(FormRecord::slotHasSchool(s));
         }},
        {"filling a slot with more majors than the group offers keeps them all",
         [](FormRecord &r) { return r.didFinishSelectSchool(Index{0, 0, 1}, school()); }, true,
         [](const FormRecord &r) {
             // The longer of the two lengths wins: the slot has three majors and the group offers
             // two, so both lists keep three entries.
             const QJsonObject s = r.slotAt(Index{0, 0, 1});
             EXPECT_EQ(s.value("major_list").toArray().size(), 3);
             EXPECT_EQ(s.value("old_major_list").toArray().size(), 3);
         }},
        {"filling a slot loaded without majors offers the group's major positions",
         [](FormRecord &r) { return r.didFinishSelectSchool(Index{0, 0, 2}, school()); }, true,
         [](const FormRecord &r) {
             // This slot came without majors and ends with two blanks, the group's number. The
             // case after it has one major and also ends with two.
             const QJsonObject s = r.slotAt(Index{0, 0, 2});
             EXPECT_EQ(s.value("major_list").toArray(), (QJsonArray{"", ""}));
             EXPECT_EQ(s.value("old_major_list").toArray().size(), 2);
         }},
        {"filling a slot with fewer majors than the group offers", [](FormRecord &r) { return r.didFinishSelectSchool(Index{0, 0, 0}, school()); }, true,
         [](const FormRecord &r) { EXPECT_EQ(r.slotAt(Index{0, 0, 0}).value("major_list").toArray().size(), 2); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FormRecord record;
        // Batches are set by hand and shaped by composeFormResult, so no server is needed. It must
        // run before a slot is changed, since the changes work on formResultList.
        record.batchList = parseArray(batches);
        record.composeFormResult();
        // Taken after composing, because composing itself rewrites the major lists and would
        // otherwise look like a change.
        const QJsonArray before = record.formResultList;
        EXPECT_EQ(c.change(record), c.changes);
        // The flag follows the return value: a move or an index that is refused must not mark the
        // form as changed.
        EXPECT_EQ(record.hadChangedData, c.changes);
        if (!c.changes) {
            EXPECT_EQ(record.formResultList, before);
        }
        // The refused cases carry an empty function, and calling one would throw.
        if (c.check)
            c.check(record);
    }
}

TEST_F(FormRecordTest, EmptyThenFillKeepsTheStatusFlagsOfTheEmptiedSchool)
{
    FormRecord record;
    load(record);
    const FormRecord::SlotIndex first{0, 0, 0};
    // Emptying and filling run on the same slot without a save between them, so the pick meets
    // what emptying left behind.
    ASSERT_TRUE(record.didSelectDeleteSchool(first));
    ASSERT_TRUE(record.didFinishSelectSchool(first, school()));
    const QJsonObject s = record.slotAt(first);
    EXPECT_EQ(s.value("sch_id").toString(), "10005");
    EXPECT_EQ(s.value("toudang_score").toInt(), 615);
    EXPECT_EQ(s.value("is_211").toInt(), 1); // never written by a pick
    // Three blanks, although the group offers only two: the length goes back to the three majors
    // loaded, kept by emptying and then by filling.
    EXPECT_EQ(s.value("major_list").toArray(), (QJsonArray{"", "", ""}));
    // Ids come from the group in slot order. The third slot has an empty "sch_id" and is left out.
    EXPECT_EQ(record.composeSchoolIds(first), (QStringList{"10005", "10003"}));
}

TEST_F(FormRecordTest, SchoolModelAndSlotMeanOppositeThingsByAdjust)
{
    // Slot "adjust" 1: adjustment not accepted; SchoolInfo::adjust true: accepted.
    const auto refused = FormRecord::convertSchoolDictToModel(parse(R"({"sch_id":"1","adjust":1,"safe_ratio":0.85,
        "toudang_year":2016,"toudang_score":"620","is_predict":1,"is_211":1})"));
    EXPECT_FALSE(refused->adjust);
    EXPECT_FLOAT_EQ(refused->safeRatio, 0.85f);
    // The score was given as the text "620" and is still read as a number.
    EXPECT_EQ(refused->toudangScore, 620);
    EXPECT_TRUE(refused->isPredict);
    EXPECT_TRUE(refused->is211);
    // The other direction, with 0 turning into true; a missing "sch_id" does not prevent the
    // conversion.
    EXPECT_TRUE(FormRecord::convertSchoolDictToModel(parse(R"({"adjust":0})"))->adjust);

    FormRecord record;
    // The smallest form that can take a pick: one batch, one group and one slot with one major
    // position. The default SlotIndex used below therefore points at that slot.
    record.batchList = parseArray(R"([{"batch":"bk1","group_list":[{"zy_no":1,"major_no":1,"zy_list":[{"major_list":[]}]}]}])");
    record.composeFormResult();
    SchoolInfo s = school();
    s.adjust = false;
    ASSERT_TRUE(record.didFinishSelectSchool(FormRecord::SlotIndex{}, s));
    // The pick was made with adjust false, which the slot stores as 1.
    EXPECT_EQ(record.slotAt({}).value("adjust").toInt(), 1);
    // The list holds the majors first and the acceptance second; true is stored as 0, the reverse
    // of the number it suggests.
    ASSERT_TRUE(record.handleUpdateChoice({}, QVariantList{QVariantList{}, true}));
    EXPECT_EQ(record.slotAt({}).value("adjust").toInt(), 0);
    // A list without both entries is refused, and the call reports that with false.
    EXPECT_FALSE(record.handleUpdateChoice({}, QVariantList{}));
}

TEST_F(FormRecordTest, PickedRatioIsWrittenAsItsShortSinglePrecisionText)
{
    FormRecord record;
    record.batchList = parseArray(R"([{"batch":"bk1","group_list":[{"zy_no":1,"major_no":1,"zy_list":[{"major_list":[""]}]}]}])");
    record.composeFormResult();
    ASSERT_TRUE(record.didFinishSelectSchool({}, school()));
    // The check is on the text and not on parsed values, because only the text shows how many
    // digits were written.
    const QByteArray text = QJsonDocument(record.formTextObject()).toJson(QJsonDocument::Compact);
    // 0.85 in single precision becomes about 0.85000002 when widened to double. Written that way
    // it would not match, so the ratio must go out in its short form.
    EXPECT_TRUE(text.contains("\"safe_ratio\":0.85")) << text.constData();
    // The year must be followed directly by a comma or a closing brace, which rules out a fraction
    // such as 2016.0.
    EXPECT_TRUE(QString::fromUtf8(text).contains(QRegularExpression(QStringLiteral("\"toudang_year\":2016[,}]")))) << text.constData();
}

TEST_F(FormRecordTest, MajorIdListTextIsRefusedForIdsThatWouldBreakIt)
{
    // Each id is put in quotes and followed by a comma, the last one too, while an empty list
    // gives just the brackets. Nothing is escaped: an id with a quote or a backslash makes the
    // whole text nullopt, even when the ids before it are fine. In the last case the single id
    // would otherwise read as two, 080901 and x.
    const struct
    {
        QStringList ids;
        std::optional<QString> text;
    } cases[] = {
        {{"080901", "", "070101"}, QStringLiteral("[\"080901\",\"\",\"070101\",]")},
        {{}, QStringLiteral("[]")},
        {{"08\"09"}, std::nullopt},
        {{"080901", "a\\"}, std::nullopt},
        {{"080901\",\"x"}, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormRecord::majorIdsText(c.ids), c.text) << c.ids.join('|').toStdString();
}

} // namespace
