#include "ScoreGraphGeometry.h"

#include "foundation/NumberText.h"

#include <algorithm>
#include <cmath>

namespace ScoreGraphGeometry {

QString labelKeyOf(const QString &batchCode)
{
    static const QVariantMap table{
        {QStringLiteral("zk2"), QStringLiteral("d专二")},   {QStringLiteral("zk1"), QStringLiteral("d专一")},
        {QStringLiteral("bk3b"), QStringLiteral("c三本B")}, {QStringLiteral("bk3a"), QStringLiteral("c三本A")},
        {QStringLiteral("bk3"), QStringLiteral("c三本")},   {QStringLiteral("bk2b"), QStringLiteral("b二本B")},
        {QStringLiteral("bk2a"), QStringLiteral("b二本A")}, {QStringLiteral("bk2"), QStringLiteral("b二本")},
        {QStringLiteral("bk1"), QStringLiteral("a一本")},
    };
    return table.value(batchCode).toString();
}

QList<Line> linesFromAnswer(const QVariantMap &answer)
{
    QList<Line> lines;
    for (auto it = answer.cbegin(); it != answer.cend(); ++it) {
        const QString key = labelKeyOf(it.key());
        const qint64 score = NumberText::integerOf(it.value());
        if (key.isEmpty() || score == 0)
            continue;
        lines.append({key, score});
    }
    // Descending by code point; a key that begins a longer one comes after it ("c三本B", "c三本A", "c三本").
    std::sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.labelKey > b.labelKey; });
    return lines;
}

Placement placementOf(qint64 score, const QList<qint64> &lines, qint64 maxScore)
{
    const int n = int(lines.size());
    if (n == 0)
        return {0, score, maxScore};
    // Below the lowest line there is no band: the score stands at the foot of the lowest one.
    if (score < lines.at(0))
        return {0, 0, n > 1 ? lines.at(1) - lines.at(0) : maxScore - lines.at(0)};
    // Lines that fall instead of rising are passed over by this walk; the span check in ratioOf keeps
    // a band of 0 or less from dividing.
    for (int i = 0; i < n - 1; ++i) {
        if (score < lines.at(i + 1))
            return {i, score - lines.at(i), lines.at(i + 1) - lines.at(i)};
    }
    return {n, score - lines.at(n - 1), maxScore - lines.at(n - 1)};
}

double ratioOf(const Placement &placement, int lineCount)
{
    const int n = std::max(lineCount, 0);
    double f = placement.span > 0 ? double(placement.offset) / double(placement.span) : 0.0;
    if (!std::isfinite(f))
        f = 0;
    f = std::clamp(f, 0.0, 1.0);
    const int band = std::clamp(placement.band == n && n > 0 ? n - 1 : placement.band, 0, std::max(n - 1, 0));
    const double ratio = (f + band) / double(n + 1);
    return std::isfinite(ratio) ? std::clamp(ratio, 0.0, 1.0) : 0.0;
}

double ratioOfScore(qint64 score, const QList<qint64> &lines, qint64 maxScore)
{
    return ratioOf(placementOf(score, lines, maxScore), int(lines.size()));
}

} // namespace ScoreGraphGeometry
