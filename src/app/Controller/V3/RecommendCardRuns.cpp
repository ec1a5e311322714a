/*
 * Builds the mixed-style lines of the cards as AttributedString values. Each line takes its
 * finished wording from RecommendCellText; apart from the ranking, whose runs SchoolCardView
 * makes, it starts whole in small grey and then has stretches restyled by character position.
 * Those positions are fixed indexes or searches in the text, so they must stay in step with the
 * wording RecommendCellText produces.
 */
#include "RecommendCardRuns.h"

#include "View/RecommendCellText.h"
#include "View/SchoolCardView.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"

namespace {

const QColor kGreyText(181, 181, 181);
const QColor kBlue(0, 175, 240);
const QColor kAccentGrey(158, 158, 174);

QFont medium(qreal size)
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), size);
}

QFont latinMedium(qreal size)
{
    return Fonts::fontWithName(QStringLiteral("HelveticaNeue-Medium"), size);
}

// From start up to (not including) end, in one font and colour; nothing when end was not found.
void style(AttributedString &text, int start, int end, const QFont &font, const QColor &color)
{
    // A search that found nothing gives -1, which is below any start used here, so the line keeps
    // its base style.
    if (end < start)
        return;
    text.setFont(font, start, end - start);
    text.setColor(color, start, end - start);
}

// The matched name sits between the prefix and the word that introduces the count.
AttributedString matchLine(const QString &line, const char *prefixKey, const char *wordKey)
{
    AttributedString text(line, medium(12), kGreyText);
    const int start = int(Strings::localized(prefixKey).size());
    const QString word = Strings::localized(wordKey);
    // The search starts after the prefix, so the same word inside the prefix is not taken for the
    // end. With a prefix of 3 characters and the word at 7, characters 3 to 6 are restyled.
    const int end = word.isEmpty() ? -1 : int(line.indexOf(word, start));
    style(text, start, end, medium(14), kAccentGrey);
    return text;
}

} // namespace

AttributedString RecommendCardRuns::ranking(qint64 schRankIndex)
{
    return SchoolCardView::rankingRuns(RecommendCellText::rankingText(schRankIndex), medium(12), latinMedium(14));
}

AttributedString RecommendCardRuns::salaryRatio(double salaryRatio)
{
    AttributedString text(RecommendCellText::salaryRatioText(salaryRatio), medium(12), kGreyText);
    if (salaryRatio > 0) {
        const int percent = int(text.string().indexOf(u'%'));
        // With "%" at index 8, characters 6 and 7 get size 14 and index 8 gets size 10; without a
        // "%" the large size runs to the end.
        style(text, 6, percent < 0 ? text.length() : percent, latinMedium(14), kBlue);
        if (percent >= 0)
            style(text, percent, percent + 1, latinMedium(10), kBlue);
    } else {
        // Zero and negative ratios come here too, and only a "-" in the text is coloured.
        const int dash = int(text.string().indexOf(u'-'));
        if (dash >= 0)
            style(text, dash, dash + 1, medium(14), kBlue);
    }
    return text;
}

AttributedString RecommendCardRuns::salary5(qint64 salary5)
{
    AttributedString text(RecommendCellText::salary5Text(salary5), medium(12), kGreyText);
    style(text, 8, text.length(), medium(16), kBlue);
    // Done after the amount, because the sign may lie inside that stretch and its smaller size has
    // to win.
    const int yuan = int(text.string().indexOf(QStringLiteral("￥")));
    if (yuan >= 0)
        style(text, yuan, yuan + 1, medium(12), kBlue);
    return text;
}

AttributedString RecommendCardRuns::majorMatch(const std::optional<QString> &matchMajorName, qint64 matchMajorCnt)
{
    return matchLine(RecommendCellText::majorMatchText(matchMajorName, matchMajorCnt), "recommend_schmaj_match_text_prefix",
                     "recommend_schmaj_match_major");
}

AttributedString RecommendCardRuns::schoolMatch(const std::optional<QString> &matchSchName, qint64 matchSchCnt)
{
    // Without a matching school there is no name to pick out, so the whole line stays grey.
    if (matchSchCnt < 1)
        return AttributedString(RecommendCellText::schoolMatchText(matchSchName, matchSchCnt), medium(12), kGreyText);
    return matchLine(RecommendCellText::schoolMatchText(matchSchName, matchSchCnt),
                     "recommend_schmaj_match_school_text_prefix", "recommend_schmaj_match_school");
}
