// What the select screen's result pages draw at ratio 2: the sort buttons and the filter button on
// their half and quarter points inside hairline borders, the hairline over the filter button, and
// the rows' columns, colours, logo frame and name where they lie.
#include "Screenshot.h"
#include "TempHome.h"
#include "TestUtil.h"

#include "Model/MajorInfo.h"
#include "Model/SchoolInfo.h"
#include "Util/ToolsUtil.h"
#include "ui/ExactPlacement.h"
#include "View/Select/InfoTableViewCell.h"
#include "View/Select/SchoolUITableViewCell.h"
#include "View/Select/SelectPageView.h"
#include "View/Select/SelectPaintedButton.h"
#include "ui/Animations.h"
#include "ui/TableView.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QColor kBlue(0, 170, 240);
const QColor kGrey(181, 181, 181);
const QColor kLine(240, 240, 240);
const QColor kWhite(Qt::white);

class SelectPageDrawing : public AppHomeTest
{
protected:
    void SetUp() override { Animations::setEnabled(false); }
    void TearDown() override { Animations::setEnabled(true); }

    static std::unique_ptr<SelectPageView> make(int kind)
    {
        auto page = std::make_unique<SelectPageView>();
        page->resize(375, 505);
        page->selectInfoType = kind;
        page->sortButtonCount = kind == 0 ? 2 : 3;
        page->setLeftButtonTitle(QStringLiteral("按录取概率"));
        page->setMiddleButtonTitle(QStringLiteral("五年后月薪"));
        page->setRightButtonTitle(QStringLiteral("就业面"));
        page->loadSubviews();
        page->show();
        TestUtil::spin(20);
        return page;
    }

    // The darkest pixel of the image inside a rect given in points (ratio 2): the colour of the
    // strokes of the text drawn there.
    static int darkest(const QImage &image, const QRectF &points)
    {
        int out = 255;
        const QRect px = QRectF(points.topLeft() * 2, points.size() * 2).toAlignedRect() & image.rect();
        for (int y = px.top(); y <= px.bottom(); ++y)
            for (int x = px.left(); x <= px.right(); ++x)
                out = std::min(out, image.pixelColor(x, y).red());
        return out;
    }
};

} // namespace

TEST_F(SelectPageDrawing, SortButtonsLieOnTheirPointsInsideHairlines)
{
    struct Case
    {
        int kind;
        QRectF left, middle, right;
        int leftInset;
    };
    const Case cases[] = {
        {0, {0, 0, 187.5, 33}, {}, {187.5, 0, 187.5, 33}, 0},
        {1, {0, 0, 187.5, 33}, {187.5, 0, 93.75, 33}, {281.25, 0, 93.75, 33}, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        auto page = make(c.kind);
        EXPECT_EQ(ExactPlacement::frame(page->leftSortButton()), c.left);
        if (c.middle.isValid())
            EXPECT_EQ(ExactPlacement::frame(page->middleSortButton()), c.middle);
        else
            EXPECT_EQ(page->middleSortButton(), nullptr);
        EXPECT_EQ(ExactPlacement::frame(page->rightSortButton()), c.right);
        auto *left = qobject_cast<SelectPaintedButton *>(page->leftSortButton());
        auto *right = qobject_cast<SelectPaintedButton *>(page->rightSortButton());
        ASSERT_TRUE(left && right);
        EXPECT_EQ(left->titleColor(), kBlue) << "the first sort starts chosen";
        EXPECT_EQ(right->titleColor(), kGrey);
        EXPECT_EQ(left->titleRect().left(), c.leftInset);

        const QImage drawn = Screenshot::render(page.get());
        // Top edge: one device pixel of line grey, then white.
        EXPECT_EQ(drawn.pixelColor(100, 0), kLine);
        EXPECT_EQ(drawn.pixelColor(100, 1), kWhite);
        EXPECT_EQ(drawn.pixelColor(100, 65), kLine) << "the bottom edge, the row's last pixel";
        EXPECT_EQ(drawn.pixelColor(100, 64), kWhite);
        // Where the left button meets the next one at 187.5: one pixel of each border, white beside.
        EXPECT_EQ(drawn.pixelColor(373, 30), kWhite);
        EXPECT_EQ(drawn.pixelColor(374, 30), kLine);
        EXPECT_EQ(drawn.pixelColor(375, 30), kLine);
        EXPECT_EQ(drawn.pixelColor(376, 30), kWhite);
        // The title's strokes in the chosen blue, the other titles in grey.
        EXPECT_EQ(darkest(drawn, c.left), kBlue.red());
        EXPECT_EQ(darkest(drawn, c.right.adjusted(1, 1, -1, -1)), kGrey.red());
    }
}

TEST_F(SelectPageDrawing, TheFilterButtonAndItsHairlineStandOnTheirPoints)
{
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        auto page = make(kind);
        const qreal bottom = 505 - 46.5;
        EXPECT_EQ(ExactPlacement::frame(page->selectConditionButton()), QRectF(30, bottom + 7.25, 315, 32));
        auto *button = qobject_cast<SelectPaintedButton *>(page->selectConditionButton());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->fillColor(), kBlue);
        EXPECT_EQ(button->titleColor(), QColor(Qt::white));
        EXPECT_EQ(button->cornerRadius(), 2);

        const QImage drawn = Screenshot::render(page.get());
        const int line = int(bottom * 2); // 917: the hairline's one pixel
        EXPECT_EQ(drawn.pixelColor(20, line), QColor(223, 223, 223));
        EXPECT_EQ(drawn.pixelColor(20, line - 1), kWhite);
        EXPECT_EQ(drawn.pixelColor(20, line + 1), kWhite);
        // The button: white above 465.75, blue from the next whole pixel on; its corner rounded.
        const int top = int(std::ceil((bottom + 7.25) * 2));
        EXPECT_EQ(drawn.pixelColor(300, top - 2), kWhite);
        EXPECT_EQ(drawn.pixelColor(300, top + 1), kBlue);
        EXPECT_EQ(drawn.pixelColor(60, top + 30), kBlue);
        EXPECT_NE(drawn.pixelColor(60, top), kBlue) << "the corner is cut round";
    }
}

TEST_F(SelectPageDrawing, InfoRowsColumnsAndColours)
{
    auto page = make(1);
    auto m = std::make_shared<MajorInfo>();
    m->majorName = QStringLiteral("软件工程");
    m->salary5 = 9100;
    m->jobWide = QStringLiteral("较宽");
    page->majorList = {m};
    page->reloadData();
    TestUtil::spin(20);
    auto *row = qobject_cast<InfoTableViewCell *>(page->curTableView()->cellForRow({0, 0}));
    ASSERT_NE(row, nullptr);
    // Half and quarter of 375, each column 1 point after the last.
    EXPECT_EQ(row->nameRect(), QRectF(20, 0, 167.5, 55));
    EXPECT_EQ(row->centerRect(), QRectF(188.5, 0, 93.75, 55));
    EXPECT_EQ(row->rightRect(), QRectF(283.25, 0, 93.75, 55));
    const QImage drawn = Screenshot::render(row);
    struct Column
    {
        const char *what;
        QRectF rect;
        int red;
    };
    const Column columns[] = {
        {"name in dark text", row->nameRect(), 30},
        {"salary in blue", row->centerRect(), 0},
        {"job width in a label's default black", row->rightRect(), 0},
    };
    for (const Column &c : columns)
        EXPECT_EQ(darkest(drawn, c.rect), c.red) << c.what;
    // The rule under the row: one device pixel at 54.5, from x 20 on.
    EXPECT_EQ(drawn.pixelColor(60, 109), kLine);
    EXPECT_EQ(drawn.pixelColor(60, 108), kWhite);
    EXPECT_EQ(drawn.pixelColor(38, 109), kWhite);
}

TEST_F(SelectPageDrawing, SchoolRowsLogoFrameNameAndChipsOnTheirPoints)
{
    auto page = make(0);
    auto s = std::make_shared<SchoolInfo>();
    s->schName = QStringLiteral("郑州大学");
    s->schRankName = QStringLiteral("综合排名第40名");
    s->schLoc = QStringLiteral("河南·郑州");
    s->is211 = true;
    s->schType = QStringLiteral("综合");
    s->safeRatio = 0.5;
    page->schoolList = {s};
    page->reloadData();
    TestUtil::spin(20);
    auto *row = qobject_cast<SchoolUITableViewCell *>(page->curTableView()->cellForRow({0, 0}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(SchoolUITableViewCell::logoRect(), QRectF(10, 16.5, 60, 60));
    EXPECT_EQ(row->nameRect().topLeft(), QPointF(79, 18.5));
    const QList<QRect> chips = row->tagRects();
    ASSERT_EQ(chips.size(), 3);
    EXPECT_EQ(chips.first().top(), row->nameRect().bottom() + 8.5);

    const QImage drawn = Screenshot::render(row);
    // The logo's frame: one device pixel inside each edge of (10, 16.5, 60, 60).
    struct Edge
    {
        QPoint line, inside, outside;
    };
    const Edge edges[] = {
        {{80, 33}, {80, 34}, {80, 32}},     // top at 16.5
        {{80, 152}, {80, 151}, {80, 153}},  // bottom at 76.5
        {{20, 80}, {21, 80}, {19, 80}},     // left at 10
        {{139, 80}, {138, 80}, {140, 80}},  // right at 70
    };
    for (const Edge &e : edges) {
        SCOPED_TRACE(e.line.x() * 1000 + e.line.y());
        EXPECT_EQ(drawn.pixelColor(e.line), kLine);
        EXPECT_EQ(drawn.pixelColor(e.inside), kWhite);
        EXPECT_EQ(drawn.pixelColor(e.outside), kWhite);
    }
}
