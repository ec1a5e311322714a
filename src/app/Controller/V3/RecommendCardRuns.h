#pragma once

#include "ui/AttributedString.h"

#include <QString>

#include <optional>

// The lines of the recommended cards that mix faces, sizes and colours: the ranking and the salary
// figures stand out in blue, the matched name in a larger grey, each over a small grey caption.
class RecommendCardRuns
{
public:
    RecommendCardRuns() = delete;

    // The ranking after its caption (from index 5) in the Latin face, 14, blue.
    static AttributedString ranking(qint64 schRankIndex);
    // The salary above the average: the number (from index 6 to the "%") 14 and its "%" 10, blue; the
    // placeholder's "-" 14 blue.
    static AttributedString salaryRatio(double salaryRatio);
    // The five-year salary: the amount (from index 8) 16 blue, its "￥" 12 blue.
    static AttributedString salary5(qint64 salary5);
    // "prefix name and n more": the name, between the prefix and the word before the count, 14 in the
    // accent grey.
    static AttributedString majorMatch(const std::optional<QString> &matchMajorName, qint64 matchMajorCnt);
    static AttributedString schoolMatch(const std::optional<QString> &matchSchName, qint64 matchSchCnt);
};
