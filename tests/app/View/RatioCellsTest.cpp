/*
 * Builds the gender ratio and education cells from parameter maps, then checks them twice: by the
 * texts, colours and frames they report, and by the pixels they draw. Frames are in points while
 * the rendered images have two pixels to a point, so positions are doubled before a pixel is read
 * and halved on the way back. Colours of text are counted inside small patches, those of bars and
 * blocks are sampled at single pixels with a tolerance. One test needs a window on the screen,
 * because accessibility rectangles are given in screen coordinates.
 */
#include "InkExtent.h"
#include "PixelCount.h"
#include "Screenshot.h"

#include "View/EducationDistCellNode.h"
#include "ui/ExactPlacement.h"
#include "View/MaleFemaleRatioCellNode.h"
#include "View/SplitRectangleView.h"
#include "foundation/Strings.h"
#include "ui/AttributedLabel.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each channel may be off by at most 7, so a red of 149 matches 156 but not 157. Alpha is not
// compared.
bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8 && std::abs(a.blue() - b.blue()) < 8;
}

// The colour of the cell's bar at a share of its width, as drawn at ratio 2.
QColor barAt(const QImage &drawn, const QRectF &bar, double share)
{
    // For the bar at 104.5 with a width of 166, a share of 0.1 gives x = 121.1 and, at its centre,
    // y = 94, which is pixel (242, 188).
    const QPointF at(bar.left() + bar.width() * share, bar.center().y());
    return drawn.pixelColor((at * 2).toPoint());
}

// The cell has no parent here, so the returned pointer owns it and deletes it at the end of each
// round. It gets its size before any frame is read.
std::unique_ptr<MaleFemaleRatioCellNode> gender(const QVariantMap &dict)
{
    std::unique_ptr<MaleFemaleRatioCellNode> cell(MaleFemaleRatioCellNode::initWithParamDict(dict));
    cell->resize(375, 160);
    return cell;
}

const QColor kBlue(149, 195, 251);
const QColor kPink(243, 121, 174);

} // namespace

TEST(MaleFemaleRatioCellNodeTest, RatioTextAndBarSplitTheWidth)
{
    // The three colours are those expected near the left end, just past the middle and near the
    // right end of the bar.
    struct Case
    {
        double male, female;
        QString text;
        QColor at10, at50, at90;
    };
    const QList<Case> cases{
        {0.3, 0.7, "30 : 70", kBlue, kPink, kPink},
        {0.6, 0.4, "60 : 40", kBlue, kBlue, kPink},
        {0, 1, "0 : 100", kPink, kPink, kPink},
        {0.5, 0.2, "50 : 20", kBlue, kPink, kPink}, // not adding up: pink takes the rest
        {0, 0, "0 : 0", kPink, kPink, kPink}, // no figures, given as 0: no male share, so pink all along
    };
    for (const Case &c : cases) {
        auto cell = gender({{"maleRatio", c.male}, {"femaleRatio", c.female}, {"sampleCount", 800}});
        const QImage drawn = Screenshot::render(cell.get());
        EXPECT_EQ(cell->ratioText().string(), c.text);
        EXPECT_TRUE(near(barAt(drawn, cell->barFrame(), 0.1), c.at10)) << c.text.toStdString();
        // Taken at 0.52 and not 0.5, because a male share of 0.5 puts the border between the
        // colours exactly in the middle, where the sample could fall on either side.
        EXPECT_TRUE(near(barAt(drawn, cell->barFrame(), 0.52), c.at50)) << c.text.toStdString();
        EXPECT_TRUE(near(barAt(drawn, cell->barFrame(), 0.9), c.at90)) << c.text.toStdString();
        const AttributedString &s = cell->ratioText();
        const int colon = int(c.text.indexOf(':'));
        EXPECT_EQ(s.colorAt(colon), QColor(220, 220, 220));
        EXPECT_EQ(s.colorAt(0), kBlue);
        EXPECT_EQ(s.colorAt(colon - 1), kBlue); // the space before the colon too
        EXPECT_EQ(s.colorAt(s.length() - 1), kPink);
        // As drawn at ratio 2: the text's first figure inked in blue, its last in pink (8 points of
        // each end of the ink, within the line's band between the icons).
        const QRectF line = cell->ratioFrame();
        const qreal from = cell->maleIconFrame().right(), to = cell->femaleIconFrame().left();
        // One pixel is left out beside each icon, so that an icon's edge isn't taken for text.
        // With the icons ending at 90 and starting at 285, the band starts at pixel 181 and is 388
        // wide.
        const QRect band = QRectF(from * 2 + 1, line.top() * 2, (to - from) * 2 - 2, line.height() * 2).toRect();
        const auto ink = InkExtent::columns(drawn, band);
        // The patches below are worked out from these columns, so a negative one has to end the
        // test here.
        ASSERT_GE(ink.first, 0) << c.text.toStdString();
        const int top = int(cell->ratioFrame().top()), height = int(cell->ratioFrame().height());
        // Ink columns count from the band's left edge in pixels: adding that edge and halving
        // gives points in the cell. An ink start of 139 in a band at 181 gives 160.
        const QRect first((band.left() + ink.first) / 2, top, 8, height);
        // The last ink column is inclusive, so 1 is added to reach the edge behind it before
        // stepping back 8 points.
        const QRect last((band.left() + ink.second + 1) / 2 - 8, top, 8, height);
        EXPECT_GT(PixelCount::inRect(drawn, first, kBlue, 20), 10) << c.text.toStdString();
        EXPECT_EQ(PixelCount::inRect(drawn, first, kPink, 20), 0) << c.text.toStdString();
        EXPECT_GT(PixelCount::inRect(drawn, last, kPink, 20), 10) << c.text.toStdString();
        EXPECT_EQ(PixelCount::inRect(drawn, last, kBlue, 20), 0) << c.text.toStdString();
    }
    auto cell = gender({{"maleRatio", 0.6}, {"femaleRatio", 0.4}});
    // 166 wide, centred: on the half point 104.5, its centre 6 above the icons' bottom.
    EXPECT_EQ(cell->barFrame(), QRectF(104.5, 91, 166, 6));
    EXPECT_EQ(cell->maleIconFrame(), QRectF(20, 30, 70, 70));
    EXPECT_EQ(cell->femaleIconFrame(), QRectF(375 - 20 - 70, 30, 70, 70));
    // The icons are drawn: each round picture is coloured left of its white face.
    const QImage drawn = Screenshot::render(cell.get());
    for (const QRectF &icon : {cell->maleIconFrame(), cell->femaleIconFrame()})
        EXPECT_NE(drawn.pixelColor((QPointF(icon.left() + icon.width() * 0.12, icon.center().y()) * 2).toPoint()), QColor(Qt::white));
}

// Screen readers get the icons as pictures and the lines as texts, each where it is drawn; the bar,
// which has no name, is passed by. Nothing in the cell is pressed.
TEST(MaleFemaleRatioCellNodeTest, ScreenReadersReadTheIconsAndLinesAtTheirPlaces)
{
    QWidget window;
    window.resize(375, 200);
    MaleFemaleRatioCellNode *cell = MaleFemaleRatioCellNode::initWithParamDict({{"maleRatio", 0.3}, {"femaleRatio", 0.7}, {"sampleCount", 6000}});
    // The window now owns the cell and deletes it when it goes out of scope, so no smart pointer
    // holds it.
    cell->setParent(&window);
    // The offset keeps the cell's coordinates apart from the window's, so that a rectangle worked
    // out from the wrong one fails.
    cell->move(0, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(cell);
    ASSERT_NE(view, nullptr);
    struct Item
    {
        QString name;
        QAccessible::Role role;
        QRect rect; // in the cell
    };
    const QList<Item> items{
        {Strings::localized("accessibility_male"), QAccessible::Graphic, QRect(20, 30, 70, 70)},
        {Strings::localized("accessibility_female"), QAccessible::Graphic, QRect(285, 30, 70, 70)},
        {QStringLiteral("30 : 70"), QAccessible::StaticText, QRect(0, 30, 375, 30)},
        {cell->alertText().string(), QAccessible::StaticText, QRect(0, 120, 375, 20)},
    };
    // The order of the children is checked too, as each one is compared with the item of the same
    // index.
    ASSERT_EQ(view->childCount(), items.size());
    // Taken only once the window is exposed, as its place on the screen may not be settled before.
    const QPoint origin = cell->mapToGlobal(QPoint(0, 0));
    for (int i = 0; i < items.size(); ++i) {
        QAccessibleInterface *item = view->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(QAccessible::Name), items.at(i).name) << i;
        EXPECT_EQ(item->role(), items.at(i).role) << i;
        EXPECT_EQ(item->rect(), items.at(i).rect.translated(origin)) << i;
        EXPECT_TRUE(item->actionInterface() == nullptr || item->actionInterface()->actionNames().isEmpty()) << i;
    }
    EXPECT_TRUE(cell->alertText().string().startsWith(Strings::localized("data_tip")));
}

TEST(MaleFemaleRatioCellNodeTest, CredibilityLineIsRedWhenLowAfterAGreyCaption)
{
    struct Case
    {
        QVariant count;
        bool low;
    };
    // The limit is 300: a count of 299 is still low and 300 is not. A missing count is low as
    // well, like 0.
    for (const Case &c : {Case{0, true}, Case{299, true}, Case{QVariant(), true}, Case{300, false}, Case{6000, false}}) {
        auto cell = gender({{"maleRatio", 0.5}, {"femaleRatio", 0.5}, {"sampleCount", c.count}});
        const AttributedString &s = cell->alertText();
        const QString caption = Strings::localized("data_tip") + Strings::localized("data_credibility");
        EXPECT_TRUE(s.string().startsWith(caption + "  "));
        EXPECT_EQ(s.string().contains(Strings::localized("data_credibility_low")), c.low);
        EXPECT_EQ(s.colorAt(9), QColor(181, 181, 181));
        // The last character belongs to the verdict, so its colour tells low from sufficient.
        EXPECT_EQ(s.colorAt(s.length() - 1), c.low ? QColor(255, 0, 0) : QColor(73, 186, 110)) << c.count.toInt();
    }
}

TEST(EducationDistCellNodeTest, ShareLineAndSplitBlocks)
{
    struct Case
    {
        double ratio;
        QString percent;
        bool grey10, blue90, dashed;
    };
    // The ratio is the share of the blue block on the right, and grey takes the rest on the left.
    // At 0 all is grey and at 1 all is blue, and with a single block there is no divider. A full
    // share reads as 99%, not 100%.
    for (const Case &c : {Case{0.3, "30%", true, true, true}, Case{0, "0%", true, false, false},
                          Case{1, "99%", false, true, true}}) {
        std::unique_ptr<EducationDistCellNode> cell(
            EducationDistCellNode::initWithParamDict({{"bk_ratio", c.ratio}, {"bk_over_level", "本科"}}));
        cell->resize(375, 240);
        EXPECT_EQ(cell->heightForWidth(375), 240);
        EXPECT_EQ(cell->educationLevelLabel->text(), Strings::localized("career_avg_education") + "本科");
        EXPECT_EQ(cell->educationDescLabel->text(), c.percent + Strings::localized("career_education_desc"));
        SplitRectangleView *split = cell->educationDistView;
        EXPECT_EQ(split->size(), QSize(171, 66));
        EXPECT_DOUBLE_EQ(split->leftPercent + split->rightPercent, 1);
        // The split view is rendered by itself, so pixel positions count from its own corner and
        // not from the cell's.
        const QImage image = Screenshot::render(split);
        const int mid = image.height() / 2;
        const QColor a = image.pixelColor(int(image.width() * 0.1), mid);
        // Close to the right edge, so that even a narrow blue block would be met.
        const QColor b = image.pixelColor(int(image.width() * 0.97), mid);
        EXPECT_EQ(near(a, QColor(187, 187, 187)), c.grey10) << c.ratio;
        EXPECT_EQ(near(b, QColor(0, 175, 240)), c.blue90) << c.ratio;
        // The dashed divider runs through the empty band above the blocks, 5 after the grey block.
        const int dashX = int((split->width() * split->leftPercent + 5) * 2);
        bool ink = false;
        // Any blue pixel within 20 rows and three columns counts, so neither a gap between dashes
        // nor a rounding by one pixel hides the line. With leftPercent at 1 the place would be
        // 352, beyond the 342 pixels of the image, hence the bounds on x. White and the grey of
        // the block both fail the test on red.
        for (int y = 0; y < 20; ++y)
            for (int dx = -1; dx <= 1; ++dx)
                ink |= image.pixelColor(qBound(0, dashX + dx, image.width() - 1), y).blue() > 200
                       && image.pixelColor(qBound(0, dashX + dx, image.width() - 1), y).red() < 120;
        EXPECT_EQ(ink, c.dashed) << c.ratio;
    }
}
