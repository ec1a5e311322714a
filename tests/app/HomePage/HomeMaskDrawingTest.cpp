// The wizard's pages read at ratio 2: the separator and the borders of the track buttons and of the
// score fields are hairlines (one device pixel), and the texts, buttons and markers keep their
// half-point places.
#include "HomeMaskFixture.h"
#include "InkExtent.h"
#include "Screenshot.h"

#include "View/MeterPointerView.h"
#include "ui/ExactPlacement.h"
#include "View/Form/PlacedLabel.h"

#include <QFontMetricsF>

#include <cmath>
#include <cstdlib>
#include <utility>

#include <gtest/gtest.h>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 170, 240);
const QColor kLineGrey(240, 240, 240);
const QColor kGreyText(181, 181, 181);

// One device pixel of the picture, in points of a view (half points name the pixel whose top-left
// corner lies there).
struct Probe
{
    const char *what;
    QWidget *view;
    qreal x;
    qreal y;
    QColor expected;
};

// A text of a page: where it is painted, in which face size and colour.
struct PlacedText
{
    const char *what;
    QWidget *label;
    QRectF frame;
    int pixelSize;
    QColor color;
};

class HomeMaskDrawing : public HomeMaskTest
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
    void expectProbes(const QImage &image, const QList<Probe> &probes) const
    {
        for (const Probe &p : probes) {
            ASSERT_NE(p.view, nullptr) << p.what;
            EXPECT_EQ(at(image, p.view, p.x, p.y).name().toStdString(), p.expected.name().toStdString()) << p.what;
        }
    }
    static void expectTexts(const QList<PlacedText> &texts)
    {
        for (const PlacedText &t : texts) {
            auto *label = qobject_cast<PlacedLabel *>(t.label);
            ASSERT_NE(label, nullptr) << t.what;
            EXPECT_EQ(label->frame(), t.frame) << t.what;
            const AttributedString runs = label->runs();
            ASSERT_FALSE(runs.string().isEmpty()) << t.what;
            EXPECT_EQ(runs.fontAt(0).pixelSize(), t.pixelSize) << t.what;
            EXPECT_EQ(runs.colorAt(0), t.color) << t.what;
        }
    }
    QWidget *named(QWidget *page, const char *name) const { return page->findChild<QWidget *>(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(HomeMaskDrawing, StepOneSeparatorAndTrackButtonsAreHairlinesAndItsLabelsAndActionSitOnHalfPoints)
{
    setLocation(QStringLiteral("北京"));
    showOverlay();
    tap(button(HomeMaskView::TagScienceButton));
    const QImage image = shoot("home_mask_drawing_step1");
    QWidget *page = mask->step1View();
    QWidget *science = button(HomeMaskView::TagScienceButton);
    QWidget *arts = button(HomeMaskView::TagArtsButton);
    QWidget *box = mask->contentView();
    // The faces as they lie in the buttons (on a half point: see the last test).
    const QRectF scienceFace = ExactPlacement::drawnRect(science);
    const QRectF artsFace = ExactPlacement::drawnRect(arts);
    // The separator 18.5 under the province row (57.5 + 20), half a point high.
    expectProbes(image, {
                            {"white over the separator", page, 100, 95.5, kWhite},
                            {"the separator", page, 100, 96, kLineGrey},
                            {"white under the separator", page, 100, 96.5, kWhite},
                            {"science: the rim's left column", science, scienceFace.left(), 22, kLineGrey},
                            {"science: blue right of it", science, scienceFace.left() + 0.5, 22, kBlue},
                            {"science: the rim's top row", science, 20, scienceFace.top(), kLineGrey},
                            {"science: blue under it", science, 20, scienceFace.top() + 0.5, kBlue},
                            {"arts: the rim's left column", arts, artsFace.left(), 22, kLineGrey},
                            {"arts: white right of it", arts, artsFace.left() + 0.5, 22, kWhite},
                            {"arts: the rim's bottom row", arts, 20, artsFace.bottom() - 0.5, kLineGrey},
                            {"arts: white over it", arts, 20, artsFace.bottom() - 1.0, kWhite},
                            // The action button 44 high, its foot 31.5 above the box's (365).
                            {"white over the action button", box, 100, 289, kWhite},
                            {"the action button's first row", box, 100, 289.5, kBlue},
                            {"the action button's last row", box, 100, 333, kBlue},
                            {"white under the action button", box, 100, 333.5, kWhite},
                        });
    const qreal w = page->width();
    expectTexts({
        {"province label", named(page, "provinceLabel"), QRectF(18, 57.5, w / 2 - 18, 20), 12, kGreyText},
        {"track label", named(page, "trackLabel"), QRectF(18, 115, w / 2 - 18, 20), 12, kGreyText},
    });
}

TEST_F(HomeMaskDrawing, StepThreeFieldsAreRimmedWithHairlinesAndTheScaleSitsOnHalfPoints)
{
    setUser(QStringLiteral("user_grade_count"), QStringLiteral("300"));
    showOverlay();
    enterAtStep3();
    const QImage image = shoot("home_mask_drawing_step3");
    QWidget *page = mask->step3View();
    QWidget *score = field(HomeMaskView::TagScoreField);
    QWidget *rank = field(HomeMaskView::TagRankField);
    QWidget *size = field(HomeMaskView::TagGradeSizeField);
    // The rank field 5 under the score field (109 + 28.5 + 5), it and the grade size field sharing
    // what is left 10 above the action button (230.5) with 5 between them: 36.5 high each.
    const QRectF rankFrame = ExactPlacement::frame(rank);
    EXPECT_EQ(rankFrame, QRectF(18, 142.5, page->width() - 36, 36.5));
    EXPECT_EQ(ExactPlacement::frame(size), QRectF(18, 142.5 + 36.5 + 5, page->width() - 36, 36.5));
    const qreal mid = rankFrame.center().y();
    const qreal right = rankFrame.right() - 5;
    expectProbes(image, {
                            {"rank: the rim's left column", page, rankFrame.left(), mid, kBlue},
                            {"rank: white right of it", page, rankFrame.left() + 0.5, mid, kWhite},
                            {"rank: the rim's top row, on its half point", page, right, rankFrame.top(), kBlue},
                            {"rank: white under it", page, right, rankFrame.top() + 0.5, kWhite},
                            {"rank: the rim's bottom row", page, right, rankFrame.bottom() - 0.5, kBlue},
                            {"rank: white under its foot", page, right, rankFrame.bottom(), kWhite},
                            {"grade size asked before: no rim", size, ExactPlacement::drawnRect(size).left(),
                             ExactPlacement::drawnRect(size).center().y(), kWhite},
                        });
    // The round rim: its leftmost and topmost pixels are the blue line (drawn smooth), the pixels just
    // inside them already white (a point-wide border would colour them too). Counted from the disc,
    // which lies where the field was placed.
    const QPointF disc = ExactPlacement::drawnRect(score).topLeft();
    for (const QPointF p : {QPointF(0, 28.5), QPointF(28.5, 0)}) {
        const QColor c = at(image, score, disc.x() + p.x(), disc.y() + p.y());
        EXPECT_GT(c.blue(), 200) << p.x() << "," << p.y();
        EXPECT_LT(c.red(), 90) << p.x() << "," << p.y();
    }
    for (const QPointF p : {QPointF(0.5, 28.5), QPointF(28.5, 0.5)}) {
        const QColor c = at(image, score, disc.x() + p.x(), disc.y() + p.y());
        EXPECT_GT(c.red(), 240) << p.x() << "," << p.y();
    }
    // The scale's ends 4.5 under the dial's foot (8 + 101).
    const qreal w = page->width();
    expectTexts({
        {"zero label", named(page, "zeroLabel"), QRectF(18, 113.5, 20, 15), 12, kGreyText},
        {"maximum label", mask->viewWithTag(HomeMaskView::TagMaxLabel), QRectF(w - 78, 113.5, 40, 15), 12, kGreyText},
    });
}

namespace {

// One edge that lies on a half point: the pixel just outside it and the one just inside it, in
// points of a view. An inside colour left invalid means ink: anything but the outside colour.
struct HalfPointEdge
{
    const char *what;
    QWidget *view;
    QPointF outside;
    QPointF inside;
    QColor outsideColor;
    QColor insideColor;
};

bool isInk(const QColor &c, const QColor &background)
{
    return std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
               + std::abs(c.blue() - background.blue())
           > 24;
}

// The first and last device rows, in the view's device pixels, of the pixels in the columns
// [left, right) (points of the view) that satisfy the test.
template<typename Test>
std::pair<int, int> rowsOf(const QImage &image, QWidget *window, QWidget *view, qreal left, qreal right, Test test)
{
    const QPoint origin = view->mapTo(window, QPoint(0, 0)) * 2;
    int first = -1;
    int last = -1;
    for (int y = 0; y < view->height() * 2; ++y)
        for (int x = int(left * 2); x < int(right * 2); ++x)
            if (test(image.pixelColor(origin.x() + x, origin.y() + y))) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

} // namespace

TEST_F(HomeMaskDrawing, ButtonsLinesAndMarkersOnHalfPointsArePaintedThere)
{
    setLocation(QStringLiteral("北京"));
    showOverlay();
    tap(button(HomeMaskView::TagScienceButton));
    const QImage step1 = shoot("home_mask_half_points_step1");
    QWidget *page1 = mask->step1View();
    // The track buttons 7.5 under the track label (115 + 20): 142.5 to 186.5, rimmed inside.
    const QList<HalfPointEdge> step1Edges{
        {"science: page over its top", page1, {100, 142}, {100, 142.5}, kWhite, kLineGrey},
        {"science: its face under the rim", page1, {100, 142.5}, {100, 143}, kLineGrey, kBlue},
        {"science: page under its foot", page1, {100, 186.5}, {100, 186}, kWhite, kLineGrey},
        {"arts: page over its top", page1, {250, 142}, {250, 142.5}, kWhite, kLineGrey},
        {"arts: page under its foot", page1, {250, 186.5}, {250, 186}, kWhite, kLineGrey},
        // They meet at the page's middle (167.5), each with its rim.
        {"science: its face left of its right rim", page1, {166.5, 164}, {167, 164}, kBlue, kLineGrey},
        {"arts: its face right of its left rim", page1, {168, 164}, {167.5, 164}, kWhite, kLineGrey},
    };

    setUser(QStringLiteral("user_grade_count"), QStringLiteral("300"));
    enterAtStep3();
    const QImage step3 = shoot("home_mask_half_points_step3");
    QWidget *page3 = mask->step3View();
    const qreal maxLeft = page3->width() - 38 + 6.5;
    // The maximum button 6.5 right of its label, 4.5 under the dial (113.5): its round picture
    // reaches the frame's left and right edges at its middle row.
    const QList<HalfPointEdge> step3Edges{
        {"maximum button: page left of it", page3, {maxLeft - 0.5, 121}, {maxLeft, 121}, kWhite, {}},
        {"maximum button: page right of it", page3, {maxLeft + 15, 121}, {maxLeft + 14.5, 121}, kWhite, {}},
    };

    QVariantList list;
    for (int i = 0; i < 5; ++i)
        list << QVariantMap{{"score", 600 + i}, {"people_cnt", 100 * (i + 1)}};
    mask->loadStep4({{"year", "2025"}, {"win_ratio", 0.5}, {"rank_province", 1520}, {"score_list", list}});
    const QImage step4 = shoot("home_mask_half_points_step4");
    QWidget *page4 = mask->step4View();
    // The beat line's marker, 4 round, centred on the line (40.5 + 10): from 48.5 to 52.5.
    const QList<HalfPointEdge> step4Edges{
        {"beat marker: page over it", page4, {19.5, 48}, {19.5, 48.5}, kWhite, {}},
        {"beat marker: page under it", page4, {19.5, 52.5}, {19.5, 52}, kWhite, {}},
    };

    for (const auto &[image, edges] : {std::pair{step1, step1Edges}, std::pair{step3, step3Edges}, std::pair{step4, step4Edges}})
        for (const HalfPointEdge &e : edges) {
            ASSERT_NE(e.view, nullptr) << e.what;
            EXPECT_EQ(at(image, e.view, e.outside.x(), e.outside.y()).name().toStdString(), e.outsideColor.name().toStdString()) << e.what;
            const QColor inside = at(image, e.view, e.inside.x(), e.inside.y());
            if (e.insideColor.isValid())
                EXPECT_EQ(inside.name().toStdString(), e.insideColor.name().toStdString()) << e.what;
            else
                EXPECT_TRUE(isInk(inside, e.outsideColor)) << e.what << ": " << inside.name().toStdString();
        }

    // The skip button, 20 high at 11.5 in the header: its grey arrow (drawn symmetric about its
    // middle) is centred on 21.5, between device rows 42 and 43.
    QWidget *header = mask->viewWithTag(HomeMaskView::TagHeaderButton);
    const QRectF skip = ExactPlacement::frame(mask->skipButton());
    const auto arrow = rowsOf(step3, window.get(), header, skip.left(), skip.right(), [](const QColor &c) {
        return std::abs(c.red() - 181) < 24 && std::abs(c.green() - 181) < 24 && std::abs(c.blue() - 181) < 24;
    });
    ASSERT_GE(arrow.first, 0) << "the arrow is drawn";
    EXPECT_EQ(arrow.first + arrow.second + 1, 86) << arrow.first << ".." << arrow.second;

    // The beat line at 40.5, the rank line 26.5 under it at 67: the same first character is inked
    // 53 device rows apart.
    const auto ink = [](const QColor &c) { return isInk(c, kWhite); };
    QWidget *beat = named(page4, "beatLine");
    QWidget *rank = named(page4, "rankLine");
    ASSERT_TRUE(beat && rank);
    const qreal glyph = 12;
    const int beatTop = rowsOf(step4, window.get(), beat, 28 - beat->x(), 28 - beat->x() + glyph, ink).first + beat->y() * 2;
    const int rankTop = rowsOf(step4, window.get(), rank, 28 - rank->x(), 28 - rank->x() + glyph, ink).first + rank->y() * 2;
    ASSERT_GE(beatTop, beat->y() * 2) << "the beat line is drawn";
    EXPECT_EQ(rankTop - beatTop, 53);
}

// The round score field: 57 across, its centre on the dial's foot (8 + 101 under the page's top), so
// its top lies on a half point (80.5). Its disc and rim are drawn there: down the field's middle
// column the rim's top row is the blue hairline at 80.5 with white under it, and the rim's bottom
// row is the blue hairline at 137 with white over it.
TEST_F(HomeMaskDrawing, TheRoundScoreFieldLiesOnTheDialsFootAtItsHalfPoint)
{
    showOverlay();
    enterAtStep3();
    QWidget *page = mask->step3View();
    QWidget *score = field(HomeMaskView::TagScoreField);
    ASSERT_TRUE(page && score);
    const qreal w = page->width();
    const qreal foot = 8 + 101;
    const QRectF frame(w / 2 - 28.5, foot - 28.5, 57, 57);
    EXPECT_EQ(ExactPlacement::frame(score), frame);
    // The pointer's square (211 wide) is centred on the same foot, at its half point 3.5, and the
    // area it turns in is drawn about that centre.
    auto *pointer = qobject_cast<MeterPointerView *>(mask->viewWithTag(HomeMaskView::TagPointer));
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(ExactPlacement::frame(pointer), QRectF(w / 2 - 105.5, foot - 105.5, 211, 211));
    EXPECT_EQ(pointer->areaRect().center() + QPointF(pointer->pos()), frame.center());

    const QImage image = shoot("home_mask_score_field");
    const qreal middle = frame.center().x();
    const auto isRim = [](const QColor &c) { return c.blue() > 200 && c.red() < 90; };
    const auto isWhite = [](const QColor &c) { return c.red() > 240 && c.green() > 240 && c.blue() > 240; };
    struct Row
    {
        const char *what;
        qreal y;
        bool rim;
    } rows[] = {
        {"the rim's top row", frame.top(), true},
        {"white under it", frame.top() + 0.5, false},
        {"white over the rim's bottom row", frame.bottom() - 1, false},
        {"the rim's bottom row", frame.bottom() - 0.5, true},
    };
    for (const Row &r : rows) {
        const QColor c = at(image, page, middle, r.y);
        EXPECT_TRUE(r.rim ? isRim(c) : isWhite(c)) << r.what << ": " << c.name().toStdString();
    }
}

// Step 1's buttons keep a picture inset on its right (the province button 20, the track buttons 10):
// the picture alone moves half the inset to the left of where it would stand touching the title, the
// title stays where the picture and title centred together put it. Read on each look: the province
// (dark and grey on the page), the chosen science button (white on blue) and the arts button (dark
// and grey on white).
TEST_F(HomeMaskDrawing, StepOnesPicturesAloneMoveForTheirInsets)
{
    setLocation(QStringLiteral("北京"));
    showOverlay();
    tap(button(HomeMaskView::TagScienceButton));
    const QImage image = shoot("home_mask_step1_pictures");
    struct Case
    {
        const char *what;
        int tag;
        QColor face;
        QSizeF picture;
        qreal shift;
    } cases[] = {
        {"province", HomeMaskView::TagProvinceButton, kWhite, {11, 14}, -10},
        {"science, chosen", HomeMaskView::TagScienceButton, kBlue, {14, 14}, -5},
        {"arts", HomeMaskView::TagArtsButton, kWhite, {14, 14}, -5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QPushButton *track = button(c.tag);
        ASSERT_NE(track, nullptr);
        const QRectF face = ExactPlacement::drawnRect(track);
        const QSizeF picture = c.picture;
        const qreal titleWidth = QFontMetricsF(track->font()).horizontalAdvance(track->text());
        const qreal pairLeft = face.center().x() - (picture.width() + titleWidth) / 2;
        const qreal pictureLeft = pairLeft + c.shift;
        const qreal titleLeft = pairLeft + picture.width();

        // The rows of the face between its rims, in device pixels of the screenshot.
        const QPoint origin = track->mapTo(window.get(), QPoint(0, 0)) * 2;
        const int top = origin.y() + int(face.top() * 2) + 4;
        const int height = int(face.height() * 2) - 8;
        // The picture, drawn to its edges (within the antialiased point at each side), put down on
        // the nearest device pixel (so within half a point of its place).
        const QRect pictureArea(origin.x() + int(std::floor((pictureLeft - 2) * 2)), top, int(2 * (picture.width() + 3)), height);
        int firstInk = -1;
        int lastInk = -1;
        for (int x = pictureArea.left(); x <= pictureArea.right(); ++x)
            for (int y = pictureArea.top(); y <= pictureArea.bottom(); ++y)
                if (isInk(image.pixelColor(x, y), c.face)) {
                    if (firstInk < 0)
                        firstInk = x;
                    lastInk = x;
                    break;
                }
        ASSERT_GE(firstInk, 0) << "the picture is drawn";
        const qreal inkLeft = (firstInk - origin.x()) / 2.0;
        const qreal inkRight = (lastInk + 1 - origin.x()) / 2.0;
        EXPECT_GE(inkLeft, pictureLeft - 0.5) << "picture from " << pictureLeft;
        EXPECT_LE(inkLeft, pictureLeft + 1);
        EXPECT_LE(inkRight, pictureLeft + picture.width() + 0.5);
        EXPECT_GE(inkRight, pictureLeft + picture.width() - 1);

        // The title: inked from where the same text is inked when drawn alone from its left.
        PlacedLabel copy;
        copy.setFont(track->font());
        copy.setTextColor(Qt::black);
        copy.setPlainText(track->text());
        copy.setFrame(QRectF(0, 0, std::ceil(titleWidth) + 2, face.height()));
        const QImage alone = InkExtent::alone(&copy, Qt::white);
        const int bearing = InkExtent::columns(alone, alone.rect()).first;
        ASSERT_GE(bearing, 0) << "the title is inked";
        // Searched from 4 points before its left (the picture ends 5 before it).
        const QRect titleArea(origin.x() + int(std::floor((titleLeft - 4) * 2)), top, int(std::ceil(titleWidth * 2)) + 12, height);
        const int titleInk = InkExtent::columns(image, titleArea, c.face).first;
        ASSERT_GE(titleInk, 0) << "the title is drawn";
        EXPECT_LE(std::abs(titleInk - (8 + bearing)), 1) << "title from " << titleLeft;
    }
}

// Step 2's bars stand level with their captions: the applicants' bar from the caption's top at 32.5,
// 18 right of the caption, its face (blue at 0.1 over white) starting on that half point.
TEST_F(HomeMaskDrawing, StepTwosApplicantsBarIsDrawnFromItsCaptionsHalfPoint)
{
    setLocation(QStringLiteral("河北"));
    showOverlay();
    mask->loadStep(2);
    mask->reLoadStep2({{"year", "2025"}, {"people_cnt", "500000"}, {"enroll_cnt", 600000},
                       {"bk_touch_ratio", 0.5}, {"outside_touch_ratio", 0.5}});
    const QImage image = shoot("home_mask_step2_bars");
    QWidget *page = mask->step2View();
    QWidget *bar = mask->viewWithTag(HomeMaskView::TagApplyBar);
    QWidget *caption = named(page, "applyLabel");
    ASSERT_TRUE(page && bar && caption);
    const QRectF captionFrame = ExactPlacement::frame(caption);
    const QRectF frame = ExactPlacement::frame(bar);
    EXPECT_EQ(captionFrame.top(), 32.5);
    EXPECT_EQ(frame, QRectF(captionFrame.right() + 18, 32.5, page->width() - captionFrame.right() - 18, captionFrame.height()));
    const QColor face(230, 246, 254);
    const auto near = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
    };
    const qreal x = frame.left() + 10;
    const QColor over = at(image, page, x, frame.top() - 0.5);
    const QColor top = at(image, page, x, frame.top());
    const QColor bottom = at(image, page, x, frame.bottom() - 0.5);
    const QColor under = at(image, page, x, frame.bottom());
    EXPECT_EQ(over.name().toStdString(), kWhite.name().toStdString()) << "the page over the bar";
    EXPECT_TRUE(near(top, face)) << "the bar's first row on 32.5: " << top.name().toStdString();
    EXPECT_TRUE(near(bottom, face)) << "the bar's last row: " << bottom.name().toStdString();
    EXPECT_EQ(under.name().toStdString(), kWhite.name().toStdString()) << "the page under the bar";
}

// The skip button (75 x 20, in the blue header) has a picture inset of 60 on its left: the arrow alone
// moves 30 to the right of where it stands touching the title, past the title's end; the title
// stays where the arrow and title centred together put it.
TEST_F(HomeMaskDrawing, TheSkipButtonsArrowAloneMovesForItsInset)
{
    showOverlay();
    enterAtStep3();
    const QImage image = shoot("home_mask_skip_button");
    QPushButton *skip = mask->skipButton();
    ASSERT_TRUE(skip && skip->isVisible());
    const QRectF face = ExactPlacement::drawnRect(skip);
    const QSizeF picture(5, 9);
    const qreal titleWidth = QFontMetricsF(skip->font()).horizontalAdvance(skip->text());
    const qreal pairLeft = face.center().x() - (picture.width() + titleWidth) / 2;
    const qreal pictureLeft = pairLeft + HomeMaskView::kSkipImageInsetLeft / 2;
    const qreal titleLeft = pairLeft + picture.width();
    ASSERT_GT(pictureLeft, titleLeft + titleWidth) << "the arrow stands right of the title";

    const QPoint origin = skip->mapTo(window.get(), QPoint(0, 0)) * 2;
    const QRect rows(0, origin.y() + int(face.top() * 2), 0, int(face.height() * 2));
    const auto columnsWith = [&](qreal from, qreal to, auto test) {
        std::pair<int, int> out{-1, -1};
        for (int x = origin.x() + int(std::floor(from * 2)); x < origin.x() + int(std::ceil(to * 2)); ++x)
            for (int y = rows.top(); y < rows.top() + rows.height(); ++y)
                if (test(image.pixelColor(x, y))) {
                    if (out.first < 0)
                        out.first = x - origin.x();
                    out.second = x - origin.x();
                    break;
                }
        return out;
    };
    const auto grey = [](const QColor &c) {
        return std::abs(c.red() - 181) < 40 && std::abs(c.green() - 181) < 40 && std::abs(c.blue() - 181) < 40;
    };
    const auto white = [](const QColor &c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; };
    // The arrow: inked within its 5 points, put down within half a point.
    const auto arrow = columnsWith(face.left(), face.right(), grey);
    ASSERT_GE(arrow.first, 0) << "the arrow is drawn";
    EXPECT_GE(arrow.first / 2.0, pictureLeft - 0.5) << "arrow from " << pictureLeft;
    EXPECT_LE((arrow.second + 1) / 2.0, pictureLeft + picture.width() + 0.5);
    // The title: its white ink begins at its place (within a point of side bearing) and ends before
    // the arrow.
    const auto title = columnsWith(face.left(), pictureLeft - 0.5, white);
    ASSERT_GE(title.first, 0) << "the title is drawn";
    EXPECT_GE(title.first / 2.0, titleLeft - 0.5) << "title from " << titleLeft;
    EXPECT_LE(title.first / 2.0, titleLeft + 1.5) << "title from " << titleLeft;
    EXPECT_LE((title.second + 1) / 2.0, titleLeft + titleWidth + 0.5);
}
