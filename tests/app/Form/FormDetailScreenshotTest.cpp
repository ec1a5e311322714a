// Phone-size pictures of the form editor (batches open and closed, edit mode) and of the slot
// detail, for people to look at; a few pixels are checked.
#include "FormScreenFixture.h"

#include "Screenshot.h"

#include "Controller/Form/ChoiceDetailViewController.h"
#include "View/Form/ChoiceDetailMajorView.h"
#include "View/Form/FormEditView.h"

#include <gtest/gtest.h>

namespace {

// The first batch has two filled slots and an empty one, the second a single empty slot. Only a
// batch that holds a school starts open, so this one answer gives both an open and a closed batch.
const char *kLoaded = R"({"code":0,"data":{"zyb_id":"41","title":"冲刺表","remarks":"只报南方","m_time":"2026-06-20",
    "loc_name":"河南","wl":"li","score":601,"batch_list":[
     {"batch":"bk1","group_list":[{"zy_no":3,"major_no":4,"zy_list":[
       {"sch_id":"10001","sch_name":"北京大学","sch_loc":"北京","adjust":0,"safe_ratio":0.35,"toudang_year":2016,
        "toudang_score":650,"is_predict":0,"major_list":[{"major_id":"080901","major_name":"计算机科学与技术"},
                                                        {"major_id":"070101","major_name":"数学与应用数学"}]},
       {"sch_id":"10003","sch_name":"清华大学","sch_loc":"北京","adjust":1,"safe_ratio":0.5,"toudang_year":2016,
        "toudang_score":655,"is_predict":0,"major_list":[]},
       {"sch_id":"","major_list":[]}]}]},
     {"batch":"zk1","group_list":[{"zy_no":1,"major_no":2,"zy_list":[{"sch_id":"","major_list":[]}]}]}]}})";

class FormDetailScreenshotTest : public FormScreenTest
{
protected:
    // Clears the progress message, which could cover the screen, and lets the layout settle before
    // the picture is saved. The image is returned for pixel checks.
    QImage shoot(const QString &name)
    {
        ProgressHUD::dismiss();
        settle();
        return Screenshot::save(window.get(), name);
    }

    // Reads the colour at the widget's centre plus `offset`. The point is mapped to the window and
    // doubled, as the picture has two pixels per unit: (140, 50) in the window is read at (280,
    // 100).
    QColor pixel(const QImage &image, QWidget *w, QPoint offset = {}) const
    {
        return image.pixelColor(w->mapTo(window.get(), w->rect().center() + offset) * 2);
    }
};

TEST_F(FormDetailScreenshotTest, EditorWithOpenAndClosedBatchesAndInEditMode)
{
    server.setReply("/api/get_zyb_info", FakeServer::Reply::json(json(kLoaded)));
    auto *detail = new FormDetailViewController;
    detail->setFormId(QStringLiteral("41"));
    detail->isShowDetailFromList = true;
    openPushed(detail);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !detail->schoolViews().isEmpty(); }));
    QImage image = shoot("form_editor_batches");
    // A window of 375 by 667 drawn at ratio 2.
    EXPECT_EQ(image.size(), QSize(750, 1334));
    // The batch header's grey band and a white slot.
    EXPECT_EQ(pixel(image, detail->batchButton(1), {40, 0}), QColor(230, 230, 230));
    EXPECT_EQ(pixel(image, detail->schoolViews().first(), {0, 60}), QColor(Qt::white));

    // Batch buttons count from 1. The first tap closes the open batch and the second opens the
    // closed one, which leaves its single slot on the page.
    tap(detail->batchButton(1));
    tap(detail->batchButton(2));
    shoot("form_editor_first_closed");
    EXPECT_EQ(detail->schoolViews().size(), 1);

    // Opened again so that the edit mode picture has filled slots in it.
    tap(detail->batchButton(1));
    tap(detail->editItem());
    shoot("form_editor_edit_mode");
    EXPECT_TRUE(detail->schoolViews().first()->editView()->isVisible());
}

TEST_F(FormDetailScreenshotTest, SlotDetail)
{
    server.setReply("/api/get_zy_info", FakeServer::Reply::json(json(R"({"code":0,"data":{
        "sch":{"sch_name":"北京大学","sch_loc":"北京","toudang_score":650,"toudang_year":2016,"safe_ratio":0.35,
               "sch_rank_index":2,"salary_ratio":0.3},
        "major_list":[{"major_id":"080901","major_name":"计算机科学与技术","people_cnt":12,"salary5":12000,
                       "avg_year":2016,"avg_score":655}]}})")));
    auto *detail = new ChoiceDetailViewController;
    detail->schId = QStringLiteral("10001");
    detail->batch = QStringLiteral("bk1");
    // Three places but only one chosen major: the screen makes a row for each place, so two of the
    // three rows are empty.
    detail->majorCount = 3;
    detail->majorIds = QStringList{"080901"};
    // The request needs the school and batch, so the fields above are set before it is started.
    detail->loadData();
    openPushed(detail);
    // The school view is null until the answer has arrived.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return detail->schoolView() != nullptr; }));
    QImage image = shoot("slot_detail");
    ASSERT_EQ(detail->majorViews().size(), 3);
    EXPECT_EQ(pixel(image, detail->majorViews().first(), {-150, 0}), QColor(Qt::white));
    tap(detail->editItem());
    shoot("slot_detail_edit_mode");
    // The rows are asked for again after the tap instead of being kept from before it.
    EXPECT_TRUE(detail->majorViews().first()->editView()->isVisible());
}

} // namespace
