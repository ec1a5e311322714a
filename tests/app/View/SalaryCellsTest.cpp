/*
 * Feeds parameter maps to the employment and prospect cells and reads back their labels, text
 * colours and chart series; the step that turns two year lists into chart points is also called
 * directly. The type given to an employment cell decides which list is its own and which reference
 * it is compared with, so the same map gives different charts. In the charts the own list leads:
 * its years set the labels and the reference is matched to them. The fixture sets the default
 * locale before a cell is built.
 */
#include "PixelCount.h"
#include "Screenshot.h"

#include "View/BarView.h"
#include "View/EmploymentSalaryCellNode.h"
#include "ui/ExactPlacement.h"
#include "View/ProspectAnalysisCellNode.h"
#include "View/SalaryChartPoints.h"
#include "foundation/Logger.h"
#include "foundation/Strings.h"
#include "ui/AttributedLabel.h"
#include "ui/ChartLegendView.h"
#include "ui/LineChartView.h"

#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(73, 186, 110);
const QColor kGrey(181, 181, 181);

// Makes the list of year and salary maps that the cells take, in the order given. That order
// matters, since the chart keeps it.
QVariantList years(const QList<QPair<int, int>> &items)
{
    QVariantList list;
    for (const auto &[year, salary] : items)
        list.append(QVariantMap{{"after_graduation_year", year}, {"salary", salary}});
    return list;
}

// The cell has no parent, so the returned pointer owns it. It is sized at once, because frames and
// renderings are read from it without a layout pass from outside.
std::unique_ptr<EmploymentSalaryCellNode> employment(const QVariantMap &dict, int type)
{
    std::unique_ptr<EmploymentSalaryCellNode> cell(EmploymentSalaryCellNode::initWithParamDict(dict, type));
    cell->resize(375, 395);
    return cell;
}

// The default locale is shared by the whole process, so it is set anew before each test and left
// at C after it, and no later test runs under the Chinese one.
class SalaryCellsTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

} // namespace

TEST_F(SalaryCellsTest, FigureAndComparisonAgainstTheReference)
{
    struct Case
    {
        QVariant salary5;
        int type;
        QString figure;
        QString comparison;
        QColor color;
        // Comes last with a default, so that only the case with a reference of 0 has to name it.
        int general = 8000;
    };
    const auto t = [](const char *key) { return Strings::localized(QString::fromLatin1(key)); };
    // The amount is the plain distance and the phrase gives its direction: 16500 against 8000
    // gives 8,500 above, and 6000 against the 9000 of type 1 gives 3,000 below. A salary given as
    // a string counts like a number. Zero and a missing salary are compared as 0, while a negative
    // one is not compared.
    const QList<Case> cases{
        {16500, 0, "￥16,500", t("great_than_national_avg") + " ￥8,500", kGreen},
        {QStringLiteral("6000"), 1, "￥6,000", t("less_than_all_major_avg") + " ￥3,000", kRed},
        {8000, 2, "￥8,000", t("great_than_all_major_avg") + " ￥0", kGreen}, // equal is not below
        // No salary of its own, yet still set against the reference.
        {0, 0, t("no_data"), t("less_than_national_avg") + " ￥8,000", kRed},
        {QVariant(), 2, t("no_data"), t("less_than_all_major_avg") + " ￥8,000", kRed},
        {0, 2, t("no_data"), t("great_than_all_major_avg") + " ￥0", kGreen, 0},
        // A negative salary: nothing to compare.
        {-5, 1, t("no_data"), "--", kGrey},
        {-1, 0, t("no_data"), "--", kGrey},
    };
    for (const Case &c : cases) {
        // The type is part of the trace because the same salary appears under more than one type.
        SCOPED_TRACE(c.salary5.toString().toStdString() + " type " + std::to_string(c.type));
        // Type 1 compares with "general_salary5", the others with "general".
        const QVariantMap stat{{"salary5", c.salary5}, {"general", c.general}, {"general_salary5", 9000}};
        // The two references differ, 9000 against the case's own figure, so reading the wrong key
        // changes the amount.
        auto cell = employment({{"stat_item", stat}}, c.type);
        EXPECT_EQ(cell->avgSalary5ValueLabel->text(), c.figure);
        EXPECT_EQ(cell->compareNationwideAvgSalary5Label->text(), c.comparison);
        EXPECT_EQ(cell->compareNationwideAvgSalary5Label->attributedText().colorAt(0), c.color);
        EXPECT_EQ(cell->avgSalary5Label->text(), t("salary5"));
        // The line is drawn in its colour and in none of the other two (at the phone's ratio).
        const QImage image = Screenshot::render(cell.get());
        const QRect line = cell->compareNationwideAvgSalary5Label->geometry();
        for (const QColor &color : {kRed, kGreen, kGrey})
            if (color == c.color)
                EXPECT_GT(PixelCount::inRect(image, line, color), 5) << color.name().toStdString();
            else
                EXPECT_EQ(PixelCount::inRect(image, line, color), 0) << color.name().toStdString();
    }
    auto cell = employment({{"stat_item", QVariantMap{{"salary5", 16500}, {"general", 8000}}}}, 0);
    const AttributedString &figure = cell->avgSalary5ValueLabel->attributedText();
    EXPECT_EQ(figure.fontAt(0).pixelSize(), 18); // the yuan sign is smaller
    EXPECT_EQ(figure.fontAt(1).pixelSize(), 36);
    const AttributedString &line = cell->compareNationwideAvgSalary5Label->attributedText();
    EXPECT_EQ(line.fontAt(0).weight(), QFont::Light);  // the phrase
    EXPECT_EQ(line.fontAt(line.length() - 1).weight(), QFont::Medium); // the amount
}

TEST_F(SalaryCellsTest, ChartPointsFollowTheOwnYearsAndTheReferenceByYear)
{
    // Own list: years 1, 2, 3, 5, 10; the reference lacks year 5 and comes in another order.
    const QVariantMap dict{
        {"stat_item", QVariantMap{{"salary5", 9000}, {"general", 8000}}},
        {"major_salary_year_list", years({{1, 5000}, {2, 6000}, {3, 7000}, {5, 9000}, {10, 15000}})},
        {"sch_salary_year_list", years({{2, 1}})},
        {"general_salary_year_list", years({{10, 11000}, {2, 5500}, {1, 4000}})},
    };
    // Type 1 takes the major's list. Of its years only 2, 5 and 10 are charted, so 1 and 3 drop
    // out.
    auto cell = employment(dict, 1);
    const QString y = Strings::localized("year");
    EXPECT_EQ(cell->chart->xLabels(), (QStringList{Strings::localized("graduate") + "2" + y, "5" + y, "10" + y}));
    const QList<LineChartSeries> &series = cell->chart->chartData();
    ASSERT_EQ(series.size(), 2);
    EXPECT_EQ(series[0].values, (QList<std::optional<double>>{6000.0, 9000.0, 15000.0}));
    // Looked up by year and not by position: 2 finds 5500 and 10 finds 11000 although the list
    // starts with 10, and the missing 5 leaves a gap so that later points stay under their labels.
    EXPECT_EQ(series[1].values, (QList<std::optional<double>>{5500.0, std::nullopt, 11000.0}));
    EXPECT_EQ(series[0].title, Strings::localized("current_major"));
    EXPECT_EQ(series[1].title, Strings::localized("all_major"));
    EXPECT_TRUE(series[0].showPointLabels);
    EXPECT_FALSE(series[1].showPointLabels);
    EXPECT_DOUBLE_EQ(cell->chart->yMax(), 40000);
    EXPECT_DOUBLE_EQ(cell->chart->plotRect().left(), 40);
    EXPECT_EQ(cell->legend->entries().size(), 2);
    EXPECT_EQ(cell->legend->pos(), QPoint(375 - 100, 340));

    // A school reads its own list; an unknown type has none, and the reference keeps its years.
    auto school = employment(dict, 0);
    // The school's list holds year 2 alone, so one point is left, although the reference has more
    // years.
    EXPECT_EQ(school->chart->chartData()[0].values, (QList<std::optional<double>>{1.0}));
    EXPECT_EQ(school->chart->chartData()[0].title, Strings::localized("current_school"));
    auto unknown = employment(dict, 7);
    EXPECT_TRUE(unknown->chart->chartData()[0].values.isEmpty());
    // With no own years to follow, the reference comes in its own order, 10 before 2, and still
    // without year 1.
    EXPECT_EQ(unknown->chart->chartData()[1].values, (QList<std::optional<double>>{11000.0, 5500.0}));
}

TEST_F(SalaryCellsTest, ListOrderIsKeptAndMissingListsGiveEmptySeries)
{
    // The last argument names the years that may appear; it doesn't sort them, as the result keeps
    // 10, 2, 5.
    const SalaryChartPoints points =
        SalaryChartPoints::collect(years({{10, 3}, {2, 1}, {5, 2}}), QVariant(), {2, 5, 10});
    EXPECT_EQ(points.years, (QList<qint64>{10, 2, 5}));
    // One gap for each own year, so both series keep the same length even without a reference.
    EXPECT_EQ(points.referenceValues, (QList<std::optional<double>>{std::nullopt, std::nullopt, std::nullopt}));
    const SalaryChartPoints none = SalaryChartPoints::collect(QVariant(), QVariant(), {2, 5, 10});
    EXPECT_TRUE(none.xLabels.isEmpty());
    EXPECT_TRUE(none.ownValues.isEmpty());
}

TEST_F(SalaryCellsTest, PressingAPointWritesTheConsoleLine)
{
    const QVariantMap dict{{"stat_item", QVariantMap{{"salary5", 9000}}},
                           {"sch_salary_year_list", years({{2, 6000}, {5, 9000}, {10, 15000}})}};
    auto cell = employment(dict, 0);
    // The chart has to be visible to take the click.
    cell->show();
    QStringList lines;
    // Set after the cell is built and shown, so that only what the click writes is counted. The
    // hook holds a reference to the local list and has to be removed before the test returns.
    Logger::setCaptureHook([&](Logger::Level, const QString &line) { lines.append(line); }, false);
    // Series 0, point 1 is year 5 with 9000. The result is dereferenced unchecked, so that point
    // must exist in the map above.
    const QPointF p = *cell->chart->pointPosition(0, 1);
    QTest::mouseClick(cell->chart, Qt::LeftButton, {}, p.toPoint());
    Logger::setCaptureHook({});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains("line index is 0 and point index is 1")) << lines[0].toStdString();
}

TEST_F(SalaryCellsTest, ProspectCellShowsTheIndexBarHintAndFourYearChart)
{
    struct Case
    {
        double ratio;
        QString percent;
    };
    // The percentage is cut and not rounded: 0.995 reads as 99%. The bar still gets the full
    // 0.995.
    for (const Case &c : {Case{0.995, "99%"}, Case{0.5, "50%"}, Case{0.0, "0%"}}) {
        // Year 1 is not charted, which leaves 0, 2, 5 and 10. The reference has no year 5, hence
        // the gap in third place.
        const QVariantMap dict{{"salary_ratio", c.ratio},
                               {"years_salary_list", years({{0, 4000}, {1, 5000}, {2, 6000}, {5, 9000}, {10, 15000}})},
                               {"general_years_salary_list", years({{0, 3500}, {2, 5000}, {10, 9000}})}};
        std::unique_ptr<ProspectAnalysisCellNode> cell(ProspectAnalysisCellNode::initWithParamDict(dict));
        cell->resize(375, 395);
        const AttributedString &sentence = cell->salaryIndexLabel->attributedText();
        EXPECT_EQ(sentence.string(), Strings::localizedFormat("career_salary_index_desc", {c.percent}));
        // Searched for, because its place depends on the wording of the translated sentence. A
        // result of -1 would be no valid index for the checks that follow.
        const int at = int(sentence.string().indexOf(c.percent));
        ASSERT_GE(at, 0);
        EXPECT_EQ(sentence.fontAt(at).pixelSize(), 20);
        EXPECT_EQ(sentence.colorAt(at), QColor(0, 175, 240));
        // The sign is the last character of the percentage: for "50%" it stands 2 after the first
        // digit.
        EXPECT_EQ(sentence.fontAt(at + int(c.percent.size()) - 1).pixelSize(), 12); // the "%"
        EXPECT_EQ(sentence.colorAt(sentence.length() - 1), kGrey);
        EXPECT_DOUBLE_EQ(cell->barView->ratio(), c.ratio);
        // (375 - 143.5) / 2 is 115.75, which a widget's whole-point geometry can't hold, so the
        // frame is read through ExactPlacement.
        EXPECT_EQ(ExactPlacement::frame(cell->barView), QRectF((375 - 143.5) / 2, 70, 143.5, 6)); // quarter points kept

        EXPECT_EQ(cell->chart->xLabels().first(), Strings::localized("graduate0"));
        EXPECT_EQ(cell->chart->xLabels().size(), 4);
        EXPECT_EQ(cell->chart->chartData()[1].values,
                  (QList<std::optional<double>>{3500.0, 5000.0, std::nullopt, 9000.0}));
        // The largest salary is 15000, as in the employment chart whose axis ends at 40000, so the
        // top of the axis differs by cell and not by data.
        EXPECT_DOUBLE_EQ(cell->chart->yMax(), 25000);
    }
    // An empty map is enough, as the hint doesn't depend on any figure.
    std::unique_ptr<ProspectAnalysisCellNode> cell(ProspectAnalysisCellNode::initWithParamDict({}));
    const AttributedString &hint = cell->salaryAlertLabel->attributedText();
    const QString suffix = Strings::localized("career_alert_salary_suffix");
    EXPECT_EQ(hint.string(), Strings::localized("career_alert_salary_prefix") + " " + suffix);
    EXPECT_EQ(hint.colorAt(0), QColor(66, 60, 96));
    EXPECT_EQ(hint.colorAt(hint.length() - 1), kGrey);
    EXPECT_EQ(hint.fontAt(hint.length() - 1).pixelSize(), 12);
}
