// The form editor: a new form's batches and slots, filling a slot through a test picker, opening and
// closing batches, edit mode, moving slots, each way of leaving with what is sent, and a refused save
// that is kept and sent again.
#include "FormScreenFixture.h"

#include "AccessibleTreeAudit.h"

#include "Controller/Form/ChoiceDetailViewController.h"
#include "Model/SchoolInfo.h"
#include "Service/PendingFormSaves.h"
#include "View/Form/AddInfoView.h"
#include "View/Form/FormMajorLinesView.h"
#include "View/ImageTextButton.h"
#include "View/Form/ChoiceDetailAdjustButton.h"
#include "View/Form/ChoiceDetailMajorView.h"
#include "ui/NavigationBar.h"

#include "DrawnTexts.h"
#include "Screenshot.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QSignalSpy>

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <optional>

namespace {

const char *kConfig = R"({"code":0,"data":{"cfg_list":[
    {"batch":"bk1","group_list":[{"zy_no":3,"major_no":4}]},
    {"batch":"zk1","group_list":[{"zy_no":2,"major_no":2},{"zy_no":1,"major_no":2}]}]}})";

const char *kLoaded = R"({"code":0,"data":{"zyb_id":"41","title":"冲刺表","remarks":"","m_time":"2026-06-20",
    "loc_name":"河南","wl":"li","score":601,"batch_list":[
     {"batch":"bk1","group_list":[{"zy_no":3,"major_no":4,"zy_list":[
       {"sch_id":"10001","sch_name":"北京大学","sch_loc":"北京","adjust":0,"safe_ratio":0.35,"toudang_year":2016,
        "toudang_score":650,"is_predict":0,"major_list":[{"major_id":"080901","major_name":"计算机科学与技术"},
                                                        {"major_id":"070101","major_name":"数学与应用数学"}]},
       {"sch_id":"10003","sch_name":"清华大学","sch_loc":"北京","adjust":1,"safe_ratio":0.5,"toudang_year":2016,
        "toudang_score":655,"is_predict":0,"major_list":[]},
       {"sch_id":"","major_list":[]}]}]},
     {"batch":"zk1","group_list":[{"zy_no":1,"major_no":2,"zy_list":[{"sch_id":"","major_list":[]}]}]}]}})";

SchoolInfo fudan()
{
    SchoolInfo s;
    s.schId = QStringLiteral("10246");
    s.schName = QStringLiteral("复旦大学");
    s.schLoc = QStringLiteral("上海");
    s.adjust = true;
    s.safeRatio = 0.62f;
    s.toudangYear = 2016;
    s.toudangScore = 640;
    return s;
}

class FormDetailViewControllerTest : public FormScreenTest
{
protected:
    void SetUp() override
    {
        FormScreenTest::SetUp();
        server.setReply("/api/get_zyb_config", FakeServer::Reply::json(json(kConfig)));
        server.setReply("/api/get_zyb_info", FakeServer::Reply::json(json(kLoaded)));
        server.setReply("/api/save_zyb_info", FakeServer::Reply::json(json(R"({"code":0,"data":{"zyb_id":"41"}})")));
        // The test picker: remembers what the editor asked for and hands back the school given to it.
        FormDetailViewController::setSchoolPickerFactory(
            [this](const QString &batch, const QStringList &ids, const QString &score, const QString &, const QString &,
                   std::function<void(const SchoolInfo &)> chosen) -> ViewController * {
                pickerBatch = batch;
                pickerIds = ids;
                pickerScore = score;
                pick = std::move(chosen);
                return nullptr;
            });
    }

    void TearDown() override
    {
        FormDetailViewController::setSchoolPickerFactory({});
        if (AlertController *alert = AlertController::current())
            alert->close();
        FormScreenTest::TearDown();
    }

    FormDetailViewController *openNewForm()
    {
        auto *detail = new FormDetailViewController;
        detail->isManually = true;
        openPushed(detail);
        EXPECT_TRUE(TestUtil::waitUntil([&] { return !detail->schoolViews().isEmpty(); }));
        return detail;
    }

    FormDetailViewController *openFromList()
    {
        auto *detail = new FormDetailViewController;
        detail->setFormId(QStringLiteral("41"));
        detail->isShowDetailFromList = true;
        openPushed(detail);
        EXPECT_TRUE(TestUtil::waitUntil([&] { return !detail->schoolViews().isEmpty(); }));
        return detail;
    }

    FormSchoolView *slotView(FormDetailViewController *detail, int b, int g, int i) const
    {
        for (FormSchoolView *v : detail->schoolViews())
            if (v->batchIndex == b && v->groupIndex == g && v->zyIndex == i)
                return v;
        return nullptr;
    }

    // The "zyb_info" of the saves received, in order.
    QList<QJsonObject> savesSent() const
    {
        QList<QJsonObject> list;
        for (const auto &r : server.requests())
            if (r.path == "/api/save_zyb_info")
                list.append(QJsonDocument::fromJson(r.partValue("zyb_info").toUtf8()).object());
        return list;
    }

    static QJsonObject slotOf(const QJsonObject &info, int b, int g, int i)
    {
        return info["batch_list"][b]["group_list"][g]["zy_list"][i].toObject();
    }

    static void acceptName(const QString &typed = {})
    {
        AlertController *alert = AlertController::current();
        ASSERT_NE(alert, nullptr);
        ASSERT_EQ(alert->textFields().size(), 1);
        if (!typed.isNull()) {
            alert->textFields().first()->clear();
            QTest::keyClicks(alert->textFields().first(), typed);
        }
        ASSERT_TRUE(alert->triggerAction(QStringLiteral("确定")));
        settle();
    }

    QString pickerBatch;
    QStringList pickerIds;
    QString pickerScore;
    std::function<void(const SchoolInfo &)> pick;
};

TEST_F(FormDetailViewControllerTest, ANewFormShowsItsBatchesGroupsAndLetteredEmptySlots)
{
    auto *detail = openNewForm();
    // bk1: one group of 3; zk1: groups of 2 and 1.
    ASSERT_EQ(detail->schoolViews().size(), 6);
    QStringList letters;
    for (FormSchoolView *v : detail->schoolViews())
        letters.append(v->indexView()->text());
    EXPECT_EQ(letters, QStringList({"A", "B", "C", "A", "B", "A"}));
    EXPECT_EQ(detail->batchButton(1)->accessibleName(), ToolsUtil::getBatchName("bk1").value_or(QString()));
    EXPECT_EQ(detail->batchButton(2)->accessibleName(), ToolsUtil::getBatchName("zk1").value_or(QString()));
    for (FormSchoolView *v : detail->schoolViews())
        EXPECT_TRUE(v->addSchoolView()->isVisible()) << v->indexView()->text().toStdString();
    EXPECT_EQ(detail->headerView()->nameLabel()->text(), "我的志愿表01");
    EXPECT_EQ(detail->backHomeButton(), nullptr);
}

TEST_F(FormDetailViewControllerTest, FillingASlotThroughThePickerShowsSchoolChanceAndEmptyMajors)
{
    auto *detail = openNewForm();
    FormSchoolView *b = slotView(detail, 0, 0, 1);
    ASSERT_NE(b, nullptr);
    tap(b->addSchoolView());
    ASSERT_TRUE(pick) << "the picker was not opened";
    EXPECT_EQ(pickerBatch, "bk1");
    EXPECT_EQ(pickerScore, "588");
    EXPECT_TRUE(pickerIds.isEmpty());
    pick(fudan());
    settle();

    EXPECT_EQ(b->schoolLineText(FormSchoolView::NameLine), "复旦大学");
    EXPECT_EQ(b->schoolLineText(FormSchoolView::ChanceLine), "录取概率62%");
    EXPECT_FALSE(b->addSchoolView()->isVisible());
    const QJsonObject slot = detail->record()->slotAt(FormRecord::SlotIndex{0, 0, 1});
    EXPECT_EQ(slot.value("sch_id").toString(), "10246");
    EXPECT_EQ(slot.value("major_list").toArray().size(), 4);
    EXPECT_EQ(slot.value("old_major_list").toArray().size(), 4);
    EXPECT_TRUE(detail->hadChangedData());

    // The next pick in the same group leaves out the school already there.
    tap(slotView(detail, 0, 0, 0)->addSchoolView());
    EXPECT_EQ(pickerIds, QStringList({"10246"}));
    EXPECT_TRUE(events().contains("form_detail_add_sch"));
    EXPECT_TRUE(events().contains("form_detail_add_sch_confirm"));
}

// An empty slot reads as its letter and its add button, nothing more: what it would show of a school
// (the majors' lines, the add-major placeholder, the texts of a school taken out) lies behind the
// placeholder and is not reported as showing.
TEST_F(FormDetailViewControllerTest, AnEmptySlotShowsScreenReadersOnlyItsLetterAndAddButton)
{
    auto *detail = openNewForm();
    const auto behindThePlaceholder = [](FormSchoolView *v) {
        QStringList found;
        for (QAccessibleInterface *node : AccessibleTreeAudit::showingUnder(v)) {
            QObject *o = node->object();
            const bool allowed = o == v || o == v->indexView() || o == v->addSchoolView() ||
                                 (o && o->parent() == v->addSchoolView());
            if (!allowed)
                found << QString::fromLatin1(o ? o->metaObject()->className() : "?") + QStringLiteral(" \"") +
                             node->text(QAccessible::Name) + QLatin1Char('"');
        }
        return found.join(QStringLiteral(", ")).toStdString();
    };
    for (FormSchoolView *v : detail->schoolViews())
        EXPECT_EQ(behindThePlaceholder(v), "") << v->indexView()->text().toStdString();

    // Filled, the slot reads its school; emptied again, the school's texts are gone with it.
    FormSchoolView *b = slotView(detail, 0, 0, 1);
    ASSERT_NE(b, nullptr);
    tap(b->addSchoolView());
    ASSERT_TRUE(pick);
    pick(fudan());
    settle();
    const auto reads = [](FormSchoolView *v, const QString &text) {
        for (QAccessibleInterface *node : AccessibleTreeAudit::showingUnder(v))
            if (node->object() != v && node->text(QAccessible::Name).contains(text))
                return true;
        return false;
    };
    EXPECT_TRUE(reads(b, QStringLiteral("复旦大学")));
    tap(detail->editItem()); // the slots are made again, in edit mode
    b = slotView(detail, 0, 0, 1);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(reads(b, QStringLiteral("复旦大学")));
    b->clickAction(103); // delete
    settle();
    EXPECT_TRUE(b->addSchoolView()->isVisible());
    EXPECT_FALSE(reads(b, QStringLiteral("复旦大学")));
    EXPECT_EQ(behindThePlaceholder(b), "");
}

TEST_F(FormDetailViewControllerTest, ClosingAndOpeningABatchHidesAndShowsItsSlots)
{
    auto *detail = openFromList();
    // Loaded: bk1 holds schools and starts open; zk1 has none and starts closed.
    EXPECT_EQ(detail->schoolViews().size(), 3);
    EXPECT_EQ(detail->record()->selectedArr, QStringList({"1"}));

    tap(detail->batchButton(2));
    EXPECT_EQ(detail->schoolViews().size(), 4);
    tap(detail->batchButton(1));
    ASSERT_EQ(detail->schoolViews().size(), 1);
    EXPECT_EQ(detail->schoolViews().first()->batchIndex, 1);
    tap(detail->batchButton(1));
    EXPECT_EQ(detail->schoolViews().size(), 4);
    // Opening and closing is not a change of the form.
    EXPECT_FALSE(detail->hadChangedData());
}

TEST_F(FormDetailViewControllerTest, EditModeShowsEditBarsAndHidesTheBackHomeButton)
{
    auto *detail = new FormDetailViewController;
    detail->setFormId(QStringLiteral("41"));
    detail->remarksAI = QStringLiteral("计算机、北京");
    openPushed(detail);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !detail->schoolViews().isEmpty(); }));
    ASSERT_NE(detail->backHomeButton(), nullptr);
    EXPECT_EQ(detail->backItem(), nullptr);
    EXPECT_TRUE(detail->backHomeButton()->isVisible());
    EXPECT_EQ(detail->record()->remarks.value_or(QString()), "计算机、北京");

    tap(detail->editItem());
    EXPECT_EQ(detail->editItem()->text(), "完成");
    EXPECT_FALSE(detail->backHomeButton()->isVisible());
    for (FormSchoolView *v : detail->schoolViews())
        EXPECT_TRUE(v->editFlag());
    EXPECT_TRUE(detail->schoolViews().first()->editView()->isVisible());

    tap(detail->editItem());
    EXPECT_EQ(detail->editItem()->text(), "修改");
    EXPECT_TRUE(detail->backHomeButton()->isVisible());
    // The slots are built anew outside edit mode: an edit bar is made only when editing starts.
    QWidget *bar = detail->schoolViews().first()->editView();
    EXPECT_TRUE(!bar || !bar->isVisible());
}

TEST_F(FormDetailViewControllerTest, MovingASlotSwapsItInTheRecordAndKeepsTheLettersInOrder)
{
    auto *detail = openFromList();
    tap(detail->editItem());
    FormSchoolView *second = slotView(detail, 0, 0, 1);
    ASSERT_NE(second, nullptr);
    second->clickAction(101); // up
    settle();
    EXPECT_EQ(detail->record()->slotAt(FormRecord::SlotIndex{0, 0, 0}).value("sch_name").toString(), "清华大学");
    EXPECT_EQ(detail->record()->slotAt(FormRecord::SlotIndex{0, 0, 1}).value("sch_name").toString(), "北京大学");
    EXPECT_EQ(second->indexView()->text(), "A");
    EXPECT_EQ(slotView(detail, 0, 0, 1)->schoolLineText(FormSchoolView::NameLine), "北京大学");
    EXPECT_EQ(slotView(detail, 0, 0, 1)->indexView()->text(), "B");

    // Down from the last and up from the first do nothing.
    slotView(detail, 0, 0, 2)->clickAction(102);
    slotView(detail, 0, 0, 0)->clickAction(101);
    settle();
    EXPECT_EQ(detail->record()->slotAt(FormRecord::SlotIndex{0, 0, 0}).value("sch_name").toString(), "清华大学");
    EXPECT_EQ(detail->record()->slotAt(FormRecord::SlotIndex{0, 0, 2}).value("sch_id").toString(), "");

    // Emptying: the slot keeps its place, without a school.
    slotView(detail, 0, 0, 1)->clickAction(103);
    settle();
    EXPECT_EQ(detail->record()->slotAt(FormRecord::SlotIndex{0, 0, 1}).value("sch_id").toString(), "");
    EXPECT_TRUE(slotView(detail, 0, 0, 1)->addSchoolView()->isVisible());
    EXPECT_TRUE(events().contains("form_detail_move_up"));
    EXPECT_TRUE(events().contains("form_detail_delete"));
}

// Each way of leaving, with and without a change: whether a save is sent, what name it carries, and
// where the person lands.
TEST_F(FormDetailViewControllerTest, EachWayOfLeavingSavesWhatItShould)
{
    ToolsUtil::setAppVersion(); // not the first run
    enum Kind { Manual, FromList, Wizard };
    const struct Case
    {
        const char *name;
        Kind kind;
        bool change;
        bool saves;
        QString expectedName;
    } cases[] = {
        {"made by hand, unchanged", Manual, false, true, "我的志愿表01"},
        {"made by hand, changed", Manual, true, true, "我的志愿表02"}, // the first one raised the count
        {"from the list, unchanged", FromList, false, false, {}},
        {"from the list, changed", FromList, true, true, "冲刺表"},
        {"after the wizard, unchanged", Wizard, false, true, "冲刺表"},
        {"after the wizard, changed", Wizard, true, true, "冲刺表"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        auto *detail = new FormDetailViewController;
        if (c.kind == Manual)
            detail->isManually = true;
        else
            detail->setFormId(QStringLiteral("41"));
        detail->isShowDetailFromList = c.kind == FromList;
        openPushed(detail);
        ASSERT_TRUE(TestUtil::waitUntil([&] { return !detail->schoolViews().isEmpty(); }));
        QPointer<FormDetailViewController> alive(detail);
        if (c.change) {
            tap(slotView(detail, 0, 0, 2)->addSchoolView());
            ASSERT_TRUE(pick);
            pick(fudan());
            settle();
        }

        if (c.kind == Wizard) {
            tap(detail->backHomeButton());
            acceptName();
        } else {
            tap(detail->backItem());
            if (c.kind == Manual)
                acceptName();
        }
        settle();
        EXPECT_TRUE(TestUtil::waitUntil([&] { return top() != alive.data(); }));
        EXPECT_EQ(nav->viewControllers().size(), 1);
        if (c.saves) {
            ASSERT_TRUE(TestUtil::waitUntil([&] { return savesSent().size() == 1; }));
            const QJsonObject sent = savesSent().first();
            EXPECT_EQ(sent.value("name").toString(), c.expectedName);
            EXPECT_EQ(sent.value("zyb_id").toString(), c.kind == Manual ? "" : "41");
            EXPECT_EQ(slotOf(sent, 0, 0, 2).value("sch_name").toString(), c.change ? "复旦大学" : "");
            EXPECT_EQ(server.lastRequest().partValue("token"), "tok-1");
        } else {
            TestUtil::spin(100);
            EXPECT_TRUE(savesSent().isEmpty());
        }
        pick = {};
        window.reset();
        flushDeletes();
    }
}

TEST_F(FormDetailViewControllerTest, TheNamePromptRefusesEmptyNamesAndCutsLongOnes)
{
    auto *detail = openNewForm();
    tap(detail->backItem());
    AlertController *alert = AlertController::current();
    ASSERT_NE(alert, nullptr);
    QLineEdit *field = alert->textFields().first();
    EXPECT_EQ(field->text(), "我的志愿表01");
    field->clear();
    // Typed one character at a time, as an input method hands them over.
    for (const QChar ch : QStringLiteral("一二三四五六七八九十一二三四"))
        field->insert(QString(ch));
    EXPECT_EQ(field->text(), "一二三四五六七八九十一二");

    acceptName(QStringLiteral("   "));
    EXPECT_EQ(ProgressHUD::status(), "请输入志愿表名称");
    EXPECT_EQ(top(), detail);
    TestUtil::spin(100);
    EXPECT_TRUE(savesSent().isEmpty());

    // A name holding "null" is a name.
    tap(detail->backItem());
    acceptName(QStringLiteral("Annulla"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return savesSent().size() == 1; }));
    EXPECT_EQ(savesSent().first().value("name").toString(), "Annulla");
}

TEST_F(FormDetailViewControllerTest, ARefusedSaveIsKeptAndARetrySendsTheSamePayloadOnce)
{
    server.setReply("/api/save_zyb_info", FakeServer::Reply::json(json(R"({"code":11004,"msg":"登录已过期"})")));
    auto *detail = openFromList();
    tap(slotView(detail, 0, 0, 2)->addSchoolView());
    pick(fudan());
    settle();
    tap(detail->backItem());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return AlertController::current() != nullptr; }));
    AlertController *alert = AlertController::current();
    EXPECT_EQ(alert->title(), "志愿表没有保存");
    EXPECT_FALSE(alert->message().isEmpty());
    EXPECT_TRUE(alert->actionTitles().contains("重试"));
    // Nothing typed is lost: the save waits on the device.
    ASSERT_EQ(PendingFormSaves::entries().size(), 1);
    const QJsonObject kept = QJsonDocument::fromJson(
        PendingFormSaves::entries().first().value("zyb_info").toString().toUtf8()).object();
    EXPECT_EQ(slotOf(kept, 0, 0, 2).value("sch_name").toString(), "复旦大学");
    EXPECT_EQ(PendingFormSaves::entries().first().value("token").toString(), "");
    EXPECT_TRUE(user("user_form_list_count").isNull());

    // The server recovers; the retry sends the same form once and the kept copy goes.
    server.setReply("/api/save_zyb_info", FakeServer::Reply::json(json(R"({"code":0,"data":{"zyb_id":"41"}})")));
    QSignalSpy closed(alert, &AlertController::closed);
    ASSERT_TRUE(alert->triggerAction(QStringLiteral("重试")));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return savesSent().size() == 2; }));
    EXPECT_EQ(savesSent().at(0), savesSent().at(1));
    ASSERT_TRUE(TestUtil::waitUntil([] { return PendingFormSaves::entries().isEmpty(); }));
    TestUtil::spin(100);
    EXPECT_EQ(savesSent().size(), 2);
    EXPECT_EQ(AlertController::current(), nullptr);
}

TEST_F(FormDetailViewControllerTest, TheSlotDetailEditsTheSlotInPlaceAndHandsBackTheAdjustment)
{
    server.setReply("/api/get_zy_info", FakeServer::Reply::json(json(R"({"code":0,"data":{
        "sch":{"sch_name":"北京大学","sch_loc":"北京","toudang_score":650,"toudang_year":2016,"safe_ratio":0.35},
        "major_list":[{"major_id":"080901","major_name":"计算机科学与技术","people_cnt":12},
                      {"major_id":"070101","major_name":"数学与应用数学","people_cnt":8}]}})")));
    auto *detail = openFromList();
    FormSchoolView *first = slotView(detail, 0, 0, 0);
    tap(first);
    auto *choice = qobject_cast<ChoiceDetailViewController *>(top());
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return choice->schoolView() != nullptr; }));
    // "adjust" 0: adjustment accepted.
    EXPECT_TRUE(choice->isSelectAdjust);
    EXPECT_TRUE(choice->adjustButton()->isChecked());
    EXPECT_EQ(choice->majorViews().size(), 4);

    tap(choice->editItem());
    choice->majorViews().at(0)->clickDown();
    settle();
    tap(choice->adjustButton());
    EXPECT_FALSE(choice->isSelectAdjust);
    // Both lists of the slot changed at once.
    QJsonObject slot = detail->record()->slotAt(FormRecord::SlotIndex{0, 0, 0});
    EXPECT_EQ(slot.value("major_list").toArray(), QJsonArray({"070101", "080901", "", ""}));
    EXPECT_EQ(slot["old_major_list"][0]["major_name"].toString(), "数学与应用数学");

    choice->gotoBack();
    settle();
    ASSERT_EQ(top(), detail);
    slot = detail->record()->slotAt(FormRecord::SlotIndex{0, 0, 0});
    EXPECT_EQ(slot.value("adjust").toInt(), 1);
    EXPECT_EQ(first->schoolLineText(FormSchoolView::AdjustLine), "不服从调剂");
    EXPECT_TRUE(detail->hadChangedData());
}

class WizardStandIn : public FormDetailViewControllerDelegate
{
public:
    int calls = 0;
    void clickDoneToReturnHome() override { ++calls; }
};

// On the first run the wizard's editor, once named, hands over to the wizard instead of popping; the
// save has started by then.
TEST_F(FormDetailViewControllerTest, OnTheFirstRunTheNamedFormIsHandedBackToTheWizard)
{
    ASSERT_TRUE(ToolsUtil::isAppUpdated());
    WizardStandIn wizard;
    auto *detail = new FormDetailViewController;
    detail->setFormId(QStringLiteral("41"));
    detail->remarksAI = QStringLiteral("计算机、北京");
    detail->delegate = &wizard;
    openPushed(detail);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !detail->schoolViews().isEmpty(); }));
    tap(detail->backHomeButton());
    acceptName(QStringLiteral("first"));
    EXPECT_EQ(wizard.calls, 1);
    EXPECT_EQ(top(), detail);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return savesSent().size() == 1; }));
    EXPECT_EQ(savesSent().first().value("name").toString(), "first");
    EXPECT_EQ(savesSent().first().value("remarks").toString(), "计算机、北京");
}

// Signed out, the wizard's form is kept on the device for the sign-in that sends it: the server's
// refusal of the unsigned save brings no alert over the home the person returns to.
TEST_F(FormDetailViewControllerTest, SignedOutTheWizardsFormIsKeptWithoutASignInAlert)
{
    QVariantMap signedOut = ToolsUtil::getUserConfig();
    signedOut.remove(QStringLiteral("user_token"));
    ToolsUtil::saveUserConfigToNSUserDefaults(signedOut);
    server.setReply("/api/save_zyb_info", FakeServer::Reply::json(json(R"({"code":11004,"msg":"登录已失效，请重新登录"})")));
    auto *detail = new FormDetailViewController;
    detail->setFormId(QStringLiteral("41"));
    detail->remarksAI = QStringLiteral("计算机、北京");
    openPushed(detail);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !detail->schoolViews().isEmpty(); }));
    tap(detail->backHomeButton());
    acceptName(QStringLiteral("first"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return savesSent().size() == 1; }));
    // The refusal is answered at once; an alert would follow it within moments.
    EXPECT_FALSE(TestUtil::waitUntil([] { return AlertController::current() != nullptr; }, 1500));
    ASSERT_EQ(PendingFormSaves::entries().size(), 1);
    const QJsonObject kept = QJsonDocument::fromJson(
        PendingFormSaves::entries().first().value("zyb_info").toString().toUtf8()).object();
    EXPECT_EQ(kept.value("name").toString(), "first");
    EXPECT_FALSE(kept.contains("zyb_id"));
}

// The editor is laid out in the place it is shown in, from the wizard and by hand: the slots and the
// header span the width, the scroll area fills the place, and the wizard's bottom button spans the width
// less its margins just above the bottom edge. Pictures of both for people to look at.
TEST_F(FormDetailViewControllerTest, TheEditorTakesTheSizeOfItsPlace)
{
    struct Case
    {
        const char *shot;
        bool afterWizard;
    };
    for (const Case &c : {Case{"form_editor_after_wizard", true}, Case{"form_editor_by_hand", false}}) {
        SCOPED_TRACE(c.shot);
        auto *detail = new FormDetailViewController;
        if (c.afterWizard) {
            detail->setFormId(QStringLiteral("41"));
            detail->remarksAI = QStringLiteral("计算机、北京");
        } else {
            detail->isManually = true;
        }
        openPushed(detail);
        ASSERT_TRUE(TestUtil::waitUntil([&] { return !detail->schoolViews().isEmpty(); }));
        // Under the status bar and the opaque bar.
        const QSize place = nav->view()->size() - QSize(0, NavigationController::kTopBarsHeight);
        EXPECT_EQ(detail->view()->size(), place);
        for (FormSchoolView *v : detail->schoolViews())
            EXPECT_LE(v->geometry().right(), place.width()) << v->zyIndex;
        EXPECT_EQ(detail->headerView()->width(), place.width());
        auto *scroll = detail->view()->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->geometry(), QRect(QPoint(0, 0), place));
        ProgressHUD::dismiss();
        settle();
        const QImage shot = Screenshot::save(window.get(), QString::fromLatin1(c.shot));
        if (c.afterWizard) {
            QPushButton *home = detail->backHomeButton();
            ASSERT_NE(home, nullptr);
            EXPECT_EQ(home->geometry(), QRect(16, place.height() - 16 - 44, place.width() - 32, 44));
            // Right of the button, its margin shows what lies under it, not more button; its own edge
            // is drawn where it stands.
            const QPoint margin = home->mapTo(window.get(), QPoint(home->width() + 8, home->height() / 2));
            const QPoint edge = home->mapTo(window.get(), QPoint(home->width() - 1, home->height() / 2));
            home->hide();
            const QImage under = Screenshot::render(window.get());
            home->show();
            EXPECT_EQ(shot.pixelColor(margin * 2), under.pixelColor(margin * 2));
            EXPECT_NE(shot.pixelColor(edge * 2), under.pixelColor(edge * 2));
        }
        window.reset();
        flushDeletes();
    }
}

} // namespace

TEST_F(FormDetailViewControllerTest, TheUpdateTimeIsDrawnWholeWithNoScrollBarOverTheCard)
{
    QByteArray loaded(kLoaded);
    loaded.replace("2026-06-20", "2026-12-15 19:50:30");
    server.setReply("/api/get_zyb_info", FakeServer::Reply::json(json(loaded.constData())));
    FormDetailViewController *detail = openFromList();
    settle();

    const QString expected = QStringLiteral("更新于2026-12-15 19:50:30");
    std::optional<DrawnTexts::Text> time;
    for (const DrawnTexts::Text &t : DrawnTexts::ofWindow(*window))
        if (t.text.startsWith(QStringLiteral("更新于")))
            time = t;
    ASSERT_TRUE(time.has_value()) << "the card draws its update time";
    EXPECT_EQ(time->text, expected);
    // Where the text ends must be in sight: inside the form's viewport, under no scroll bar.
    const QRectF drawn(time->position.x(), time->position.y() - QFontMetricsF(time->font).ascent(),
                       QFontMetricsF(time->font).horizontalAdvance(time->text), QFontMetricsF(time->font).height());
    auto *scroll = detail->view()->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    const QRectF viewport(scroll->viewport()->mapTo(window.get(), QPoint(0, 0)), scroll->viewport()->size());
    EXPECT_TRUE(viewport.contains(drawn)) << "the time is drawn whole in view, its last digit included";
    for (QScrollBar *bar : window->findChildren<QScrollBar *>())
        EXPECT_FALSE(bar->isVisible()) << "no desktop scroll bar takes the card's edge";
}

namespace {

// Five filled slots in one group: the last two lie below the screen.
const char *kFiveSlots = R"({"code":0,"data":{"zyb_id":"41","title":"长表","remarks":"","m_time":"2026-06-20",
    "loc_name":"河南","wl":"li","score":601,"batch_list":[{"batch":"bk1","group_list":[{"zy_no":5,"major_no":2,"zy_list":[
     {"sch_id":"10001","sch_name":"北京大学","sch_loc":"北京","adjust":0,"safe_ratio":0.35,"toudang_year":2016,"toudang_score":650,
      "major_list":[{"major_id":"080901","major_name":"计算机科学与技术"}]},
     {"sch_id":"10003","sch_name":"清华大学","sch_loc":"北京","adjust":1,"safe_ratio":0.5,"major_list":[]},
     {"sch_id":"10002","sch_name":"中国人民大学","sch_loc":"北京","adjust":1,"safe_ratio":0.6,"major_list":[]},
     {"sch_id":"10246","sch_name":"复旦大学","sch_loc":"上海","adjust":0,"safe_ratio":0.7,"toudang_year":2016,"toudang_score":640,
      "major_list":[{"major_id":"070101","major_name":"数学与应用数学"}]},
     {"sch_id":"10248","sch_name":"上海交通大学","sch_loc":"上海","adjust":1,"safe_ratio":-1,"major_list":[]}]}]}]}})";

} // namespace

TEST_F(FormDetailViewControllerTest, SlotsBelowTheScreenAreMadeWhenScrolledIntoViewShowingWhatTheyHold)
{
    server.setReply("/api/get_zyb_info", FakeServer::Reply::json(json(kFiveSlots)));
    FormDetailViewController *detail = openFromList();
    settle();
    auto *scroll = detail->view()->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    auto scrollTo = [&](int value) {
        scroll->verticalScrollBar()->setValue(value);
        settle();
    };
    QList<FormSchoolView *> cards = detail->schoolViews();
    ASSERT_EQ(cards.size(), 5);
    // Cards at 167 + 157.5 i under a screen 603 high: the first three show.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cards[i]->partsBuilt(), i < 3) << i;
    // Named for screen readers from what they hold all the same, and the same once made.
    const QString fourth = cards[3]->accessibleName();
    const QString fifth = cards[4]->accessibleName();
    EXPECT_TRUE(fourth.startsWith(QStringLiteral("D 复旦大学 上海 "))) << fourth.toStdString();
    EXPECT_TRUE(fourth.endsWith(QStringLiteral("数学与应用数学"))) << fourth.toStdString();
    EXPECT_TRUE(fifth.contains(QStringLiteral("暂无概率"))) << fifth.toStdString();

    scrollTo(scroll->verticalScrollBar()->maximum());
    for (int i = 3; i < 5; ++i) {
        ASSERT_TRUE(cards[i]->partsBuilt()) << i;
        EXPECT_TRUE(cards[i]->contentView()->isVisible());
        EXPECT_FALSE(cards[i]->addSchoolView()->isVisible());
    }
    EXPECT_EQ(cards[3]->schoolLineText(FormSchoolView::NameLine), "复旦大学");
    EXPECT_EQ(cards[3]->indexView()->text(), "D");
    EXPECT_EQ(cards[3]->majorListView()->lineText(0), "1. 数学与应用数学");
    EXPECT_TRUE(cards[3]->majorListView()->isVisible());
    EXPECT_EQ(cards[4]->schoolLineText(FormSchoolView::ChanceLine), "暂无概率");
    EXPECT_TRUE(cards[4]->addMajorView()->isVisible()) << "no major named: the add-major placeholder";
    EXPECT_EQ(cards[3]->accessibleName(), fourth);
    EXPECT_EQ(cards[4]->accessibleName(), fifth);
    // The adjustment line as a built slot of the same school shows it.
    EXPECT_EQ(cards[3]->schoolLineText(FormSchoolView::AdjustLine), cards[0]->schoolLineText(FormSchoolView::AdjustLine));
    EXPECT_EQ(cards[4]->schoolLineText(FormSchoolView::AdjustLine), cards[1]->schoolLineText(FormSchoolView::AdjustLine));

    // In edit mode the cards are made anew; those made later show their edit bars at once.
    scrollTo(0);
    detail->gotoEdit();
    settle();
    cards = detail->schoolViews();
    ASSERT_EQ(cards.size(), 5);
    EXPECT_FALSE(cards[4]->partsBuilt());
    scrollTo(scroll->verticalScrollBar()->maximum());
    ASSERT_TRUE(cards[4]->partsBuilt());
    EXPECT_TRUE(cards[4]->editView()->isVisible());
    EXPECT_FALSE(cards[4]->majorListView()->isVisible());
    EXPECT_FALSE(cards[4]->addMajorView()->isVisible());
    // Its edit bar works: the slot moves up, the record follows.
    EXPECT_EQ(detail->record()->slotAt({0, 0, 3}).value(QStringLiteral("sch_name")).toString(), "复旦大学");
    cards[4]->editButtons().at(1)->click();
    settle();
    EXPECT_EQ(detail->record()->slotAt({0, 0, 3}).value(QStringLiteral("sch_name")).toString(), "上海交通大学");
    EXPECT_EQ(cards[4]->indexView()->text(), "D");
}

TEST_F(FormDetailViewControllerTest, AnEmptySlotBelowTheScreenIsReachedByTheKeyboardAtItsAddPlaceholder)
{
    auto *detail = openNewForm();
    settle();
    // zk1's first slot lies below bk1's three.
    FormSchoolView *below = slotView(detail, 1, 0, 0);
    ASSERT_NE(below, nullptr);
    ASSERT_FALSE(below->partsBuilt());
    EXPECT_TRUE(below->focusPolicy() & Qt::TabFocus);
    below->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return below->partsBuilt() && below->addSchoolView()->hasFocus(); }));
    EXPECT_FALSE(below->focusPolicy() & Qt::TabFocus) << "once made, the placeholder is the one stop";
    // Space presses it as a tap would: the picker is asked for that slot's batch.
    QTest::keyClick(below->addSchoolView(), Qt::Key_Space);
    settle();
    EXPECT_EQ(pickerBatch, "zk1");
}
