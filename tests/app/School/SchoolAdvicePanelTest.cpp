// How the admission advice panel is drawn: the badge's picture, the figures' runs, the hairline rules and
// where the note, the chart and the captions sit.
#include "SchoolPageFixture.h"

#include "Screenshot.h"

#include "View/SchoolEnrollCellNode.h"
#include "foundation/Strings.h"
#include "ui/BarChartView.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QColor kRule(220, 220, 220);

std::unique_ptr<SchoolEnrollCellNode> panel(const QVariantMap &params)
{
    std::unique_ptr<SchoolEnrollCellNode> node(SchoolEnrollCellNode::initWithParamDict(params));
    node->resizeAndLayout(375, 450);
    return node;
}

// The panel as the screen shows it at a pixel ratio, on white.
QImage rendered(QWidget *node, qreal ratio)
{
    QImage image((QSizeF(node->size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    node->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

int channelGap(const QColor &a, const QColor &b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

} // namespace

TEST_F(SchoolPageTest, AdviceBadgeIsTheConclusionPictureUnderTheTierTitle)
{
    ASSERT_TRUE(Images::exists(QStringLiteral("school_conclusion")));
    for (const double ratio : {0.3, -1.0}) {
        SCOPED_TRACE(ratio);
        auto node = panel({{"safeRatio", ratio}});
        const QRectF badge = node->badgeRect();
        EXPECT_EQ(badge, QRectF((375 - 145) / 2.0, 0, 145, 60));

        // What the picture alone looks like stretched over the badge's place.
        QImage expected((QSizeF(node->size()) * 2).toSize(), QImage::Format_RGB32);
        expected.setDevicePixelRatio(2);
        expected.fill(Qt::white);
        {
            QPainter p(&expected);
            p.drawPixmap(badge, Images::named(QStringLiteral("school_conclusion")), QRectF());
        }
        const QImage shot = rendered(node.get(), 2);
        ASSERT_EQ(shot.size(), expected.size());

        // Everywhere on the badge but under its title the panel shows the picture: it covers the rule too.
        const qreal titleHalf = QFontMetricsF(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 28)).horizontalAdvance(node->tierText()) / 2 + 4;
        int compared = 0, differing = 0;
        for (int y = 0; y < int(badge.bottom() * 2); ++y)
            for (int x = int(badge.left() * 2); x < int(badge.right() * 2); ++x) {
                if (std::abs(x / 2.0 - badge.center().x()) < titleHalf)
                    continue;
                ++compared;
                differing += channelGap(shot.pixelColor(x, y), expected.pixelColor(x, y)) > 3;
            }
        EXPECT_GT(compared, 5000);
        EXPECT_EQ(differing, 0) << "of " << compared;
        // The picture's fill hides the rule in the badge's middle; beside the badge the rule shows.
        EXPECT_NE(shot.pixelColor(int(badge.left() * 2) + 30, 60), kRule);
        EXPECT_EQ(shot.pixelColor(int(badge.left() * 2) - 10, 60), kRule);
    }
}

TEST_F(SchoolPageTest, AdviceFiguresSetTheirUnitsInTheLightFace)
{
    const QFont big = Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 32);
    const QFont small = Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 13);
    const QFont unit = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13);
    ASSERT_NE(small, unit) << "the two faces must differ for the runs to show";
    struct Case
    {
        const char *what;
        QVariantMap params;
        bool chance; // the admission chance, else the filing score
        QString text;
        QList<QFont> fonts; // per character
    };
    const QString noData = Strings::localized(QStringLiteral("no_data"));
    const Case cases[] = {
        {"filing score", {{"toudang_score", 652}}, false, QStringLiteral("652分"), {big, big, big, unit}},
        {"no filing score", {}, false, QStringLiteral("-分"), {big, unit}},
        {"chance", {{"safeRatio", 0.85}}, true, QStringLiteral("85%"), {big, big, unit}},
        {"capped chance", {{"safeRatio", 1.0}}, true, QStringLiteral("99%"), {big, big, unit}},
        {"no chance", {{"safeRatio", -1}}, true, noData, QList<QFont>(noData.size(), small)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto node = panel(c.params);
        const AttributedString &runs = c.chance ? node->chanceRuns() : node->scoreRuns();
        ASSERT_EQ(runs.string(), c.text);
        for (int i = 0; i < runs.length(); ++i) {
            EXPECT_EQ(runs.fontAt(i), c.fonts.at(i)) << i;
            EXPECT_EQ(runs.colorAt(i), QColor(93, 95, 95)) << i;
        }
    }

    // The chart's title: the province and track in brackets smaller and lighter than the words before.
    auto node = panel({});
    const AttributedString &title = node->chartTitleRuns();
    const int open = int(title.string().indexOf(u'（'));
    ASSERT_GT(open, 0);
    for (int i = 0; i < title.length(); ++i) {
        const bool bracketed = i >= open;
        EXPECT_EQ(title.fontAt(i), Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), bracketed ? 12 : 14)) << i;
        EXPECT_EQ(title.colorAt(i), bracketed ? QColor(181, 181, 181) : QColor(158, 158, 174)) << i;
    }
}

TEST_F(SchoolPageTest, AdviceRulesAreHairlines)
{
    auto node = panel({{"safeRatio", 0.6}, {"toudang_score", 650}, {"toudang_year", 2016}});
    // Upper rule through the badge's middle, the parting rule under it, the lower one 118.5 below.
    ASSERT_EQ(node->rules(), (QList<QRectF>{QRectF(25, 29.75, 325, 0.5), QRectF(187.25, 60, 0.5, 88.5), QRectF(25, 148.75, 325, 0.5)}));

    // One device pixel across, at either pixel ratio, on the rule's middle.
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage shot = rendered(node.get(), ratio);
        const auto ruledRows = [&](int x, int fromY, int toY) {
            QList<int> rows;
            for (int y = int(fromY * ratio); y < int(toY * ratio); ++y)
                if (shot.pixelColor(int(x * ratio), y) != QColor(Qt::white)) {
                    EXPECT_EQ(shot.pixelColor(int(x * ratio), y), kRule);
                    rows << y;
                }
            return rows;
        };
        for (const auto &[x, from, to, middle] : {std::tuple{40, 0, 60, 30.0}, std::tuple{40, 140, 160, 149.0}, std::tuple{340, 0, 60, 30.0}}) {
            const QList<int> rows = ruledRows(x, from, to);
            ASSERT_EQ(rows.size(), 1) << x << "," << from;
            EXPECT_LE(std::abs(rows.first() + 0.5 - middle * ratio), 1.0);
        }
        QList<int> columns;
        for (int x = int(170 * ratio); x < int(205 * ratio); ++x)
            if (shot.pixelColor(x, int(140 * ratio)) != QColor(Qt::white)) {
                EXPECT_EQ(shot.pixelColor(x, int(140 * ratio)), kRule);
                columns << x;
            }
        ASSERT_EQ(columns.size(), 1);
        EXPECT_LE(std::abs(columns.first() + 0.5 - 187.5 * ratio), 1.0);
    }
}

TEST_F(SchoolPageTest, AdviceNoteChartAndLabelsSitInTheirPlaces)
{
    const QVariantMap plain{{"safeRatio", 0.6}, {"toudang_score", 650}, {"toudang_year", 2016},
                            {"scoreList", QVariantList{QVariantMap{{"year", 2016}, {"avg_score", 660}}}}};
    QVariantMap predicted = plain;
    predicted.insert("is_predict", true);
    auto node = panel(predicted);
    Screenshot::save(node.get(), QStringLiteral("school_enroll_advice_predicted"));

    // The figures 9.5 under the badge, each as high as its text, the captions directly under them.
    const qreal valueH = node->scoreRuns().sizeForWidth(0).height();
    EXPECT_GT(valueH, 32);
    EXPECT_EQ(node->scoreRect(), QRectF(0, 69.5, 187.5, valueH));
    EXPECT_EQ(node->chanceRect(), QRectF(187.5, 69.5, 187.5, valueH));
    EXPECT_EQ(node->scoreCaptionRect().topLeft(), QPointF(0, 69.5 + valueH));
    EXPECT_EQ(node->chanceCaptionRect(), node->scoreCaptionRect().translated(187.5, 0));
    EXPECT_GT(node->scoreCaptionRect().height(), 12);
    EXPECT_LE(node->scoreCaptionRect().bottom(), 148.75) << "the captions end above the lower rule";

    // The note right under the lower rule across the whole width; the chart at 230 from the left edge,
    // its score axis on screen; its title 35 above it from x 20.
    EXPECT_EQ(node->predictRect(), QRectF(0, 149.25, 375, 20));
    EXPECT_EQ(node->scoreChart->geometry(), QRect(0, 230, 375, 200));
    EXPECT_EQ(node->chartTitleRect(), QRectF(20, 195, 375, 15));

    // What the note adds is drawn inside its place: compared with the same panel without a note,
    // between the lower rule and the chart's title only the note's place changes.
    auto bare = panel(plain);
    const QImage with = rendered(node.get(), 2);
    const QImage without = rendered(bare.get(), 2);
    QRect changed;
    for (int y = 150 * 2; y < 195 * 2; ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixelColor(x, y) != without.pixelColor(x, y))
                changed |= QRect(x, y, 1, 1);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_TRUE(QRectF(0, 149.25 * 2, 750, 40).contains(QRectF(changed))) << changed.y() << " " << changed.bottom();
    EXPECT_NEAR(changed.center().x(), 375, 4) << "centred";
}
