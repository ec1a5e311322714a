// What the form editor and the form list draw: the batch header's arrow picture at its place, turned
// upright for an open batch and over for a closed one, the slots' edit bars, the list's small light
// bullets, and the name editor's captions, hairline input edges and text insets.
#include "FormScreenFixture.h"

#include "InkExtent.h"
#include "Screenshot.h"

#include "ui/ExactPlacement.h"
#include "View/ExactImageView.h"
#include "View/ImageTextButton.h"

#include "View/Form/FormMajorLinesView.h"
#include "View/Form/PlacedLabel.h"
#include "ui/Fonts.h"
#include "ui/ImageView.h"
#include "ui/Images.h"

#include <QPlainTextEdit>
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
protected:
    // The two-batch form opened from the list, as a student opens it.
    FormDetailViewController *openTwoBatchForm()
    {
        server.setReply("/api/get_zyb_info", FakeServer::Reply::json(json(kTwoBatches)));
        auto *detail = new FormDetailViewController;
        detail->setFormId(QStringLiteral("41"));
        detail->isShowDetailFromList = true;
        openPushed(detail);
        return detail;
    }
};

TEST_F(FormEditorDrawingTest, BatchArrowTurnsWithItsBatch)
{
    auto *detail = openTwoBatchForm();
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
            ExactImageView *arrow = detail->batchArrow(section);
            ASSERT_NE(arrow, nullptr);
            EXPECT_EQ(arrow->image().cacheKey(), Images::named(QStringLiteral("arrow_up")).cacheKey());
            // 13 x 8, 11 from the header's top and 10 from its right edge.
            const qreal headerTop = detail->batchLabel(section)->frame().top();
            EXPECT_EQ(arrow->frame(), QRectF(375 - 10 - 13, headerTop + 11, 13, 8));
            EXPECT_DOUBLE_EQ(arrow->rotation(), section == 1 ? s.first : s.second);
        }
    }
}

TEST_F(FormEditorDrawingTest, BatchArrowIsDrawnUprightAndTurnedOver)
{
    auto *detail = openTwoBatchForm();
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
        ExactImageView *arrow = detail->batchArrow(section);
        const QImage drawn = arrow->parentWidget()->grab(arrow->frame().toAlignedRect()).toImage();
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
        FormListCell::Line line;
        QColor rest;
    };
    for (const Case &c : {Case{FormListCell::RemarksLine, QColor(102, 102, 118)}, Case{FormListCell::SchoolsLine, QColor(184, 184, 203)}}) {
        SCOPED_TRACE(card->lineText(c.line).toStdString());
        // The runs the line paints: the bullet, then the rest of the line.
        const AttributedString runs = card->lines()->lineRuns(c.line);
        EXPECT_EQ(runs.string().left(2), QStringLiteral("● "));
        EXPECT_EQ(runs.fontAt(0).pixelSize(), 8);
        EXPECT_EQ(runs.colorAt(0), QColor(230, 230, 230));
        EXPECT_EQ(runs.colorAt(2), c.rest);
        EXPECT_EQ(runs.fontAt(2).pixelSize(), 13);
        EXPECT_EQ(runs.fontAt(2).family(), Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13).family());
    }
}

TEST_F(FormEditorDrawingTest, EditBarButtonsStand30BelowTheMajorAreaOnTheWhiteSlot)
{
    auto *detail = openTwoBatchForm();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !detail->schoolViews().isEmpty(); }));
    tap(detail->editItem());
    settle();
    FormSchoolView *slot = detail->schoolViews().first();
    QWidget *bar = slot->editView();
    ASSERT_TRUE(bar->isVisible());
    ASSERT_EQ(slot->editButtons().size(), 4);
    // The major area starts at 67.5 in the card; the bar's buttons 30 below it (a half point), button i
    // g + (g + 40) i from the card's left with g a fifth of the card's width less the buttons' 160
    // (fifths of a point: the card is 362 wide).
    const QRectF card = slot->cardRect();
    ASSERT_EQ(card.width(), 362);
    const qreal areaTop = card.top() + 67.5;
    const qreal lefts[] = {40.4, 120.8, 201.2, 281.6};
    for (int i = 0; i < slot->editButtons().size(); ++i) {
        ImageTextButton *button = slot->editButtons().at(i);
        SCOPED_TRACE(button->titleLabel()->text().toStdString());
        const QRectF frame = ExactPlacement::frame(button).translated(QPointF(button->parentWidget()->mapTo(slot, QPoint(0, 0))));
        EXPECT_EQ(frame.top(), areaTop + 30);
        EXPECT_EQ(frame.height(), 50);
        EXPECT_NEAR(frame.left() - card.left(), lefts[i], 1e-9);
        // Its picture drawn centred across it, from that place.
        const QRectF picture = button->imageView()->frame().translated(QPointF(button->mapTo(slot, QPoint(0, 0))));
        EXPECT_NEAR(picture.center().x() - card.left(), lefts[i] + 25, 1e-9);
    }
    // The bar is clear: the white slot shows between and under its buttons.
    ProgressHUD::dismiss();
    settle();
    const QImage image = Screenshot::render(window.get());
    const QPoint gap = bar->mapTo(window.get(), QPoint(2, 5)) * 2;
    EXPECT_EQ(image.pixelColor(gap), QColor(Qt::white));
    const int firstLeft = slot->editButtons().first()->x();
    ASSERT_GT(firstLeft, 4);
    const QPoint beside = bar->mapTo(window.get(), QPoint(firstLeft / 2, 55)) * 2;
    EXPECT_EQ(image.pixelColor(beside), QColor(Qt::white));
}

TEST_F(FormEditorDrawingTest, NameEditorDrawsHalfPointCaptionsHairlineEdgesAndItsInsets)
{
    auto *editor = new EditFormViewController;
    editor->formName = QStringLiteral("冲刺表");
    openPushed(editor);
    ProgressHUD::dismiss();
    settle();
    const QImage image = Screenshot::render(window.get());
    auto pixelIn = [&](QWidget *w, QPointF p) {
        const QPointF device = (QPointF(w->mapTo(window.get(), QPoint(0, 0))) + p) * 2;
        return image.pixelColor(int(std::floor(device.x())), int(std::floor(device.y())));
    };

    // The captions 17.5 from the left, 44 high, 18 in (57,57,74).
    QList<QRectF> captions;
    for (PlacedLabel *label : editor->view()->findChildren<PlacedLabel *>(Qt::FindDirectChildrenOnly)) {
        captions.append(label->frame());
        EXPECT_EQ(label->runs().fontAt(0).pixelSize(), 18);
        EXPECT_EQ(label->runs().colorAt(0), QColor(57, 57, 74));
    }
    ASSERT_EQ(captions.size(), 2);
    EXPECT_EQ(captions.at(0), QRectF(17.5, 0, 375 - 35, 44));
    EXPECT_EQ(captions.at(1), QRectF(17.5, 88, 375 - 35, 44));

    // Each input's edge on the outermost device pixel, white on the next one in.
    const QColor edge(220, 220, 220);
    for (QWidget *input : {static_cast<QWidget *>(editor->nameTextField()), static_cast<QWidget *>(editor->remarkTextView())}) {
        SCOPED_TRACE(input->metaObject()->className());
        const qreal h = input->height();
        struct Probe
        {
            QPointF p;
            QColor colour;
        };
        const Probe probes[] = {{{200, 0.25}, edge},     {{200, 0.75}, Qt::white}, {{200, h - 0.25}, edge},
                                {{200, h - 0.75}, Qt::white}, {{0.25, h / 2}, edge}, {{0.75, h / 2}, Qt::white}};
        for (const Probe &probe : probes) {
            SCOPED_TRACE(testing::Message() << probe.p.x() << "," << probe.p.y());
            EXPECT_EQ(pixelIn(input, probe.p), probe.colour);
        }
    }

    // The name's text starts 17 in: its first dark pixel lies within a point after that.
    QLineEdit *name = editor->nameTextField();
    int firstDark = -1;
    for (int x = 0; x < 120 && firstDark < 0; ++x)
        for (qreal y = 10; y < 34 && firstDark < 0; y += 0.5)
            if (qGray(pixelIn(name, QPointF(x / 2.0, y)).rgb()) < 128)
                firstDark = x;
    EXPECT_GE(firstDark, 34);
    EXPECT_LE(firstDark, 37);

    // The remarks' text 15 from the input's top and left.
    QPlainTextEdit *remarks = editor->remarkTextView();
    const QRect cursor = remarks->cursorRect(QTextCursor(remarks->document()));
    const QPoint start = remarks->viewport()->mapTo(remarks, cursor.topLeft());
    EXPECT_NEAR(start.x(), 15, 1);
    EXPECT_EQ(start.y(), 15);
}

} // namespace


TEST_F(FormEditorDrawingTest, EditBarPicturesAreDrawnAtTheirHalfPoint)
{
    auto *detail = openTwoBatchForm();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !detail->schoolViews().isEmpty(); }));
    tap(detail->editItem());
    settle();
    ProgressHUD::dismiss();
    settle();
    FormSchoolView *slot = detail->schoolViews().first();
    ASSERT_EQ(slot->editButtons().size(), 4);
    const QImage image = Screenshot::save(window.get(), QStringLiteral("form_editor_edit_bar_half_points"));
    // Each button 50 high at 97.5 in the card: its picture's foot on the button's middle (122.5). Each
    // picture as drawn alone, on whole device pixels from its top, must show
    // in the same rows from there.
    const qreal middle = slot->cardRect().top() + 67.5 + 30 + 25;
    for (ImageTextButton *button : slot->editButtons()) {
        SCOPED_TRACE(button->text().toStdString());
        const QPixmap own = button->imageView()->image();
        const QSizeF size = own.deviceIndependentSize();
        // The buttons stand fifths of a point apart: the picture alone is drawn at the same fraction of
        // a device pixel across as in the bar (which rows a smoothed stroke inks depends on it).
        const QRectF picture = button->imageView()->frame().translated(QPointF(button->mapTo(window.get(), QPoint(0, 0))));
        const qreal across = (picture.left() * 2 - std::floor(picture.left() * 2)) / 2;
        QImage alone((size * 2).toSize() + QSize(2, 0), QImage::Format_ARGB32);
        alone.setDevicePixelRatio(2);
        alone.fill(Qt::white);
        {
            QPainter p(&alone);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.setRenderHint(QPainter::Antialiasing);
            p.drawPixmap(QRectF(QPointF(across, 0), size), own, QRectF(own.rect()));
        }
        const auto expected = InkExtent::rows(alone, alone.rect());
        ASSERT_GE(expected.first, 0) << "the picture has ink";
        // The picture's columns, a few device pixels either side.
        const int top = int((slot->mapTo(window.get(), QPoint(0, 0)).y() + middle - size.height()) * 2);
        const int margin = 4;
        const QRect columns(int(std::floor(picture.left() * 2)) - margin, top - margin,
                            int(std::ceil(picture.width() * 2)) + 2 * margin, int(size.height() * 2) + margin);
        const auto drawn = InkExtent::rows(image, columns);
        EXPECT_EQ(drawn.first - margin, expected.first);
        EXPECT_EQ(drawn.second - margin, expected.second);
    }
}
