#pragma once

#include <QList>
#include <QStringList>
#include <QVariantList>

#include <optional>

// The points of a salary-by-years chart: the own list's items of the kept years after graduation,
// in list order, and the reference list's salary of the same year under each (a gap where the
// reference has no such year). Without an own item the reference's kept years give the points.
class SalaryChartPoints
{
public:
    QList<qint64> years;
    QStringList xLabels;
    QList<std::optional<double>> ownValues;
    QList<std::optional<double>> referenceValues;

    // Items are maps with "after_graduation_year" and "salary" (numbers or numeric texts).
    static SalaryChartPoints collect(const QVariant &ownList, const QVariant &referenceList,
                                     const QList<qint64> &keptYears);
    // "毕业2年", "5年", "10年"; year 0 is "graduate0".
    static QString labelForYear(qint64 year);
};
