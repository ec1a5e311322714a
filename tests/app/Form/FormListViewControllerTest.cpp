// The form list: cards from the server's list, the stored count, errors that keep the list, deleting
// with the row put back on a refusal, and the add sheet.
#include "FormScreenFixture.h"

#include "AccessibleTreeAudit.h"
#include "View/Form/FormMajorLinesView.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace {

// The three forms differ in the shape of their values: the score comes as a number and as text,
// the time with hours, as a day and as a month, the remarks filled, empty and absent, the schools
// as objects, as an empty list and as plain names. Tests below rely on this order and on the ids
// 11 and 12.
const char *kThreeForms = R"({"code":0,"data":{"zyb_list":[
  {"zyb_id":"11","title":"冲刺表","score":601,"m_time":"2026-06-20 10:00:00","remarks":"只报南方",
   "sch_list":[{"sch_id":"10001","sch_name":"北京大学"},{"sch_id":"10003","sch_name":"清华大学"},{"sch_id":"10005","sch_name":"复旦大学"}]},
  {"zyb_id":"12","title":"稳妥表","score":"588","m_time":"2026-06-19","remarks":"","sch_list":[]},
  {"zyb_id":"13","title":"旧表","score":560,"m_time":"2026-06","sch_list":["南京大学","浙江大学"]}]}})";

// Shared steps for the list's tests: one helper opens the screen with a chosen answer, one reaches
// a card, one drags it. They work on the same list member, so it has to be set before a card is
// asked for.
class FormListViewControllerTest : public FormScreenTest
{
protected:
    FormListViewController *openList(const char *answer = kThreeForms)
    {
        // The reply is registered before the controller is pushed, so its first request already
        // meets this answer.
        server.setReply("/api/get_zyb_list", FakeServer::Reply::json(json(answer)));
        list = openPushed(new FormListViewController);
        // A request that has arrived does not mean its answer was handled, so the wait also asks
        // for rows or an Info message. The message is what ends the wait for an empty list, which
        // never gets rows.
        EXPECT_TRUE(TestUtil::waitUntil([&] {
            return server.requestCount() > 0 && (list->dataArr().size() > 0 || ProgressHUD::mode() == ProgressHUD::Mode::Info);
        }));
        settle();
        return list;
    }

    // Null when the table gives no FormListCell for the row, so tests assert the result before
    // they use it.
    FormListCell *cell(int row) const
    {
        return qobject_cast<FormListCell *>(list->tableView()->cellForRow(TableViewIndexPath{0, row}));
    }

    // A person drags a card to the left.
    static void swipeLeft(QWidget *w)
    {
        // The drag starts 40 pixels inside the right edge and goes 80 to the left: on a card 300
        // wide it runs from x 260 to x 180, at half height.
        const QPoint start(w->width() - 40, w->height() / 2);
        QTest::mousePress(w, Qt::LeftButton, {}, start);
        // In a drag Qt reports no changed button but the left one as held, so the move event is
        // built with exactly that pair.
        QMouseEvent move(QEvent::MouseMove, QPointF(start - QPoint(80, 0)), w->mapToGlobal(QPointF(start - QPoint(80, 0))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
        QTest::mouseRelease(w, Qt::LeftButton, {}, start - QPoint(80, 0));
        settle();
    }

    // Turns null by itself when the controller is destroyed, for example with its window.
    QPointer<FormListViewController> list;
};

TEST_F(FormListViewControllerTest, CardsShowEachFormAndTheCountIsStored)
{
    openList();
    const FakeServer::Request request = server.requests().first();
    EXPECT_EQ(request.path, "/api/get_zyb_list");
    EXPECT_EQ(request.partValue("token"), "tok-1");
    EXPECT_EQ(request.partValue("loc_name"), "河南");
    EXPECT_EQ(request.partValue("wl"), "li");
    ASSERT_EQ(list->tableView()->numberOfRows(0), 3);
    EXPECT_EQ(user("user_form_list_count").toString(), "3");

    // The expected texts show the rules of each line. 601 and "588" both end in 分, hours are cut
    // from the time, and empty and absent remarks read the same. The schools line gives the first
    // name and the total, so three schools become 北京大学等3所; an empty list has a text of its own.
    const struct
    {
        int row;
        const char *title, *score, *time, *remarks, *schools;
    } cards[] = {
        {0, "冲刺表", "601分", "更新于2026-06-20", "● 只报南方", "● 北京大学等3所"},
        {1, "稳妥表", "588分", "更新于2026-06-19", "● 暂无备注", "● 暂无学校"},
        {2, "旧表", "560分", "更新于2026-06", "● 暂无备注", "● 南京大学等2所"},
    };
    for (const auto &c : cards) {
        SCOPED_TRACE(c.title);
        FormListCell *card = cell(c.row);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->lineText(FormListCell::TitleLine), QString::fromUtf8(c.title));
        EXPECT_EQ(card->lineText(FormListCell::ScoreLine), QString::fromUtf8(c.score));
        EXPECT_EQ(card->lineText(FormListCell::TimeLine), QString::fromUtf8(c.time));
        EXPECT_EQ(card->lineText(FormListCell::RemarksLine), QString::fromUtf8(c.remarks));
        // The static line builders are compared with the same texts as the card, so what they
        // compose and what the card shows cannot drift apart.
        const FormInfo &form = *list->dataArr().at(c.row);
        EXPECT_EQ(FormListCell::remarksLine(form), QString::fromUtf8(c.remarks));
        EXPECT_EQ(FormListCell::schoolsLine(form), QString::fromUtf8(c.schools));
        EXPECT_EQ(card->lineText(FormListCell::SchoolsLine), QString::fromUtf8(c.schools));
        EXPECT_TRUE(card->accessibleName().contains(QString::fromUtf8(c.title)));
    }
}

TEST_F(FormListViewControllerTest, NoFormsShowsTheHintAndAZeroCount)
{
    // Starting from 5 shows that an empty list really writes its zero and does not just leave the
    // old count.
    setUser("user_form_list_count", "5");
    openList(R"({"code":0,"data":{"zyb_list":[]}})");
    ASSERT_TRUE(TestUtil::waitUntil([] { return ProgressHUD::mode() == ProgressHUD::Mode::Info; }));
    EXPECT_EQ(ProgressHUD::status(), "还没有添加志愿表");
    EXPECT_EQ(list->tableView()->numberOfRows(0), 0);
    EXPECT_EQ(user("user_form_list_count").toString(), "0");
}

TEST_F(FormListViewControllerTest, ARefusedReloadKeepsTheListAndTheCountAndSaysWhy)
{
    openList();
    // Set after the first load, so only the second request is refused. The message expected below
    // is the app's text for code 11004, not the "token" the server sent.
    server.setReply("/api/get_zyb_list", FakeServer::Reply::json(json(R"({"code":11004,"msg":"token"})")));
    // The list listens for this notification and asks the server again, as it would after a form
    // was added.
    NotificationCenter::defaultCenter().post(FormRecord::kNotificationFormAdded);
    ASSERT_TRUE(TestUtil::waitUntil([] { return ProgressHUD::mode() == ProgressHUD::Mode::Info; }));
    EXPECT_EQ(ProgressHUD::status(), "登录已失效，请重新登录");
    EXPECT_EQ(list->tableView()->numberOfRows(0), 3);
    EXPECT_EQ(user("user_form_list_count").toString(), "3");
}

TEST_F(FormListViewControllerTest, AFailedTransferShowsTheReloadViewOverTheKeptList)
{
    server.setReply("/api/get_zyb_list", FakeServer::Reply::closeConnection());
    // Pushed directly, because openList waits for rows or an Info message, while a closed
    // connection is expected to bring the reload view.
    list = openPushed(new FormListViewController);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return list->reloadDataView() != nullptr; }));
    // The good answer has to be in place before the reload asks for it; once the rows are there,
    // the reload view must be gone.
    server.setReply("/api/get_zyb_list", FakeServer::Reply::json(json(kThreeForms)));
    list->reloadCurrentViewData();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return list->dataArr().size() == 3; }));
    EXPECT_EQ(list->reloadDataView(), nullptr);
}

TEST_F(FormListViewControllerTest, DeletingRemovesTheRowAtOnceAndCountsAfterTheServerAgrees)
{
    openList();
    server.setReply("/api/delete_zyb", FakeServer::Reply::json(json(R"({"code":0})")));
    FormListCell *first = cell(0);
    ASSERT_NE(first, nullptr);
    swipeLeft(first);
    ASSERT_TRUE(first->isShowingDelete());
    EXPECT_EQ(top(), list.data()); // a swipe opens nothing
    tap(first->deleteButton());
    // Checked straight after the tap, with no wait for an answer: the row leaves before the server
    // has confirmed.
    EXPECT_EQ(list->tableView()->numberOfRows(0), 2);
    // The count follows later, so it needs a wait. Once it has gone from 3 to 2, the delete
    // request has surely arrived and can be read as the last one.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return user("user_form_list_count").toString() == "2"; }));
    const FakeServer::Request request = server.lastRequest();
    EXPECT_EQ(request.path, "/api/delete_zyb");
    EXPECT_EQ(request.partValue("zyb_id"), "11");
    EXPECT_EQ(request.partValue("token"), "tok-1");
    EXPECT_TRUE(events().contains("form_list_delete"));
}

TEST_F(FormListViewControllerTest, ARowMakesItsDeleteButtonWhenItFirstShowsAndKeepsIt)
{
    openList();
    FormListCell *first = cell(0);
    ASSERT_NE(first, nullptr);
    // No row is swiped at open: none carries a delete button yet.
    for (int row = 0; row < 3; ++row) {
        ASSERT_NE(cell(row), nullptr);
        EXPECT_EQ(cell(row)->deleteButton(), nullptr) << row;
        EXPECT_FALSE(cell(row)->isShowingDelete()) << row;
    }
    swipeLeft(first);
    // Kept to compare pointers later: hiding the button and entering edit mode must both leave
    // this same object in the cell.
    QPushButton *button = first->deleteButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->accessibleName(), Strings::localized(QStringLiteral("form_list_delete")));
    // The button starts 5 pixels below the top and reaches the bottom, with 5 pixels free at the
    // right. On a card of 300 by 100 with a delete width of 80 it would be at x 220, y 5, 75 wide
    // and 95 high.
    EXPECT_EQ(button->geometry(), QRect(first->width() - SwipeDeleteCell::kDeleteWidth, 5, SwipeDeleteCell::kDeleteWidth - 5, first->height() - 5));
    // Hidden again, the same button waits for the next swipe.
    first->setShowingDelete(false);
    EXPECT_EQ(first->deleteButton(), button);
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(first->isShowingDelete());
    // Edit mode shows the delete button without a swipe. The first row reuses its own, while the
    // second, never swiped, has to make one now.
    tap(list->editItem());
    EXPECT_EQ(first->deleteButton(), button);
    EXPECT_TRUE(first->isShowingDelete());
    ASSERT_NE(cell(1)->deleteButton(), nullptr); // edit mode shows every row's
    EXPECT_TRUE(cell(1)->deleteButton()->isVisible());
}

TEST_F(FormListViewControllerTest, ADeleteTheServerRefusesPutsTheRowBackAndSaysWhy)
{
    // The refusal is delayed by 300 ms so that the shortened list can be seen. The closed
    // connection may fail at once, so its row might already be back; message keeps that check, and
    // the one on the status text, to the first case.
    const struct
    {
        const char *name;
        FakeServer::Reply reply;
        bool message;
    } cases[] = {
        {"refused", FakeServer::Reply::slow(300, FakeServer::Reply::json(json(R"({"code":10001,"msg":"no such form"})"))), true},
        {"no answer", FakeServer::Reply::closeConnection(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openList();
        // Clears whatever loading left on screen, so the status read at the end belongs to the
        // delete.
        ProgressHUD::dismiss();
        server.setReply("/api/delete_zyb", c.reply);
        tap(list->editItem());
        EXPECT_EQ(list->editItem()->text(), "完成");
        FormListCell *second = cell(1);
        ASSERT_NE(second, nullptr);
        ASSERT_TRUE(second->deleteButton()->isVisible());
        tap(second->deleteButton());
        if (c.message) { // the slow refusal shows the row gone while the server is asked
            EXPECT_EQ(list->tableView()->numberOfRows(0), 2);
        }
        ASSERT_TRUE(TestUtil::waitUntil([&] { return list->tableView()->numberOfRows(0) == 3; }));
        // The middle row is used because its place matters: a row appended at the end would leave
        // form 13 at index 1.
        EXPECT_EQ(list->dataArr().at(1)->zybId, QStringLiteral("12"));
        EXPECT_EQ(user("user_form_list_count").toString(), "3");
        if (c.message) {
            EXPECT_EQ(ProgressHUD::status(), "请求参数错误");
        }
        // Each round opens its own list, so the window and the objects waiting for deletion go
        // before the next one starts.
        window.reset();
        flushDeletes();
    }
}

TEST_F(FormListViewControllerTest, TheAddSheetOffersTheWizardAndTheEditorAndCancelDoesNothing)
{
    openList();
    tap(list->addButton());
    AlertController *sheet = AlertController::current();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->actionTitles(), (QStringList{"智能填报", "手动填报", "取消"}));
    ASSERT_TRUE(sheet->triggerAction("取消"));
    settle();
    EXPECT_EQ(top(), list.data());

    // One group with two slots, which is why the editor is expected to show two school views.
    server.setReply("/api/get_zyb_config", FakeServer::Reply::json(json(R"({"code":0,"data":{"cfg_list":[
        {"batch":"bk1","group_list":[{"zy_no":2,"major_no":2}]}]}})")));
    tap(list->addButton());
    ASSERT_TRUE(AlertController::current()->triggerAction("手动填报"));
    settle();
    auto *detail = qobject_cast<FormDetailViewController *>(top());
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isManually);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return detail->schoolViews().size() == 2; }));
    EXPECT_EQ(detail->headerView()->nameLabel()->text(), "我的志愿表04"); // three forms listed

    // The editor goes first, so that the list is on top again when its add button is tapped for
    // the third time.
    nav->popViewController(false);
    settle();
    tap(list->addButton());
    ASSERT_TRUE(AlertController::current()->triggerAction("智能填报"));
    settle();
    // The wizard is presented over the window, not pushed like the editor, so it is counted here
    // and not looked for with top().
    EXPECT_EQ(window->presentedViewControllers().size(), 1);
    const QStringList seen = events();
    // One event for each tap on the add button: the cancelled sheet counts as well as the two that
    // led somewhere.
    EXPECT_EQ(seen.count("form_list_add"), 3);
    EXPECT_TRUE(seen.contains("form_list_add_ai"));
}

TEST_F(FormListViewControllerTest, ARowOpensItsFormAndASaveRefreshesTheListBehindIt)
{
    openList();
    server.setReply("/api/get_zyb_info", FakeServer::Reply::json(json(R"({"code":0,"data":{"zyb_id":"11","title":"冲刺表",
        "remarks":"只报南方","m_time":"2026-06-20","loc_name":"河南","wl":"li","score":601,"batch_list":[
        {"batch":"bk1","group_list":[{"zy_no":1,"major_no":2,"zy_list":[{"sch_id":"10001","sch_name":"北京大学",
         "sch_loc":"北京","adjust":0,"safe_ratio":0.5,"major_list":[{"major_id":"080901","major_name":"计算机科学与技术"}]}]}]}]}})")));
    tap(cell(0));
    auto *detail = qobject_cast<FormDetailViewController *>(top());
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isShowDetailFromList);
    EXPECT_EQ(detail->formId(), "11");
    ASSERT_TRUE(TestUtil::waitUntil([&] { return detail->schoolViews().size() == 1; }));
    EXPECT_EQ(detail->schoolViews().first()->schoolLineText(FormSchoolView::NameLine), "北京大学");

    // Counting starts again from zero, so exactly one request after the notification means that
    // the covered list reloads and the form on top asks for nothing.
    server.clearRequests();
    NotificationCenter::defaultCenter().post(FormRecord::kNotificationFormAdded);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() == 1; }));
    EXPECT_EQ(server.lastRequest().path, "/api/get_zyb_list");
}

// A card's texts are painted by one view, not labels: a screen reader still reads each line as text
// where it is seen, and a press on a line is a press on the row.
TEST_F(FormListViewControllerTest, ACardsLinesAreReadWhereTheyAreSeenAndPressedAsTheRow)
{
    openList();
    FormListCell *card = cell(0);
    ASSERT_NE(card, nullptr);
    FormMajorLinesView *lines = card->lines();
    ASSERT_NE(lines, nullptr);
    EXPECT_TRUE(lines->isVisible());
    struct Case
    {
        FormListCell::Line line;
        const char *text;
    };
    const Case cases[] = {
        {FormListCell::TitleLine, "冲刺表"},
        {FormListCell::ScoreLine, "601分"},
        {FormListCell::TimeLine, "更新于2026-06-20"},
        {FormListCell::RemarksLine, "● 只报南方"},
        {FormListCell::SchoolsLine, "● 北京大学等3所"},
    };
    const QList<QAccessibleInterface *> showing = AccessibleTreeAudit::showingUnder(card);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QAccessibleInterface *node = nullptr;
        // Matches by role and exact text among the nodes that are showing, so a hidden line or one
        // with a longer text is not accepted.
        for (QAccessibleInterface *n : showing)
            if (n->role() == QAccessible::StaticText && n->text(QAccessible::Name) == QString::fromUtf8(c.text))
                node = n;
        ASSERT_NE(node, nullptr);
        // The line's rectangle has fractions; toAlignedRect grows it to whole pixels, so 10.4 to
        // 20.2 becomes 10 to 21. The accessible node must use the same rounding.
        const QRect seen = lines->lineRect(c.line).toAlignedRect();
        EXPECT_FALSE(seen.isEmpty());
        EXPECT_TRUE(lines->rect().contains(seen));
        // Accessible rectangles are in screen coordinates, so the view's own are mapped before
        // they are compared.
        EXPECT_EQ(node->rect(), QRect(lines->mapToGlobal(seen.topLeft()), seen.size()));
    }

    server.setReply("/api/get_zyb_info", FakeServer::Reply::json(json(R"({"code":0,"data":{"zyb_id":"11","title":"冲刺表",
        "m_time":"2026-06-20","loc_name":"河南","wl":"li","score":601,"batch_list":[]}})")));
    const QRect title = lines->lineRect(FormListCell::TitleLine).toAlignedRect();
    // The click goes to the painting view, not to the card, and must still open form 11.
    QTest::mouseClick(lines, Qt::LeftButton, {}, title.center());
    settle();
    auto *detail = qobject_cast<FormDetailViewController *>(top());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->formId(), "11");
}

} // namespace
