#pragma once

#include "ui/CellNode.h"

#include <QColor>
#include <QVariantMap>

class BarChartView;
class QLabel;
class QPushButton;

// The admission advice panel of a school: the chance tier as a badge, the filing score with its
// year, the admission chance, a note when the filing score is predicted, and a bar chart of the
// yearly average scores beside the student's own score. 450 high at any width.
class SchoolEnrollCellNode : public CellNode
{
    Q_OBJECT

public:
    // "safeRatio", "scoreList", "toudang_score", "toudang_year", "is_predict".
    static SchoolEnrollCellNode *initWithParamDict(const QVariantMap &paramDict);

    // Draws the chart again with its current data.
    void updateChart();
    QSizeF calculateSizeThatFits(qreal width) const override;

    // The badge's title colour for a tier text.
    static QColor tierColor(const QString &tierText);
    // The admission chance as shown: the no-data text below 0, else whole percent (99 at most from 0.99).
    static QString touchRatioText(double ratio);

    QVariantMap paramDict;
    QWidget *horSplitView = nullptr;
    QWidget *verSplitView = nullptr;
    QWidget *splitView = nullptr;
    QPushButton *enrollLevelView = nullptr;
    QLabel *scoreLabel = nullptr;
    QLabel *touchRatioLabel = nullptr;
    QLabel *scoreTitleLabel = nullptr;
    QLabel *touchRatioTitleLabel = nullptr;
    QLabel *predictTitleLabel = nullptr; // only for a predicted filing score
    QLabel *chartTitleLabel = nullptr;
    BarChartView *scoreChart = nullptr;

protected:
    void layout() override;

private:
    SchoolEnrollCellNode();
    void build();
};
