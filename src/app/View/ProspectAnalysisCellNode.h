#pragma once

#include "ui/CellNode.h"

#include <QVariantMap>

class AttributedLabel;
class BarView;
class ChartLegendView;
class LineChartView;

// The 395-point outlook cell of a career: its salary index as a sentence and a bar, a hint line,
// and a chart of its salary at graduation and 2, 5 and 10 years after against all careers.
class ProspectAnalysisCellNode : public CellNode
{
    Q_OBJECT

public:
    static constexpr qreal kHeight = 395;

    // "salary_ratio", "years_salary_list", "general_years_salary_list".
    static ProspectAnalysisCellNode *initWithParamDict(const QVariantMap &dict);

    AttributedLabel *salaryIndexLabel = nullptr;
    BarView *barView = nullptr;
    AttributedLabel *salaryAlertLabel = nullptr;
    LineChartView *chart = nullptr;
    ChartLegendView *legend = nullptr;

protected:
    void layout() override;

private:
    ProspectAnalysisCellNode();
};
