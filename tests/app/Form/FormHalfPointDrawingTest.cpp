// What the form editor and the form list draw at half points and in hairlines: the slot cards 6.5 in,
// 152.5 high and 157.5 apart, their letters 9.5 and 17.5 into the card on a blue circle, the batch
// and group captions 18.5 in, the header's lines at 18.5 / 19.5, the slot's separator a hairline,
// and the list's card with a hairline border of radius 2.5; read from the labels' places and runs
// and from the pixels drawn at ratio 2.
#include "FormScreenFixture.h"

#include "InkExtent.h"
#include "Screenshot.h"

#include "ui/ExactPlacement.h"
#include "View/ExactImageView.h"

#include "View/Form/AddInfoView.h"
#include "View/Form/FormCardView.h"
#include "View/Form/FormMajorLinesView.h"
#include "View/Form/PlacedLabel.h"
#include "View/RuleView.h"
#include "ui/Images.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

const char *kThreeSlots = R"({"code":0,"data":{"zyb_id":"41","title":"冲刺表","m_time":"2026-06-20","loc_name":"河南","wl":"li",
    "score":601,"remarks":"只报南方",
    "batch_list":[{"batch":"bk1","group_list":[{"zy_no":3,"major_no":2,"zy_list":[
       {"sch_id":"10001","sch_name":"北京大学","sch_loc":"北京","safe_ratio":0.5,"major_list":[]},
       {"sch_id":"","major_list":[]},{"sch_id":"","major_list":[]}]}]}]}})";

const QColor kRow(245, 245, 245);
const QColor kBlue(0, 175, 240);

class FormHalfPointDrawingTest : public FormScreenTest
{
protected:
    FormDetailViewController *openEditor()
    {
        server.setReply("/api/get_zyb_info", FakeServer::Reply::json(json(kThreeSlots)));
        auto *detail = new FormDetailViewController;
        detail->setFormId(QStringLiteral("41"));
        detail->isShowDetailFromList = true;
        openPushed(detail);
        EXPECT_TRUE(TestUtil::waitUntil([&] { return detail->schoolViews().size() == 3; }));
        settle();
        return detail;
    }

    // The form list showing one form from the server's list answer (the form's JSON object).
    FormListViewController *openListOfOne(const char *form)
    {
        const QByteArray answer = QByteArray(R"({"code":0,"data":{"zyb_list":[)") + form + "]}}";
        server.setReply("/api/get_zyb_list", FakeServer::Reply::json(json(answer.constData())));
        auto *list = openPushed(new FormListViewController);
        EXPECT_TRUE(TestUtil::waitUntil([&] { return list->dataArr().size() == 1; }));
        ProgressHUD::dismiss();
        settle();
        return list;
    }
    static FormListCell *firstCell(FormListViewController *list)
    {
        return qobject_cast<FormListCell *>(list->tableView()->cellForRow(TableViewIndexPath{0, 0}));
    }

    // The colour of the device pixel at a place given in points of the widget, drawn at ratio 2.
    static QColor at(const QImage &image, qreal x, qreal y) { return image.pixelColor(int(x * 2), int(y * 2)); }
};

TEST_F(FormHalfPointDrawingTest, EditorPlacesCardsLettersAndCaptionsOnHalfPoints)
{
    FormDetailViewController *detail = openEditor();
    ASSERT_FALSE(HasFailure());
    const QList<FormSchoolView *> views = detail->schoolViews();
    // Header row 107, batch header 30, the group's caption 30, then the cards.
    const qreal first = 107 + 30 + 30;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QRectF card(6.5, first + 157.5 * i, 375 - 13, 152.5);
        EXPECT_EQ(views[i]->frame(), card);
        // What shows of the card (down to its row's end) is placed through the platform's placement.
        const QRectF shown = ExactPlacement::frame(views[i]);
        EXPECT_EQ(shown.topLeft(), card.topLeft());
        EXPECT_EQ(shown.width(), card.width());
        EXPECT_LE(shown.bottom(), card.bottom());
        PlacedLabel *letter = views[i]->indexView();
        EXPECT_EQ(letter->frame().translated(views[i]->pos()), QRectF(card.x() + 9.5, card.y() + 17.5, 16, 16));
        EXPECT_EQ(letter->roundBackground(), kBlue);
        EXPECT_EQ(letter->runs().colorAt(0), QColor(Qt::white));
        EXPECT_EQ(letter->runs().fontAt(0).pixelSize(), 12);
    }
    struct Caption
    {
        PlacedLabel *label;
        QRectF frame;
        QColor colour;
    };
    ASSERT_EQ(detail->groupLabels().size(), 1);
    for (const Caption &c : {Caption{detail->batchLabel(1), QRectF(18.5, 107, 200, 30), QColor(57, 57, 74)},
                             Caption{detail->groupLabels().first(), QRectF(18.5, 137, 100, 30), QColor(102, 102, 118)}}) {
        SCOPED_TRACE(c.label->text().toStdString());
        EXPECT_EQ(c.label->frame(), c.frame);
        EXPECT_EQ(c.label->runs().colorAt(0), c.colour);
        EXPECT_EQ(c.label->runs().fontAt(0).pixelSize(), 13);
    }

    const QImage image = Screenshot::render(views[0]->parentWidget());
    // The second card starts half a point into a point: its first device row and column are
    // white, the ones before it the row's grey.
    const QRectF second = views[1]->frame();
    const qreal midY = second.center().y();
    EXPECT_EQ(at(image, 6.0, midY), kRow);
    EXPECT_EQ(at(image, 6.5, midY), QColor(Qt::white));
    EXPECT_EQ(at(image, 368.5, midY), kRow);
    EXPECT_EQ(at(image, 368.0, midY), QColor(Qt::white));
    EXPECT_EQ(at(image, 100, second.top() - 0.5), kRow);
    EXPECT_EQ(at(image, 100, second.top()), QColor(Qt::white));
    // The letter's circle, left of its letter.
    EXPECT_EQ(at(image, second.left() + 9.5 + 3, second.top() + 17.5 + 8), kBlue);
}

// The placeholders lie on their card's half points: the add-school one over the whole card (152.5
// high: its icon 55.75 down, drawn from the nearest device pixel, 56), the add-major one over the
// major area under the separator (68 + 20.75, drawn from 89); the icon is inked from there.
TEST_F(FormHalfPointDrawingTest, PlaceholdersCentreTheirIconsInTheCard)
{
    FormDetailViewController *detail = openEditor();
    ASSERT_FALSE(HasFailure());
    const QList<FormSchoolView *> views = detail->schoolViews();
    QWidget *content = views[0]->parentWidget();
    const QImage image = Screenshot::render(content);
    // The icon drawn alone from a whole device pixel.
    QImage alone(48, 48, QImage::Format_ARGB32_Premultiplied);
    alone.setDevicePixelRatio(2);
    alone.fill(Qt::white);
    {
        QPainter p(&alone);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(QRectF(0, 0, 24, 24), Images::named(AddInfoView::iconName()), QRectF());
    }
    const auto aloneRows = InkExtent::rows(alone, alone.rect());
    const auto aloneColumns = InkExtent::columns(alone, alone.rect());
    ASSERT_GE(aloneRows.first, 0);
    struct Case
    {
        int slot;
        bool school;
        QRectF frameInCard; // the placeholder's
        qreal iconTop;      // in the card
    };
    const Case cases[] = {
        {0, false, QRectF(0, 68, 362, 84.5), 89},
        {1, true, QRectF(0, 0, 362, 152.5), 56},
        {2, true, QRectF(0, 0, 362, 152.5), 56},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.slot);
        FormSchoolView *view = views[c.slot];
        AddInfoView *add = c.school ? view->addSchoolView() : view->addMajorView();
        ASSERT_TRUE(add->isVisible());
        const QRectF card = view->frame();
        const QPointF holder = QPointF(add->parentWidget()->mapTo(content, QPoint()));
        EXPECT_EQ(ExactPlacement::frame(add).translated(holder), c.frameInCard.translated(card.topLeft()));
        const QRectF icon = add->iconRect().translated(QPointF(add->mapTo(content, QPoint())));
        EXPECT_EQ(icon, QRectF(card.left() + (card.width() - 24) / 2, card.top() + c.iconTop, 24, 24));
        EXPECT_EQ(add->captionRect().top() - add->iconRect().bottom(), 4.5);
        const QRect area((icon.topLeft() * 2).toPoint(), QSize(48, 48));
        EXPECT_EQ(InkExtent::rows(image, area), aloneRows);
        EXPECT_EQ(InkExtent::columns(image, area), aloneColumns);
        // The grey row above a half-point card stays the row's: the placeholder paints in the card.
        EXPECT_EQ(at(image, card.left() + 100, card.top() - 0.5), kRow);
    }
}

TEST_F(FormHalfPointDrawingTest, SlotSeparatorIsAHairline)
{
    FormDetailViewController *detail = openEditor();
    ASSERT_FALSE(HasFailure());
    FormSchoolView *filled = detail->schoolViews().first();
    RuleView *rule = filled->separator();
    ASSERT_NE(rule, nullptr);
    const QRectF card = filled->frame();
    // 8 under the adjustment line (46 + 13.5), from 32 to 12.5 from the right, half a point high.
    EXPECT_EQ(rule->frame().translated(rule->parentWidget()->mapTo(filled->parentWidget(), QPoint())),
              QRectF(card.x() + 32, card.y() + 67.5, card.width() - 32 - 12.5, 0.5));
    EXPECT_EQ(rule->color(), QColor(230, 230, 230));
    const QImage image = Screenshot::render(filled->parentWidget());
    const qreal y = card.y() + 67.5;
    EXPECT_EQ(at(image, 100, y), QColor(230, 230, 230));
    EXPECT_EQ(at(image, 100, y - 0.5), QColor(Qt::white));
    EXPECT_EQ(at(image, 100, y + 0.5), QColor(Qt::white));
}

TEST_F(FormHalfPointDrawingTest, HeaderLinesSitAtTheirHalfPoints)
{
    FormDetailViewController *detail = openEditor();
    ASSERT_FALSE(HasFailure());
    FormListHeaderView *header = detail->headerView();
    struct Line
    {
        PlacedLabel *label;
        QRectF frame;
        int size;
        QColor colour;
    };
    const Line lines[] = {
        {header->nameLabel(), QRectF(18.5, 19.5, 375 - 118.5, 20), 18, QColor(57, 57, 74)},
        {header->timeLabel(), QRectF(187.5, 19.5, 187.5 - 9, 20), 10, QColor(202, 200, 212)},
        {header->scoreLabel(), QRectF(18.5, 53, 187.5, 13.5), 13, QColor(158, 158, 174)},
        {header->remarkLabel(), QRectF(18.5, 74, 375, 13.5), 13, QColor(158, 158, 174)},
    };
    for (const Line &l : lines) {
        SCOPED_TRACE(l.label->text().toStdString());
        EXPECT_EQ(l.label->frame(), l.frame);
        EXPECT_EQ(l.label->runs().fontAt(0).pixelSize(), l.size);
        EXPECT_EQ(l.label->runs().colorAt(0), l.colour);
    }
}

TEST_F(FormHalfPointDrawingTest, ListCardHasAHairlineBorderOfRadiusTwoAndAHalf)
{
    FormListViewController *list = openListOfOne(
        R"({"zyb_id":"11","title":"冲刺表","score":601,"m_time":"2026-06-20","remarks":"只报南方","sch_list":[]})");
    ASSERT_FALSE(HasFailure());
    FormListCell *cell = firstCell(list);
    ASSERT_NE(cell, nullptr);
    auto *card = qobject_cast<FormCardView *>(cell->card());
    ASSERT_NE(card, nullptr);
    EXPECT_DOUBLE_EQ(card->cornerRadius(), 2.5);
    EXPECT_EQ(card->borderColor(), QColor(235, 235, 235));
    const QImage image = Screenshot::render(window.get());
    const QRect r(card->mapTo(window.get(), QPoint(0, 0)) * 2, card->size() * 2);
    const int midY = r.center().y();
    // One device pixel of border, then white.
    EXPECT_EQ(image.pixelColor(r.left(), midY), QColor(235, 235, 235));
    EXPECT_EQ(image.pixelColor(r.left() + 1, midY), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(r.right(), midY), QColor(235, 235, 235));
    EXPECT_EQ(image.pixelColor(r.right() - 1, midY), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(r.center().x(), r.top()), QColor(235, 235, 235));
    EXPECT_EQ(image.pixelColor(r.center().x(), r.top() + 1), QColor(Qt::white));
    // The rounded corner leaves its outermost pixel to the row's grey.
    EXPECT_EQ(image.pixelColor(r.topLeft()), QColor(246, 246, 246));
}

// The form list's card at its points, half points kept: the title 27 in and 11.5 down (20 high), the
// score 12.5 after it and the time 10.5 inside the card's right edge, both on the title's bottom, the
// dashed rule 11.5 under the title, the remarks 14 under the rule and the schools 10.5 under them; the
// marker at the row's edge centred on the title, the add button 17.5 from the view's bottom and right.
// At ratio 2 each is inked on the device pixels where its runs or picture, drawn alone at that place,
// are inked.
TEST_F(FormHalfPointDrawingTest, ListCardTextsRuleMarkerAndAddButtonStandAtTheirPoints)
{
    FormListViewController *list = openListOfOne(R"({"zyb_id":"11","title":"冲刺表","score":601,"m_time":"2026-06-20","remarks":"只报南方",
       "sch_list":[{"sch_name":"北京大学"},{"sch_name":"清华大学"}]})");
    ASSERT_FALSE(HasFailure());
    FormListCell *cell = firstCell(list);
    ASSERT_NE(cell, nullptr);
    QWidget *root = window.get();
    QWidget *card = cell->card();
    const QImage shot = Screenshot::save(root, QStringLiteral("form_list_half_points"));

    // What a painting alone at ratio 2 inks inside an area of the window (its points), against the
    // screenshot.
    auto compareInkIn = [&](const QRect &covered, const std::function<void(QPainter &)> &paint) {
        QImage reference(shot.size(), QImage::Format_ARGB32);
        reference.setDevicePixelRatio(2);
        reference.fill(Qt::white);
        {
            QPainter p(&reference);
            paint(p);
        }
        const QRect area(covered.topLeft() * 2, covered.size() * 2);
        const QColor background = shot.pixelColor(area.topLeft());
        EXPECT_EQ(InkExtent::rows(shot, area, background), InkExtent::rows(reference, area, Qt::white));
        EXPECT_EQ(InkExtent::columns(shot, area, background), InkExtent::columns(reference, area, Qt::white));
    };
    // ... inside a widget's covered pixels.
    auto compareInk = [&](QWidget *covering, const std::function<void(QPainter &)> &paint) {
        compareInkIn(QRect(covering->mapTo(root, QPoint()), covering->size()), paint);
    };

    const QPointF cardAt = card->mapTo(root, QPoint());
    const qreal w = card->width();
    FormMajorLinesView *lines = cell->lines();
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->geometry(), card->rect());
    const qreal titleWidth = lines->lineNaturalSize(FormListCell::TitleLine).width();
    const qreal titleRight = 27 + titleWidth;
    const qreal timeLeft = lines->lineRect(FormListCell::TimeLine).left();
    struct Text
    {
        FormListCell::Line line;
        QRectF frame; // in the card
        Qt::Alignment alignment;
    };
    const Text texts[] = {
        {FormListCell::TitleLine, QRectF(27, 11.5, titleWidth, 20), Qt::AlignLeft | Qt::AlignVCenter},
        // Score and time stand on the title's bottom.
        {FormListCell::ScoreLine,
         QRectF(titleRight + 12.5, 11.5, lines->lineNaturalSize(FormListCell::ScoreLine).width(), 20),
         Qt::AlignLeft | Qt::AlignBottom},
        {FormListCell::TimeLine, QRectF(timeLeft, 11.5, w - 10.5 - timeLeft, 20), Qt::AlignRight | Qt::AlignBottom},
        {FormListCell::RemarksLine, QRectF(25, 59, w - 35, 13.5), Qt::AlignLeft | Qt::AlignVCenter},
        {FormListCell::SchoolsLine, QRectF(25, 59 + 13.5 + 10.5, w - 35, 13.5), Qt::AlignLeft | Qt::AlignVCenter},
    };
    for (const Text &t : texts) {
        SCOPED_TRACE(cell->lineText(t.line).toStdString());
        EXPECT_EQ(lines->lineRect(t.line), t.frame);
        EXPECT_EQ(lines->lineAlignment(t.line), t.alignment);
        compareInkIn(t.frame.translated(cardAt).toAlignedRect(), [&](QPainter &p) {
            lines->lineRuns(t.line).draw(&p, t.frame.translated(cardAt), t.alignment, 1);
        });
    }

    // The dashed rule, 2 high, from 43 (11.5 + 20 + 11.5) down the card.
    EXPECT_EQ(cell->ruleFrame(), QRect(0, 43, int(w), 2));
    auto anyInk = [&](qreal y) {
        for (int x = int(cardAt.x() * 2) + 4; x < int((cardAt.x() + w) * 2) - 4; ++x)
            if (shot.pixelColor(x, int(y * 2)) != QColor(Qt::white))
                return true;
        return false;
    };
    EXPECT_FALSE(anyInk(cardAt.y() + 42.5));
    EXPECT_TRUE(anyInk(cardAt.y() + 43));
    EXPECT_TRUE(anyInk(cardAt.y() + 44.5));
    EXPECT_FALSE(anyInk(cardAt.y() + 45));

    // The marker centred on the title's middle (21.5 into the card, 26.5 into the row).
    const QPixmap marker = FormListCell::markerPicture();
    ASSERT_FALSE(marker.isNull());
    const QPointF markerAt(0, 5 + 21.5 - marker.deviceIndependentSize().height() / 2);
    EXPECT_EQ(cell->markerRect(), QRectF(markerAt, marker.deviceIndependentSize()));
    const QPointF rowAt = cell->mapTo(root, QPoint());
    compareInkIn(cell->markerRect().translated(rowAt).toAlignedRect(), [&](QPainter &p) {
        p.drawPixmap(QRectF(rowAt + markerAt, marker.deviceIndependentSize()), marker, QRectF(marker.rect()));
    });

    // The add button, its picture in its frame 17.5 from the bottom right.
    QWidget *view = list->addButton()->parentWidget();
    const QPixmap image = FormListViewController::addPicture();
    ASSERT_FALSE(image.isNull());
    const QSizeF size = image.deviceIndependentSize();
    const QRectF addFrame(view->width() - 17.5 - size.width(), view->height() - 17.5 - size.height(), size.width(),
                          size.height());
    EXPECT_EQ(ExactPlacement::frame(list->addButton()), addFrame);
    compareInk(list->addButton(), [&](QPainter &p) {
        p.drawPixmap(addFrame.translated(view->mapTo(root, QPoint())), image, QRectF(image.rect()));
    });
}

} // namespace

namespace {

// Two filled slots, so the second card starts at a half point (157.5 on), and a second batch
// whose header follows a row of 27.5 + 2 x 157.5 - 5: at a half point too.
const char *kHalfPointBatches = R"({"code":0,"data":{"zyb_id":"41","title":"冲刺表","m_time":"2026-06-20","loc_name":"河南","wl":"li",
    "score":601,"remarks":"",
    "batch_list":[{"batch":"bk1","group_list":[{"zy_no":2,"major_no":2,"zy_list":[
       {"sch_id":"10001","sch_name":"北京大学","sch_loc":"北京","safe_ratio":0.5,"major_list":[]},
       {"sch_id":"10002","sch_name":"清华大学","sch_loc":"北京","safe_ratio":0.5,"major_list":[]}]}]},
      {"batch":"bk2","group_list":[{"zy_no":1,"major_no":2,"zy_list":[
       {"sch_id":"10003","sch_name":"南开大学","sch_loc":"天津","safe_ratio":0.5,"major_list":[]}]}]}]}})";

} // namespace

// The batch arrows (13 x 8, 11 into their header, 10 from the right), the batch buttons over their
// headers and the slots' bar frames (75 x 5, 32 into the card, 12.5 from its right) stand at their
// exact places, half points too: at ratio 2 each is inked from the device pixel its place gives.
TEST_F(FormHalfPointDrawingTest, ArrowsButtonsAndBarsKeepTheirHalfPoints)
{
    server.setReply("/api/get_zyb_info", FakeServer::Reply::json(json(kHalfPointBatches)));
    auto *detail = new FormDetailViewController;
    detail->setFormId(QStringLiteral("41"));
    detail->isShowDetailFromList = true;
    openPushed(detail);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return detail->batchArrow(2) != nullptr && detail->schoolViews().size() >= 2; }));
    settle();
    QWidget *content = detail->batchArrow(1)->parentWidget();
    const QImage image = Screenshot::save(content, QStringLiteral("form_editor_half_points"));

    struct Header
    {
        int section;
        qreal top;
    };
    for (const Header h : {Header{1, 107}, Header{2, 107 + 30 + 27.5 + 2 * 157.5 - 5}}) {
        SCOPED_TRACE(h.section);
        EXPECT_EQ(detail->batchLabel(h.section)->frame().top(), h.top);
        EXPECT_EQ(ExactPlacement::frame(detail->batchButton(h.section)), QRectF(0, h.top, 375, 30));
        ExactImageView *arrow = detail->batchArrow(h.section);
        const QRectF frame(375 - 10 - 13, h.top + 11, 13, 8);
        ASSERT_EQ(arrow->frame(), frame);
        // The arrow drawn alone from a whole point, turned as it stands.
        const QColor band(230, 230, 230);
        QImage alone(26, 16, QImage::Format_ARGB32_Premultiplied);
        alone.setDevicePixelRatio(2);
        alone.fill(band);
        {
            QPainter p(&alone);
            p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            p.translate(6.5, 4);
            p.rotate(arrow->rotation());
            p.translate(-6.5, -4);
            p.drawPixmap(QRectF(0, 0, 13, 8), arrow->image(), QRectF(arrow->image().rect()));
        }
        const QRect area((frame.topLeft() * 2).toPoint(), QSize(26, 16));
        ASSERT_GE(InkExtent::rows(alone, alone.rect(), band).first, 0);
        EXPECT_EQ(InkExtent::rows(image, area, band), InkExtent::rows(alone, alone.rect(), band));
        EXPECT_EQ(InkExtent::columns(image, area, band), InkExtent::columns(alone, alone.rect(), band));
    }

    const QList<FormSchoolView *> views = detail->schoolViews();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QRectF card = views[i]->frame();
        EXPECT_EQ(card.top(), 167 + 157.5 * i);
        FormCardView *bar = views[i]->barFrame();
        const QRectF frame = ExactPlacement::frame(bar).translated(bar->parentWidget()->mapTo(content, QPoint()));
        EXPECT_EQ(frame, QRectF(card.right() - 12.5 - 75, card.top() + 32, 75, 5));
        // The blue border's outer device pixels lie on the frame's edges, 2 pixels into this area.
        const QRect area((frame.topLeft() * 2).toPoint() - QPoint(2, 2), QSize(154, 14));
        EXPECT_EQ(InkExtent::rows(image, area), std::make_pair(2, 11));
        EXPECT_EQ(InkExtent::columns(image, area), std::make_pair(2, 151));
    }
}
