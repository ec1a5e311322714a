/*
 * Draws groups of information cells in a bare table of 375 by 667 points, saves the pictures and
 * checks them by their pixels. The data is written in the tests, so no server or controller takes
 * part. The checks are coarse: they ask whether enough pixel rows hold something dark, or whether
 * a spot has roughly the right colour. Heights and positions are given in points and doubled, so
 * the checks hold for pictures taken at two device pixels per point.
 */
#include "Screenshot.h"

#include "View/EducationDistCellNode.h"
#include "View/EmploymentSalaryCellNode.h"
#include "View/IntroTextCellNode.h"
#include "View/MaleFemaleRatioCellNode.h"
#include "View/ProspectAnalysisCellNode.h"
#include "View/SubTitleBarCellNode.h"
#include "View/TabHeaderNode.h"
#include "View/TabListBarCellNode.h"
#include "View/TabListCellNode.h"
#include "ui/NodeTableView.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds the list shape that the salary cells take, in the order given: the pair {2, 5000} becomes
// a map with after_graduation_year 2 and salary 5000.
QVariantList years(const QList<QPair<int, int>> &items)
{
    QVariantList list;
    for (const auto &[year, salary] : items)
        list.append(QVariantMap{{"after_graduation_year", year}, {"salary", salary}});
    return list;
}

// Renders the nodes in a plain list at phone size; gives the picture.
QImage shoot(const QString &name, const std::function<void(NodeTableView &)> &fill)
{
    NodeTableView table;
    table.resize(375, 667);
    // The rows go in before the table is shown. The table ends with this function, while the
    // picture is returned by value and stays valid.
    fill(table);
    table.show();
    return Screenshot::save(&table, name);
}

// Rows of pixels (device pixels) between the two heights in points holding something darker than the
// lightness limit.
int inkRows(const QImage &image, int fromY, int toY, int limit = 200)
{
    int rows = 0;
    // Points become device pixels here: heights 0 to 30 cover the pixel rows 0 to 59. The image
    // height bounds the loop, so a range past the end just counts fewer rows.
    for (int y = fromY * 2; y < toY * 2 && y < image.height(); ++y)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixelColor(x, y).lightness() < limit) {
                ++rows;
                // One dark pixel settles the row, so a row is counted once however much it holds.
                break;
            }
    return rows;
}

class InfoCellScreenshotTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

} // namespace

TEST_F(InfoCellScreenshotTest, TextCaptionAndColumnRows)
{
    const QImage image = shoot("info_cells_text_columns", [](NodeTableView &t) {
        t.appendNode(TabHeaderNode::initWithParam(QStringLiteral("数据可信度：高（样本量5000以上）")));
        t.appendNode(IntroTextCellNode::initWithParamDict(
            {{"text", QStringLiteral("北京大学创办于1898年，初名京师大学堂，是中国近现代第一所国立综合性大学，也是当时中国最高教育行政机关。").repeated(3)}}));
        t.appendNode(SubTitleBarCellNode::initWithParam({QStringLiteral("排名"), QStringLiteral("专业名称"), QStringLiteral("月薪")}));
        t.appendNode(TabListCellNode::initWithParam({"1", QStringLiteral("计算机科学与技术"), "12500"}));
        // The rows differ on purpose in form: a salary range, the value -1 and, further down, four
        // columns without an arrow.
        t.appendNode(TabListCellNode::initWithParam({QStringLiteral("临床医学"), "1500-1800"}, 1, true));
        t.appendNode(TabListCellNode::initWithParam({QStringLiteral("法学"), "-1"}, 4, true));
        auto *four = TabListCellNode::initWithParam({QStringLiteral("经济学"), QStringLiteral("612分"), "615", "620"});
        four->isShouldNotShowArrow = true;
        t.appendNode(four);
        t.appendNode(TabListBarCellNode::initWithParam({{"text", QStringLiteral("互联网/IT")}, {"value", 0.256}}));
        t.appendNode(TabListBarCellNode::initWithParam({{"text", QStringLiteral("金融")}, {"value", 0.12}}));
    });
    // The limit is raised to 235 because the default of 200 would pass over text pixels with a
    // lightness from 200 to 234.
    EXPECT_GT(inkRows(image, 0, 30, 235), 5); // the light caption text
    // The caption is 30 high and the collapsed intro 124, so the row after them starts at 30 + 124
    // = 154.
    EXPECT_GT(inkRows(image, 154, 214), 5); // the first value row
}

TEST_F(InfoCellScreenshotTest, SalaryCells)
{
    const QVariantMap employment{
        {"stat_item", QVariantMap{{"salary5", 16500}, {"general", 8000}}},
        {"sch_salary_year_list", years({{1, 9000}, {2, 10000}, {5, 16500}, {10, 24000}})},
        {"general_salary_year_list", years({{2, 5000}, {10, 12000}})},
    };
    const QImage image = shoot("info_cells_salary", [&](NodeTableView &t) {
        t.appendNode(EmploymentSalaryCellNode::initWithParamDict(employment, 0));
        // This cell gets a general figure alone, with no school salary and no year lists.
        t.appendNode(EmploymentSalaryCellNode::initWithParamDict({{"stat_item", QVariantMap{{"general", 8000}}}}, 1));
    });
    EXPECT_GT(inkRows(image, 15, 45), 5);    // the figure
    EXPECT_GT(inkRows(image, 150, 340), 50); // axes, lines and labels of the chart
    const QImage prospect = shoot("info_cells_prospect", [](NodeTableView &t) {
        t.appendNode(ProspectAnalysisCellNode::initWithParamDict(
            {{"salary_ratio", 0.72},
             {"years_salary_list", years({{0, 7000}, {2, 11000}, {5, 16000}, {10, 22000}})},
             {"general_years_salary_list", years({{0, 5000}, {2, 7000}, {5, 9000}, {10, 12000}})}}));
    });
    // The range of 20 points is 40 pixel rows, of which more than 5 must hold something dark.
    EXPECT_GT(inkRows(prospect, 40, 60), 5);
}

TEST_F(InfoCellScreenshotTest, RatioCells)
{
    const QImage image = shoot("info_cells_ratio", [](NodeTableView &t) {
        t.appendNode(MaleFemaleRatioCellNode::initWithParamDict({{"maleRatio", 0.3}, {"femaleRatio", 0.7}, {"sampleCount", 6000}}));
        // Both shares and the sample are zero here, so there is no total to split the bar by.
        t.appendNode(MaleFemaleRatioCellNode::initWithParamDict({{"maleRatio", 0}, {"femaleRatio", 0}, {"sampleCount", 0}}));
        t.appendNode(EducationDistCellNode::initWithParamDict({{"bk_ratio", 0.3}, {"bk_over_level", QStringLiteral("本科")}}));
    });
    // The first gender bar: light blue at its left end, pink at its right end.
    const int barY = (100 - 6) * 2;
    const QColor left = image.pixelColor((375 / 2 - 70) * 2, barY);
    const QColor right = image.pixelColor((375 / 2 + 70) * 2, barY);
    // Bounds are used instead of exact colours: the left must be strong in blue and weak in red,
    // the right strong in red and weak in green.
    EXPECT_GT(left.blue(), 230);
    EXPECT_LT(left.red(), 170);
    EXPECT_GT(right.red(), 230);
    EXPECT_LT(right.green(), 140);
}
