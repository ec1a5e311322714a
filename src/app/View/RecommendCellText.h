#pragma once

#include <QString>

#include <optional>

// The texts of the recommended school and major rows, worked out from a row's numbers and the string
// table. The score line is the one markup text: it is built from numbers and our own texts only.
class RecommendCellText
{
public:
    RecommendCellText() = delete;

    // "-" for a ratio below 0, else the ratio in per cent without decimals (99 for 0.99 to 1.0).
    static QString chanceText(double safeRatio);
    // Two-digit year ("17" for 2017), "-" below 1.
    static QString yearText(qint64 toudangYear);
    // The filing score, "-" below 1.
    static QString scoreText(qint64 toudangScore);
    // The caption after the year: predicted or real filing score.
    static QString scoreCaption(bool isPredict);
    // The markup of the score line; the school cards of search and the form picker show the score in bold.
    static QString scoreLineMarkup(qint64 toudangYear, bool isPredict, qint64 toudangScore, double safeRatio,
                                   bool boldScore = false);
    static QString rankingText(qint64 schRankIndex);
    static QString salaryRatioText(double salaryRatio);
    static QString salary5Text(qint64 salary5);
    static QString majorMatchText(const std::optional<QString> &matchMajorName, qint64 matchMajorCnt);
    static QString schoolMatchText(const std::optional<QString> &matchSchName, qint64 matchSchCnt);

    // The badge image of an admission-chance tier; empty (no badge) for any value we do not know.
    static QString badgeImageName(const std::optional<QString> &difficultLevel);

    // Rows of a major list of n majors: one more (the banner slot at index 3) when n is above 3.
    static int majorRowCount(int majors);
    static bool isBannerSlot(int majors, int row);
    // The major shown by a row: r below 3 and the slot itself show major r, later rows major r - 1.
    static int majorIndexForRow(int majors, int row);
};
