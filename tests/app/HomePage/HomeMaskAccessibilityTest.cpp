/*
 * Drives the wizard's pages as a keyboard user and a screen reader would, on top of the
 * HomeMaskTest fixture. One test walks through steps 1 to 5 and hands each page to a shared check
 * that compares the controls it finds with those Tab lands on, and reads their accessible names.
 * The others operate the track buttons and a share slider through key presses or accessibility
 * interfaces, then read back the stored value and widget state. Input is followed by settle()
 * before results are read.
 */
#include "HomeMaskFixture.h"

#include "ui/KeyboardFocus.h"

#include <QAccessible>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class HomeMaskAccess : public HomeMaskTest
{
protected:
    void SetUp() override
    {
        HomeMaskTest::SetUp();
        KeyboardFocus::install();
    }

    // Every control of the showing page, with the action and skip buttons when they show.
    QList<QWidget *> controls() const
    {
        QList<QWidget *> out;
        // The search is recursive, and isVisible() is false for a child of a hidden parent, so
        // controls on pages not showing drop out. Testing the TabFocus bit also admits StrongFocus
        // and WheelFocus, which contain it.
        for (QWidget *w : mask->contentView()->findChildren<QWidget *>())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                out << w;
        return out;
    }

    // Walks the Tab chain from the first control and gives what it reached.
    QSet<QWidget *> tabChain(QWidget *first) const
    {
        QSet<QWidget *> reached;
        first->setFocus(Qt::TabFocusReason);
        settle();
        // Tab wraps round within a window, so the walk has no natural end and is capped at 60
        // presses. Each widget is recorded before Tab is pressed on it, so the first one counts
        // too. A page with more than 60 stops would need a higher cap, or its last controls would
        // be reported as unreached.
        for (int i = 0; i < 60 && QApplication::focusWidget(); ++i) {
            reached.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return reached;
    }

    // A page without controls passes with nothing checked, since the loop has nothing to run over.
    // The ASSERT leaves only this helper: the remaining controls of that step are skipped, but the
    // calling test goes on to the next step.
    void expectReachableAndNamed(const char *step)
    {
        SCOPED_TRACE(step);
        const QList<QWidget *> all = controls();
        const QSet<QWidget *> reached = all.isEmpty() ? QSet<QWidget *>() : tabChain(all.first());
        // The range covers the main block of Chinese characters. One such character anywhere in
        // the name is enough, so mixed names like "2025年" match while plain digits or Latin text
        // do not.
        static const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
        for (QWidget *w : all) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(a, nullptr);
            const QString name = a->text(QAccessible::Name);
            EXPECT_TRUE(name.contains(chinese)) << w->metaObject()->className() << " named '" << name.toStdString() << "'";
            EXPECT_TRUE(reached.contains(w)) << name.toStdString() << " is not reached by Tab";
        }
    }
};

TEST_F(HomeMaskAccess, EveryControlOfEveryStepIsReachedByTabAndNamedInChinese)
{
    setLocation("江苏");
    showOverlay();
    expectReachableAndNamed("step 1");
    mask->loadStep(2);
    // The ratio 0.5 given here is what the ring must later read out as "50%".
    mask->reLoadStep2({{"year", "2025"}, {"people_cnt", "412000"}, {"bk_touch_ratio", 0.5}});
    expectReachableAndNamed("step 2");
    // A page of figures: nothing to press, but each figure is read out with what it is.
    for (int tag : {HomeMaskView::TagApplyBar, HomeMaskView::TagEnrollBar, HomeMaskView::TagBenRing, HomeMaskView::TagOutsideRing}) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(mask->viewWithTag(tag));
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << tag;
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(mask->viewWithTag(HomeMaskView::TagBenRing))->text(QAccessible::Name),
              "本科上线率 50%");
    mask->loadStep(3);
    expectReachableAndNamed("step 3");
    mask->loadStep4({{"year", "2025"}, {"score_list", QVariantList{QVariantMap{{"score", 600}, {"people_cnt", 20}}}}});
    expectReachableAndNamed("step 4");
    mask->loadStep(5);
    expectReachableAndNamed("step 5");
}

TEST_F(HomeMaskAccess, StepOneCanBeDoneWithTheKeyboardAlone)
{
    setLocation("北京");
    showOverlay();
    QPushButton *science = button(HomeMaskView::TagScienceButton);
    science->setFocus(Qt::TabFocusReason);
    QTest::keyClick(science, Qt::Key_Tab);
    QWidget *arts = QApplication::focusWidget();
    ASSERT_EQ(arts, button(HomeMaskView::TagArtsButton));
    QTest::keyClick(arts, Qt::Key_Space);
    settle();
    EXPECT_EQ(user("user_wenli").toString(), "wen");
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(arts);
    EXPECT_TRUE(a->state().checked) << "a screen reader hears the chosen track";
    QTest::keyClick(arts, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), mask->actionButton());
    QTest::keyClick(mask->actionButton(), Qt::Key_Return);
    // Moves the step clock by the action delay, so the host call can be checked without a real
    // wait.
    StepClock::advanceForTesting(HomeMaskView::kActionDelayMs);
    settle();
    EXPECT_EQ(host.names(), QStringList{"gotoSubmitEducationBasicInfo"});
}

TEST_F(HomeMaskAccess, ScreenReadersSeeTheSharesAsSlidersTheyCanSet)
{
    showOverlay();
    mask->loadStep(5);
    CustomUISlider *ben = slider(HomeMaskView::TagBenSlider);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(ben);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Slider);
    EXPECT_EQ(a->text(QAccessible::Name), "本科院校占比");
    ASSERT_NE(a->valueInterface(), nullptr);
    // Sets the value through the accessibility interface alone, with no mouse or key event, so
    // both the slider and the mask's own value have to follow from it.
    a->valueInterface()->setCurrentValue(45);
    settle();
    EXPECT_EQ(ben->value(), 45);
    EXPECT_EQ(mask->bkRatioSliderValue(), 45) << "a value set by a screen reader is accepted as a lifted finger";
    EXPECT_TRUE(mask->actionButton()->isEnabled());
}

TEST_F(HomeMaskAccess, ScreenReadersChooseTheTrackByItsToggleAction)
{
    setLocation("北京");
    showOverlay();
    // The cases run in order on one page: arts stores "wen", science then switches to "li", and
    // the repeated science toggles a button already checked, which must stay checked and keep
    // "li".
    const struct
    {
        int tag;
        const char *stored;
    } cases[] = {{HomeMaskView::TagArtsButton, "wen"}, {HomeMaskView::TagScienceButton, "li"}, {HomeMaskView::TagScienceButton, "li"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(button(c.tag));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(a->actionInterface(), nullptr);
        a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        settle();
        EXPECT_EQ(user("user_wenli").toString(), c.stored);
        // The chosen track stays chosen, the other is not.
        EXPECT_TRUE(button(c.tag)->isChecked());
        const int other = c.tag == HomeMaskView::TagArtsButton ? HomeMaskView::TagScienceButton : HomeMaskView::TagArtsButton;
        EXPECT_FALSE(button(other)->isChecked());
        EXPECT_TRUE(mask->actionButton()->isEnabled());
    }
}

} // namespace
