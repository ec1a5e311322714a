/*
 * Turns a row's raw numbers into display strings, and list rows into major indexes, through static
 * functions that keep no state. Missing values arrive as numbers below a limit or as empty
 * optionals, and each function picks its own substitute. scoreLineMarkup() joins the results of
 * the small text functions into one line of markup.
 */
#include "RecommendCellText.h"

#include "Util/ToolsUtil.h"
#include "foundation/Strings.h"
#include "ui/RichTextLabel.h"

#include <QStringList>

QString RecommendCellText::chanceText(double safeRatio)
{
    // Only a negative ratio means no value; exactly 0 is still shown as a percentage.
    if (safeRatio < 0)
        return QStringLiteral("-");
    return QString::number(ToolsUtil::getFormatPercentValue(safeRatio), 'f', 0) + u'%';
}

QString RecommendCellText::yearText(qint64 toudangYear)
{
    return toudangYear < 1 ? QStringLiteral("-") : QString::number(toudangYear % 100);
}

QString RecommendCellText::scoreText(qint64 toudangScore)
{
    return toudangScore < 1 ? QStringLiteral("-") : QString::number(toudangScore);
}

QString RecommendCellText::scoreCaption(bool isPredict)
{
    return isPredict ? Strings::localized("enroll_predict_toudang_score") : Strings::localized("enroll_toudang_score");
}

QString RecommendCellText::scoreLineMarkup(qint64 toudangYear, bool isPredict, qint64 toudangScore, double safeRatio,
                                           bool boldScore)
{
    // Every piece is a number or one of our own texts; escape them all the same.
    const auto e = [](const QString &text) { return RichTextLabel::escape(text); };
    const QString scoreFont = boldScore ? QStringLiteral(" <font style='font-weight:bold;' size=18 color=#00AFF0>")
                                        : QStringLiteral(" <font size=18 color=#00AFF0>");
    // scoreFont opens a font tag that the literal after the score closes, so the two must stay
    // paired. For 2017 and 600 the line starts with "17", the caption and then 600 in the larger
    // blue font.
    return e(yearText(toudangYear)) + e(scoreCaption(isPredict)) + scoreFont +
           e(scoreText(toudangScore)) + QStringLiteral("</font>    ") + e(Strings::localized("touch_ratio")) +
           QStringLiteral(" <font size=16 color=#00AFF0>") + e(chanceText(safeRatio)) + QStringLiteral("</font>");
}

QString RecommendCellText::rankingText(qint64 schRankIndex)
{
    const QString caption = Strings::localized("recommend_schmaj_ranking");
    if (schRankIndex < 1)
        return caption + QStringLiteral(" -");
    return caption + u' ' + QString::number(schRankIndex);
}

QString RecommendCellText::salaryRatioText(double salaryRatio)
{
    // Here 0 also counts as no value, unlike in chanceText().
    if (salaryRatio <= 0)
        return Strings::localized("recommend_schmaj_salary_text_placeholder");
    const QString value = QString::number(ToolsUtil::getFormatPercentValue(salaryRatio), 'f', 1);
    return Strings::localizedFormat(QStringLiteral("recommend_schmaj_salary_text_value"), {value});
}

QString RecommendCellText::salary5Text(qint64 salary5)
{
    const QVariant value = salary5 < 1 ? QVariant(QStringLiteral("-")) : QVariant(QString::number(salary5));
    return Strings::localizedFormat(QStringLiteral("recommend_schmaj_salary5_text"), {value});
}

QString RecommendCellText::majorMatchText(const std::optional<QString> &matchMajorName, qint64 matchMajorCnt)
{
    // A missing name becomes empty text, and the count goes in unchecked, whereas
    // schoolMatchText() has a separate text for counts below 1.
    return Strings::localizedFormat(QStringLiteral("recommend_schmaj_match_text"),
                                    {matchMajorName.value_or(QString()), matchMajorCnt});
}

QString RecommendCellText::schoolMatchText(const std::optional<QString> &matchSchName, qint64 matchSchCnt)
{
    if (matchSchCnt < 1)
        return Strings::localized("recommend_schmaj_alert_no_match_school");
    return Strings::localizedFormat(QStringLiteral("recommend_schmaj_match_school_text"),
                                    {matchSchName.value_or(QString()), matchSchCnt});
}

QString RecommendCellText::badgeImageName(const std::optional<QString> &difficultLevel)
{
    static const QStringList tiers{QStringLiteral("nan"), QStringLiteral("chong"), QStringLiteral("wen"),
                                   QStringLiteral("bao"), QStringLiteral("no_data")};
    // The match is exact and case-sensitive, so an unknown level never becomes an image name;
    // "wen" gives "wen_icon60X60".
    if (!difficultLevel || !tiers.contains(*difficultLevel))
        return {};
    return *difficultLevel + QStringLiteral("_icon60X60");
}

int RecommendCellText::majorRowCount(int majors)
{
    // 3 majors take 3 rows; 5 majors take 6, the extra one being the banner slot.
    return majors > 3 ? majors + 1 : majors;
}

bool RecommendCellText::isBannerSlot(int majors, int row)
{
    return majors > 3 && row == 3;
}

int RecommendCellText::majorIndexForRow(int majors, int row)
{
    // With 5 majors, rows 0 to 5 give 0, 1, 2, 3, 3, 4. The slot and the row after it share major
    // 3, so ask isBannerSlot() before using the index for row 3.
    return (majors > 3 && row > 3) ? row - 1 : row;
}
