#include "View/AttachedCell.h"
#include "View/DropdownCellView.h"
#include "View/EducationDistCellNode.h"
#include "View/EmploymentSalaryCellNode.h"
#include "View/IntroTextCellNode.h"
#include "View/MainCell.h"
#include "View/MaleFemaleRatioCellNode.h"
#include "View/ProspectAnalysisCellNode.h"
#include "View/SubTitleBarCellNode.h"
#include "View/SubTitleBarView.h"
#include "View/SwitchView.h"
#include "View/TabHeaderNode.h"
#include "View/TabListBarCellNode.h"
#include "View/TabListCellNode.h"
#include "ui/Animations.h"
#include "ui/Images.h"
#include "ui/LineChartView.h"
#include "View/Form/PlacedLabel.h"
#include "InkExtent.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// What the shared views of the school, major and career pages, the major catalogue and the open-majors
// rows paint, read at the phone's pixel ratio 2: hairlines one device pixel high, bars and images at
// their half- and quarter-point places, square bar ends over rounded tracks.
namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 175, 240);

// A pixel, in device pixels of the picture at ratio 2, and the colour it must have (within a few
// steps of each channel, for the antialiasing of a shape's inner pixels).
struct Pixel
{
    int x;
    int y;
    QColor colour;
};

struct Case
{
    const char *name;
    std::function<QWidget *()> make;
    std::vector<Pixel> pixels;
};

bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

std::string describe(const QColor &c)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue()).toStdString();
}

// The view over white, as it lies on its page, at ratio 2 (without a lone window's grey background);
// kept in the screenshots folder when one is set.
QImage drawn(QWidget *view, const QString &name)
{
    QPixmap pix(view->size() * 2);
    pix.setDevicePixelRatio(2);
    pix.fill(Qt::white);
    view->render(&pix, QPoint(), QRegion(), QWidget::DrawChildren);
    const QImage image = pix.toImage();
    const QString dir = qEnvironmentVariable("BRIGHTPATH_SCREENSHOTS");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }
    return image;
}

void checkCases(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> widget(c.make());
        widget->show();
        const QImage image = drawn(widget.get(), QStringLiteral("shared_") + QLatin1String(c.name));
        for (const Pixel &p : c.pixels) {
            const QColor got = image.pixelColor(p.x, p.y);
            EXPECT_TRUE(near(got, p.colour)) << "at (" << p.x << ", " << p.y << "): " << describe(got) << ", not "
                                              << describe(p.colour);
        }
    }
}

// Device-pixel columns of the picture that hold a pixel darker than the limit, between two rows.
int inkColumns(const QImage &image, int fromRow, int toRow, int limit = 240)
{
    int columns = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = fromRow; y < toRow; ++y)
            if (image.pixelColor(x, y).lightness() < limit) {
                ++columns;
                break;
            }
    return columns;
}

class SharedViewsPixelTest : public ::testing::Test
{
protected:
    void SetUp() override { Animations::setEnabled(false); }
    void TearDown() override { Animations::setEnabled(true); }
};

} // namespace

// The school, major and school-major pages and the career page: tab strip, caption, intro text,
// column rows, salary and ratio cells.
TEST_F(SharedViewsPixelTest, InformationPages)
{
    const std::vector<Case> cases = {
        // Three tabs on 375: tab 0 spans 0-125, the underline 42.5-82.5 (device 85-165), 3 high on
        // the bottom; the bottom line is one device row over the underline's lowest half point.
        {"tab_strip",
         [] {
             auto *strip = new SwitchView(QRect(0, 0, 375, 38));
             strip->setItemArr({QStringLiteral("开设专业"), QStringLiteral("院校简介"), QStringLiteral("就业情况")});
             strip->loadSubviews();
             return strip;
         },
         {{85, 72, kBlue}, {84, 72, kWhite}, {164, 72, kBlue}, {165, 72, kWhite}, {100, 74, kBlue},
          {100, 75, QColor(220, 220, 220)}, {10, 75, QColor(220, 220, 220)}, {10, 74, kWhite}, {300, 74, kWhite}}},
        // The caption strip's border is a hairline around its grey.
        {"caption",
         [] { return TabHeaderNode::initWithParam(QStringLiteral("数据可信度：高")); },
         {{100, 0, QColor(235, 235, 235)}, {100, 1, QColor(246, 246, 246)}, {100, 59, QColor(235, 235, 235)},
          {100, 58, QColor(246, 246, 246)}, {0, 30, QColor(235, 235, 235)}, {1, 30, QColor(246, 246, 246)},
          {749, 30, QColor(235, 235, 235)}, {748, 30, QColor(246, 246, 246)}}},
        // The show-all button, 108 x 28 centred (x 133.5) 10 under the 70-point text: a hairline border.
        {"intro_button",
         [] {
             return IntroTextCellNode::initWithParamDict(
                 {{"text", QStringLiteral("北京大学创办于1898年，初名京师大学堂，是中国近现代第一所国立综合性大学。").repeated(4)}});
         },
         {{267, 204, kBlue}, {268, 204, kWhite}, {266, 204, kWhite}, {482, 204, kBlue}, {481, 204, kWhite},
          {483, 204, kWhite}, {300, 176, kBlue}, {300, 177, kWhite}, {300, 231, kBlue}, {300, 230, kWhite}}},
        // A bar row of 0.256: the bar 120 wide, centred 10 right of the middle (x 137.5, device 275),
        // its blue end square over the rounded grey track.
        {"bar_row",
         [] { return TabListBarCellNode::initWithParam({{"text", QStringLiteral("互联网/IT")}, {"value", 0.256}}); },
         {{275, 54, kBlue}, {275, 65, kBlue}, {274, 60, kWhite}, {330, 60, kBlue}, {340, 60, QColor(246, 246, 246)},
          {514, 60, QColor(246, 246, 246)}, {515, 60, kWhite}}},
        // The salary cell's divider under the comparison line: one device row at y 125.
        {"salary_divider",
         [] {
             return EmploymentSalaryCellNode::initWithParamDict(
                 {{"stat_item", QVariantMap{{"salary5", 16500}, {"general", 8000}}}}, EmploymentSalaryCellNode::School);
         },
         {{375, 250, QColor(220, 220, 220)}, {375, 251, kWhite}, {375, 249, kWhite}, {40, 250, QColor(220, 220, 220)},
          {39, 250, kWhite}}},
        // The split of 0.3 (170.5 x 65.5 at x 102.25) under its white border 2 wide: the grey block
        // starts 2 in, the blue block ends 2 before the right edge.
        {"education_split",
         [] { return EducationDistCellNode::initWithParamDict({{"bk_ratio", 0.3}, {"bk_over_level", QStringLiteral("本科")}}); },
         {{207, 291, kWhite}, {210, 291, QColor(187, 187, 187)}, {542, 291, kWhite}, {538, 291, kBlue}}},
        // The gender bar, 166 wide centred (x 104.5, device 209), square ends in the two colours.
        {"gender_bar",
         [] {
             return MaleFemaleRatioCellNode::initWithParamDict({{"maleRatio", 0.3}, {"femaleRatio", 0.7}, {"sampleCount", 6000}});
         },
         {{209, 182, QColor(149, 195, 251)}, {208, 188, kWhite}, {540, 182, QColor(243, 121, 174)},
          {541, 188, kWhite}}},
        // The salary index bar, 143.5 wide centred (x 115.75): its square blue end from device 232.
        {"prospect_bar",
         [] { return ProspectAnalysisCellNode::initWithParamDict({{"salary_ratio", 0.5}}); },
         {{232, 140, kBlue}, {230, 146, kWhite}, {517, 146, QColor(246, 246, 246)}, {519, 146, kWhite}}},
    };
    checkCases(cases);
}

// The value row's arrow is 5.5 x 10 with its right edge 10 before the row's (x 359.5 to 365): it covers
// the whole points from 359 and is drawn from their second device column.
TEST_F(SharedViewsPixelTest, ValueRowArrowKeepsItsHalfPointPlace)
{
    std::unique_ptr<TabListCellNode> row(TabListCellNode::initWithParam({QStringLiteral("临床医学"), "612"}));
    row->show();
    const TabListCellNode *view = row.get();
    ASSERT_TRUE(view->arrowRect());
    EXPECT_EQ(*view->arrowRect(), QRect(359, 25, 6, 10));
    const QImage image = drawn(row.get(), QStringLiteral("value_row_arrow"));
    const auto firstInkColumn = [](const QImage &picture, QPoint origin, int from, int to, int top, int bottom) {
        for (int x = from; x < to; ++x)
            for (int y = top; y < bottom; ++y)
                if (qGray(picture.pixel(origin.x() + x, origin.y() + y)) < 235)
                    return x;
        return -1;
    };
    // Where the picture's own ink starts when it is drawn 5.5 x 10 from a device column of its own.
    QImage alone(11, 20, QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::white);
    {
        QPainter p(&alone);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(QRectF(0, 0, 11, 20), Images::named(QStringLiteral("right_grey")), QRectF());
    }
    const int own = firstInkColumn(alone, QPoint(), 0, 11, 0, 20);
    ASSERT_GE(own, 0);
    const QPoint origin = view->mapTo(row.get(), QPoint()) * 2;
    EXPECT_EQ(firstInkColumn(image, origin, 356 * 2, 366 * 2, 25 * 2, 35 * 2), 359 * 2 + 1 + own);
}

// Above a three-column list the title bar's last column starts where the rows' does: 100 before the
// cell's right edge, although the bar's own view is inset 5.5.
TEST_F(SharedViewsPixelTest, TitleBarLastColumnLinesUpWithTheRows)
{
    std::unique_ptr<SubTitleBarCellNode> bar(
        SubTitleBarCellNode::initWithParam({QStringLiteral("排名"), QStringLiteral("专业名称"), QStringLiteral("月薪")}));
    std::unique_ptr<TabListCellNode> row(TabListCellNode::initWithParam({"1", QStringLiteral("法学"), "12500"}));
    const SubTitleBarView *titles = bar->cellView();
    const TabListCellNode *values = row.get();
    ASSERT_EQ(titles->columns().size(), 3);
    ASSERT_EQ(values->columns().size(), 3);
    EXPECT_EQ(titles->mapTo(bar.get(), titles->columns().at(2).rect.topLeft()).x(), 275);
    EXPECT_EQ(values->mapTo(row.get(), values->columns().at(2).rect.topLeft()).x(), 275);
}

// The major catalogue: the lines between the majors of an open category are hairlines, and an open
// category's arrow, turned to point down, shows whole.
TEST_F(SharedViewsPixelTest, MajorCatalogue)
{
    const std::vector<Case> cases = {
        {"attached_lines",
         [] {
             auto *cell = new AttachedCell(QStringLiteral("AttachedCell"));
             cell->resize(375, 102);
             cell->setItemArr({QVariantMap{{"major_name", QStringLiteral("计算机科学与技术")}},
                               QVariantMap{{"major_name", QStringLiteral("软件工程")}}});
             return cell;
         },
         {{300, 100, QColor(238, 238, 238)}, {300, 101, kWhite}, {300, 99, kWhite}}},
    };
    checkCases(cases);

    std::unique_ptr<MainCell> category(MainCell::initWithStyle(0, QStringLiteral("MainCell")));
    category->resize(375, 51);
    category->show();
    const QImage closed = drawn(category.get(), QStringLiteral("shared_category_closed"));
    category->setCellSelectedState(true);
    const QImage open = drawn(category.get(), QStringLiteral("shared_category_open"));
    // Closed: about 5 points wide (device 72 to 83); turned: about 10 points (device 67 to 88).
    const int closedColumns = inkColumns(closed.copy(0, 0, 100, 102), 36, 66);
    const int openColumns = inkColumns(open.copy(0, 0, 100, 102), 36, 66);
    EXPECT_GE(closedColumns, 9);
    EXPECT_LE(closedColumns, 12);
    EXPECT_GE(openColumns, 17);
}

// The open-majors rows of a school's major list: the bottom line is one device row.
TEST_F(SharedViewsPixelTest, OpenMajorRows)
{
    const std::vector<Case> cases = {
        {"open_major_row",
         [] {
             auto *row = new DropdownCellView(QRect(0, 0, 375, 76));
             row->startX = 22;
             row->title = QStringLiteral("计算机科学与技术");
             row->subTitle = QStringLiteral("学制四年");
             row->tagText = QStringLiteral("本科");
             row->loadSubviews();
             return row;
         },
         {{700, 151, QColor(220, 220, 220)}, {700, 150, kWhite}, {0, 151, QColor(220, 220, 220)}}},
    };
    checkCases(cases);
}

// The salary cell's chart lies 145.5 down the cell: its axis (a 1-point line) and its points are
// drawn from that half point, not from the whole point under it.
TEST_F(SharedViewsPixelTest, SalaryChartIsDrawnFromItsHalfPointFrame)
{
    const QVariantList own{QVariantMap{{"after_graduation_year", 2}, {"salary", 8000}},
                           QVariantMap{{"after_graduation_year", 5}, {"salary", 12000}},
                           QVariantMap{{"after_graduation_year", 10}, {"salary", 20000}}};
    std::unique_ptr<EmploymentSalaryCellNode> cell(EmploymentSalaryCellNode::initWithParamDict(
        {{"stat_item", QVariantMap{{"salary5", 12000}, {"general", 8000}}}, {"sch_salary_year_list", own}},
        EmploymentSalaryCellNode::School));
    cell->show();
    LineChartView *chart = cell->chart;
    const qreal w = cell->width();
    EXPECT_EQ(chart->frame(), QRectF(-15, 145.5, w + 30, 200));
    const QImage image = drawn(cell.get(), QStringLiteral("salary_chart_frame"));
    const QColor axis(200, 200, 200);
    // The axis, 1 high, centred on the plot's foot; read at a column between the points.
    const qreal foot = chart->y() + chart->plotRect().bottom();
    EXPECT_EQ(foot - std::floor(foot), 0.5) << "the plot's foot keeps the frame's half point";
    const int x = int(2 * (chart->x() + chart->plotRect().left() + 10));
    struct Row
    {
        const char *what;
        int y;
        QColor colour;
    };
    const Row rows[] = {
        {"white over the axis", int(2 * foot) - 2, kWhite},
        {"the axis' upper device row", int(2 * foot) - 1, axis},
        {"the axis' lower device row", int(2 * foot), axis},
        {"white under the axis", int(2 * foot) + 1, kWhite},
    };
    for (const Row &r : rows)
        EXPECT_TRUE(near(image.pixelColor(x, r.y), r.colour)) << r.what << ": " << describe(image.pixelColor(x, r.y));
    // Each point's circle inked evenly about its place (its value label lies above, clear of it).
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto at = chart->pointPosition(0, i);
        ASSERT_TRUE(at);
        const QPointF centre = QPointF(chart->pos()) + *at;
        int first = -1, last = -1;
        for (int y = int(2 * (centre.y() - 4.5)); y <= int(2 * (centre.y() + 4.5)); ++y) {
            const QColor c = image.pixelColor(int(2 * centre.x()) + 6, y);
            if (c.blue() - c.red() > 60) {
                first = first < 0 ? y : first;
                last = y;
            }
        }
        ASSERT_GE(first, 0) << "the circle is drawn";
        EXPECT_NEAR((first + last + 1) / 2.0, 2 * centre.y(), 0.5);
    }
    // The caption under it, 355.5 down: its text inked from that half point, as the same text drawn
    // alone from a device row of its own.
    PlacedLabel *caption = cell->chartTitleLabel;
    EXPECT_EQ(caption->frame(), QRectF(10, 355.5, w, 15));
    QImage alone(2 * 80, 2 * 15, QImage::Format_ARGB32_Premultiplied);
    alone.setDevicePixelRatio(2);
    alone.fill(Qt::white);
    {
        QPainter p(&alone);
        p.setRenderHint(QPainter::Antialiasing);
        caption->runs().draw(&p, QRectF(0, 0, 80, 15), caption->alignment(), 1);
    }
    const auto text = InkExtent::rows(alone, alone.rect());
    ASSERT_GE(text.first, 0);
    const auto inCell = InkExtent::rows(image, QRect(20, 2 * 350, 160, 2 * 25));
    EXPECT_EQ(inCell.first, 2 * 355.5 - 2 * 350 + text.first);
    EXPECT_EQ(inCell.second, 2 * 355.5 - 2 * 350 + text.second);
}
