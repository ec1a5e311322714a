// The wizard's pages read at ratio 2: the separator and the borders of the track buttons and of the
// score fields are hairlines (one device pixel), and the texts keep their half-point places.
#include "HomeMaskFixture.h"
#include "Screenshot.h"

#include "View/Form/PlacedLabel.h"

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
    // The separator 18.5 under the province row (57.5 + 20), half a point high.
    expectProbes(image, {
                            {"white over the separator", page, 100, 95.5, kWhite},
                            {"the separator", page, 100, 96, kLineGrey},
                            {"white under the separator", page, 100, 96.5, kWhite},
                            {"science: the rim's left column", science, 0, 22, kLineGrey},
                            {"science: blue right of it", science, 0.5, 22, kBlue},
                            {"science: the rim's top row", science, 20, 0, kLineGrey},
                            {"science: blue under it", science, 20, 0.5, kBlue},
                            {"arts: the rim's left column", arts, 0, 22, kLineGrey},
                            {"arts: white right of it", arts, 0.5, 22, kWhite},
                            {"arts: the rim's bottom row", arts, 20, arts->height() - 0.5, kLineGrey},
                            {"arts: white over it", arts, 20, arts->height() - 1.0, kWhite},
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
    const qreal mid = rank->height() / 2.0;
    expectProbes(image, {
                            {"rank: the rim's left column", rank, 0, mid, kBlue},
                            {"rank: white right of it", rank, 0.5, mid, kWhite},
                            {"rank: the rim's top row", rank, rank->width() - 5.0, 0, kBlue},
                            {"rank: white under it", rank, rank->width() - 5.0, 0.5, kWhite},
                            {"grade size asked before: no rim", size, 0, mid, kWhite},
                        });
    // The round rim: its leftmost and topmost pixels are the blue line (drawn smooth), the pixels just
    // inside them already white (a point-wide border would colour them too).
    for (const QPointF p : {QPointF(0, 28.5), QPointF(28.5, 0)}) {
        const QColor c = at(image, score, p.x(), p.y());
        EXPECT_GT(c.blue(), 200) << p.x() << "," << p.y();
        EXPECT_LT(c.red(), 90) << p.x() << "," << p.y();
    }
    for (const QPointF p : {QPointF(0.5, 28.5), QPointF(28.5, 0.5)}) {
        const QColor c = at(image, score, p.x(), p.y());
        EXPECT_GT(c.red(), 240) << p.x() << "," << p.y();
    }
    // The scale's ends 4.5 under the dial's foot (8 + 101).
    const qreal w = page->width();
    expectTexts({
        {"zero label", named(page, "zeroLabel"), QRectF(18, 113.5, 20, 15), 12, kGreyText},
        {"maximum label", mask->viewWithTag(HomeMaskView::TagMaxLabel), QRectF(w - 78, 113.5, 40, 15), 12, kGreyText},
    });
}
