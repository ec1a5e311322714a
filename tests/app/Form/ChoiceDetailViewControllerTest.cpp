// The slot detail: the request with the padded id list, the rows of a slot with fewer ids than major
// positions, choosing, moving and clearing majors (also after a failed request), and the texts of a
// major row.
#include "FormScreenFixture.h"

#include "AccessibleTreeAudit.h"

#include "Controller/Form/ChoiceDetailViewController.h"
#include "Controller/School/SchMajViewController.h"
#include "Controller/School/SchoolViewController.h"
#include "Model/MajorInfo.h"
#include "View/Form/AddInfoView.h"
#include "View/Form/ChoiceDetailAdjustButton.h"
#include "View/Form/ChoiceDetailMajorView.h"
#include "View/Form/FormEditView.h"
#include "View/Form/FormMajorLinesView.h"
#include "View/SchoolCardView.h"
#include "ui/FadingNavigationController.h"

#include <QAccessible>
#include <QSemaphore>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// The answer for a four-position slot names two majors. The first carries every figure a row shows
// and is_standard 1. The second has people_cnt -1 and no salary, average or is_standard, so one
// answer serves both the full row and the major without detail.
const char *kAnswer = R"({"code":0,"data":{
    "sch":{"sch_name":"北京大学","sch_loc":"北京","toudang_score":650,"toudang_year":2016,"is_predict":0,
           "safe_ratio":0.35,"sch_rank_index":2,"salary_ratio":0.3},
    "major_list":[{"major_id":"080901","major_name":"计算机科学与技术","people_cnt":12,"salary5":12000,
                   "avg_year":2016,"avg_score":655,"is_standard":1},
                  {"major_id":"070101","major_name":"数学与应用数学","people_cnt":-1}]}})";

// Stands for what the picker hands back: only the id and the name are set, the other fields keep
// their defaults. The names are UTF-8 literals, hence fromUtf8.
MajorInfo major(const char *id, const char *name)
{
    MajorInfo m;
    m.majorId = QString::fromUtf8(id);
    m.majorName = QString::fromUtf8(name);
    return m;
}

// Opens the detail against the fake server with the major picker replaced by a stub. What the stub
// and the majorsChanged callback receive is kept in the members below, so a test can play the
// picker's part and then read what the detail reported.
class ChoiceDetailViewControllerTest : public FormScreenTest
{
protected:
    void SetUp() override
    {
        FormScreenTest::SetUp();
        server.setReply("/api/get_zy_info", FakeServer::Reply::json(json(kAnswer)));
        // The stub builds no picker screen. Tapping a placeholder only stores the callback in
        // pick, and the test chooses a major by calling it.
        ChoiceDetailViewController::setMajorPickerFactory(
            [this](const QString &, const QString &, const QStringList &ids, const QString &, const QString &,
                   const QString &, std::function<void(const MajorInfo &)> chosen) -> ViewController * {
                pickerIds = ids;
                // The callback is kept beyond this call, because the test invokes it later, after
                // the tap has returned.
                pick = std::move(chosen);
                return nullptr;
            });
    }

    void TearDown() override
    {
        // The factory is set on the class, not on one detail, and its lambda holds this fixture's
        // pointer. Left in place it would outlive the fixture and reach the next test.
        ChoiceDetailViewController::setMajorPickerFactory({});
        FormScreenTest::TearDown();
    }

    // A slot of a group with "major_no" 4 holding two ids, as the editor opens it.
    ChoiceDetailViewController *open(bool waitForAnswer = true)
    {
        auto *detail = new ChoiceDetailViewController;
        detail->paramLocName = QStringLiteral("河南");
        detail->paramWl = QStringLiteral("li");
        detail->paramScore = QStringLiteral("601");
        detail->schId = QStringLiteral("10001");
        detail->batch = QStringLiteral("bk1");
        // Four positions against the two ids below: the detail has to fill up the difference
        // itself, which several tests rely on.
        detail->majorCount = 4;
        detail->majorIds = QStringList{"080901", "070101"};
        detail->majorInfoArr = QJsonArray{QJsonObject{{"major_id", "080901"}, {"major_name", "计算机科学与技术"}},
                                          QJsonObject{{"major_id", "070101"}, {"major_name", "数学与应用数学"}}};
        // Keeps the last reported lists and counts the reports, so a test can tell "reported again
        // with the same content" from "not reported at all".
        detail->majorsChanged = [this](const QStringList &ids, const QJsonArray &majors) {
            changedIds = ids;
            changedMajors = majors;
            ++changes;
        };
        // The request goes out before the push, so the rows may be built before or after the
        // answer. AnAnswerAfterThePushFillsTheRowsBuiltBeforeIt holds the answer back to fix that
        // order.
        detail->loadData();
        openPushed(detail);
        if (waitForAnswer) {
            // Both conditions are needed: the request is counted before its answer has been
            // handled, and a hidden HUD alone doesn't show that a request was made. A count above
            // one fails the wait too.
            EXPECT_TRUE(TestUtil::waitUntil([&] { return ProgressHUD::mode() == ProgressHUD::Mode::Hidden && server.requestCount() == 1; }));
        }
        settle();
        return detail;
    }

    QStringList pickerIds;
    std::function<void(const MajorInfo &)> pick;
    QStringList changedIds;
    QJsonArray changedMajors;
    // Starts at 0 in each test, since GoogleTest makes a new fixture object for every one.
    int changes = 0;
};

TEST_F(ChoiceDetailViewControllerTest, TheRequestSendsEveryPositionAndTheRowsCoverThem)
{
    auto *detail = open();
    const FakeServer::Request r = server.lastRequest();
    EXPECT_EQ(r.path, "/api/get_zy_info");
    // The list is sent as text with a comma after each entry, the last included. Two ids and a
    // count of 4 give two quoted ids and two empty strings, and the comparison is exact to the
    // character.
    EXPECT_EQ(r.partValue("major_ids"), R"(["080901","070101","","",])");
    EXPECT_EQ(r.partValue("sch_id"), "10001");
    EXPECT_EQ(r.partValue("batch"), "bk1");
    EXPECT_EQ(r.partValue("score"), "601");
    EXPECT_EQ(r.partValue("token"), "tok-1");
    ASSERT_EQ(detail->majorViews().size(), 4);
    // The detail's own lists are filled up to the count as well, so an index from 0 to 3 is valid
    // in the ids, the infos and the rows alike.
    EXPECT_EQ(detail->majorIds.size(), 4);
    EXPECT_EQ(detail->majorInfoArr.size(), 4);
    EXPECT_EQ(detail->majorViews().at(0)->majorLineText(ChoiceDetailMajorView::NameLine), "计算机科学与技术");
    EXPECT_EQ(detail->majorViews().at(0)->titleText(), "专业一：");
    // Index 2 is the first position without an id, so it shows its placeholder instead of a major.
    EXPECT_TRUE(detail->majorViews().at(2)->addMajorView()->isVisible());
    EXPECT_TRUE(detail->majorViews().at(3)->isLast);
    ASSERT_NE(detail->schoolView(), nullptr);
    EXPECT_EQ(detail->schoolView()->name().string(), "北京大学");
    // Derived from kAnswer: year 2016 is cut to 16, score 650 stands as it is, and safe_ratio 0.35
    // becomes 35%.
    EXPECT_EQ(detail->schoolView()->filing().string(), "16年投档线 650    录取概率 35%");
}

TEST_F(ChoiceDetailViewControllerTest, ChoosingPositionsThreeAndFourOfASlotWithTwoIds)
{
    auto *detail = open();
    // Zero-based, so 2 and 3 are the third and fourth positions, both past the end of the two ids
    // the slot was opened with.
    for (int position : {2, 3}) {
        SCOPED_TRACE(position);
        tap(detail->majorViews().at(position)->addMajorView());
        ASSERT_TRUE(pick);
        // Calling the stored callback is the moment the picker would report a choice; the detail
        // writes it to the position whose placeholder was tapped.
        pick(position == 2 ? major("050201", "英语") : major("020101", "经济学"));
        settle();
    }
    EXPECT_EQ(detail->majorIds, QStringList({"080901", "070101", "050201", "020101"}));
    EXPECT_EQ(detail->majorInfoArr[3].toObject()["major_name"].toString(), "经济学");
    EXPECT_EQ(detail->majorViews().at(2)->majorLineText(ChoiceDetailMajorView::NameLine), "英语");
    // The report carries the full lists with every position, not just the one that changed.
    EXPECT_EQ(changedIds, detail->majorIds);
    EXPECT_EQ(changedMajors, detail->majorInfoArr);
    // One report for each choice: two picks, two calls.
    EXPECT_EQ(changes, 2);
}

// After a failed request nothing is known of the majors, yet moving and clearing keep working on the
// slot's lists and never reach past their ends.
TEST_F(ChoiceDetailViewControllerTest, MovingAndClearingAfterAFailedRequest)
{
    // Replaces the reply from SetUp, and must come before open(), which sends the request.
    server.setReply("/api/get_zy_info", FakeServer::Reply::closeConnection());
    auto *detail = open();
    // The school row is made from the answer, so without one there is none, while the four major
    // rows come from the count alone.
    EXPECT_EQ(detail->schoolView(), nullptr);
    ASSERT_EQ(detail->majorViews().size(), 4);
    tap(detail->editItem());
    const QList<ChoiceDetailMajorView *> rows = detail->majorViews();
    ASSERT_EQ(rows.size(), 4);
    // The flag false moves a major down and true moves it up. From 080901, 070101 and two blanks,
    // this first call swaps the two ids; the last call swaps two blanks, which leaves the list
    // looking the same.
    detail->changeSequence(rows.at(0), false);
    detail->changeSequence(rows.at(3), false); // past the end: nothing
    detail->changeSequence(rows.at(3), true);
    EXPECT_EQ(detail->majorIds, QStringList({"070101", "080901", "", ""}));
    EXPECT_EQ(detail->majorInfoArr[1].toObject()["major_name"].toString(), "计算机科学与技术");
    // Rows stay at their positions while the majors move between them, so the second row now
    // stands for 080901, and that is the id cleared.
    detail->clickDelegate(rows.at(1));
    EXPECT_EQ(detail->majorIds, QStringList({"070101", "", "", ""}));
    // A cleared position keeps an object with an empty id and name. It isn't removed, so the array
    // still lines up with the ids and the later positions don't shift.
    EXPECT_EQ(detail->majorInfoArr[1].toObject(), QJsonObject({{"major_id", ""}, {"major_name", ""}}));
    EXPECT_EQ(detail->majorInfoArr[0].toObject()["major_id"].toString(), "070101");
    EXPECT_EQ(changedIds, detail->majorIds);
}

TEST_F(ChoiceDetailViewControllerTest, EditBarAtTheEndsAndLeavingPostsTheChoice)
{
    auto *detail = open();
    // The edit bar is made when edit mode first comes on.
    EXPECT_EQ(detail->majorViews().first()->editView(), nullptr);
    tap(detail->editItem());
    EXPECT_EQ(detail->editItem()->text(), "完成");
    EXPECT_TRUE(detail->majorViews().first()->editView()->isVisible());
    // Up on the first row and down on the last have no neighbour to swap with, so nothing may be
    // reported either.
    detail->majorViews().first()->clickUp();
    detail->majorViews().last()->clickDown();
    EXPECT_EQ(changes, 0);
    // Clearing an empty position changes nothing.
    detail->majorViews().last()->clickDelegate();
    EXPECT_EQ(changes, 0);

    // An optional separates "nothing was posted" from a posted value that happens to be empty.
    std::optional<QVariant> posted;
    QObject listener;
    NotificationCenter::defaultCenter().addObserver(&listener, FormRecord::kNotificationChoiceUpdate,
                                                    [&](const QVariant &object) { posted = object; });
    // The flag starts out true, so a single tap makes it false, the value expected in the second
    // entry of the post.
    tap(detail->adjustButton());
    detail->gotoBack();
    settle();
    // The observer writes to a local variable by reference, so it is taken off before the test
    // ends.
    NotificationCenter::defaultCenter().removeObserver(&listener);
    ASSERT_TRUE(posted.has_value());
    // The posted value is a pair: the ids of all positions, blanks included, then the adjustment
    // flag.
    const QVariantList list = posted->toList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).toStringList(), QStringList({"080901", "070101", "", ""}));
    EXPECT_FALSE(list.at(1).toBool());
    EXPECT_TRUE(events().contains("volunteer_detail_back"));
    EXPECT_TRUE(events().contains("volunteer_detail_adjust"));
}

// A screen reader's Toggle on the adjustment row does what a tap does: the picture, the flag handed
// back and the event all follow it, and going back hands on the flag the row shows.
TEST_F(ChoiceDetailViewControllerTest, TheAdjustmentRowToggledByAScreenReaderSavesTheFlagItShows)
{
    auto *detail = open();
    ChoiceDetailAdjustButton *row = detail->adjustButton();
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(row);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->actionInterface());
    EXPECT_TRUE(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    EXPECT_TRUE(node->state().checked);
    const QString accepted = row->imageName();
    const auto adjustEvents = [] { return events().count(QStringLiteral("volunteer_detail_adjust")); };
    // The event is compared with a count taken beforehand, so anything logged while opening
    // doesn't matter.
    const qsizetype before = adjustEvents();

    // Goes through the accessibility interface without any mouse event, so the row has to keep its
    // checked state, its picture and the controller's flag in step on this path as well.
    node->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(row->isChecked());
    EXPECT_FALSE(node->state().checked);
    EXPECT_NE(row->imageName(), accepted);
    EXPECT_FALSE(detail->isSelectAdjust);
    EXPECT_EQ(adjustEvents(), before + 1);

    std::optional<QVariant> posted;
    QObject listener;
    NotificationCenter::defaultCenter().addObserver(&listener, FormRecord::kNotificationChoiceUpdate,
                                                    [&](const QVariant &object) { posted = object; });
    detail->gotoBack();
    settle();
    NotificationCenter::defaultCenter().removeObserver(&listener);
    ASSERT_TRUE(posted.has_value());
    ASSERT_EQ(posted->toList().size(), 2);
    EXPECT_FALSE(posted->toList().at(1).toBool());
}

TEST_F(ChoiceDetailViewControllerTest, MajorRowTexts)
{
    // The edges differ by figure: for people -1 means unknown and 0 is a real number, while a
    // salary, year or score of 0 turns into a dash. The year is shown without a leading zero, so
    // 2009 gives 9 and not 09.
    const struct
    {
        qint64 people, salary, year, score;
        const char *peopleText, *salaryText, *averageText;
    } cases[] = {
        {12, 12000, 2016, 655, "招生 12", "毕业五年月薪 ￥12000", "16年平均分 655"},
        {-1, 0, 0, 0, "招生 -", "毕业五年月薪 ￥-", "-年平均分 -"},
        {0, 1, 2009, 1, "招生 0", "毕业五年月薪 ￥1", "9年平均分 1"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ChoiceDetailMajorView::peopleText(c.people), c.peopleText);
        EXPECT_EQ(ChoiceDetailMajorView::salaryText(c.salary), c.salaryText);
        EXPECT_EQ(ChoiceDetailMajorView::averageText(c.year, c.score), c.averageText);
    }
    EXPECT_EQ(ChoiceDetailMajorView::numeral(1), "一");
    EXPECT_EQ(ChoiceDetailMajorView::numeral(10), "十");
    // The Chinese numerals reach up to ten; 11 falls back to digits.
    EXPECT_EQ(ChoiceDetailMajorView::numeral(11), "11");
}

TEST_F(ChoiceDetailViewControllerTest, TheSchoolRowOpensThatSchoolsPage)
{
    auto *detail = open();
    ASSERT_NE(detail->schoolView(), nullptr);
    // The school view is only the drawing; the row that takes the tap is its parent.
    tap(detail->schoolView()->parentWidget());
    auto *page = qobject_cast<SchoolViewController *>(top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->schId, "10001");
}

// The editor asks for the figures before it pushes the detail, so the answer mostly finds the rows
// built: they take the school and the figures as they stand, and the school row opens its page once.
TEST_F(ChoiceDetailViewControllerTest, AnAnswerAfterThePushFillsTheRowsBuiltBeforeIt)
{
    // Starts with no permits, so the responder blocks at its first acquire until the test releases
    // one.
    QSemaphore gate;
    // The answer waits for the test; it is let go however the test ends, or the server would hang.
    struct Release
    {
        QSemaphore &gate;
        // Runs on an early return from a failed ASSERT too. It is declared after the gate and so
        // destroyed before it, while the semaphore still exists; the many permits let through any
        // responder still waiting.
        ~Release() { gate.release(100); }
    } release{gate};
    const QJsonObject answer = json(kAnswer);
    server.setResponder("/api/get_zy_info", [&gate, answer](const FakeServer::Request &) {
        gate.acquire();
        return FakeServer::Reply::json(answer);
    });
    // Doesn't wait for the answer: it is held back until the gate opens, so that wait could not
    // succeed.
    auto *detail = open(false);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() == 1; }));
    const QList<ChoiceDetailMajorView *> rows = detail->majorViews();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(detail->schoolView(), nullptr);
    // The slot's own infos already name this major, but the row keeps its placeholder until the
    // answer arrives.
    EXPECT_TRUE(rows.at(0)->addMajorView()->isVisible());

    gate.release();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return detail->schoolView() != nullptr; }));
    settle();
    // Compares the pointers: the answer has to fill the existing rows, not replace them.
    EXPECT_EQ(detail->majorViews(), rows);
    EXPECT_TRUE(detail->schoolView()->isVisible());
    EXPECT_EQ(detail->schoolView()->name().string(), "北京大学");
    EXPECT_EQ(rows.at(0)->majorLineText(ChoiceDetailMajorView::NameLine), "计算机科学与技术");
    EXPECT_TRUE(rows.at(0)->majorLines()->isVisible());
    EXPECT_FALSE(rows.at(0)->addMajorView()->isVisible());
    EXPECT_TRUE(rows.at(2)->addMajorView()->isVisible());
    EXPECT_EQ(detail->schoolView()->parentWidget()->accessibleName(), "北京大学 16年投档线 650    录取概率 35%");

    tap(detail->schoolView()->parentWidget());
    auto *page = qobject_cast<SchoolViewController *>(top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->schId, "10001");
    // One tap, one page.
    auto *nav = qobject_cast<NavigationController *>(page->navigationController());
    ASSERT_NE(nav, nullptr);
    // The screen below, the detail and the school page. Had the tap been wired twice, a second
    // page would make it four.
    EXPECT_EQ(nav->viewControllers().size(), 3);
}

TEST_F(ChoiceDetailViewControllerTest, AMajorWithoutDetailShowsTheInfoText)
{
    auto *detail = open();
    // The second major of kAnswer has no is_standard, so the tap ends in a message and no page.
    tap(detail->majorViews().at(1));
    EXPECT_EQ(ProgressHUD::status(), "暂无该专业的详细数据");
}

TEST_F(ChoiceDetailViewControllerTest, AStandardMajorPresentsItsSchoolMajorPage)
{
    auto *detail = open();
    tap(detail->majorViews().at(0));
    // This page is presented over the window in its own navigation stack, not pushed, so it is
    // looked for among the presented controllers and not with top().
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !window->presentedViewControllers().isEmpty(); }));
    auto *stack = qobject_cast<FadingNavigationController *>(window->presentedViewControllers().last());
    ASSERT_NE(stack, nullptr);
    auto *page = qobject_cast<SchMajViewController *>(stack->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->schId, "10001");
    EXPECT_EQ(page->majorId, "080901");
    stack->dismissViewController(false);
    settle();
}

// A filled position's major and figures are painted, not labels: a screen reader still reads each
// line as text where it is seen, and a tap on a line is the position's own tap.
TEST_F(ChoiceDetailViewControllerTest, AFilledPositionsLinesAreReadWhereTheyAreSeenAndTappedAsThePosition)
{
    auto *detail = open();
    ChoiceDetailMajorView *position = detail->majorViews().at(0);
    FormMajorLinesView *lines = position->majorLines();
    ASSERT_TRUE(lines->isVisible());
    struct Case
    {
        ChoiceDetailMajorView::MajorLine line;
        const char *text;
    };
    const Case cases[] = {
        {ChoiceDetailMajorView::NameLine, "计算机科学与技术"},
        {ChoiceDetailMajorView::PeopleLine, "招生 12"},
        {ChoiceDetailMajorView::SalaryLine, "毕业五年月薪 ￥12000"},
        {ChoiceDetailMajorView::ScoreLine, "16年平均分 655"},
    };
    const QList<QAccessibleInterface *> showing = AccessibleTreeAudit::showingUnder(position);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(position->majorLineText(c.line), QString::fromUtf8(c.text));
        QAccessibleInterface *node = nullptr;
        for (QAccessibleInterface *n : showing)
            if (n->text(QAccessible::Name) == QString::fromUtf8(c.text))
                node = n;
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), QAccessible::StaticText);
        // The line's place can lie on fractions of a point. It is widened to whole pixels first
        // and then moved to screen coordinates, which is what accessible rectangles use.
        const QRect seen = lines->lineRect(c.line).toAlignedRect();
        EXPECT_FALSE(seen.isEmpty());
        EXPECT_EQ(node->rect(), QRect(lines->mapToGlobal(seen.topLeft()), seen.size()));
    }
    // An empty position reads no text but its title.
    ChoiceDetailMajorView *empty = detail->majorViews().at(2);
    for (QAccessibleInterface *n : AccessibleTreeAudit::showingUnder(empty))
        if (n->role() == QAccessible::StaticText)
            EXPECT_EQ(n->text(QAccessible::Name), empty->titleText());

    const QRect name = lines->lineRect(ChoiceDetailMajorView::NameLine).toAlignedRect();
    // The click goes to the view that paints the lines, not to the position, so the page opens
    // only if that view lets the press through to the position.
    QTest::mouseClick(lines, Qt::LeftButton, {}, name.center());
    settle();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !window->presentedViewControllers().isEmpty(); }));
    auto *stack = qobject_cast<FadingNavigationController *>(window->presentedViewControllers().last());
    ASSERT_NE(stack, nullptr);
    auto *page = qobject_cast<SchMajViewController *>(stack->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->majorId, "080901");
    stack->dismissViewController(false);
    settle();
}

// A screen reader on a slot of six empty positions hears six add buttons, each naming the place it
// fills, and nothing of an empty position but its title and that button; a chosen major takes its
// position's button away.
TEST_F(ChoiceDetailViewControllerTest, EachEmptyPositionsButtonSaysWhichPlaceItFills)
{
    server.setReply("/api/get_zy_info", FakeServer::Reply::json(json(R"({"code":0,"data":{
        "sch":{"sch_name":"北京大学","sch_loc":"北京","toudang_score":650,"toudang_year":2016},"major_list":[]}})")));
    auto *detail = new ChoiceDetailViewController;
    detail->schId = QStringLiteral("10001");
    detail->batch = QStringLiteral("bk1");
    // No ids are set, so the count alone makes the six rows.
    detail->majorCount = 6;
    detail->loadData();
    openPushed(detail);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return ProgressHUD::mode() == ProgressHUD::Mode::Hidden && server.requestCount() == 1; }));
    settle();
    ASSERT_EQ(detail->majorViews().size(), 6);

    // Walks the window's accessible tree anew at each call, so the same check serves before and
    // after the choice.
    const auto addButtons = [&] {
        QStringList names;
        for (QAccessibleInterface *node : AccessibleTreeAudit::showingUnder(window.get()))
            if (node->role() == QAccessible::Button && node->text(QAccessible::Name).contains(QStringLiteral("添加专业")))
                names << node->text(QAccessible::Name);
        return names;
    };
    EXPECT_EQ(addButtons(), (QStringList{"专业一：添加专业", "专业二：添加专业", "专业三：添加专业", "专业四：添加专业",
                                         "专业五：添加专业", "专业六：添加专业"}));
    for (ChoiceDetailMajorView *position : detail->majorViews()) {
        SCOPED_TRACE(position->titleText().toStdString());
        for (QAccessibleInterface *node : AccessibleTreeAudit::showingUnder(position)) {
            // Null for an accessible item that has no QObject behind it, as with painted text, so
            // the checks below must allow for it.
            QObject *o = node->object();
            // The title is an item of the view that paints it.
            const bool title = !o && node->role() == QAccessible::StaticText &&
                               node->text(QAccessible::Name) == position->titleText();
            // Allowed are the position, its lines view, its title, the placeholder and the
            // placeholder's direct children. A line item of the hidden major would match none of
            // these and fail.
            const bool titleOrButton = o == position || o == position->majorLines() || title ||
                                       o == position->addMajorView() || (o && o->parent() == position->addMajorView());
            EXPECT_TRUE(titleOrButton) << "showing behind the add button: " << (o ? o->metaObject()->className() : "?")
                                       << " \"" << node->text(QAccessible::Name).toStdString() << "\"";
        }
    }

    tap(detail->majorViews().at(1)->addMajorView());
    ASSERT_TRUE(pick);
    pick(major("050201", "英语"));
    settle();
    // The other buttons keep their own numbers: with the second position filled, the third is
    // still called the third.
    EXPECT_EQ(addButtons(), (QStringList{"专业一：添加专业", "专业三：添加专业", "专业四：添加专业", "专业五：添加专业",
                                         "专业六：添加专业"}));
    bool majorShowing = false;
    for (QAccessibleInterface *node : AccessibleTreeAudit::showingUnder(detail->majorViews().at(1)))
        majorShowing = majorShowing || node->text(QAccessible::Name) == QStringLiteral("英语");
    EXPECT_TRUE(majorShowing);
}

// The numbered title is painted, not a label: a screen reader reads it as text where it is seen,
// over a major and over the placeholder; a press on it is the position's, one beside it on an empty
// position the placeholder's.
TEST_F(ChoiceDetailViewControllerTest, APositionsTitleIsReadWhereItIsSeenAndLeavesThePlaceholderItsPresses)
{
    auto *detail = open();
    struct Case
    {
        int position;
        const char *title;
        bool filled;
    };
    const Case cases[] = {{0, "专业一：", true}, {2, "专业三：", false}, {3, "专业四：", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        ChoiceDetailMajorView *position = detail->majorViews().at(c.position);
        ASSERT_EQ(position->showsMajor(), c.filled);
        EXPECT_EQ(position->titleText(), QString::fromUtf8(c.title));
        const QRect seen = position->titleRect().toAlignedRect();
        ASSERT_FALSE(seen.isEmpty());
        // Counted and not just looked for, so a title that is read twice fails as well.
        int found = 0;
        for (QAccessibleInterface *n : AccessibleTreeAudit::showingUnder(position)) {
            if (n->text(QAccessible::Name) != QString::fromUtf8(c.title))
                continue;
            ++found;
            EXPECT_EQ(n->role(), QAccessible::StaticText);
            EXPECT_EQ(n->rect(), QRect(position->mapToGlobal(seen.topLeft()), seen.size()));
        }
        EXPECT_EQ(found, 1);
    }

    // Presses as a person makes them, found by what lies under the point.
    ChoiceDetailMajorView *empty = detail->majorViews().at(2);
    QWindow *handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);
    const auto press = [&](const QPoint &inPosition) {
        // Sent to the native window in window coordinates, so Qt itself decides which widget lies
        // under the point. A click sent straight to a widget would skip that decision.
        QTest::mouseClick(handle, Qt::LeftButton, {}, empty->mapTo(window.get(), inPosition));
        settle();
    };
    press(empty->titleRect().toAlignedRect().center());
    // The title lies over the placeholder's row, yet a press on it must not open the picker: the
    // callback is still unset.
    EXPECT_FALSE(pick);
    press(empty->addMajorView()->geometry().center());
    ASSERT_TRUE(pick);
    // Exactly one, so the press on the title logged no event either.
    EXPECT_EQ(events().count(QStringLiteral("volunteer_detail_add_maj")), 1);
}

TEST_F(ChoiceDetailViewControllerTest, AnIdThatWouldBreakTheListIsSentAsAnEmptyPosition)
{
    auto *detail = new ChoiceDetailViewController;
    detail->schId = QStringLiteral("10001");
    detail->majorCount = 3;
    // The second id holds quotes that would close its string early and split it into two entries;
    // the third holds a backslash, which would start an escape. Both go out as blanks, so the list
    // still has three entries in their places.
    detail->majorIds = QStringList{"080901", R"(x","y)", R"(a\b)"};
    detail->loadData();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return server.requestCount() == 1; }));
    EXPECT_EQ(server.lastRequest().partValue("major_ids"), R"(["080901","","",])");
    // The slot's own list is left as it was.
    EXPECT_EQ(detail->majorIds.at(1), R"(x","y)");
    // This detail was never pushed, so no navigation controller owns it and the test deletes it.
    delete detail;
}

} // namespace
