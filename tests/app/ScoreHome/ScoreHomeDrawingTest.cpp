// The score home, the dream-school picker and the real-score form read at ratio 2: their borders and rules are hairlines (one
// device pixel), and the dream-school line keeps its half-point places.
#include "ScoreHomeScreenFixture.h"
#include "InkExtent.h"
#include "Screenshot.h"

#include "Controller/HomePage/SetupDreamSchoolTableViewController.h"
#include "Controller/User/SubmitGaokaoInfoViewController.h"
#include "View/DreamSchoolCell.h"
#include "View/EditScoreView.h"
#include "ui/ExactPlacement.h"
#include "ui/ShiftedDrawingEffect.h"
#include "View/ExactImageView.h"
#include "View/Form/PlacedLabel.h"
#include "View/HomeIconTextButton.h"
#include "View/MeasuredLabelText.h"
#include "View/PlacedSheetButton.h"
#include "View/ScoreColumnStrip.h"
#include "View/ScoreColumnView.h"
#include "View/ScoreGraphView.h"
#include "Util/ToolsUtil.h"
#include "ui/Fonts.h"

#include <QBuffer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kLineGrey(240, 240, 240);
const QColor kBlue(0, 170, 240);
const QColor kFieldBorder(220, 220, 220);

// One device pixel of the picture at ratio 2, in points of a view (x and y may be half points: the
// pixel whose top-left corner lies there).
struct Probe
{
    const char *what;
    QWidget *view;
    qreal x;
    qreal y;
    QColor expected;
};

// One edge that lies on a half point: the pixel just outside it and the one just inside it, in
// points of a view.
struct HalfPointEdge
{
    const char *what;
    QWidget *view;
    QPointF outside;
    QPointF inside;
    QColor outsideColor;
    QColor insideColor;
};

class ScoreHomeDrawing : public ScoreHomeScreenTest
{
protected:
    QImage shoot(const char *name)
    {
        ProgressHUD::dismiss();
        settle();
        return Screenshot::save(window.get(), QString::fromLatin1(name));
    }
    QColor at(const QImage &image, QWidget *view, qreal x, qreal y) const
    {
        const QPoint origin = view->mapTo(window.get(), QPoint(0, 0));
        return image.pixelColor(qRound((origin.x() + x) * 2), qRound((origin.y() + y) * 2));
    }
    // Outside each edge its colour exactly; inside, its colour within tolerance (summed over the
    // channels: a round or smoothed edge comes close).
    void expectEdges(const QImage &image, const QList<HalfPointEdge> &edges, int tolerance) const
    {
        for (const HalfPointEdge &e : edges) {
            ASSERT_NE(e.view, nullptr) << e.what;
            EXPECT_EQ(at(image, e.view, e.outside.x(), e.outside.y()).name().toStdString(), e.outsideColor.name().toStdString()) << e.what;
            const QColor inside = at(image, e.view, e.inside.x(), e.inside.y());
            const int off = std::abs(inside.red() - e.insideColor.red()) + std::abs(inside.green() - e.insideColor.green())
                            + std::abs(inside.blue() - e.insideColor.blue());
            EXPECT_LE(off, tolerance) << e.what << ": " << inside.name().toStdString();
        }
    }
    void expectProbes(const QImage &image, const QList<Probe> &probes) const
    {
        for (const Probe &p : probes) {
            ASSERT_NE(p.view, nullptr) << p.what;
            EXPECT_EQ(at(image, p.view, p.x, p.y).name().toStdString(), p.expected.name().toStdString()) << p.what;
        }
    }
    QWidget *card() const { return home->view()->findChild<QWidget *>(QStringLiteral("scoreHomeCard")); }
};

} // namespace

TEST_F(ScoreHomeDrawing, NewStudentCardButtonsAreRimmedWithHairlinesAndTheDreamLineSitsOnHalfPoints)
{
    returningStudent();
    launch();
    ASSERT_NE(home, nullptr);
    const QImage image = shoot("score_home_drawing_new");
    QWidget *setNow = home->viewWithTag(HomeV2ViewController::TagSetNow);
    QWidget *addScore = home->view()->findChild<QWidget *>(QStringLiteral("scoreHomeAddScore"));
    ASSERT_TRUE(setNow->isVisible());
    ASSERT_TRUE(addScore->isVisible());
    const qreal ch = card()->height();
    // Its face as it lies in the button (on a half point: see the last test).
    const QRectF setNowFace = ExactPlacement::drawnRect(setNow);
    // The add-score button, 70 wide, is centred on the chart (363 wide): its face from 146.5, drawn
    // there while its taps keep the whole points.
    const QPointF addFace = ExactPlacement::shownRect(addScore).topLeft();
    EXPECT_EQ(ExactPlacement::frame(addScore).left(), (home->scoreGraphView()->width() - 70) / 2.0);
    EXPECT_EQ(addFace.x(), 0.5);
    expectProbes(image, {
                            {"set-now: the rim's top row", setNow, 35, setNowFace.top(), kLineGrey},
                            {"set-now: white under the rim", setNow, 35, setNowFace.top() + 0.5, kWhite},
                            {"set-now: the rim's left column", setNow, 0, 26, kLineGrey},
                            {"set-now: white right of it", setNow, 0.5, 26, kWhite},
                            {"add-score: the rim's top row", addScore, 35 + addFace.x(), addFace.y(), kLineGrey},
                            {"add-score: blue under the rim", addScore, 35 + addFace.x(), addFace.y() + 0.5, kBlue},
                            {"add-score: white left of the rim", addScore, addFace.x() - 0.5, addFace.y() + 26, kWhite},
                            {"add-score: the rim's left column", addScore, addFace.x(), addFace.y() + 26, kLineGrey},
                            {"add-score: blue right of the left rim", addScore, addFace.x() + 0.5, addFace.y() + 26, kBlue},
                            {"card: white over the bottom rule", card(), 30, ch - 1.5, kWhite},
                            {"card: the bottom rule, half a point high", card(), 30, ch - 1, kLineGrey},
                            {"card: white under the rule", card(), 30, ch - 0.5, kWhite},
                        });

    // The heart 9.5 under the my-score label (13 + 12), the dream line 11.5 right of it, in 10-point
    // dark text; the heart's picture is drawn inside its frame, so its top row is clear.
    auto *heart = qobject_cast<ExactImageView *>(home->viewWithTag(HomeV2ViewController::TagHeart));
    auto *dream = qobject_cast<PlacedLabel *>(home->viewWithTag(HomeV2ViewController::TagDreamLabel));
    ASSERT_NE(heart, nullptr);
    ASSERT_NE(dream, nullptr);
    EXPECT_EQ(heart->frame(), QRectF(7.5, 34.5, 20, 20));
    EXPECT_EQ(dream->frame().topLeft(), QPointF(39, 34.5));
    EXPECT_EQ(dream->frame().height(), 20);
    const AttributedString runs = dream->runs();
    ASSERT_FALSE(runs.string().isEmpty());
    for (int i : {0, runs.length() - 1}) {
        EXPECT_EQ(runs.fontAt(i).pixelSize(), 10);
        EXPECT_EQ(runs.colorAt(i), QColor(30, 30, 30));
    }
    EXPECT_EQ(at(image, card(), 17, 34).name(), kWhite.name()) << "the row above the heart";
}

// The card lies 5/320 of the width in from the top and sides and is 300/320 of it high; the rows, each
// 44/320 high and as wide as the card, hang from its foot 5/320 apart. On the 375-point screen none of
// these is a whole point: each keeps its place (the job row from 472.27, not from 473 as rows rounded
// one after another would put it), and its top edge is drawn within a device pixel of that place.
TEST_F(ScoreHomeDrawing, TheCardAndRowsLieWhereTheScaleFrom320PutsThem)
{
    returningStudent({{470, 30}, {505, 21}});
    launch();
    ASSERT_NE(home, nullptr);
    const QImage image = shoot("score_home_card_rows");
    const int w = home->view()->width();
    ASSERT_EQ(w, 375);
    auto k320 = [w](qreal n) { return w * n / 320.0; };
    const QRectF cardFrame(k320(5), k320(5), w - 2 * k320(5), k320(300));
    const QRectF school(cardFrame.x(), cardFrame.bottom(), cardFrame.width(), k320(44));
    const QRectF major = school.translated(0, school.height() + k320(5));
    const QRectF job = major.translated(0, major.height() + k320(5));
    const struct
    {
        const char *what;
        QWidget *view;
        QRectF frame;
        bool groundAbove; // the school row hangs right under the card
    } cases[] = {{"card", card(), cardFrame, true},
                 {"school row", home->view()->findChild<QWidget *>(QStringLiteral("scoreHomeSchoolRow")), school, false},
                 {"major row", home->view()->findChild<QWidget *>(QStringLiteral("scoreHomeMajorRow")), major, true},
                 {"job row", home->view()->findChild<QWidget *>(QStringLiteral("scoreHomeJobRow")), job, true}};
    const QColor ground(241, 242, 243);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.view, nullptr);
        const QRectF frame = ExactPlacement::frame(c.view);
        EXPECT_NEAR(frame.left(), c.frame.left(), 1e-9);
        EXPECT_NEAR(frame.top(), c.frame.top(), 1e-9);
        EXPECT_NEAR(frame.width(), c.frame.width(), 0.5) << "its insides keep whole points";
        EXPECT_NEAR(frame.height(), c.frame.height(), 0.5) << "its insides keep whole points";
        if (!c.groundAbove)
            continue;
        // Down the middle column: the ground above the view, then its white from within a device pixel
        // of its place.
        const QPointF parentAt = c.view->parentWidget()->mapTo(window.get(), QPoint(0, 0));
        const qreal top = parentAt.y() + c.frame.top();
        const int x = int(2 * (parentAt.x() + c.frame.center().x()));
        int firstWhite = -1;
        for (int y = int(2 * top) - 4; y < int(2 * top) + 6 && firstWhite < 0; ++y)
            if (image.pixelColor(x, y) == kWhite)
                firstWhite = y;
        EXPECT_EQ(image.pixelColor(x, int(2 * top) - 4), ground) << "the ground above it";
        ASSERT_GE(firstWhite, 0) << "its white";
        EXPECT_LT(std::abs(firstWhite - 2 * top), 1) << "drawn from " << firstWhite / 2.0 << " for " << top;
    }
}

TEST_F(ScoreHomeDrawing, RowHalvesAreSplitByAHairlineAndEachRowPlacesIconTitleAndArrowInPoints)
{
    returningStudent({{470, 30}, {505, 21}});
    launch();
    ASSERT_NE(home, nullptr);
    const QImage image = shoot("score_home_drawing_scores");
    QWidget *half = home->viewWithTag(HomeV2ViewController::TagRecommendHalf);
    ASSERT_TRUE(half->isVisible());
    const qreal mid = half->height() / 2.0;
    // The half's drawing as it shows in its whole points (moved onto its half point: see the next test).
    const qreal shown = ExactPlacement::shownRect(half).left();
    expectProbes(image, {
                            {"the divider", half, shown, mid, kLineGrey},
                            {"white right of the divider", half, shown + 0.5, mid, kWhite},
                            {"the divider ends 10 above the middle", half, shown, mid - 10.5, kWhite},
                        });

    // Each column's stem: half a point wide from the column's middle, one below the score box down to
    // the chart's foot.
    ScoreGraphView *graph = home->scoreGraphView();
    QWidget *strip = graph->contentView();
    const QList<ScoreColumnView *> columns = graph->columns();
    ASSERT_EQ(columns.size(), 2);
    for (ScoreColumnView *column : columns) {
        const QRect c = column->geometry();
        const qreal y = c.y() + 35 + 1 + 4;
        const qreal x = c.x() + c.width() / 2.0;
        const QColor left = at(image, strip, x - 0.5, y);
        expectProbes(image, {{"the stem", strip, x, y, kBlue}});
        EXPECT_NE(at(image, strip, x + 0.5, y).name(), kBlue.name()) << "the stem is one device pixel wide";
        EXPECT_NE(left.name(), kBlue.name()) << "nothing blue left of the stem";
    }

    // Every row: the icon 8.5 from the left, the title 6 right of it in 12-point dark text, the arrow
    // 5 right of the title's measured width plus 5; all centred on the row.
    for (const char *name : {"scoreHomeMajorRow", "scoreHomeJobRow", "scoreHomeAnalysisHalf"}) {
        SCOPED_TRACE(name);
        auto *row = home->view()->findChild<HomeIconTextButton *>(QString::fromLatin1(name));
        ASSERT_NE(row, nullptr);
        const qreal rowMid = row->height() / 2.0;
        EXPECT_EQ(row->iconFrame(), QRectF(8.5, rowMid - 10, 20, 20));
        const QRectF title = row->titleFrame();
        EXPECT_EQ(title.left(), 34.5);
        EXPECT_DOUBLE_EQ(title.center().y(), rowMid);
        const AttributedString runs = row->titleRuns();
        EXPECT_EQ(runs.string(), row->labelTitle());
        EXPECT_EQ(runs.fontAt(0).pixelSize(), 12);
        EXPECT_EQ(runs.colorAt(0), QColor(30, 30, 30));
        const QRectF arrow = row->arrowFrame();
        EXPECT_DOUBLE_EQ(arrow.left(), title.right() + 5);
        EXPECT_DOUBLE_EQ(arrow.center().y(), rowMid);
        EXPECT_FALSE(row->arrowImage().isNull());
    }
}

// A row's title is measured once for the program: a home built again with the same titles measures
// nothing anew, and each title keeps the width the text rect gives it (plus 5), as the arrow's place needs.
TEST_F(ScoreHomeDrawing, ARowsTitleIsMeasuredOnceForTheProgram)
{
    returningStudent({{505, 21}});
    const auto widths = [this] {
        QList<qreal> out;
        for (const char *name : {"scoreHomeSchoolRow", "scoreHomeMajorRow", "scoreHomeJobRow", "scoreHomeAnalysisHalf"}) {
            SCOPED_TRACE(name);
            auto *row = home->view()->findChild<HomeIconTextButton *>(QString::fromLatin1(name));
            EXPECT_NE(row, nullptr);
            if (!row)
                continue;
            const qreal measured = ToolsUtil::getTextRect(row->labelTitle(), QSizeF(320, 1e6), Fonts::systemFont(12)).width();
            EXPECT_EQ(row->titleFrame().width(), measured + 5);
            out << row->titleFrame().width();
        }
        return out;
    };
    launch();
    ASSERT_NE(home, nullptr);
    const QList<qreal> first = widths();
    ASSERT_EQ(first.size(), 4);
    const int measured = MeasuredLabelText::measurementsForTesting();
    launch();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(widths(), first);
    EXPECT_EQ(MeasuredLabelText::measurementsForTesting(), measured) << "nothing measured again";
}

// The school row's halves split it at its middle: the row is 363 wide on the 375-point screen, so
// each half is 181.5 wide and the right one, with the divider at its left edge, starts at 181.5 (not at
// 181, where halves split in whole points put it). Read across the row's middle: from the row's first
// white column to the divider's column is 363 device pixels.
TEST_F(ScoreHomeDrawing, TheRowHalvesSplitTheSchoolRowAtItsMiddle)
{
    returningStudent({{470, 30}, {505, 21}});
    launch();
    ASSERT_NE(home, nullptr);
    const QImage image = shoot("score_home_row_halves");
    QWidget *row = home->viewWithTag(HomeV2ViewController::TagSchoolRow);
    ASSERT_NE(row, nullptr);
    const qreal rw = row->width();
    ASSERT_EQ(int(rw) % 2, 1) << "a row of odd width, whose middle is a half point";
    const qreal rh = row->height();
    const struct
    {
        const char *what;
        QWidget *view;
        QRectF frame;
    } cases[] = {{"analysis half", home->viewWithTag(HomeV2ViewController::TagAnalysisHalf), QRectF(0, 0, rw / 2, rh)},
                 {"recommendation half", home->viewWithTag(HomeV2ViewController::TagRecommendHalf), QRectF(rw / 2, 0, rw / 2, rh)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.view, nullptr);
        ASSERT_TRUE(c.view->isVisible());
        EXPECT_EQ(ExactPlacement::frame(c.view), c.frame);
    }

    // Across the row's middle, in device pixels: its first white column (after the ground), then the
    // divider's grey column.
    const QColor ground(241, 242, 243);
    const QPoint origin = row->mapTo(window.get(), QPoint(0, 0)) * 2;
    const int y = origin.y() + int(rh);
    int firstWhite = -1;
    for (int x = origin.x() - 4; x < origin.x() + 4 && firstWhite < 0; ++x)
        if (image.pixelColor(x, y) == kWhite)
            firstWhite = x;
    ASSERT_GE(firstWhite, 0) << "the row's white";
    EXPECT_EQ(image.pixelColor(firstWhite - 1, y), ground) << "the ground left of the row";
    int divider = -1;
    for (int x = firstWhite + 2 * 170; x < firstWhite + 2 * 190 && divider < 0; ++x)
        if (image.pixelColor(x, y) == kLineGrey)
            divider = x;
    ASSERT_GE(divider, 0) << "the divider is drawn";
    EXPECT_EQ(divider - firstWhite, int(rw)) << "the divider at the row's middle, " << rw / 2;
    EXPECT_EQ(image.pixelColor(divider + 1, y), kWhite) << "one device pixel wide";
    EXPECT_EQ(image.pixelColor(divider - 1, y), kWhite) << "the analysis half's white up to it";
}

// The add-score button and the recommendation half lie on half points inside views drawn moved as a
// whole (the card, the school row): they draw their faces there themselves, so neither the card nor the
// row holds a moved drawing of its own and each draws straight through, not as a picture of itself.
TEST_F(ScoreHomeDrawing, TheCardAndTheSchoolRowHoldNoMovedDrawing)
{
    returningStudent({{505, 21}});
    launch();
    ASSERT_NE(home, nullptr);
    QWidget *row = home->viewWithTag(HomeV2ViewController::TagSchoolRow);
    ASSERT_NE(row, nullptr);
    QWidget *addScore = home->view()->findChild<QWidget *>(QStringLiteral("scoreHomeAddScore"));
    QWidget *half = home->viewWithTag(HomeV2ViewController::TagRecommendHalf);
    ASSERT_NE(addScore, nullptr);
    ASSERT_NE(half, nullptr);
    ASSERT_NE(ExactPlacement::frame(addScore).left(), std::floor(ExactPlacement::frame(addScore).left()));
    ASSERT_NE(ExactPlacement::frame(half).left(), std::floor(ExactPlacement::frame(half).left()));
    for (QWidget *outer : {card(), row}) {
        ASSERT_NE(outer, nullptr);
        for (const QWidget *inner : outer->findChildren<QWidget *>())
            EXPECT_EQ(qobject_cast<ShiftedDrawingEffect *>(inner->graphicsEffect()), nullptr)
                << outer->objectName().toStdString() << " holds " << inner->objectName().toStdString() << " drawn moved";
    }
    // Their faces still land on the half points (the hairline rim and the divider read there).
    EXPECT_EQ(ExactPlacement::shownRect(half).left(), 0.5);
    EXPECT_EQ(ExactPlacement::shownRect(addScore).left(), 0.5);
}

// The add-score button draws the face its sheet gave it, without the sheet set on it: at rest and
// with the keyboard on it, pixel for pixel as a button holding the sheet draws.
TEST_F(ScoreHomeDrawing, TheAddScoreButtonDrawsItsFaceAsItsSheetDid)
{
    returningStudent();
    launch();
    ASSERT_NE(home, nullptr);
    auto *addScore = home->view()->findChild<PlacedSheetButton *>(QStringLiteral("scoreHomeAddScore"));
    ASSERT_NE(addScore, nullptr);
    ASSERT_FALSE(addScore->faceSheet().isEmpty());
    EXPECT_TRUE(addScore->styleSheet().isEmpty()) << "no sheet of its own";

    QWidget holder;
    holder.resize(200, 100);
    auto make = [&](bool ownSheet) {
        auto *button = new PlacedSheetButton(&holder);
        button->setText(addScore->text());
        button->setIcon(addScore->icon());
        button->setFont(addScore->font());
        button->setRim(addScore->rimColor(), 2);
        if (ownSheet)
            button->setStyleSheet(addScore->faceSheet());
        else
            button->setFaceSheet(addScore->faceSheet());
        button->setGeometry(ownSheet ? 0 : 100, 0, 70, 32);
        return button;
    };
    PlacedSheetButton *sheet = make(true);
    PlacedSheetButton *painted = make(false);
    holder.show();
    holder.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&holder));
    // The window gives its first button the keyboard as it becomes active: at rest, neither has it.
    holder.setFocus();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !sheet->hasFocus() && !painted->hasFocus(); }));
    // Each as it shows in its window (a button drawn alone shows its palette's ground at its corners).
    auto shown = [&](PlacedSheetButton *button) {
        return Screenshot::render(&holder).copy(QRect(button->pos() * 2, button->size() * 2));
    };
    EXPECT_EQ(shown(painted), shown(sheet)) << "at rest";
    auto focused = [&](PlacedSheetButton *button) {
        button->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(TestUtil::waitUntil([&] { return button->hasFocus(); }));
        return shown(button);
    };
    const QImage sheetFocused = focused(sheet);
    EXPECT_NE(sheetFocused, shown(painted)) << "the focused face differs from the face at rest";
    EXPECT_EQ(focused(painted), sheetFocused) << "with the keyboard on it";
}

TEST_F(ScoreHomeDrawing, RealScoreFormFieldsAreRimmedWithHairlines)
{
    returningStudent();
    launch();
    auto *form = new SubmitGaokaoInfoViewController;
    form->setHidesBottomBarWhenPushed(true);
    homeNav()->pushViewController(form, false);
    const QImage image = shoot("real_score_form_drawing");
    QWidget *score = form->view()->findChild<QLineEdit *>(QStringLiteral("submitGaokaoScore"));
    QWidget *province = form->view()->findChild<QWidget *>(QStringLiteral("submitGaokaoProvince"));
    ASSERT_NE(score, nullptr);
    ASSERT_NE(province, nullptr);
    const qreal w = score->width();
    expectProbes(image, {
                            {"score field: the rim's top row", score, w - 10, 0, kFieldBorder},
                            {"score field: white under it", score, w - 10, 0.5, kWhite},
                            {"score field: the rim's bottom row", score, w - 10, 29.5, kFieldBorder},
                            {"score field: white over it", score, w - 10, 29, kWhite},
                            {"province: the rim's left column", province, 0, 15, kFieldBorder},
                            {"province: white right of it", province, 0.5, 15, kWhite},
                            {"province: the rim's right column", province, w - 0.5, 15, kFieldBorder},
                            {"province: white left of it", province, w - 1, 15, kWhite},
                        });
}

TEST_F(ScoreHomeDrawing, DreamSchoolRowsPlaceTheirLinesOnHalfPointsOverAHairlineSeparator)
{
    server.setReply(QStringLiteral("/api/get_dream_sch"), FakeServer::Reply::json(json(R"({"code":0,"data":{"sch_list":[
        {"sch_id":"101","sch_name":"郑州大学","safe_ratio":0.857,"sch_rank_name":"综合","is_211":1,"sch_type":"公办","avg_score":560},
        {"sch_id":"102","sch_name":"河南大学","safe_ratio":0.62,"sch_rank_name":"综合","sch_type":"公办","avg_score":530}]}})")));
    returningStudent({{505, 21}});
    launch();
    home->clickSetDreamSchool();
    settle();
    auto *picker = qobject_cast<SetupDreamSchoolTableViewController *>(topOfHome());
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([picker] { return picker->schoolList.size() == 2; }));
    const QImage image = shoot("dream_school_drawing");
    auto *row = qobject_cast<DreamSchoolCell *>(picker->tableView()->cellForRow({0, 0}));
    ASSERT_NE(row, nullptr);
    const qreal w = row->width();
    expectProbes(image, {
                            {"white over the separator", row, 100, 92, kWhite},
                            {"the separator, half a point high at 92.5", row, 100, 92.5, kLineGrey},
                            {"the separator starts 10 in", row, 10, 92.5, kLineGrey},
                            {"nothing left of it", row, 9.5, 92.5, kWhite},
                        });
    struct Line
    {
        const char *what;
        PlacedLabel *label;
        QRectF frame;
        int pixelSize;
        QColor color;
    };
    for (const Line &line : {Line{"name", row->nameLabel(), QRectF(79, 18.5, w - 179, 20), 14, QColor(30, 30, 30)},
                             Line{"chance", row->chanceLabel(), QRectF(79, 44.5, w - 179, 15), 10, QColor(181, 181, 181)}}) {
        SCOPED_TRACE(line.what);
        EXPECT_EQ(line.label->frame(), line.frame);
        const AttributedString runs = line.label->runs();
        ASSERT_FALSE(runs.string().isEmpty());
        EXPECT_EQ(runs.fontAt(0).pixelSize(), line.pixelSize);
        EXPECT_EQ(runs.colorAt(0), line.color);
    }
}

namespace {

// A logo as large as it is shown at ratio 2 (60 points), so its round edge is not blurred by scaling.
QByteArray pngOf(const QColor &colour)
{
    QImage image(120, 120, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST_F(ScoreHomeDrawing, ButtonsLogoAndChipsOnHalfPointsArePaintedThere)
{
    server.setReply(QStringLiteral("/logos/red.png"), FakeServer::Reply::text(pngOf(QColor(200, 30, 40)), "image/png"));
    const QString logo = server.url(QStringLiteral("/logos/red.png")).toString();
    server.setReply(QStringLiteral("/api/get_dream_sch"),
                    FakeServer::Reply::json(json(QStringLiteral(R"({"code":0,"data":{"sch_list":[
        {"sch_id":"101","sch_name":"郑州大学","sch_logo":"%1","safe_ratio":0.857,"sch_rank_name":"综合","is_211":1,"sch_type":"公办","avg_score":560}]}})")
                                                     .arg(logo)
                                                     .toUtf8()
                                                     .constData())));
    returningStudent({{505, 21}});
    launch();
    ASSERT_NE(home, nullptr);
    const QImage cardImage = shoot("score_home_half_points_card");
    // The set-now button, 32 high, centred on the dream line (34.5 + 10): from 28.5 to 60.5.
    QWidget *setNow = home->viewWithTag(HomeV2ViewController::TagSetNow);
    ASSERT_TRUE(setNow->isVisible());
    const qreal setNowMiddle = ExactPlacement::frame(setNow).center().x();
    const QList<HalfPointEdge> cardEdges{
        {"set-now: card over its top", card(), {setNowMiddle, 28}, {setNowMiddle, 28.5}, kWhite, kLineGrey},
        {"set-now: card under its foot", card(), {setNowMiddle, 60.5}, {setNowMiddle, 60}, kWhite, kLineGrey},
    };

    home->clickSetDreamSchool();
    settle();
    auto *picker = qobject_cast<SetupDreamSchoolTableViewController *>(topOfHome());
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(TestUtil::waitUntil([picker] { return picker->schoolList.size() == 1; }));
    auto *row = qobject_cast<DreamSchoolCell *>(picker->tableView()->cellForRow({0, 0}));
    ASSERT_NE(row, nullptr);
    auto *logoView = row->findChild<ExactImageView *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(TestUtil::waitUntil([logoView] { return logoView && !logoView->image().isNull(); })) << "the logo came";
    const QImage pickerImage = shoot("score_home_half_points_picker");
    const QList<QLabel *> chips = row->tagLabels();
    ASSERT_FALSE(chips.isEmpty());
    const QColor chipFill(246, 246, 246);
    const QColor logoRed(200, 30, 40);
    // The logo, 60 round at (10, 16.5); the chips' row 72.5 down the row, 15 high.
    const QList<HalfPointEdge> pickerEdges{
        {"logo: row over its top", row, {40, 16}, {40, 16.5}, kWhite, logoRed},
        {"logo: row under its foot", row, {40, 76.5}, {40, 76}, kWhite, logoRed},
        {"chip: row over its top", row, {84, 72}, {84, 72.5}, kWhite, chipFill},
        {"chip: row under its foot", row, {84, 87.5}, {84, 87}, kWhite, chipFill},
    };

    // Inside, the colour itself, or nearly at a round edge (smoothed).
    expectEdges(cardImage, cardEdges, 24);
    expectEdges(pickerImage, pickerEdges, 24);
}

TEST_F(ScoreHomeDrawing, EditPopUpEntriesPaintTheirPicturesAtTheirHalfPointPlaces)
{
    returningStudent({{505, 21}});
    launch();
    ASSERT_NE(home, nullptr);
    tap(home->myScoreEditButton());
    EditScoreView *popUp = home->editScorePopView();
    ASSERT_TRUE(popUp && popUp->isVisible());
    const QImage image = shoot("score_home_half_points_pop_up");
    const QPoint origin = popUp->mapTo(window.get(), QPoint(0, 0)) * 2;
    // Each entry is 20 high, its 16-point picture centred on it, 5 from the pop-up's left: the first
    // entry at 22.5, the second 13.5 under it at 56.
    struct Entry
    {
        const char *what;
        QPushButton *button;
        qreal top;
    } entries[] = {{"set a dream school", popUp->setDreamSchoolButton(), 22.5}, {"add a score", popUp->addScoreButton(), 56}};
    for (const Entry &e : entries) {
        SCOPED_TRACE(e.what);
        ASSERT_NE(e.button, nullptr);
        // The picture drawn alone at the phone's ratio, from its top, over white.
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.setDevicePixelRatio(2);
        picture.fill(Qt::white);
        {
            QPainter p(&picture);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            const QPixmap own = e.button->icon().pixmap(QSize(16, 16), 2.0);
            p.drawPixmap(QRectF(0, 0, 16, 16), own, QRectF(own.rect()));
        }
        const auto own = InkExtent::rows(picture, picture.rect());
        ASSERT_GE(own.first, 0) << "the picture has ink";
        const int pictureTop = int((e.top + 2) * 2);
        const auto drawn = InkExtent::rows(image, QRect(origin.x() + 10, origin.y() + pictureTop - 4, 32, 40));
        EXPECT_EQ(drawn.first - 4, own.first);
        EXPECT_EQ(drawn.second - 4, own.second);
    }
}

// The edges that lie between whole points in the card at ratio 2: the tinted bands of the graph (a
// quarter of a chart 249.5 high: 62.375 each, so each edge falls in the device pixel nearest it) and
// the edit pop-up, 114.5 wide against the card's right edge, whose
// entries' pictures start 5 inside its half-point left edge.
TEST_F(ScoreHomeDrawing, GraphBandsAndTheEditPopUpAreDrawnAtTheirHalfPoints)
{
    returningStudent({{505, 21}});
    launch();
    ASSERT_NE(home, nullptr);
    auto *graph = home->view()->findChild<ScoreGraphView *>();
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->bands().size(), 4);
    const qreal band = graph->chartHeight() / 4;
    ASSERT_NE(band, std::floor(band)) << "the bands' edges fall between whole points";
    tap(home->myScoreEditButton());
    EditScoreView *popUp = home->editScorePopView();
    ASSERT_TRUE(popUp && popUp->isVisible());
    const QImage image = shoot("score_home_half_points_graph");

    // The tint, blue at 0.1 over the white card.
    const QColor tint(229, 246, 253);
    const qreal x = graph->width() - 40;
    const QList<HalfPointEdge> edges{
        {"second band: white over its top", graph, {x, band - 0.5}, {x, band}, kWhite, tint},
        {"second band: white under its foot", graph, {x, 2 * band}, {x, 2 * band - 0.5}, kWhite, tint},
        {"fourth band: white over its top", graph, {x, 3 * band - 0.5}, {x, 3 * band}, kWhite, tint},
        {"fourth band: white under its foot", graph, {x, 4 * band}, {x, 4 * band - 0.5}, kWhite, tint},
    };
    expectEdges(image, edges, 4);

    // The pop-up's left edge on the half point, so each entry's picture starts at 5.5 + its own
    // first inked column in the covered rectangle, the picture drawn alone at the phone's ratio.
    const qreal popUpLeft = card()->width() - 114.5;
    EXPECT_EQ(ExactPlacement::frame(popUp), QRectF(popUpLeft, 0, 114.5, 100));
    const QPoint cardOrigin = card()->mapTo(window.get(), QPoint(0, 0)) * 2;
    for (auto [button, top] : {std::pair{popUp->setDreamSchoolButton(), 22.5}, std::pair{popUp->addScoreButton(), 56.0}}) {
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->text().toStdString());
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.setDevicePixelRatio(2);
        picture.fill(Qt::white);
        {
            QPainter p(&picture);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            const QPixmap own = button->icon().pixmap(QSize(16, 16), 2.0);
            p.drawPixmap(QRectF(0, 0, 16, 16), own, QRectF(own.rect()));
        }
        const auto own = InkExtent::columns(picture, picture.rect());
        ASSERT_GE(own.first, 0) << "the picture has ink";
        // From the pop-up's left edge up to the title, over the picture's rows.
        const int left = cardOrigin.x() + qRound((popUpLeft) * 2);
        const auto drawn = InkExtent::columns(image, QRect(left, cardOrigin.y() + int(top * 2), 2 * 5 + 32, 40));
        EXPECT_EQ(drawn.first, 2 * 5 + own.first);
        EXPECT_EQ(drawn.second, 2 * 5 + own.second);
    }
}

// The chart ends 32.5 above the card's foot, on a half point: the horizontal axis 1 high with its foot
// 1 above the chart's, the lowest band's foot, each column's stem and date, and the labels (each as
// high as a band) lie where that foot puts them, not on the whole point under it.
TEST_F(ScoreHomeDrawing, TheChartsFootAndWhatStandsOnItLieOnItsHalfPoint)
{
    returningStudent({{470, 30}, {505, 21}});
    launch();
    ASSERT_NE(home, nullptr);
    ScoreGraphView *graph = home->scoreGraphView();
    ASSERT_NE(graph, nullptr);
    const qreal h = graph->chartHeight();
    EXPECT_EQ(h, card()->height() - 70 - 32.5);
    ASSERT_NE(h, std::floor(h)) << "the chart's foot falls between whole points";
    ASSERT_EQ(graph->bands().size(), 4);
    ASSERT_TRUE(graph->bands().at(3).tinted) << "the lowest band is tinted";
    const QImage image = shoot("score_home_chart_foot");

    const QColor tint(229, 246, 253);
    const qreal x = graph->width() - 30;
    QWidget *strip = graph->contentView();
    const QList<ScoreColumnView *> columns = graph->columns();
    ASSERT_EQ(columns.size(), 2);
    const qreal stem = columns.first()->frame().center().x();
    const QList<HalfPointEdge> edges{
        {"axis: the band over its top", graph, {x, h - 2.5}, {x, h - 2}, tint, kLineGrey},
        {"axis: the band under its foot", graph, {x, h - 1}, {x, h - 1.5}, tint, kLineGrey},
        {"lowest band: white under its foot", graph, {x, h}, {x, h - 0.5}, kWhite, tint},
        {"stem: white under its foot", strip, {stem, h}, {stem, h - 0.5}, kWhite, kBlue},
    };
    expectEdges(image, edges, 4);

    // Each column hangs its 15-high date under the foot; its date is inked inside that strip.
    const QPoint stripOrigin = strip->mapTo(window.get(), QPoint(0, 0)) * 2;
    for (ScoreColumnView *column : columns) {
        SCOPED_TRACE(column->xLabelText().toStdString());
        const QRectF c = column->frame();
        EXPECT_DOUBLE_EQ(c.bottom(), h + ScoreColumnView::kDateHeight);
        const auto date = InkExtent::rows(image, QRect(stripOrigin.x() + int(c.left() * 2), stripOrigin.y() + int(h * 2),
                                                      int(c.width() * 2), int(ScoreColumnView::kDateHeight * 2)));
        ASSERT_GE(date.first, 1) << "the date starts under the foot";
        EXPECT_LE(date.second, int(ScoreColumnView::kDateHeight * 2) - 2);
    }

    // The labels from the foot up, a band high each; the lowest one's text inked inside its band.
    const QList<ScoreGraphView::Label> labels = graph->labels();
    ASSERT_EQ(labels.size(), 3);
    const qreal band = h / 4;
    for (int j = 0; j < labels.size(); ++j)
        EXPECT_EQ(labels.at(j).frame, QRectF(0, h - (j + 1) * band, 40, band)) << j;
    const QPoint graphOrigin = graph->mapTo(window.get(), QPoint(0, 0)) * 2;
    const auto lowest = InkExtent::rows(image, QRect(graphOrigin.x(), graphOrigin.y() + int(std::ceil((h - band) * 2)), 80,
                                                     int(std::floor(band * 2))));
    ASSERT_GE(lowest.first, 0) << "the lowest label is drawn in its band";
    // Centred on its band, to a device pixel or so.
    EXPECT_NEAR((lowest.first + lowest.second) / 2.0, band, 2.0);
}
