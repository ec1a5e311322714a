/*
 * Checks the overlay's fifth step, where two sliders set the key share and the undergraduate share
 * and the first may not exceed the second. The fixture opens that step on a pinned date; the tests
 * then drag or key the sliders and read their values, the two lines of text, the refusal message
 * and the calls the scripted host recorded. Raising the key share pushes the other along, while
 * lowering the undergraduate share is judged on release and once more when saving.
 */
#include "HomeMaskFixture.h"

#include "foundation/Strings.h"
#include "ui/RichTextLabel.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

class SharesStep : public HomeMaskTest
{
protected:
    // The clock is pinned before the step loads because its lines name the year before: 2026 gives
    // 2025.
    void SetUp() override
    {
        HomeMaskTest::SetUp();
        clock = std::make_unique<Clock::ScopedNow>(QDateTime(QDate(2026, 6, 10), QTime(9, 0)));
        showOverlay();
        mask->loadStep(5);
        settle();
    }
    // Undoes SetUp in reverse: the real clock is back before the base fixture tears down.
    void TearDown() override
    {
        clock.reset();
        HomeMaskTest::TearDown();
    }

    CustomUISlider *keyShare() const { return slider(HomeMaskView::TagZhongbenSlider); }
    CustomUISlider *benShare() const { return slider(HomeMaskView::TagBenSlider); }
    // The tag must belong to a RichTextLabel of the overlay; for another kind of view the cast
    // gives null and the call on it crashes.
    QString line(int tag) const { return qobject_cast<RichTextLabel *>(mask->viewWithTag(tag))->text(); }

    // Where the thumb's centre lies for a value. The centre travels the width less one thumb, so 0
    // lies half a thumb from the left edge, 50 in the middle and 100 half a thumb from the right
    // edge.
    static QPoint pointFor(CustomUISlider *s, int value)
    {
        const qreal travel = s->width() - CustomUISlider::kThumbSize;
        return QPoint(qRound(CustomUISlider::kThumbSize / 2 + travel * value / 100.0), s->height() / 2);
    }
    // A drag with the pointer, let go over the slider or beside it.
    void drag(CustomUISlider *s, int to, bool releaseInside = true)
    {
        // The press lands on the thumb at its present value, so it is the move that follows that
        // changes the value.
        QTest::mousePress(s, Qt::LeftButton, {}, pointFor(s, s->value()));
        QTest::mouseMove(s, pointFor(s, to));
        ASSERT_EQ(s->value(), to);
        // Beside the slider means 40 points under its bottom edge at the same x, so only the place
        // of the release differs, not the value.
        const QPoint release = releaseInside ? pointFor(s, to) : QPoint(pointFor(s, to).x(), s->height() + 40);
        QTest::mouseRelease(s, Qt::LeftButton, {}, release);
        settle();
    }
    // Moves the finger without letting go (the line shows what the finger holds).
    void pressAndMove(CustomUISlider *s, int to)
    {
        // Leaves the button down; release() has to follow before another drag begins.
        QTest::mousePress(s, Qt::LeftButton, {}, pointFor(s, s->value()));
        QTest::mouseMove(s, pointFor(s, to));
    }
    void release(CustomUISlider *s)
    {
        QTest::mouseRelease(s, Qt::LeftButton, {}, pointFor(s, s->value()));
        settle();
    }
    // A message still showing from earlier counts as well, so a test that expects several outcomes
    // dismisses it in between.
    bool refusedText() const
    {
        return ProgressHUD::isVisible() && ProgressHUD::status() == "重点本科占比不能高于本科占比";
    }

    std::unique_ptr<Clock::ScopedNow> clock;
};

TEST_F(SharesStep, ANewPageShowsLastYearAndZeroShares)
{
    EXPECT_EQ(line(HomeMaskView::TagZhongbenLine), "2025年重点本科院校占比0%");
    EXPECT_EQ(line(HomeMaskView::TagBenLine), "2025年本科院校占比0%");
    EXPECT_EQ(keyShare()->value(), 0);
    EXPECT_EQ(benShare()->value(), 0);
    EXPECT_EQ(keyShare()->minimum(), 0);
    EXPECT_EQ(keyShare()->maximum(), 100);
    const QList<QLabel *> ends = mask->step5View()->findChildren<QLabel *>();
    QStringList texts;
    // Whole texts are compared, so the lines that merely end in 0% do not count as end labels.
    for (QLabel *l : ends)
        texts << l->text();
    EXPECT_EQ(texts.count("0%"), 2);
    EXPECT_EQ(texts.count("100%"), 2);
}

TEST_F(SharesStep, RaisingTheKeyShareAboveTheUndergraduateSharePushesItAlong)
{
    drag(benShare(), 40);
    EXPECT_TRUE(mask->actionButton()->isEnabled()) << "any slider movement turns the action on";
    EXPECT_EQ(mask->bkRatioSliderValue(), 40);
    drag(keyShare(), 60);
    EXPECT_EQ(benShare()->value(), 60);
    EXPECT_EQ(line(HomeMaskView::TagZhongbenLine), "2025年重点本科院校占比60%");
    EXPECT_EQ(line(HomeMaskView::TagBenLine), "2025年本科院校占比60%");
    EXPECT_FALSE(refusedText());
}

// The rule is checked when the finger is lifted over the slider; a lower undergraduate share springs
// back, 0 is always accepted.
TEST_F(SharesStep, LettingGoOfAnUndergraduateShareBelowTheKeyShare)
{
    struct Case
    {
        int to;
        bool refused;
        int after;
        QString shown;
    };
    for (const Case &c : {Case{30, true, 60, "60"}, Case{0, false, 0, "0"}, Case{80, false, 80, "80"}}) {
        SCOPED_TRACE(c.to);
        // Without this the refusal of 30 could still be showing when 0 is judged.
        ProgressHUD::dismiss();
        drag(keyShare(), 60); // pushes the undergraduate share to 60 too
        // After the case of 0 the key slider already stands at 60 and may have nothing to push, so
        // this drag makes sure each case starts from 60 and 60.
        drag(benShare(), 60);
        ASSERT_EQ(mask->bkRatioSliderValue(), 60);
        pressAndMove(benShare(), c.to);
        // Held at 30 the line reads 60, held at 80 it reads 80.
        EXPECT_EQ(line(HomeMaskView::TagBenLine), QString("2025年本科院校占比%1%").arg(qMax(60, c.to)))
            << "while the finger is down the line never shows less than the key share";
        release(benShare());
        EXPECT_EQ(refusedText(), c.refused);
        EXPECT_EQ(benShare()->value(), c.after);
        EXPECT_EQ(mask->bkRatioSliderValue(), c.after);
        EXPECT_EQ(line(HomeMaskView::TagBenLine), QString("2025年本科院校占比%1%").arg(c.shown));
    }
}

// Let go beside the slider, a drag skips the check; saving checks again and refuses the pair.
TEST_F(SharesStep, SavingRefusesAKeyShareAboveTheUndergraduateShareWhateverThePointerDid)
{
    drag(keyShare(), 60);
    // The pair is now 60 over 30, a state that a release over the slider would have undone.
    drag(benShare(), 30, /*releaseInside=*/false);
    EXPECT_EQ(benShare()->value(), 30);
    EXPECT_FALSE(refusedText()) << "no check for a finger lifted outside";
    ASSERT_TRUE(mask->actionButton()->isEnabled());
    tapAction();
    EXPECT_TRUE(refusedText());
    // A refused save leaves no trace: the host hears nothing, the overlay stays and no share is
    // stored.
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_FALSE(mask->isHidden());
    EXPECT_FALSE(ToolsUtil::getUserConfig().contains("user_school_bk_ratio"));

    // Put right, it saves.
    drag(benShare(), 70, /*releaseInside=*/false);
    tapAction();
    EXPECT_EQ(host.names(), (QStringList{"gotoShowGuide", "gotoSaveUserConfig"}));
}

TEST_F(SharesStep, SavingHidesTellsTheHostToShowItsGuideStoresThenAsksItToSave)
{
    drag(keyShare(), 30);
    drag(benShare(), 70);
    tapAction();
    ASSERT_EQ(host.names(), (QStringList{"gotoShowGuide", "gotoSaveUserConfig"}));
    // Each recorded call holds the overlay's state and the settings as they were at that moment,
    // which is what proves the order of hiding, guide, storing and saving.
    const ScriptedMaskHost::Call &guide = host.calls.at(0);
    const ScriptedMaskHost::Call &save = host.calls.at(1);
    EXPECT_TRUE(guide.overlayHidden) << "the overlay is on its way out first";
    EXPECT_FALSE(guide.settings.contains("user_school_bk_ratio")) << "the guide comes before the shares are stored";
    EXPECT_DOUBLE_EQ(save.settings.value("user_school_vip_bk_ratio").toDouble(), 0.3);
    EXPECT_DOUBLE_EQ(save.settings.value("user_school_bk_ratio").toDouble(), 0.7);
    EXPECT_EQ(save.settings.value("user_school_vip_bk_ratio").typeId(), QMetaType::Double) << "stored as numbers";
    EXPECT_EQ(save.settings.value("user_school_no_bk_ratio").toString(), "false");
    EXPECT_TRUE(mask->isHidden());

    // A later entry shows the last shares.
    showAgain();
    mask->loadStep(5);
    EXPECT_EQ(keyShare()->value(), 30);
    EXPECT_EQ(benShare()->value(), 70);
}

TEST_F(SharesStep, TheDontKnowButtonStoresThatThereAreNoSharesAndOnlyShowsTheGuide)
{
    // An older share is stored first to show that the button blanks it.
    setUser("user_school_vip_bk_ratio", 0.2);
    tap(mask->dontKnowButton());
    EXPECT_EQ(host.names(), QStringList{"gotoShowGuide"});
    EXPECT_TRUE(host.calls.first().overlayHidden);
    EXPECT_EQ(user("user_school_no_bk_ratio").toString(), "true");
    EXPECT_EQ(user("user_school_vip_bk_ratio").toString(), "");
    EXPECT_EQ(user("user_school_bk_ratio").toString(), "");
    EXPECT_TRUE(mask->isHidden());
}

// Arrow keys move a slider as a short drag that ends over it: the rule runs for each step.
TEST_F(SharesStep, TheKeyboardMovesTheSharesUnderTheSameRule)
{
    benShare()->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(benShare(), Qt::Key_Right);
    settle();
    EXPECT_EQ(benShare()->value(), 5);
    EXPECT_EQ(mask->bkRatioSliderValue(), 5);
    keyShare()->setFocus(Qt::TabFocusReason);
    // Page Up moves by 10, from 0 to 10, past the undergraduate share of 5.
    QTest::keyClick(keyShare(), Qt::Key_PageUp);
    settle();
    EXPECT_EQ(keyShare()->value(), 10);
    EXPECT_EQ(benShare()->value(), 10) << "pushed along";
    EXPECT_EQ(mask->bkRatioSliderValue(), 10);
    benShare()->setFocus(Qt::TabFocusReason);
    // One step left would give 9, under the key share of 10.
    QTest::keyClick(benShare(), Qt::Key_Left);
    settle();
    EXPECT_TRUE(refusedText());
    EXPECT_EQ(benShare()->value(), 10) << "back to the last accepted share";
}

} // namespace
