/*
 * Runs the question screen on a set of three questions and checks what an answer changes: the
 * progress shown, the letters collected, the page opened and the settings stored. Each answer adds
 * its letter to a running string, and the last one turns that string into a four-letter type for
 * the result page. The cases with broken question text expect the start button to show a message
 * and leave the intro on top. The last two tests enter the intro with and without a stored type,
 * which decides whether the questions are offered at all.
 */
#include "TestScreenFixture.h"

#include "ui/AlertController.h"
#include "ui/NavigationItem.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class TestFlowTest : public TestScreenTest
{
protected:
    // Counts k from 1 and holds only for a set of three questions. For k = 2 the label reads
    // "(2/3)", the bar stands at 2 of 3 and the question text starts with "2" and a full-width
    // comma.
    static void expectQuestion(TestContentViewController *content, int k, const QString &question)
    {
        EXPECT_EQ(content->progressLabel()->text(), QStringLiteral("(%1/3)").arg(k));
        EXPECT_EQ(content->progressView()->value(), k);
        EXPECT_EQ(content->progressView()->maximum(), 3);
        EXPECT_EQ(content->questionLabel()->text(), QStringLiteral("%1， ").arg(k) + question);
    }
};

TEST_F(TestFlowTest, AWholeRunShowsEachQuestionAndOpensTheResultWithTheType)
{
    TestContentViewController *content = startTest();
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(content->navigationItem()->hidesBackButton());
    expectQuestion(content, 1, QStringLiteral("你喜欢热闹吗"));
    EXPECT_EQ(TestContentViewController::answerTitle(content->answerButton1()), QStringLiteral("    A    喜欢人多热闹"));
    EXPECT_EQ(TestContentViewController::answerTitle(content->answerButton2()), QStringLiteral("    B    喜欢安静独处"));

    tap(content->answerButton1()); // E
    expectQuestion(content, 2, QStringLiteral("你更相信什么"));
    EXPECT_EQ(TestContentViewController::answerTitle(content->answerButton2()), QStringLiteral("    B    经验和事实"));
    tap(content->answerButton1()); // n, lower case
    expectQuestion(content, 3, QStringLiteral("你做事有计划吗"));
    EXPECT_EQ(top<TestContentViewController>(), content);

    tap(content->answerButton1()); // J: the last answer counts
    EXPECT_EQ(content->resultString, QStringLiteral("EnJ"));
    // Three answers take the index to 4, one past the last question, and opening the result does
    // not reset it.
    EXPECT_EQ(content->currentIndex, 4);
    auto *result = top<TestResultViewController>();
    ASSERT_NE(result, nullptr);
    // "EnJ" gives E, N and J. No answer spoke for F or T, and T fills the gap, as it does for
    // "IsP" and ISTP below.
    EXPECT_EQ(result->finalResultString, QStringLiteral("ENTJ"));
    // Nothing is stored before the result page is left.
    EXPECT_FALSE(ToolsUtil::getUserConfig().contains("cp_result"));
    EXPECT_TRUE(events().contains("test_start"));

    // A further answer after the last one opens no second result page.
    content->answerButton2()->click();
    settle();
    EXPECT_EQ(content->resultString, QStringLiteral("EnJ"));
    // Counts over the whole stack, since looking at the top screen alone would not tell one result
    // page from two.
    int results = 0;
    for (ViewController *screen : nav->viewControllers())
        results += qobject_cast<TestResultViewController *>(screen) != nullptr;
    EXPECT_EQ(results, 1);
}

TEST_F(TestFlowTest, AnswersCanBeGivenFromTheKeyboard)
{
    TestContentViewController *content = startTest();
    ASSERT_NE(content, nullptr);
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = content->answerButton2();
        b->setFocus();
        // Space presses the focused button, so the second answers are taken in turn: I, s and P.
        QTest::keyClick(b, Qt::Key_Space);
        settle();
    }
    EXPECT_EQ(content->resultString, QStringLiteral("IsP"));
    auto *result = top<TestResultViewController>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->finalResultString, QStringLiteral("ISTP"));
    EXPECT_FALSE(content->answerButton1()->accessibleName().isEmpty());
}

TEST_F(TestFlowTest, CancelBeforeTheLastAnswerClosesTheQuestionsAndStoresNothing)
{
    // A filter without a type is stored first, so a cancel that wrote one, or rewrote the filter,
    // would show up in the comparison below.
    setUser(RecommendFilter::kSettingsKey, QVariantMap{{"wl", "li"}});
    TestContentViewController *content = startTest();
    ASSERT_NE(content, nullptr);
    tap(content->answerButton1());
    tap(content->answerButton1());
    tap(content->cancelButton());
    flushDeletes();
    EXPECT_NE(top<TestMainViewController>(), nullptr);
    EXPECT_TRUE(events().contains("testing_cancel"));
    EXPECT_FALSE(ToolsUtil::getUserConfig().contains("cp_result"));
    EXPECT_EQ(storedFilter(), (QVariantMap{{"wl", "li"}}));
}

TEST_F(TestFlowTest, RetestFromTheResultStartsTheQuestionsAgain)
{
    TestContentViewController *content = startTest();
    ASSERT_NE(content, nullptr);
    for (int i = 0; i < 3; ++i)
        tap(content->answerButton1());
    auto *result = top<TestResultViewController>();
    ASSERT_NE(result, nullptr);
    tap(result->testAgainButton());
    ASSERT_NE(AlertController::current(), nullptr);
    ASSERT_TRUE(AlertController::current()->triggerAction(Strings::localized("action_yes")));
    settle();
    flushDeletes();
    // The result page goes back to the same question screen, not to a new one, so that screen has
    // to reset itself.
    ASSERT_EQ(top<TestContentViewController>(), content);
    expectQuestion(content, 1, QStringLiteral("你喜欢热闹吗"));
    // Letters left over from the first run would stay in front of the new ones: the next answer
    // would give "EnJI" instead of "I".
    EXPECT_TRUE(content->resultString.isEmpty());
    EXPECT_TRUE(content->finalResultString.isEmpty());
    tap(content->answerButton2());
    EXPECT_EQ(content->resultString, QStringLiteral("I"));
}

struct BrokenCase
{
    const char *name;
    QByteArray text; // empty with missingFile: no file at all
    bool missingFile;
    const char *key;
    // Number of the faulty piece, counted from 1, which is put into the message; 0 means that the
    // message names none.
    int piece;
};

class BrokenResourceTest : public TestFlowTest, public ::testing::WithParamInterface<BrokenCase>
{
};

TEST_P(BrokenResourceTest, TheTestDoesNotOpenAndSaysWhy)
{
    const BrokenCase &c = GetParam();
    if (c.missingFile)
        TestContentViewController::setResourcePathForTesting(dir.filePath("absent.rtf"));
    else
        writeQuestions(c.text);
    TestMainViewController *intro = openIntro();
    tap(intro->startButton());
    EXPECT_EQ(top<TestMainViewController>(), intro);
    const QString key = QString::fromLatin1(c.key);
    const QString expected = c.piece > 0 ? Strings::format(Strings::localized(key), {c.piece}) : Strings::localized(key);
    EXPECT_TRUE(ProgressHUD::isVisible());
    EXPECT_EQ(ProgressHUD::status(), expected);
}

// An empty file gets the same message as a missing one. In ShortPiece the second piece has one
// answer where two are needed, so the message names 2. In BadLetter the first piece has an answer
// starting with Q, which is no letter of a type, so it names 1.
INSTANTIATE_TEST_SUITE_P(Resources, BrokenResourceTest,
                         ::testing::Values(BrokenCase{"MissingFile", "", true, "testing_error_missing", 0},
                                           BrokenCase{"EmptyFile", "", false, "testing_error_missing", 0},
                                           BrokenCase{"ShortPiece", "Q1@Ea@Ib#\\\nQ2@Na", false, "testing_error_incomplete", 2},
                                           BrokenCase{"BadLetter", "Q1@Qa@Ib", false, "testing_error_letter", 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TestFlowTest, IntroWithAStoredTypeShowsItsResultAtOnce)
{
    setUser("cp_result", "INTJ");
    TestMainViewController *intro = openIntro();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top<TestResultViewController>() != nullptr; }));
    EXPECT_EQ(top<TestResultViewController>()->finalResultString, QStringLiteral("INTJ"));
    // The result lies over the intro, which keeps its place at index 1, right above the root.
    EXPECT_EQ(nav->viewControllers().value(1), intro);
}

TEST_F(TestFlowTest, IntroWithoutAStoredTypeStays)
{
    // The first round stores no value at all and the second an empty one, which is what a retest
    // leaves behind. The order matters, because the second round's value stays stored.
    for (const QVariant &value : {QVariant(), QVariant(QString())}) {
        if (value.isValid())
            setUser("cp_result", value);
        TestMainViewController *intro = openIntro();
        // That nothing opens cannot be waited for, so a late result page is given some time to
        // appear.
        TestUtil::spin(50);
        EXPECT_EQ(top<TestMainViewController>(), intro);
        tap(intro->startButton());
        EXPECT_NE(top<TestContentViewController>(), nullptr);
        // Takes the stack back to the root, so the next round's intro does not land on top of
        // these screens.
        nav->popToRootViewController(false);
        flushDeletes();
    }
}

} // namespace
