// The form screens against the stand-in server: a form made from the server's configuration and saved
// signed in, listed, opened by id and deleted; and forms saved signed out, uploaded after sign-in.
#include "FormScreenFixture.h"

#include "DevServerProcess.h"

#include "Model/SchoolInfo.h"
#include "Network/UserNetworkUtil.h"
#include "Util/FileOperateUtil.h"
#include "Util/PendingFormSaves.h"

#include <gtest/gtest.h>

namespace {

const QString kMobile = QStringLiteral("13912345678");

class FormDevServerTest : public FormScreenTest
{
protected:
    void SetUp() override
    {
        FormScreenTest::SetUp();
        ASSERT_FALSE(DevServerProcess::program().isEmpty()) << "BRIGHTPATH_DEVSERVER is not set";
        ASSERT_TRUE(devServer.start()) << qPrintable(devServer.output());
        ServerUtil::setApiBase(devServer.baseUrl() + QStringLiteral("api/"));
        ServerUtil::setAccountSite(devServer.baseUrl() + QStringLiteral("account/"));
        ServerUtil::setAccountApiHost(devServer.baseUrl() + QStringLiteral("account/"));
        QVariantMap user = ToolsUtil::getUserConfig();
        user.remove(QStringLiteral("user_token"));
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
    }

    // Registers with the SMS code the server prints; the new account's token.
    QString registerAccount()
    {
        bool sent = false;
        UserNetworkUtil().userGetAuthCode({{"mobile", kMobile}, {"authtype", "reg"}},
                                          [&](const std::optional<QJsonObject> &) { sent = true; });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return sent; }));
        const QString code = devServer.smsCodeFor(kMobile);
        EXPECT_EQ(code.size(), 6);
        QString token;
        bool done = false;
        UserNetworkUtil().userRegister({{"account", kMobile}, {"password", "secret123"}, {"authCode", code}},
                                       [&](const std::optional<QJsonObject> &answer) {
                                           done = true;
                                           if (answer)
                                               token = answer->value("data").toObject().value("token").toString();
                                       });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return done; }));
        EXPECT_FALSE(token.isEmpty());
        return token;
    }

    static SchoolInfo peking()
    {
        SchoolInfo s;
        s.schId = QStringLiteral("10001");
        s.schName = QStringLiteral("北京大学");
        s.schLoc = QStringLiteral("北京");
        s.adjust = true;
        s.safeRatio = 0.35;
        s.toudangYear = 2016;
        s.toudangScore = 650;
        return s;
    }

    // A new form from the server's configuration with one school picked, saved; answers whether the
    // server confirmed it.
    bool makeAndSaveForm(const QString &name, const QString &saveInProvince = {})
    {
        FormRecord record;
        record.isManually = true;
        bool built = false;
        record.getFormConfig([&] { built = true; });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return built; }));
        EXPECT_GT(record.batchCount(), 0);
        EXPECT_TRUE(record.didFinishSelectSchool(FormRecord::SlotIndex{0, 0, 0}, peking()));
        record.handleUpdateFormInfo(QVariantList{name, QStringLiteral("测试")});
        if (!saveInProvince.isEmpty())
            setProvince(saveInProvince);
        std::optional<bool> saved;
        record.saveFormInfo([&](bool ok, const QString &) { saved = ok; });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return saved.has_value(); }));
        return saved.value_or(false);
    }

    DevServerProcess devServer;
};

TEST_F(FormDevServerTest, SaveListOpenAndDeleteAFormSignedIn)
{
    setUser("user_token", registerAccount());
    ASSERT_TRUE(makeAndSaveForm(QStringLiteral("第一张")));
    EXPECT_EQ(user("user_form_list_count").toString(), "1");

    auto *list = openPushed(new FormListViewController);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return list->dataArr().size() == 1; }));
    auto *card = qobject_cast<FormListCell *>(list->tableView()->cellForRow(TableViewIndexPath{0, 0}));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->titleLabel()->text(), "第一张");
    EXPECT_EQ(FormListCell::schoolsLine(*list->dataArr().first()), "● 北京大学等1所");
    EXPECT_EQ(FormListCell::remarksLine(*list->dataArr().first()), "● 测试");

    // Opened by id: the slot comes back with its school and its empty majors in place.
    tap(card);
    auto *detail = qobject_cast<FormDetailViewController *>(top());
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !detail->schoolViews().isEmpty(); }));
    EXPECT_EQ(detail->headerView()->nameLabel()->text(), "第一张");
    EXPECT_EQ(detail->schoolViews().first()->schNameLabel()->text(), "北京大学");
    EXPECT_EQ(detail->schoolViews().first()->adjustLabel()->text(), "服从调剂");
    const QJsonObject slot = detail->record()->slotAt(FormRecord::SlotIndex{0, 0, 0});
    EXPECT_EQ(slot.value("major_list").toArray().size(), detail->record()->majorCountOf(0, 0));
    EXPECT_EQ(slot.value("old_major_list").toArray().size(), detail->record()->majorCountOf(0, 0));
    nav->popViewController(false);
    settle();

    card = qobject_cast<FormListCell *>(list->tableView()->cellForRow(TableViewIndexPath{0, 0}));
    card->setShowingDelete(true);
    tap(card->deleteButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return user("user_form_list_count").toString() == "0"; }));
    list->getFormListData();
    ASSERT_TRUE(TestUtil::waitUntil([] { return ProgressHUD::status() == "还没有添加志愿表"; }));
    EXPECT_TRUE(list->dataArr().isEmpty());
}

TEST_F(FormDevServerTest, SignedOutFormsWaitForSignInAndARefusedOneIsKept)
{
    ASSERT_FALSE(makeAndSaveForm(QStringLiteral("离线一"))); // the server wants a token
    ASSERT_FALSE(makeAndSaveForm(QStringLiteral("离线二"), QStringLiteral("火星"))); // a province the server refuses
    ASSERT_EQ(PendingFormSaves::entries().size(), 2);

    setProvince(QStringLiteral("河南"));
    const QString token = registerAccount();
    std::optional<std::pair<int, int>> result;
    PendingFormSaves::uploadAll(token, [&](int saved, int failed) { result = {saved, failed}; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::make_pair(1, 1));
    const QList<QJsonObject> left = PendingFormSaves::entries();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first().value("loc_name").toString(), "火星");
    EXPECT_EQ(left.first().value("token").toString(), "");
    EXPECT_FALSE(FileOperateUtil::readData(PendingFormSaves::kFileName).value_or(QByteArray()).contains(token.toUtf8()));

    setUser("user_token", token);
    auto *list = openPushed(new FormListViewController);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return list->dataArr().size() == 1; }));
    EXPECT_EQ(list->dataArr().first()->title, QStringLiteral("离线一"));
}

} // namespace
