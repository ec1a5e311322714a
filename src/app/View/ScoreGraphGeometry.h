#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// Where a score stands on the score-history graph: the known batch lines in the graph's order, the
// band a score falls in, and the height ratio of its column. Every answer is a real number between 0
// and 1, whatever the lines are: no line known, two equal lines, lines that do not rise, a score below
// the lowest line or above the full mark.
namespace ScoreGraphGeometry {

struct Line
{
    QString labelKey; // first character orders, the rest is shown ("b二本")
    qint64 score = 0;
    QString label() const { return labelKey.mid(1); }
};

// The label key of a batch code, empty for a code the graph does not know.
QString labelKeyOf(const QString &batchCode);

// The lines of a batch-line answer (batch code to line score, number or decimal text): codes the
// graph does not know and values that read as 0 are left out; sorted by label key, descending (the
// lowest line first, "bk1" last).
QList<Line> linesFromAnswer(const QVariantMap &answer);

struct Placement
{
    int band = 0;     // the lookup's band index, n for a score at or above the top line
    qint64 offset = 0;
    qint64 span = 0;
};

// The lookup of a score among the lines, with maxScore the province's full mark.
// Below the lowest line (or with no band under it) the score stands at the foot: band 0, offset 0.
Placement placementOf(qint64 score, const QList<qint64> &lines, qint64 maxScore);

// The height ratio of a placement over n lines: (f + k) / (n + 1), (f + n - 1) / (n + 1) at the top,
// with f = offset / span held to [0, 1] (0 for a span of 0 or less).
double ratioOf(const Placement &placement, int lineCount);

// Both in one.
double ratioOfScore(qint64 score, const QList<qint64> &lines, qint64 maxScore);

} // namespace ScoreGraphGeometry
