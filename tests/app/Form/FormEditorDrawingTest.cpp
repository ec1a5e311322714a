// What the form editor and the form list draw: the batch header's arrow picture at its place, turned
// upright for an open batch and over for a closed one, and the list's small light bullets.
#include "FormScreenFixture.h"

#include "View/Form/PlacedLabel.h"
#include "ui/ImageView.h"
#include "ui/Images.h"

#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

#include <gtest/gtest.h>

namespace {

const char *kTwoBatches = R"({"code":0,"data":{"zyb_id":"41","title":"冲刺表","loc_name":"河南","wl":"li","score":601,
    "batch_list":[
     {"batch":"bk1","group_list":[{"zy_no":1,"major_no":2,"zy_list":[
       {"sch_id":"10001","sch_name":"北京大学","major_list":[]}]}]},
     {"batch":"zk1","group_list":[{"zy_no":1,"major_no":2,"zy_list":[{"sch_id":"","major_list":[]}]}]}]}})";

class FormEditorDrawingTest : public FormScreenTest
{
};

TEST_F(FormEditorDrawingTest, BatchArrowTurnsWithItsBatch)
{
    server.setReply("/api/get_zyb_info", FakeServer::Reply::json(json(kTwoBatches)));
    auto *detail = new FormDetailViewController;
    detail->setFormId(QStringLiteral("41"));
    detail->isShowDetailFromList = true;
    openPushed(detail);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return detail->batchArrow(2) != nullptr; }));

    // Open, closed, open again: the batch with a school starts open, the empty one closed.
    struct Step
    {
        int tapSection; // 0: none
        qreal first;
        qreal second;
    };
    const Step steps[] = {{0, 0, 180}, {1, 180, 180}, {2, 180, 0}, {1, 0, 0}};
    for (const Step &s : steps) {
        SCOPED_TRACE(s.tapSection);
        if (s.tapSection)
            tap(detail->batchButton(s.tapSection));
        for (int section : {1, 2}) {
            ImageView *arrow = detail->batchArrow(section);
            ASSERT_NE(arrow, nullptr);
            EXPECT_EQ(arrow->image().cacheKey(), Images::named(QStringLiteral("arrow_up")).cacheKey());
            // 13 x 8, 11 from the header's top (the nearest whole point) and 10 from its right edge.
            const qreal headerTop = detail->batchLabel(section)->frame().top();
            EXPECT_EQ(arrow->geometry(), QRect(375 - 10 - 13, int(std::lround(headerTop + 11)), 13, 8));
            EXPECT_DOUBLE_EQ(arrow->rotation(), section == 1 ? s.first : s.second);
        }
    }
}

TEST_F(FormEditorDrawingTest, BatchArrowIsDrawnUprightAndTurnedOver)
{
    server.setReply("/api/get_zyb_info", FakeServer::Reply::json(json(kTwoBatches)));
    auto *detail = new FormDetailViewController;
    detail->setFormId(QStringLiteral("41"));
    detail->isShowDetailFromList = true;
    openPushed(detail);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return detail->batchArrow(2) != nullptr; }));
    // The picture's point is at its top: drawn upright the top middle is darker than the bottom
    // middle, turned over the reverse.
    // How dark the middle columns are in the rows from y0 to y1 (points).
    auto darkness = [](const QImage &image, qreal y0, qreal y1) {
        const qreal r = image.devicePixelRatio();
        int sum = 0;
        for (int x = int(5 * r); x < int(8 * r); ++x)
            for (int y = int(y0 * r); y < int(y1 * r); ++y)
                sum += 255 - qGray(image.pixelColor(x, y).rgb());
        return sum;
    };
    for (int section : {1, 2}) {
        SCOPED_TRACE(section);
        ImageView *arrow = detail->batchArrow(section);
        const QImage drawn = arrow->parentWidget()->grab(arrow->geometry()).toImage();
        const int top = darkness(drawn, 0, 4);
        const int bottom = darkness(drawn, 4, 8);
        if (section == 1)
            EXPECT_GT(top, 2 * bottom);
        else
            EXPECT_GT(bottom, 2 * top);
    }
}

TEST_F(FormEditorDrawingTest, ListBulletsAreEightPixelsInLightGrey)
{
    server.setReply("/api/get_zyb_list", FakeServer::Reply::json(json(R"({"code":0,"data":{"zyb_list":[
      {"zyb_id":"11","title":"冲刺表","score":601,"m_time":"2026-06-20","remarks":"只报南方",
       "sch_list":[{"sch_name":"北京大学"}]}]}})")));
    auto *list = openPushed(new FormListViewController);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return list->dataArr().size() == 1; }));
    auto *card = qobject_cast<FormListCell *>(list->tableView()->cellForRow(TableViewIndexPath{0, 0}));
    ASSERT_NE(card, nullptr);
    struct Case
    {
        QLabel *label;
        QColor rest;
    };
    for (const Case &c : {Case{card->remarkLabel(), QColor(102, 102, 118)}, Case{card->schoolLabel(), QColor(184, 184, 203)}}) {
        SCOPED_TRACE(c.label->text().toStdString());
        // The label's own document, as it lays the line out.
        QTextDocument doc;
        doc.setDefaultFont(c.label->font());
        doc.setHtml(c.label->text());
        QTextCursor cursor(&doc);
        cursor.setPosition(1); // the character before the cursor: the bullet
        EXPECT_EQ(cursor.charFormat().font().pixelSize(), 8);
        EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(230, 230, 230));
        cursor.setPosition(3);
        EXPECT_EQ(cursor.charFormat().foreground().color(), c.rest);
        EXPECT_EQ(cursor.charFormat().font().pixelSize(), c.label->font().pixelSize());
    }
}

} // namespace
