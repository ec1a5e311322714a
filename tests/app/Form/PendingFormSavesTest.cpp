// Forms saved while signed out: kept in "addForm.db" as a list until a save is confirmed, never with a
// token, read without any empty-text rule.
#include "../Network/NetworkTestFixture.h"

#include "Service/FormRecord.h"
#include "Service/PendingFormSaves.h"
#include "Util/FileOperateUtil.h"
#include "foundation/NotificationCenter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Saves forms through FormRecord against a fake server that refuses them, then checks what
// PendingFormSaves keeps, repairs, sends and drops. The results are read in three ways: as parsed
// entries, as raw bytes on disk, and as the requests the server received. Upload tests first fill
// the pending file with signed-out saves and then call uploadAll with a token, so what they find
// depends on that order. Other tests write or add entries directly, to reach shapes that a normal
// save does not give.
class PendingFormSavesTest : public NetworkTest
{
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        // The map is read, extended and written back whole, so keys already in it stay. The first
        // test finds these two values again in an entry, as wl "wen" and score "555".
        QVariantMap user = ToolsUtil::getUserConfig();
        user.insert("user_wenli", "wen");
        user.insert("user_last_score", "555");
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
        // This refusal is the default answer, so a save stays pending unless a test sets another
        // reply.
        server.setReply("/api/save_zyb_info",
                        FakeServer::Reply::json(QJsonObject{{"code", 11004}, {"msg", "no token"}}));
    }

    // A new form with a name, saved while signed out; waits for the (refused) answer.
    void saveSignedOut(const QString &name, const QString &remarks = {})
    {
        FormRecord record;
        // One batch goes in here, and the first test counts it again as a batch_list of size 1.
        record.formConfigList = QJsonDocument::fromJson(R"([{"batch":"bk1","group_list":[{"zy_no":1,"major_no":1}]}])").array();
        record.composeFormConfigList();
        record.handleUpdateFormInfo(QVariantList{name, remarks});
        bool answered = false;
        record.saveFormInfo([&](bool, const QString &) { answered = true; });
        // The callback writes to a local by reference, so the helper waits for the answer before
        // it returns. A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(TestUtil::waitUntil([&] { return answered; }));
    }

    // zyb_info is JSON stored as text inside the entry, so it is parsed a second time here. Text
    // that does not parse gives an empty name instead of being skipped, which keeps the list as
    // long as entries().
    static QStringList pendingNames()
    {
        QStringList names;
        for (const QJsonObject &entry : PendingFormSaves::entries())
            names.append(QJsonDocument::fromJson(entry.value("zyb_info").toString().toUtf8()).object().value("name").toString());
        return names;
    }

    // Reads the bytes past entries(), so a check sees what was stored and not what reading makes
    // of it. A file that cannot be read counts as empty.
    static QByteArray rawFile() { return FileOperateUtil::readData(PendingFormSaves::kFileName).value_or(QByteArray()); }
};

TEST_F(PendingFormSavesTest, TwoSignedOutFormsAreBothKeptWithTheSaveFieldsAndNoId)
{
    saveSignedOut("第一张");
    saveSignedOut("第二张");
    // The second save must add to the list and not replace the first, and the order of saving is
    // kept.
    ASSERT_EQ(pendingNames(), (QStringList{"第一张", "第二张"}));
    const QJsonObject entry = PendingFormSaves::entries().first();
    EXPECT_EQ(entry.value("loc_name").toString(), "北京");
    EXPECT_EQ(entry.value("wl").toString(), "wen");
    EXPECT_EQ(entry.value("score").toString(), "555");
    EXPECT_EQ(entry.value("token").toString(), "");
    EXPECT_EQ(entry.value("Content-Type").toString(), "application/json");
    const QJsonObject info = QJsonDocument::fromJson(entry.value("zyb_info").toString().toUtf8()).object();
    // The form is new and the server refused it, so there is no zyb_id to store.
    EXPECT_FALSE(info.contains("zyb_id"));
    EXPECT_EQ(info.value("batch_list").toArray().size(), 1);
    // The request was still sent, without a token.
    EXPECT_EQ(server.lastRequest().partValue("token"), "");
}

TEST_F(PendingFormSavesTest, ATokenTheEmptyTextRuleCallsEmptyNeverReachesTheFile)
{
    QVariantMap user = ToolsUtil::getUserConfig();
    // This is the four-letter text "null", not a missing value; it has to end up in the entry as
    // an empty token.
    user.insert("user_token", "null");
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
    saveSignedOut("表");
    ASSERT_EQ(PendingFormSaves::entries().size(), 1);
    EXPECT_EQ(PendingFormSaves::entries().first().value("token").toString(), "");
    EXPECT_FALSE(rawFile().contains("\"token\":\"null\""));
}

TEST_F(PendingFormSavesTest, AFormHoldingNullTextsAndJsonNullsIsStillRead)
{
    saveSignedOut("null", "null 备注");
    // Here the nulls are real JSON nulls, at three depths: wl in the entry, remarks in the form
    // and k inside a batch. None of them may cost the entry or its name, and the form above must
    // keep its name "null" as plain text.
    PendingFormSaves::add(QJsonObject{{"zyb_info", R"({"name":"x","remarks":null,"batch_list":[{"k":null}]})"}, {"wl", QJsonValue::Null}});
    EXPECT_EQ(pendingNames(), (QStringList{"null", "x"}));
}

TEST_F(PendingFormSavesTest, AnOlderSingleSaveReadsAsOneEntryAndAGarbledFileAsNone)
{
    // The top level is a bare object instead of a list, and it must read as a list of one.
    FileOperateUtil::writeDataToFile(R"({"loc_name":"江苏","token":"","zyb_info":"{\"name\":\"旧\"}"})", PendingFormSaves::kFileName);
    EXPECT_EQ(pendingNames(), QStringList{"旧"});
    // Text that does not parse counts as no saves at all.
    FileOperateUtil::writeDataToFile("{not json", PendingFormSaves::kFileName);
    EXPECT_TRUE(PendingFormSaves::entries().isEmpty());
}

TEST_F(PendingFormSavesTest, UploadKeepsEverythingWhileTheServerRefusesAndDropsEachConfirmedSave)
{
    saveSignedOut("第一张");
    saveSignedOut("第二张");
    int added = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, FormRecord::kNotificationFormAdded, [&](const QVariant &) { ++added; });

    // An empty optional means that no answer has come yet, which a plain pair could not tell from
    // a result of 0 and 0.
    std::optional<std::pair<int, int>> result;
    PendingFormSaves::uploadAll("tok-9", [&](int saved, int failed) { result = {saved, failed}; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::make_pair(0, 2));
    EXPECT_EQ(pendingNames(), (QStringList{"第一张", "第二张"}));
    // The token given to uploadAll is for sending; a refused round must not leave it in the file.
    EXPECT_FALSE(rawFile().contains("tok-9"));
    EXPECT_EQ(added, 0);

    // The signed-out saves and the refused round have sent requests too; without clearing them the
    // count of 2 below would not hold.
    server.clearRequests();
    server.setReply("/api/save_zyb_info", FakeServer::Reply::json(QJsonObject{{"code", 0}, {"data", QJsonObject{{"zyb_id", "5"}}}}));
    // Without the reset the next wait would see the first round's result and end at once.
    result.reset();
    PendingFormSaves::uploadAll("tok-9", [&](int saved, int failed) { result = {saved, failed}; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::make_pair(2, 0));
    EXPECT_TRUE(PendingFormSaves::entries().isEmpty());
    // Once the last save is confirmed the file itself goes, instead of staying with an empty list.
    EXPECT_FALSE(FileOperateUtil::checkFileExists(PendingFormSaves::kFileName));
    EXPECT_EQ(added, 2);
    ASSERT_EQ(server.requestCount(), 2);
    for (const FakeServer::Request &r : server.requests())
        EXPECT_EQ(r.partValue("token"), "tok-9");
}

// Files written before saves had ids: each entry gets one on the first read, kept in the file, so every
// later send of that entry carries the same id.
TEST_F(PendingFormSavesTest, EntriesWithoutAnIdGetOneOnFirstReadAndKeepIt)
{
    struct Case
    {
        const char *name;
        QByteArray file;
        int entries;
    };
    // In the third case only the second entry lacks an id: "kept-1" must stay first, and the other
    // gets a new one beside it.
    const QList<Case> cases{
        {"a list of two", R"([{"zyb_info":"{\"name\":\"一\"}","token":""},{"zyb_info":"{\"name\":\"二\"}","token":""}])", 2},
        {"one object of an older single save", R"({"zyb_info":"{\"name\":\"一\"}","token":""})", 1},
        {"a list where one has an id already", R"([{"zyb_info":"{}","save_id":"kept-1"},{"zyb_info":"{}"}])", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the file left by the one before, so no ids carry over.
        ASSERT_TRUE(FileOperateUtil::writeDataToFile(c.file, PendingFormSaves::kFileName));
        const QList<QJsonObject> first = PendingFormSaves::entries();
        ASSERT_EQ(first.size(), c.entries);
        QStringList ids;
        for (const QJsonObject &entry : first)
            ids << entry.value("save_id").toString();
        EXPECT_EQ(ids.count(QString()), 0);
        // A set drops duplicates, so two entries with the same id would give a set of 1 against a
        // list of 2.
        EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size()) << "two entries share an id";
        if (c.file.contains("kept-1")) {
            EXPECT_EQ(ids.first(), "kept-1");
        }
        QStringList again;
        for (const QJsonObject &entry : PendingFormSaves::entries())
            again << entry.value("save_id").toString();
        // An id made afresh on each read would differ here; the order must match as well.
        EXPECT_EQ(again, ids);
        for (const QString &id : ids)
            EXPECT_TRUE(rawFile().contains(id.toUtf8()));
    }
}

// Each save sends its id; an answer for it (a first one, or the server's answer to a repeat) drops just
// that entry, even when another entry holds the very same form.
TEST_F(PendingFormSavesTest, UploadSendsEachSavesIdAndAnAnswerDropsThatEntry)
{
    // Both forms have the same name and content, so save_id is what tells their entries apart.
    saveSignedOut("同一张");
    saveSignedOut("同一张");
    const QList<QJsonObject> pending = PendingFormSaves::entries();
    ASSERT_EQ(pending.size(), 2);
    const QString firstId = pending.at(0).value("save_id").toString();
    const QString secondId = pending.at(1).value("save_id").toString();
    ASSERT_NE(firstId, secondId);

    server.clearRequests();
    // The server knows the first save already and answers with its form; the second it refuses.
    server.setResponder("/api/save_zyb_info", [&](const FakeServer::Request &r) {
        // The answer depends on the id and not on arrival order, so either save may be sent first.
        if (r.partValue("save_id") == firstId)
            return FakeServer::Reply::json(QJsonObject{{"code", 0}, {"data", QJsonObject{{"zyb_id", "7"}}}});
        return FakeServer::Reply::json(QJsonObject{{"code", 10001}, {"msg", "no"}});
    });
    std::optional<std::pair<int, int>> result;
    PendingFormSaves::uploadAll("tok-9", [&](int saved, int failed) { result = {saved, failed}; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::make_pair(1, 1));
    QStringList sent;
    for (const FakeServer::Request &r : server.requests())
        sent << r.partValue("save_id");
    // Sorting both lists leaves the sending order open, while a missing, repeated or foreign id
    // still fails the comparison.
    sent.sort();
    QStringList expected{firstId, secondId};
    expected.sort();
    EXPECT_EQ(sent, expected);
    const QList<QJsonObject> left = PendingFormSaves::entries();
    ASSERT_EQ(left.size(), 1);
    // The count alone would also fit dropping the wrong twin; the id shows that the refused save
    // is the one left.
    EXPECT_EQ(left.first().value("save_id").toString(), secondId);
}

TEST_F(PendingFormSavesTest, RemovingTakesOnlyOneOfTwoEqualSaves)
{
    const QJsonObject entry{{"zyb_info", R"({"name":"同名"})"}, {"token", ""}};
    PendingFormSaves::add(entry);
    PendingFormSaves::add(entry);
    // The object passed has no save_id, so it cannot be picked by id. Removing every match would
    // leave 0 entries instead of 1.
    PendingFormSaves::remove(entry);
    EXPECT_EQ(PendingFormSaves::entries().size(), 1);
}

} // namespace
