// The form screens against the stand-in server: a form made from the server's configuration and saved
// signed in, listed, opened by id and deleted; and forms saved signed out, uploaded after sign-in.
#include "FormScreenFixture.h"

#include "DevServerProcess.h"

#include "Controller/Form/ChoiceDetailViewController.h"
#include "Controller/Form/FormSelectMajorViewController.h"
#include "Controller/Form/FormSelectSchoolViewController.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolInfo.h"
#include "View/Form/AddInfoView.h"
#include "View/Form/ChoiceDetailMajorView.h"

#include <QLineEdit>
#include "Network/UserNetworkUtil.h"
#include "Service/PendingFormSaves.h"
#include "Util/FileOperateUtil.h"

#include <gtest/gtest.h>

namespace {

// The code request, the registration and the lookup of the printed code must all use this one
// number, or smsCodeFor finds no code for the account being made.
const QString kMobile = QStringLiteral("13912345678");

// GoogleTest builds a new fixture object for each test, so each test starts a server process of
// its own and registers its own account. Tests begin signed out; one that needs a session stores
// the token from registerAccount itself.
class FormDevServerTest : public FormScreenTest
{
protected:
    void SetUp() override
    {
        FormScreenTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // server.
        ASSERT_FALSE(DevServerProcess::program().isEmpty()) << "BRIGHTPATH_DEVSERVER is not set";
        ASSERT_TRUE(devServer.start()) << qPrintable(devServer.output());
        // The base address is known only once the server has started, so the three addresses are
        // set after start() and before any request.
        ServerUtil::setApiBase(devServer.baseUrl() + QStringLiteral("api/"));
        ServerUtil::setAccountSite(devServer.baseUrl() + QStringLiteral("account/"));
        ServerUtil::setAccountApiHost(devServer.baseUrl() + QStringLiteral("account/"));
        // Read, change one key, write back: the rest of the user settings stays as the base
        // fixture left it, and only the token goes.
        QVariantMap user = ToolsUtil::getUserConfig();
        user.remove(QStringLiteral("user_token"));
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
    }

    // Registers with the SMS code the server prints; the new account's token.
    QString registerAccount()
    {
        // The callback ignores its argument, so this flag means the request was answered, not that
        // it succeeded. A refusal shows up in the check for a six-character code below.
        bool sent = false;
        UserNetworkUtil().userGetAuthCode({{"mobile", kMobile}, {"authtype", "reg"}},
                                          [&](const std::optional<QJsonObject> &) { sent = true; });
        // The checks here are EXPECT, since GoogleTest's ASSERT macros return without a value and
        // cannot be used in a function that returns a string.
        EXPECT_TRUE(TestUtil::waitUntil([&] { return sent; }));
        const QString code = devServer.smsCodeFor(kMobile);
        EXPECT_EQ(code.size(), 6);
        QString token;
        bool done = false;
        UserNetworkUtil().userRegister({{"account", kMobile}, {"password", "secret123"}, {"authCode", code}},
                                       [&](const std::optional<QJsonObject> &answer) {
                                           // Set for a missing answer too, so a failed request
                                           // ends the wait at once. The token then stays empty, as
                                           // it does when "data" or "token" is absent, and the
                                           // check below reports it.
                                           done = true;
                                           if (answer)
                                               token = answer->value("data").toObject().value("token").toString();
                                       });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return done; }));
        EXPECT_FALSE(token.isEmpty());
        // The token is only handed back, not stored, which lets the signed-out test pass it to the
        // upload before any session exists.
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
        // The slots come from the configuration, so nothing can be put in slot {0, 0, 0} until
        // this callback has run and at least one batch exists.
        record.getFormConfig([&] { built = true; });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return built; }));
        EXPECT_GT(record.batchCount(), 0);
        EXPECT_TRUE(record.didFinishSelectSchool(FormRecord::SlotIndex{0, 0, 0}, peking()));
        // The order matters: the first item becomes the form's title, the second its remarks.
        record.handleUpdateFormInfo(QVariantList{name, QStringLiteral("测试")});
        // Changed after the form is built, so the configuration is fetched under the old province
        // and only the save goes out under the new one. The setting outlasts this call, so the
        // caller has to put it back.
        if (!saveInProvince.isEmpty())
            setProvince(saveInProvince);
        // Empty means no answer yet, which a plain bool could not tell from a refused save.
        std::optional<bool> saved;
        record.saveFormInfo([&](bool ok, const QString &) { saved = ok; });
        EXPECT_TRUE(TestUtil::waitUntil([&] { return saved.has_value(); }));
        return saved.value_or(false);
    }

    // As a member of the derived class it outlives TearDown but is destroyed before the
    // FormScreenTest part of the object.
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
    EXPECT_EQ(card->lineText(FormListCell::TitleLine), "第一张");
    EXPECT_EQ(FormListCell::schoolsLine(*list->dataArr().first()), "● 北京大学等1所");
    EXPECT_EQ(FormListCell::remarksLine(*list->dataArr().first()), "● 测试");

    // Opened by id: the slot comes back with its school and its empty majors in place.
    tap(card);
    auto *detail = qobject_cast<FormDetailViewController *>(top());
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !detail->schoolViews().isEmpty(); }));
    EXPECT_EQ(detail->headerView()->nameLabel()->text(), "第一张");
    EXPECT_EQ(detail->schoolViews().first()->schoolLineText(FormSchoolView::NameLine), "北京大学");
    EXPECT_EQ(detail->schoolViews().first()->schoolLineText(FormSchoolView::AdjustLine), "服从调剂");
    const QJsonObject slot = detail->record()->slotAt(FormRecord::SlotIndex{0, 0, 0});
    // No major was chosen, yet both lists come back at full length: blank places are kept, so a
    // major's position in the list stays meaningful.
    EXPECT_EQ(slot.value("major_list").toArray().size(), detail->record()->majorCountOf(0, 0));
    EXPECT_EQ(slot.value("old_major_list").toArray().size(), detail->record()->majorCountOf(0, 0));
    nav->popViewController(false);
    settle();

    // Looked up again after the return to the list, because a cell pointer taken earlier may not
    // survive a reload of the table.
    card = qobject_cast<FormListCell *>(list->tableView()->cellForRow(TableViewIndexPath{0, 0}));
    card->setShowingDelete(true);
    tap(card->deleteButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return user("user_form_list_count").toString() == "0"; }));
    list->getFormListData();
    // The wait is on the message, which shows that the reload was answered; an empty array alone
    // could also be the state before the answer.
    ASSERT_TRUE(TestUtil::waitUntil([] { return ProgressHUD::status() == "还没有添加志愿表"; }));
    EXPECT_TRUE(list->dataArr().isEmpty());
}

TEST_F(FormDevServerTest, SignedOutFormsWaitForSignInAndARefusedOneIsKept)
{
    ASSERT_FALSE(makeAndSaveForm(QStringLiteral("离线一"))); // the server wants a token
    ASSERT_FALSE(makeAndSaveForm(QStringLiteral("离线二"), QStringLiteral("火星"))); // a province the server refuses
    // Each refused save leaves one entry behind, whether the cause was the missing token or the
    // province.
    ASSERT_EQ(PendingFormSaves::entries().size(), 2);

    // This resets only the current setting. A waiting entry carries its own loc_name, so the
    // second form is still sent with 火星 and refused again.
    setProvince(QStringLiteral("河南"));
    const QString token = registerAccount();
    std::optional<std::pair<int, int>> result;
    PendingFormSaves::uploadAll(token, [&](int saved, int failed) { result = {saved, failed}; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return result.has_value(); }));
    // Saved first, failed second: of the two entries one is accepted and one refused, and only the
    // refused one stays in the queue.
    EXPECT_EQ(*result, std::make_pair(1, 1));
    const QList<QJsonObject> left = PendingFormSaves::entries();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first().value("loc_name").toString(), "火星");
    EXPECT_EQ(left.first().value("token").toString(), "");
    // The raw bytes of the file are searched as well, which would catch the token under any key,
    // not just the one checked above.
    EXPECT_FALSE(FileOperateUtil::readData(PendingFormSaves::kFileName).value_or(QByteArray()).contains(token.toUtf8()));

    setUser("user_token", token);
    auto *list = openPushed(new FormListViewController);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return list->dataArr().size() == 1; }));
    EXPECT_EQ(list->dataArr().first()->title, QStringLiteral("离线一"));
}

// A person's road through the editor against the stand-in server: a form made by hand, two savedSlots
// filled through the pickers, a major added in the slot detail, the savedSlots reordered, the form named
// and saved, then opened again from the list with the same content.
TEST_F(FormDevServerTest, CreateFillReorderSaveAndReopenFromTheList)
{
    setUser("user_token", registerAccount());
    ToolsUtil::setAppVersion();
    auto *list = openPushed(new FormListViewController);
    // A new account has no rows to wait for, so the end of the spinner marks the list as loaded.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return ProgressHUD::mode() != ProgressHUD::Mode::Spinner; }));
    tap(list->addButton());
    ASSERT_NE(AlertController::current(), nullptr);
    ASSERT_TRUE(AlertController::current()->triggerAction("手动填报"));
    settle();
    auto *detail = qobject_cast<FormDetailViewController *>(top());
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return detail->schoolViews().size() >= 2; }));

    // Finds the view by its indices on every call instead of keeping pointers, so it stays right
    // when views are rebuilt or slots change places.
    auto slotView = [&](int i) -> FormSchoolView * {
        for (FormSchoolView *v : detail->schoolViews())
            if (v->batchIndex == 0 && v->groupIndex == 0 && v->zyIndex == i)
                return v;
        return nullptr;
    };
    QStringList picked;
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        slotView(i)->clickAddSchool();
        settle();
        auto *picker = qobject_cast<FormSelectSchoolViewController *>(top());
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(TestUtil::waitUntil([&] { return !picker->schoolList.isEmpty(); }));
        // Both passes tap the same row, yet the two ids must differ, so the second pass relies on
        // the picker not offering the first school there again.
        tap(picker->tableView()->cellForRow(TableViewIndexPath{1, 0}));
        ASSERT_TRUE(TestUtil::waitUntil([&] { return top() == detail; }));
        picked.append(detail->record()->slotAt(FormRecord::SlotIndex{0, 0, i}).value("sch_id").toString());
        EXPECT_FALSE(picked.last().isEmpty());
        EXPECT_FALSE(slotView(i)->schoolLineText(FormSchoolView::NameLine).isEmpty());
    }
    EXPECT_NE(picked.at(0), picked.at(1));

    // A major for the first slot, chosen in its detail.
    tap(slotView(0));
    auto *choice = qobject_cast<ChoiceDetailViewController *>(top());
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return choice->schoolView() != nullptr; }));
    ASSERT_FALSE(choice->majorViews().isEmpty());
    tap(choice->majorViews().first()->addMajorView());
    auto *majorPicker = qobject_cast<FormSelectMajorViewController *>(top());
    ASSERT_NE(majorPicker, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !majorPicker->majorList.isEmpty(); }));
    // Read before the tap, since choosing a major closes the picker.
    const QString majorName = majorPicker->majorList.first()->majorName.value_or(QString());
    tap(majorPicker->tableView()->cellForRow(TableViewIndexPath{1, 0}));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top() == choice; }));
    choice->gotoBack();
    settle();
    ASSERT_EQ(top(), detail);
    const QJsonObject firstSlot = detail->record()->slotAt(FormRecord::SlotIndex{0, 0, 0});
    const QString majorId = firstSlot["major_list"][0].toString();
    EXPECT_FALSE(majorId.isEmpty());

    // Reorder: the second school goes first.
    tap(detail->editItem());
    slotView(1)->clickAction(101);
    settle();
    // A copy by value, taken after the reorder, so later changes to the record do not reach it and
    // its indices match those of the saved form.
    const QJsonArray before = detail->record()->formResultList;
    EXPECT_EQ(before[0]["group_list"][0]["zy_list"][0]["sch_id"].toString(), picked.at(1));

    tap(detail->backItem());
    ASSERT_NE(AlertController::current(), nullptr);
    // The name has to be in the field before the action is triggered, because confirming is what
    // saves the form.
    AlertController::current()->textFields().first()->setText(QStringLiteral("端到端"));
    ASSERT_TRUE(AlertController::current()->triggerAction("确定"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top() == list; }));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return list->dataArr().size() == 1; }));
    EXPECT_EQ(user("user_form_list_count").toString(), "1");

    auto *card = qobject_cast<FormListCell *>(list->tableView()->cellForRow(TableViewIndexPath{0, 0}));
    ASSERT_NE(card, nullptr);
    tap(card);
    auto *reopened = qobject_cast<FormDetailViewController *>(top());
    ASSERT_NE(reopened, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !reopened->schoolViews().isEmpty(); }));
    EXPECT_EQ(reopened->headerView()->nameLabel()->text(), "端到端");
    const QJsonArray results = reopened->record()->formResultList;
    const QJsonArray savedSlots = results[0]["group_list"][0]["zy_list"].toArray();
    ASSERT_GE(savedSlots.size(), 2);
    // The indices are crossed because picked keeps the order of picking: schools A then B are
    // saved as B, A. The major was chosen for A in slot 0 and must have moved with it to slot 1.
    EXPECT_EQ(savedSlots[0]["sch_id"].toString(), picked.at(1));
    EXPECT_EQ(savedSlots[1]["sch_id"].toString(), picked.at(0));
    EXPECT_EQ(savedSlots[1]["major_list"][0].toString(), majorId);
    // The two lists differ in form: major_list holds plain ids, old_major_list holds objects that
    // carry the name.
    EXPECT_EQ(savedSlots[1]["old_major_list"][0]["major_name"].toString(), majorName);
    EXPECT_EQ(savedSlots[1]["major_list"].toArray().size(), before[0]["group_list"][0]["zy_list"][1]["major_list"].toArray().size());
}

} // namespace
