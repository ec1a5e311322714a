/*
 * Walks the personality test from the intro to the stored result and back, and also the two ways
 * out of it, cancelling and retaking. A step finds its target by name and role in the tree of
 * accessible interfaces, presses it and lets the screens settle, so the next step sees the new
 * page. The view controllers are used to open pages, wait, scroll and check outcomes.
 */
#include "TestScreenFixture.h"

#include "ui/TableView.h"

#include <QAccessible>
#include <QSignalSpy>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The test as a screen reader user takes it: every step goes through the accessibility interfaces
// (names, roles, press actions), never through widgets.
class TestAccessibilityTest : public TestScreenTest
{
protected:
    // Searches depth first from the window and returns the first match, or null. An invisible node
    // ends the search of its whole branch, so texts on hidden pages are not found.
    QAccessibleInterface *find(const QString &name, QAccessible::Role role) const
    {
        std::function<QAccessibleInterface *(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) -> QAccessibleInterface * {
            if (!node || node->state().invisible)
                return nullptr;
            if (node->role() == role && node->text(QAccessible::Name) == name)
                return node;
            for (int i = 0; i < node->childCount(); ++i) {
                if (QAccessibleInterface *hit = walk(node->child(i)))
                    return hit;
            }
            return nullptr;
        };
        return walk(QAccessible::queryAccessibleInterface(window.get()));
    }

    // A failed ASSERT returns from this helper only; the calling test goes on with its next line.
    void press(const QString &name, QAccessible::Role role = QAccessible::Button)
    {
        QAccessibleInterface *target = find(name, role);
        ASSERT_NE(target, nullptr) << name.toStdString();
        ASSERT_NE(target->actionInterface(), nullptr) << name.toStdString();
        target->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        settle();
        // The spin gives timers and queued calls 100 ms to run, and the second settle takes in
        // what they changed.
        TestUtil::spin(100);
        settle();
    }
};

TEST_F(TestAccessibilityTest, TheWholeTestIsTakenThroughAccessibility)
{
    openIntro();
    press(Strings::localized("test_main_start_test"));
    ASSERT_NE(top<TestContentViewController>(), nullptr);
    press(QStringLiteral("A 喜欢人多热闹"));
    press(QStringLiteral("B 经验和事实"));
    // Two answers have been given, so the counter stands at the third question of three.
    EXPECT_NE(find(QStringLiteral("(3/3)"), QAccessible::StaticText), nullptr);
    press(QStringLiteral("B 到时再说"));
    TestResultViewController *result = top<TestResultViewController>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->finalResultString, QStringLiteral("ESTP"));
    ASSERT_TRUE(TestUtil::waitUntil([&] { return result->answersReceived() == 1; }));
    settle();

    // Each letter of the type and each letter's name is read as a text of its own.
    for (const char *key : {"test_result_e", "test_result_s", "test_result_t", "test_result_p"})
        EXPECT_NE(find(Strings::localized(key), QAccessible::StaticText), nullptr) << key;
    for (const QString &letter : {QStringLiteral("E"), QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("P")})
        EXPECT_NE(find(letter, QAccessible::StaticText), nullptr) << letter.toStdString();

    // The job header reads its name and its count of majors, and unfolds on a press.
    result->tableView()->scrollToSection(2);
    settle();
    // The header's accessible name is the job's name, a full-width comma and the count text filled
    // with 1; the one row after the press matches that count.
    press(QStringLiteral("数据分析师，") + Strings::format(Strings::localized("test_result_match_major"), {1}));
    EXPECT_EQ(result->tableView()->numberOfRows(2), 1);

    press(Strings::localized("accessibility_back"));
    flushDeletes();
    // Back from the result leaves only the root on the stack, not the intro or the questions, and
    // the stored type outlives the page.
    EXPECT_EQ(nav->viewControllers().size(), 1);
    EXPECT_EQ(storedType(), QStringLiteral("ESTP"));
}

TEST_F(TestAccessibilityTest, CancelAndRetestAreReachedThroughAccessibility)
{
    openIntro();
    press(Strings::localized("test_main_start_test"));
    press(QStringLiteral("A 喜欢人多热闹"));
    press(Strings::localized("action_cancel"));
    flushDeletes();
    EXPECT_NE(top<TestMainViewController>(), nullptr);

    // With a type already stored, opening the intro leads on to the result page, which the wait
    // below relies on. The stack is first popped to its root so that the intro is opened afresh.
    setUser("cp_result", "INTJ");
    nav->popToRootViewController(false);
    flushDeletes();
    openIntro();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return top<TestResultViewController>() != nullptr; }));
    settle();
    press(Strings::localized("test_result_test_again"));
    press(Strings::localized("action_yes"));
    flushDeletes();
    EXPECT_NE(top<TestMainViewController>(), nullptr);
    // Confirming the retest clears the stored type as well as returning to the intro.
    EXPECT_EQ(storedType(), QString());
}

} // namespace
