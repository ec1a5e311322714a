// The pickers as the form editor opens them: a slot filled through the keyword search shows
// "no data" for a school whose answer has no admission chance, and the stack is back on the editor.
#include "FormPickerFixture.h"

#include "Controller/Form/FormSearchSchoolViewController.h"
#include "Controller/Form/FormSelectSchoolViewController.h"
#include "View/Form/AddInfoView.h"
#include "View/Form/FormSchoolView.h"
#include "ui/SearchBar.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// One batch with a single group. Its zy_no of 3 agrees with the three school views openNewForm
// waits for, and "bk1" is the batch the picker must receive.
const char *kConfig = R"({"code":0,"data":{"cfg_list":[{"batch":"bk1","group_list":[{"zy_no":3,"major_no":2}]}]}})";

class FormPickerRoadTest : public FormPickerTest
{
protected:
    // The configuration reply is registered before the editor opens, since the slots are built
    // from it. The wait uses EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    FormDetailViewController *openNewForm()
    {
        server.setReply("/api/get_zyb_config", FakeServer::Reply::json(json(kConfig)));
        auto *detail = new FormDetailViewController;
        detail->isManually = true;
        openPushed(detail);
        EXPECT_TRUE(TestUtil::waitUntil([&] { return detail->schoolViews().size() == 3; }));
        return detail;
    }

    // Matches on zyIndex rather than on the position in the list, and gives nullptr when no view
    // has that index.
    static FormSchoolView *slotView(FormDetailViewController *detail, int i)
    {
        for (FormSchoolView *v : detail->schoolViews())
            if (v->zyIndex == i)
                return v;
        return nullptr;
    }
};

TEST_F(FormPickerRoadTest, SearchedSchoolWithoutChanceFillsTheSlotAsNoData)
{
    server.setReply("/api/zyb_recommend_sch", FakeServer::Reply::json(schoolPage(0, 2)));
    // The found school has no safe_ratio, which is what the "no data" checks below depend on.
    server.setReply("/api/search_school", FakeServer::Reply::json(QJsonObject{
        {"code", 0},
        {"list", QJsonArray{QJsonObject{{"sch_id", "10284"}, {"sch_name", "南京大学"}, {"avg_score_li", 640}}}}}));
    auto *detail = openNewForm();
    ASSERT_NE(detail, nullptr);
    tap(slotView(detail, 0)->addSchoolView());
    auto *picker = qobject_cast<FormSelectSchoolViewController *>(top());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->batch, "bk1");
    EXPECT_EQ(picker->paramScore, "588");
    EXPECT_EQ(picker->paramWenli, "li");
    tap(picker->searchField());
    auto *search = qobject_cast<FormSearchSchoolViewController *>(top());
    ASSERT_NE(search, nullptr);
    search->searchBar()->textField()->setText(QStringLiteral("南京"));
    // The Return key starts the search; setting the text only fills the field.
    QTest::keyClick(search->searchBar()->textField(), Qt::Key_Return);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return search->schoolList.size() == 1; }));
    tapRow(search->tableView(), 0, 0);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top() == detail; }));
    // Root and editor remain, so both the search picker and the school picker have left the stack.
    EXPECT_EQ(nav->viewControllers().size(), 2);

    // The view is looked up again after the choice, so the checks hold even if the editor has
    // rebuilt its slots.
    FormSchoolView *slot = slotView(detail, 0);
    EXPECT_EQ(slot->schoolLineText(FormSchoolView::NameLine), "南京大学");
    EXPECT_EQ(slot->schoolLineText(FormSchoolView::ChanceLine), "暂无概率");
    // The record keeps a missing chance as a negative ratio, which stays distinct from a real
    // chance of 0.
    EXPECT_LT(detail->record()->slotAt(FormRecord::SlotIndex{0, 0, 0}).value("safe_ratio").toDouble(), 0);

    // The next picker of the group leaves the searched school out.
    tap(slotView(detail, 1)->addSchoolView());
    auto *next = qobject_cast<FormSelectSchoolViewController *>(top());
    ASSERT_NE(next, nullptr);
    // Only the filled slot contributes an id; the two empty slots of the group add no blank
    // entries.
    EXPECT_EQ(next->schoolIds, QStringList({"10284"}));
}

} // namespace
