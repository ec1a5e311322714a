/*
 * Builds a complete outlook cell from one parameter map in a static factory, then positions its
 * parts in layout(). The ratio feeds both the bar and the sentence, while the two salary lists go
 * through SalaryChartPoints to become the chart's labels and its two series. The parts are
 * children of the cell, and layout() uses their pointers without null checks, so all of them must
 * exist before the factory's closing resizeAndLayout().
 */
#include "ProspectAnalysisCellNode.h"

#include "BarView.h"
#include "SalaryChartPoints.h"
#include "Util/ToolsUtil.h"
#include "foundation/Logger.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/AttributedLabel.h"
#include "ui/ChartLegendView.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/LineChartView.h"
#include "ui/Screen.h"

namespace {

// Blue marks the career's own figures in both the sentence and the chart; orange is the line it is
// compared with.
const QColor kBlue(0, 175, 240);
const QColor kGrey(181, 181, 181);
const QColor kOrange(245, 166, 35);

} // namespace

ProspectAnalysisCellNode::ProspectAnalysisCellNode() : CellNode(nullptr)
{
    setPreferredHeight(kHeight);
}

ProspectAnalysisCellNode *ProspectAnalysisCellNode::initWithParamDict(const QVariantMap &dict)
{
    // The cell starts with no parent, so the caller has to give it one or delete it; the parts
    // below go with the cell.
    auto *cell = new ProspectAnalysisCellNode;
    const double r = NumberText::doubleOf(dict.value(QStringLiteral("salary_ratio")));

    cell->barView = new BarView(cell);
    cell->barView->setObjectName(QStringLiteral("barView"));
    cell->barView->setTrackColor(QColor(246, 246, 246));
    cell->barView->setCornerRadius(2);
    // The bar takes the ratio as it came, while the sentence shows it after getFormatPercentValue.
    cell->barView->setRatio(r);

    const QString p = Strings::format(QStringLiteral("%.0f%%"), {ToolsUtil::getFormatPercentValue(r)});
    const QString sentence = Strings::localizedFormat(QStringLiteral("career_salary_index_desc"), {p});
    AttributedString index(sentence, Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12), kGrey);
    // The localized sentence decides where the figure stands, so its range is searched for: in a
    // sentence starting "Index 87%", the range begins at 6 and is 3 long.
    const int at = int(sentence.indexOf(p));
    index.setFont(Fonts::fontWithName(QStringLiteral("HelveticaNeue"), 20), at, int(p.size()));
    index.setColor(kBlue, at, int(p.size()));
    // Has to follow the 20-point font set on the whole figure, which would otherwise enlarge the
    // percent sign again.
    index.setFont(Fonts::fontWithName(QStringLiteral("HelveticaNeue"), 12), int(sentence.indexOf(u'%')), 1);
    cell->salaryIndexLabel = new AttributedLabel(cell);
    cell->salaryIndexLabel->setObjectName(QStringLiteral("salaryIndexLabel"));
    cell->salaryIndexLabel->setAlignment(Qt::AlignCenter);
    cell->salaryIndexLabel->setAttributedText(index);

    const QString prefix = Strings::localized(QStringLiteral("career_alert_salary_prefix"));
    const QString suffix = Strings::localized(QStringLiteral("career_alert_salary_suffix"));
    AttributedString hint(prefix + u' ' + suffix, Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13),
                          QColor(66, 60, 96));
    // The + 1 steps over the joining space: with a prefix of 4 characters the suffix starts at 5.
    hint.setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12), int(prefix.size()) + 1, int(suffix.size()));
    hint.setColor(kGrey, int(prefix.size()) + 1, int(suffix.size()));
    cell->salaryAlertLabel = new AttributedLabel(cell);
    cell->salaryAlertLabel->setObjectName(QStringLiteral("salaryAlertLabel"));
    cell->salaryAlertLabel->setAttributedText(hint);

    const SalaryChartPoints points = SalaryChartPoints::collect(
        dict.value(QStringLiteral("years_salary_list")), dict.value(QStringLiteral("general_years_salary_list")), {0, 2, 5, 10});
    cell->chart = new LineChartView(cell);
    cell->chart->setObjectName(QStringLiteral("chart"));
    // The size is the one layout() gives at screen width, so the chart is stroked at its final
    // size and layout() then only moves it.
    cell->chart->setGeometry(0, 135, Screen::width() + 30, 200);
    cell->chart->setXLabels(points.xLabels);
    cell->chart->setYLabelFormat(QStringLiteral("%1.1f"));
    cell->chart->setShowGeneratedYLabels(false);
    cell->chart->setYFixedValueRange(0, 25000);
    cell->chart->setShowCoordinateAxis(true);
    cell->chart->setLegendFont(Fonts::boldSystemFont(12));
    cell->chart->setLegendFontColor(QColor(160, 160, 160));
    cell->chart->setChartData(
        {LineChartSeries{Strings::localized(QStringLiteral("career_current_avg_salary")), kBlue, 0.3, true, true, points.ownValues},
         LineChartSeries{Strings::localized(QStringLiteral("career_all_avg_salary")), kOrange, 0.5, true, false,
                         points.referenceValues}});
    cell->chart->strokeChart();
    // With the cell as context object the connection ends when the cell is destroyed. Both tap
    // handlers only log.
    connect(cell->chart, &LineChartView::pointTapped, cell, [](const QPointF &pt, int line, int point) {
        LOG_INFO(Strings::format(QStringLiteral("Click Key on line %f, %f line index is %d and point index is %d"),
                                 {pt.x(), pt.y(), line, point}));
    });
    connect(cell->chart, &LineChartView::lineTapped, cell, [](const QPointF &pt, int line) {
        LOG_INFO(Strings::format(QStringLiteral("Click on line %f, %f, line index is %d"), {pt.x(), pt.y(), line}));
    });

    // The legend is made a child of the cell, not of the chart, so it keeps its own position when
    // layout() moves the chart.
    cell->legend = cell->chart->getLegendWithMaxWidth(320, cell);
    cell->legend->setObjectName(QStringLiteral("legend"));
    cell->legend->move(Screen::width() - 150, 340);

    cell->resizeAndLayout(Screen::width(), int(kHeight));
    return cell;
}

void ProspectAnalysisCellNode::layout()
{
    const qreal w = width();
    salaryIndexLabel->setGeometry(QRectF(0, 40, w, 20).toRect());
    ExactPlacement::place(barView, QRectF((w - 143.5) / 2, 70, 143.5, 6)); // an odd half-point width centred: its edges fall on quarter points
    salaryAlertLabel->setGeometry(QRectF(10, 118, w, 20).toRect());
    chart->setGeometry(QRectF(-40, 148, w + 30, 200).toRect());
    // The chart reaches down to 348 and the legend starts at 340, so the legend must be on top to
    // stay uncovered there.
    legend->raise();
}
