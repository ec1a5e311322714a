#pragma once

#include "ui/CellNode.h"

#include <QVariantMap>

class AttributedLabel;
class PlacedLabel;
class LineChartView;
class ChartLegendView;
class RuleView;

// The 395-point salary cell of the employment pages: the average salary five years after graduation,
// how far it lies above or below the reference average, and a chart of the salary 2, 5 and 10 years
// after graduation against the reference line.
class EmploymentSalaryCellNode : public CellNode
{
    Q_OBJECT

public:
    enum InfoType { School = 0, Major = 1, SchoolMajor = 2 };
    static constexpr qreal kHeight = 395;

    // The employment answer's "data" dictionary and the info type (0 school, 1 major, 2 school-major).
    static EmploymentSalaryCellNode *initWithParamDict(const QVariantMap &dict, int infoType);

    AttributedLabel *avgSalary5ValueLabel = nullptr;
    AttributedLabel *avgSalary5Label = nullptr;
    AttributedLabel *compareNationwideAvgSalary5Label = nullptr;
    RuleView *splitView = nullptr;
    LineChartView *chart = nullptr;
    ChartLegendView *legend = nullptr;
    PlacedLabel *chartTitleLabel = nullptr;

protected:
    void layout() override;

private:
    EmploymentSalaryCellNode();
};
