/*
 * Checks the parts of the personality test that need no window: turning a string of answer letters
 * into a four-letter type, and cutting question text into pieces or refusing it with a localized
 * reason. The first two suites are tables, with one test body run over a list of cases. The last
 * test puts the default question resource through the loader and looks at how its letters are
 * spread over the four pairs, because an unbalanced set of questions could end in a tie.
 */
#include "Controller/Test/TestContentViewController.h"
#include "foundation/Strings.h"

#include <gtest/gtest.h>

namespace {

struct ScoreCase
{
    // Becomes part of the generated test name, so it must be unique in its table and hold ASCII
    // letters and digits.
    const char *name;
    const char *answers;
    const char *type;
};

class ScoringTest : public ::testing::TestWithParam<ScoreCase>
{
};

// The type is built pair by pair (E/I, N/S, F/T, J/P). The first letter needs strictly more hits
// than the second, so a tie gives the second letter. "EEEEEEE" counts E 7 to I 0, while the other
// three pairs stand at 0 to 0, which gives E, S, T, P.
TEST_P(ScoringTest, TypeTakesTheLetterCountedMoreOftenPerPair)
{
    // The answers are decoded as UTF-8 because one case holds a full-width question mark.
    EXPECT_EQ(TestContentViewController::typeForAnswers(QString::fromUtf8(GetParam().answers)),
              QString::fromLatin1(GetParam().type));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ScoringTest,
    ::testing::Values(ScoreCase{"AllE", "EEEEEEE", "ESTP"},
                      ScoreCase{"NoAnswers", "", "ISTP"},
                      ScoreCase{"TieOnEveryAxisGivesTheSecondLetters", "EINSFTJP", "ISTP"},
                      ScoreCase{"TiesInAnyOrder", "PJTFSNIE", "ISTP"},
                      ScoreCase{"FirstLettersWinByOne", "ENFJENFJINSFTJP", "ENFJ"},
                      ScoreCase{"SecondLettersWinByOne", "IIENNSFFTJPP", "INFP"},
                      ScoreCase{"LowerCaseCountsLikeUpperCase", "eenfj", "ENFJ"},
                      ScoreCase{"MixedCaseAddsUp", "eEiNntTfjJ", "ENTJ"},
                      ScoreCase{"LettersOutsideTheSetCountForNothing", "EXYZQ", "ESTP"},
                      ScoreCase{"OnlyForeignLetters", "xyz123？", "ISTP"},
                      ScoreCase{"ForeignLettersDoNotBreakATie", "EIAB", "ISTP"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CountCharTest, CountsEveryOccurrenceWhateverTheCase)
{
    EXPECT_EQ(TestContentViewController::countChar("e", "EeEx"), 3);
    EXPECT_EQ(TestContentViewController::countChar("P", "jjj"), 0);
    // An empty letter must count as 0, not match at each position of the text.
    EXPECT_EQ(TestContentViewController::countChar("", "EEE"), 0);
}

struct ResourceCase
{
    // One question text and what splitting it must give: either a number of pieces, or a refusal
    // with its string key and the number of the bad piece, counted from 1. A piece of 0 means that
    // the message carries no number.
    const char *name;
    QByteArray text;
    int questions;      // 0: refused
    const char *reason; // key of the refusal
    int piece;          // the piece named in the refusal
};

class ResourceTest : public ::testing::TestWithParam<ResourceCase>
{
};

TEST_P(ResourceTest, PiecesAreCheckedBeforeTheTestOpens)
{
    const ResourceCase &c = GetParam();
    // Starts with a marker text so that the success branch proves that splitQuestions() empties
    // the reason itself.
    QString reason = QStringLiteral("unset");
    const QStringList pieces = TestContentViewController::splitQuestions(c.text, &reason);
    EXPECT_EQ(pieces.size(), c.questions);
    if (c.questions > 0) {
        EXPECT_TRUE(reason.isEmpty()) << qPrintable(reason);
        // A usable piece has at least three fields: the question and two answers. Further fields
        // are allowed.
        for (const QString &piece : pieces)
            EXPECT_GE(piece.split(u'@').size(), 3) << qPrintable(piece);
    } else {
        const QString key = QString::fromLatin1(c.reason);
        // The refusal is compared as the finished localized text, with the piece number filled in.
        // "Q1@Ea@Ib#\", a line break and "Q2@Na" must therefore name piece 2, which has two
        // fields.
        EXPECT_EQ(reason, c.piece > 0 ? Strings::format(Strings::localized(key), {c.piece}) : Strings::localized(key));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Resources, ResourceTest,
    ::testing::Values(
        ResourceCase{"ThreeQuestions", "Q1@Ea@Ib#\\\nQ2@Na@Sb#\\\nQ3@Ja@Pb", 3, "", 0},
        ResourceCase{"OneQuestion", "Q1@Ea@Ib", 1, "", 0},
        ResourceCase{"ExtraFieldsAreIgnored", "Q1@Ea@Ib@extra", 1, "", 0},
        ResourceCase{"ByteOrderMarkAndCrLf", "\xEF\xBB\xBFQ1@Ea@Ib#\\\r\nQ2@Fa@Tb", 2, "", 0},
        ResourceCase{"LowerCaseLetters", "Q1@ea@ib", 1, "", 0},
        ResourceCase{"Empty", "", 0, "testing_error_missing", 0},
        ResourceCase{"OnlyWhitespace", " \n ", 0, "testing_error_missing", 0},
        ResourceCase{"PieceWithTwoFields", "Q1@Ea@Ib#\\\nQ2@Na", 0, "testing_error_incomplete", 2},
        ResourceCase{"SeparatorAtTheEnd", "Q1@Ea@Ib#\\\n", 0, "testing_error_incomplete", 2},
        ResourceCase{"EmptyQuestionText", "@Ea@Ib", 0, "testing_error_incomplete", 1},
        ResourceCase{"AnswerWithoutLetter", "Q1@Ea@Ib#\\\nQ2@Xa@Sb", 0, "testing_error_letter", 2},
        ResourceCase{"EmptyAnswer", "Q1@@Ib", 0, "testing_error_letter", 1}),
    [](const auto &info) { return std::string(info.param.name); });

// Counts how many questions ask about each pair. The f[1], f[2] and at(0) accesses below rely on
// the loader having refused pieces with missing fields or empty answers.
TEST(ResourceTest, ShippedQuestionsAreValidAndCoverEveryAxisOddly)
{
    QString reason;
    const QStringList pieces = TestContentViewController::loadQuestions(&reason);
    ASSERT_FALSE(pieces.isEmpty()) << qPrintable(reason);
    // Each question offers both letters of one pair, and each pair is asked an odd number of
    // times, so a run of answers never ties.
    const QStringList pairs{"EI", "NS", "FT", "JP"};
    // Keyed by the pair as spelled in the list above, whichever letter a question offers first.
    QMap<QString, int> perPair;
    for (const QString &piece : pieces) {
        const QStringList f = piece.split(u'@');
        QString letters = QString(f[1].trimmed().at(0).toUpper()) + f[2].trimmed().at(0).toUpper();
        std::sort(letters.begin(), letters.end());
        // Both sides are sorted before comparing, so the order of the answers doesn't matter: a
        // question offering s and then n gives "SN", sorted "NS", and counts for the pair NS. Two
        // letters from different pairs, such as E and N, find nothing and fail.
        const auto pair = std::find_if(pairs.begin(), pairs.end(), [&](const QString &p) {
            QString sorted = p;
            std::sort(sorted.begin(), sorted.end());
            return sorted == letters;
        });
        ASSERT_NE(pair, pairs.end()) << qPrintable(piece);
        ++perPair[*pair];
    }
    // Looping over the pairs, not over the map, also catches a pair that is never asked: value()
    // then gives 0, and 0 % 2 is not 1.
    for (const QString &p : pairs)
        EXPECT_EQ(perPair.value(p) % 2, 1) << qPrintable(p);
}

} // namespace
