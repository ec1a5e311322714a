// Where a score stands on the score-history graph: the order of the batch lines, the band and the
// height ratio of a column, over ordinary lines and the edges (no line, equal lines, falling lines,
// a score below the lowest line or above the full mark).
#include "View/ScoreGraphGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ScoreGraphGeometry;

namespace {

// Reduces lines to their scores in the order given, with no sorting, so comparing the result
// checks order as well as content.
QList<qint64> scoresOf(const QList<Line> &lines)
{
    QList<qint64> out;
    for (const Line &l : lines)
        out << l.score;
    return out;
}

} // namespace

TEST(ScoreGraphGeometry, LinesAreKnownCodesWithAValueInTheGraphsOrder)
{
    const QVariantMap all{{"bk1", 560}, {"bk2", "500"}, {"bk2a", 490}, {"bk2b", 480}, {"bk3", 460},
                          {"bk3a", 455}, {"bk3b", 450}, {"zk1", 300}, {"zk2", 250}};
    QStringList labels;
    for (const Line &l : linesFromAnswer(all))
        labels << l.label();
    // The list starts at the graph's foot: zk2 at 250 comes first and bk1 at 560 last. Placement
    // counts bands from that same end.
    EXPECT_EQ(labels, (QStringList{"专二", "专一", "三本B", "三本A", "三本", "二本B", "二本A", "二本", "一本"}));

    // Zero, empty, words and unknown codes are left out; a decimal text counts.
    const QList<Line> some = linesFromAnswer({{"bk1", 520}, {"bk2", "450"}, {"zk1", 300}, {"zk2", 0},
                                              {"bk3", ""}, {"bk3a", "abc"}, {"vip", 700}});
    EXPECT_EQ(scoresOf(some), (QList<qint64>{300, 450, 520}));
    // The key carries a leading letter that the label checked above does not show.
    EXPECT_EQ(some.first().labelKey, QStringLiteral("d专一"));
}

struct PlacementCase
{
    const char *name;
    qint64 score;
    QList<qint64> lines;
    qint64 max;
    // Index of the line at the score's foot, counted from 0. From the last line upwards it is the
    // number of lines instead, so with three lines it goes from 1 straight to 3.
    int band;
    // Points above the foot line, or above zero when there are no lines. It is 0 below the lowest
    // line and is not capped at the span: 800 over 520 gives 280 of 230.
    qint64 offset;
    // Distance from the foot line to the next one, or to the full mark from the last line; 0 when
    // the two meet.
    qint64 span;
    double ratio;
};

TEST(ScoreGraphGeometry, PlacementAndRatioOverOrdinaryAndEdgeLines)
{
    const QList<qint64> three{300, 450, 520};
    // With n lines the height is cut into n + 1 equal shares, and the ratio is (offset / span +
    // band) / (n + 1). In the top band the count is one less: 600 gives (80/230 + 2) / 4. The
    // fraction stops at 1, so the full mark reaches 3/4 and the top share stays empty.
    const PlacementCase cases[] = {
        {"inside the second band", 480, three, 750, 1, 30, 70, (30.0 / 70 + 1) / 4},
        {"on a line: the foot of its band", 450, three, 750, 1, 0, 70, 1.0 / 4},
        {"above the top line: the top label's band", 600, three, 750, 3, 80, 230, (80.0 / 230 + 2) / 4},
        {"at the full mark", 750, three, 750, 3, 230, 230, 3.0 / 4},
        {"above the full mark: held at the top of its band", 800, three, 750, 3, 280, 230, 3.0 / 4},
        {"on the lowest line", 300, three, 750, 0, 0, 150, 0},
        {"below the lowest line: at the foot", 120, three, 750, 0, 0, 150, 0},
        {"no line known: a share of the full mark", 375, {}, 750, 0, 375, 750, 0.5},
        {"no line and no full mark", 375, {}, 0, 0, 375, 0, 0},
        {"one line, score above it", 600, {500}, 750, 1, 100, 250, (100.0 / 250) / 2},
        {"one line, score below it", 400, {500}, 750, 0, 0, 250, 0},
        {"two equal lowest lines", 470, {450, 450, 520}, 750, 1, 20, 70, (20.0 / 70 + 1) / 4},
        {"a top line equal to the full mark", 750, {450, 750}, 750, 2, 0, 0, 1.0 / 3},
        {"falling lines", 550, {500, 400}, 750, 2, 150, 350, (150.0 / 350 + 1) / 3},
        {"a negative score", -20, three, 750, 0, 0, 150, 0},
    };
    for (const PlacementCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Placement p = placementOf(c.score, c.lines, c.max);
        EXPECT_EQ(p.band, c.band);
        EXPECT_EQ(p.offset, c.offset);
        EXPECT_EQ(p.span, c.span);
        const double ratio = ratioOfScore(c.score, c.lines, c.max);
        EXPECT_TRUE(std::isfinite(ratio));
        EXPECT_GE(ratio, 0.0);
        EXPECT_LE(ratio, 1.0);
        EXPECT_NEAR(ratio, c.ratio, 1e-9);
    }
}

TEST(ScoreGraphGeometry, RatioOfAnyPlacementIsAShareEvenForNonsense)
{
    // In turn: no span, a negative offset, a band past the three lines, a negative band, and a
    // negative span.
    const Placement nonsense[] = {{0, 5, 0}, {0, -5, 10}, {9, 5, 10}, {-3, 5, 10}, {2, 100, -10}};
    for (const Placement &p : nonsense) {
        const double ratio = ratioOf(p, 3);
        EXPECT_TRUE(std::isfinite(ratio));
        EXPECT_GE(ratio, 0.0);
        EXPECT_LE(ratio, 1.0);
    }
    // Without lines the whole height is one share, so 5 of 10 is half.
    EXPECT_DOUBLE_EQ(ratioOf({0, 5, 10}, 0), 0.5);
}
