/*
 * Turns two loosely typed lists of salaries by year into parallel lists that a chart can index
 * together. collect() filters both lists by the kept years, lets the own list decide the points
 * when it has an item left, and otherwise takes them from the reference; labelForYear() then names
 * each year. Entry i of years, xLabels and referenceValues belongs to the same point.
 */
#include "SalaryChartPoints.h"

#include "foundation/NumberText.h"
#include "foundation/Strings.h"

#include <QVariantMap>

namespace {

const QString kYear = QStringLiteral("after_graduation_year");
const QString kSalary = QStringLiteral("salary");

// The kept items of a list, in order: (year, salary).
QList<QPair<qint64, double>> keptItems(const QVariant &list, const QList<qint64> &keptYears)
{
    QList<QPair<qint64, double>> out;
    for (const QVariant &item : list.toList()) {
        const QVariantMap map = item.toMap();
        if (!map.contains(kYear))
            continue;
        const qint64 year = NumberText::integerOf(map.value(kYear));
        if (keptYears.contains(year))
            out.append({year, double(NumberText::integerOf(map.value(kSalary)))});
    }
    return out;
}

} // namespace

QString SalaryChartPoints::labelForYear(qint64 year)
{
    if (year == 0)
        return Strings::localized(QStringLiteral("graduate0"));
    const QString prefix = year == 2 ? Strings::localized(QStringLiteral("graduate")) : QString();
    return prefix + QString::number(year) + Strings::localized(QStringLiteral("year"));
}

SalaryChartPoints SalaryChartPoints::collect(const QVariant &ownList, const QVariant &referenceList,
                                             const QList<qint64> &keptYears)
{
    SalaryChartPoints points;
    const auto own = keptItems(ownList, keptYears);
    const auto reference = keptItems(referenceList, keptYears);
    // The first item of a year wins when the reference repeats it. A year it lacks gives nullopt,
    // so referenceValues still grows by one per own item.
    auto referenceOf = [&](qint64 year) -> std::optional<double> {
        for (const auto &item : reference)
            if (item.first == year)
                return item.second;
        return std::nullopt;
    };
    if (!own.isEmpty()) {
        for (const auto &item : own) {
            points.years.append(item.first);
            points.ownValues.append(item.second);
            points.referenceValues.append(referenceOf(item.first));
        }
    } else {
        // ownValues stays empty here rather than being filled with gaps, so check its size before
        // indexing it by point.
        for (const auto &item : reference) {
            points.years.append(item.first);
            points.referenceValues.append(item.second);
        }
    }
    for (const qint64 year : std::as_const(points.years))
        points.xLabels.append(labelForYear(year));
    return points;
}
