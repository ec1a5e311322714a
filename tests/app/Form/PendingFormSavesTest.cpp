// Forms saved while signed out: kept in "addForm.db" as a list until a save is confirmed, never with a
// token, read without any empty-text rule.
#include "../Network/NetworkTestFixture.h"

#include "Model/FormRecord.h"
#include "Util/FileOperateUtil.h"
#include "Util/PendingFormSaves.h"
#include "foundation/NotificationCenter.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

class PendingFormSavesTest : public NetworkTest
{
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        QVariantMap user = ToolsUtil::getUserConfig();
        user.insert("user_wenli", "wen");
        user.insert("user_last_score", "555");
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
        server.setReply("/api/save_zyb_info",
                        FakeServer::Reply::json(QJsonObject{{"code", 11004}, {"msg", "no token"}}));
    }

    // A new form with a name, saved while signed out; waits for the (refused) answer.
    void saveSignedOut(const QString &name, const QString &remarks = {})
    {
        FormRecord record;
        record.formConfigList = QJsonDocument::fromJson(R"([{"batch":"bk1","group_list":[{"zy_no":1,"major_no":1}]}])").array();
        record.composeFormConfigList();
        record.handleUpdateFormInfo(QVariantList{name, remarks});
        bool answered = false;
        record.saveFormInfo([&](bool, const QString &) { answered = true; });
        ASSERT_TRUE(TestUtil::waitUntil([&] { return answered; }));
    }

    static QStringList pendingNames()
    {
        QStringList names;
        for (const QJsonObject &entry : PendingFormSaves::entries())
            names.append(QJsonDocument::fromJson(entry.value("zyb_info").toString().toUtf8()).object().value("name").toString());
        return names;
    }

    static QByteArray rawFile() { return FileOperateUtil::readData(PendingFormSaves::kFileName).value_or(QByteArray()); }
};

TEST_F(PendingFormSavesTest, TwoSignedOutFormsAreBothKeptWithTheSaveFieldsAndNoId)
{
    saveSignedOut("第一张");
    saveSignedOut("第二张");
    ASSERT_EQ(pendingNames(), (QStringList{"第一张", "第二张"}));
    const QJsonObject entry = PendingFormSaves::entries().first();
    EXPECT_EQ(entry.value("loc_name").toString(), "北京");
    EXPECT_EQ(entry.value("wl").toString(), "wen");
    EXPECT_EQ(entry.value("score").toString(), "555");
    EXPECT_EQ(entry.value("token").toString(), "");
    EXPECT_EQ(entry.value("Content-Type").toString(), "application/json");
    const QJsonObject info = QJsonDocument::fromJson(entry.value("zyb_info").toString().toUtf8()).object();
    EXPECT_FALSE(info.contains("zyb_id"));
    EXPECT_EQ(info.value("batch_list").toArray().size(), 1);
    // The request was still sent, without a token.
    EXPECT_EQ(server.lastRequest().partValue("token"), "");
}

TEST_F(PendingFormSavesTest, ATokenTheEmptyTextRuleCallsEmptyNeverReachesTheFile)
{
    QVariantMap user = ToolsUtil::getUserConfig();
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
    PendingFormSaves::add(QJsonObject{{"zyb_info", R"({"name":"x","remarks":null,"batch_list":[{"k":null}]})"}, {"wl", QJsonValue::Null}});
    EXPECT_EQ(pendingNames(), (QStringList{"null", "x"}));
}

TEST_F(PendingFormSavesTest, AnOlderSingleSaveReadsAsOneEntryAndAGarbledFileAsNone)
{
    FileOperateUtil::writeDataToFile(R"({"loc_name":"江苏","token":"","zyb_info":"{\"name\":\"旧\"}"})", PendingFormSaves::kFileName);
    EXPECT_EQ(pendingNames(), QStringList{"旧"});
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

    std::optional<std::pair<int, int>> result;
    PendingFormSaves::uploadAll("tok-9", [&](int saved, int failed) { result = {saved, failed}; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::make_pair(0, 2));
    EXPECT_EQ(pendingNames(), (QStringList{"第一张", "第二张"}));
    EXPECT_FALSE(rawFile().contains("tok-9"));
    EXPECT_EQ(added, 0);

    server.clearRequests();
    server.setReply("/api/save_zyb_info", FakeServer::Reply::json(QJsonObject{{"code", 0}, {"data", QJsonObject{{"zyb_id", "5"}}}}));
    result.reset();
    PendingFormSaves::uploadAll("tok-9", [&](int saved, int failed) { result = {saved, failed}; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::make_pair(2, 0));
    EXPECT_TRUE(PendingFormSaves::entries().isEmpty());
    EXPECT_FALSE(FileOperateUtil::checkFileExists(PendingFormSaves::kFileName));
    EXPECT_EQ(added, 2);
    ASSERT_EQ(server.requestCount(), 2);
    for (const FakeServer::Request &r : server.requests())
        EXPECT_EQ(r.partValue("token"), "tok-9");
}

TEST_F(PendingFormSavesTest, RemovingTakesOnlyOneOfTwoEqualSaves)
{
    const QJsonObject entry{{"zyb_info", R"({"name":"同名"})"}, {"token", ""}};
    PendingFormSaves::add(entry);
    PendingFormSaves::add(entry);
    PendingFormSaves::remove(entry);
    EXPECT_EQ(PendingFormSaves::entries().size(), 1);
}

} // namespace
