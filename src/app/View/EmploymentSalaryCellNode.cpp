/*
 * Builds the salary cell in one pass from the answer's dictionary and lays it out by fixed
 * offsets. initWithParamDict() reads the salary and its reference average, fills the headline and
 * the comparison line, feeds two series to the chart, takes the legend from it and then asks for
 * the first layout. infoType picks the keys and the wording along the way. layout() uses the child
 * pointers unchecked, so all the children must exist before it runs.
 */
#include "EmploymentSalaryCellNode.h"

#include "RuleView.h"
#include "Form/PlacedLabel.h"
#include "SalaryChartPoints.h"
#include "Util/ToolsUtil.h"
#include "foundation/Logger.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/AttributedLabel.h"
#include "ui/ChartLegendView.h"
#include "ui/Fonts.h"
#include "ui/LineChartView.h"
#include "ui/Screen.h"

#include <cstdlib>

namespace {

// Blue marks both the headline figure and the cell's own chart line, orange the reference line;
// red and green tell a salary below the reference from one at or above it.
const QColor kBlue(0, 175, 240);
const QColor kGrey(181, 181, 181);
const QColor kRed(255, 0, 0);
const QColor kGreen(73, 186, 110);
const QColor kOrange(245, 166, 35);

AttributedLabel *centredLabel(QWidget *parent, const char *name)
{
    auto *label = new AttributedLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

EmploymentSalaryCellNode::EmploymentSalaryCellNode() : CellNode(nullptr)
{
    // The chart title ends at 370.5 (355.5 + 15), which leaves 24.5 points under it.
    setPreferredHeight(kHeight);
}

EmploymentSalaryCellNode *EmploymentSalaryCellNode::initWithParamDict(const QVariantMap &dict, int infoType)
{
    auto *cell = new EmploymentSalaryCellNode;
    const QVariantMap stat = dict.value(QStringLiteral("stat_item")).toMap();
    const qint64 s = NumberText::integerOf(stat.value(QStringLiteral("salary5")));
    const qint64 g = NumberText::integerOf(stat.value(infoType == Major ? QStringLiteral("general_salary5")
                                                                         : QStringLiteral("general")));
    // With a salary of 5200 and a reference of 6000, d is -800: red and the "less" wording. An
    // equal salary gives 0 and counts as above, in green.
    const qint64 d = s - g;
    const QColor compareColor = d < 0 ? kRed : kGreen;

    cell->avgSalary5ValueLabel = centredLabel(cell, "avgSalary5ValueLabel");
    // Zero falls under no data here, though the comparison below still runs for it: 0 against 6000
    // shows the no-data text over a shortfall of 6000.
    if (s <= 0) {
        cell->avgSalary5ValueLabel->setText(Strings::localized("no_data"),
                                            Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 18), kGrey);
    } else {
        AttributedString figure(QStringLiteral("￥") + ToolsUtil::getDecimalStyleNumberString(s),
                                Fonts::fontWithName(QStringLiteral("HelveticaNeue-Thin"), 36), kBlue);
        // Only the first character, the currency sign, drops to half the size of the digits.
        figure.setFont(Fonts::fontWithName(QStringLiteral("HelveticaNeue-Thin"), 18), 0, 1);
        cell->avgSalary5ValueLabel->setAttributedText(figure);
    }

    cell->avgSalary5Label = centredLabel(cell, "avgSalary5Label");
    cell->avgSalary5Label->setText(Strings::localized("salary5"),
                                   Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13), QColor(184, 184, 203));

    cell->splitView = new RuleView(QRectF(), QColor(220, 220, 220), cell);
    cell->splitView->setObjectName(QStringLiteral("splitView"));

    // A negative salary stands for no figure: nothing to compare. Any other, 0 and a missing one
    // included, is set against the reference.
    cell->compareNationwideAvgSalary5Label = centredLabel(cell, "compareNationwideAvgSalary5Label");
    if (s < 0) {
        cell->compareNationwideAvgSalary5Label->setText(QStringLiteral("--"),
                                                        Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 14), kGrey);
    } else {
        const bool less = d < 0;
        const QString phrase = infoType == School
                                   ? Strings::localized(less ? "less_than_national_avg" : "great_than_national_avg")
                                   : Strings::localized(less ? "less_than_all_major_avg" : "great_than_all_major_avg");
        // The wording carries the direction, so the amount is printed without its sign.
        AttributedString line(phrase + QStringLiteral(" ￥") + ToolsUtil::getDecimalStyleNumberString(std::llabs(d)),
                              Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 14), compareColor);
        // The range ends with the phrase, so the amount after it keeps the heavier font.
        line.setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 14), 0, int(phrase.size()));
        cell->compareNationwideAvgSalary5Label->setAttributedText(line);
    }

    // Indexed by infoType, so the order must follow the InfoType enum. A value outside 0 to 2 gets
    // an invalid QVariant instead of reading past the array.
    static const char *const ownListKeys[] = {"sch_salary_year_list", "major_salary_year_list", "schmaj_salary_year_list"};
    const QVariant ownList = infoType >= 0 && infoType <= 2 ? dict.value(QString::fromLatin1(ownListKeys[infoType])) : QVariant();
    const SalaryChartPoints points =
        SalaryChartPoints::collect(ownList, dict.value(QStringLiteral("general_salary_year_list")), {2, 5, 10});

    cell->chart = new LineChartView(cell);
    cell->chart->setObjectName(QStringLiteral("chart"));
    // Sized before strokeChart(); layout() later moves the chart to its final place at the same
    // size, screen width + 30 by 200, as long as the cell is as wide as the screen.
    cell->chart->setGeometry(0, 135, Screen::width() + 30, 200);
    cell->chart->setXLabels(points.xLabels);
    cell->chart->setXOffset(40);
    cell->chart->setYLabelFormat(QStringLiteral("%1.1f"));
    cell->chart->setShowGeneratedYLabels(false);
    cell->chart->setYFixedValueRange(0, 40000);
    cell->chart->setShowCoordinateAxis(true);
    cell->chart->setLegendFont(Fonts::boldSystemFont(12));
    cell->chart->setLegendFontColor(QColor(160, 160, 160));
    LineChartSeries mine{Strings::localized(infoType == School ? "current_school" : "current_major"),
                         kBlue,
                         0.3,
                         true,
                         true,
                         points.ownValues};
    LineChartSeries reference{Strings::localized(infoType == School ? "all_school" : "all_major"),
                              kOrange,
                              0.5,
                              true,
                              false,
                              points.referenceValues};
    cell->chart->setChartData({mine, reference});
    cell->chart->strokeChart();
    // The cell is the context object, so Qt drops the connection when the cell goes. Taps are only
    // logged.
    connect(cell->chart, &LineChartView::pointTapped, cell, [](const QPointF &at, int line, int point) {
        LOG_INFO(Strings::format(QStringLiteral("Click Key on line %f, %f line index is %d and point index is %d"),
                                 {at.x(), at.y(), line, point}));
    });
    connect(cell->chart, &LineChartView::lineTapped, cell, [](const QPointF &at, int line) {
        LOG_INFO(Strings::format(QStringLiteral("Click on line %f, %f, line index is %d"), {at.x(), at.y(), line}));
    });

    cell->legend = cell->chart->getLegendWithMaxWidth(320, cell);
    cell->legend->setObjectName(QStringLiteral("legend"));
    // layout() does not place the legend, so this position, taken from the screen width, stays.
    cell->legend->move(Screen::width() - 100, 340);

    cell->chartTitleLabel = new PlacedLabel(cell);
    cell->chartTitleLabel->setObjectName(QStringLiteral("chartTitleLabel"));
    cell->chartTitleLabel->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 14));
    cell->chartTitleLabel->setTextColor(Qt::black);
    cell->chartTitleLabel->setPlainText(Strings::localized("salary"));

    cell->resizeAndLayout(Screen::width(), int(kHeight));
    return cell;
}

void EmploymentSalaryCellNode::layout()
{
    const qreal w = width();
    avgSalary5ValueLabel->setGeometry(QRectF(0, 15, w, 30).toRect());
    avgSalary5Label->setGeometry(QRectF(0, 55, w, 15).toRect());
    compareNationwideAvgSalary5Label->setGeometry(QRectF(0, 90, w, 15).toRect());
    // The left edge works out at 20 for any width: at 375 the line runs from 20 to 355.
    splitView->setFrame(QRectF((w - (w - 40)) / 2, 125, w - 40, 0.5)); // a hairline
    chart->setFrame(QRectF(-15, 145.5, w + 30, 200)); // drawn from its half point
    chartTitleLabel->setFrame(QRectF(10, 355.5, w, 15)); // under the chart, on the same half point
    // The legend starts at 340, above the chart's lower edge at 345.5, and the title label was
    // created after it, so it has to be lifted over both.
    legend->raise();
}
