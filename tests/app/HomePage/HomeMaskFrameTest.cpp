/*
 * Drives the overlay from outside and checks geometry, texts, enabled states, stored settings and
 * the calls the scripted host wrote down. Starting settings and the location go into storage
 * before showOverlay, so that the new overlay finds them. Delayed actions run when a test advances
 * the manual clock; settle just spins the event loop and leaves that clock where it is. Tests that
 * loop over cases build a fresh overlay per pass, while stored settings, recorded calls and info
 * texts outlive it and are reset by hand where they matter.
 */
#include "HomeMaskFixture.h"

#include "View/ApplyColumnView.h"
#include "View/CircleView.h"
#include "View/PageIndicatorView.h"
#include "View/Select/SelectPaintedButton.h"

#include "foundation/Strings.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using Frame = HomeMaskTest;

// Reads the Window role of the bar's palette, the role the two indicator colours are compared in.
// The index must exist, because QList::at has no fallback for one out of range.
QColor barColour(PageIndicatorView *indicator, int i)
{
    return indicator->bars().at(i)->palette().color(QPalette::Window);
}

TEST_F(Frame, ANewOverlayShowsStepOneWithTheActionOffAndTheFirstBarCurrent)
{
    showOverlay();
    EXPECT_EQ(mask->geometry(), window->rect());
    EXPECT_EQ(mask->contentView()->geometry(), QRect(20, 151, 335, 365));
    EXPECT_EQ(mask->visibleStep(), 1);
    EXPECT_FALSE(mask->isDirectAddScore());
    EXPECT_FALSE(mask->actionButton()->isEnabled());
    EXPECT_EQ(mask->actionButton()->text(), "确定");
    // isHidden reads the button's own flag, whereas isVisible would also be false if a parent were
    // not shown.
    EXPECT_TRUE(mask->skipButton()->isHidden());
    auto *info = qobject_cast<QLabel *>(mask->viewWithTag(HomeMaskView::TagInfoLine));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->text(), Strings::localized("home_mask_type_info1"));
    EXPECT_TRUE(mask->isHeaderTitleRaised());
    auto *indicator = qobject_cast<PageIndicatorView *>(mask->viewWithTag(HomeMaskView::TagPageIndicator));
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_EQ(barColour(indicator, 0), PageIndicatorView::kCurrentColor);
    EXPECT_EQ(barColour(indicator, 1), PageIndicatorView::kOtherColor);
    // The info line straddles the header's foot; the action button stands 31.5 above the box's foot.
    EXPECT_EQ(info->geometry(), QRect(65, 42, 335 - 130, 34));
    // QRect::bottom() is top + height - 1, so the 1 is added back to get the real edge. Here 365 -
    // 31.5 = 333.5, which qRound takes to 334.
    EXPECT_EQ(mask->actionButton()->geometry().bottom() + 1, qRound(365 - 31.5));
}

TEST_F(Frame, CreatingTheOverlayStoresTheFullMarkOnlyWhenNoneIsStored)
{
    struct Case
    {
        QVariant stored;
        QString expected;
    };
    // The stored 480 must survive the creation of the overlay; a settings map without the key must
    // end up with 750.
    for (const Case &c : {Case{QVariant(), "750"}, Case{QString("480"), "480"}, Case{QString(""), "750"}}) {
        SCOPED_TRACE(c.expected.toStdString() + " from " + c.stored.toString().toStdString());
        QVariantMap u;
        // An invalid QVariant leaves the key out of the map, which is a different case from a key
        // that holds a value.
        if (c.stored.isValid())
            u.insert("gaokao_max_score", c.stored);
        // Replaces the whole settings map, so nothing the previous pass stored is left. It has to
        // come before showOverlay, since creating the overlay is the step under test.
        ToolsUtil::saveUserConfigToNSUserDefaults(u);
        // Assigning the new window destroys the previous one together with the overlay it owns, so
        // a loop can call this repeatedly.
        showOverlay();
        EXPECT_EQ(user("gaokao_max_score").toString(), c.expected);
    }
}

// Step 1's action: the province's full mark is fixed, the host is asked to submit, the overlay fades.
TEST_F(Frame, StepOneActionStoresTheProvincesFullMarkThenSubmitsAndCloses)
{
    struct Case
    {
        QString province;
        QVariant storedBefore;
        QString expected;
    };
    // With nothing stored, creation puts in 750 first, and the action must then replace it with
    // 480 for 江苏 and 900 for 海南. The 680 stored beforehand for 广东 must come through unchanged.
    for (const Case &c : {Case{"江苏", QVariant(), "480"}, Case{"海南", QVariant(), "900"}, Case{"北京", QVariant(), "750"},
                          Case{"广东", QString("680"), "680"}}) {
        SCOPED_TRACE(c.province.toStdString());
        ToolsUtil::saveUserConfigToNSUserDefaults(
            c.storedBefore.isValid() ? QVariantMap{{"gaokao_max_score", c.storedBefore}} : QVariantMap{});
        setLocation(c.province);
        // The host belongs to the fixture and outlives each overlay, so calls from the previous
        // province would otherwise be counted again.
        host.calls.clear();
        showOverlay();
        tap(button(HomeMaskView::TagScienceButton));
        ASSERT_TRUE(mask->actionButton()->isEnabled());
        tapAction();
        ASSERT_EQ(host.names(), QStringList{"gotoSubmitEducationBasicInfo"});
        // A reference into the host's list, valid as long as no call is added or cleared while it
        // is in use.
        const ScriptedMaskHost::Call &call = host.calls.first();
        EXPECT_TRUE(call.withCompletion);
        EXPECT_FALSE(call.overlayHidden) << "the overlay closes after the host was asked";
        // The settings are the copy taken when the host was called, so this proves the full mark
        // was stored before the request and not merely by the end of the test.
        EXPECT_EQ(call.settings.value("gaokao_max_score").toString(), c.expected);
        EXPECT_EQ(call.settings.value("user_wenli").toString(), "li");
        EXPECT_TRUE(mask->isHidden());
        // The exact comparison works because animations are off and the fade reaches its end value
        // at once.
        EXPECT_EQ(ViewAlpha::alpha(mask), 0.0);
        // The statistics the host hands back are not the overlay's to show.
        host.lastCompletion(QVariantMap{{"year", "2025"}});
        // Gives anything the completion may have queued a chance to run before the overlay is
        // checked again.
        settle();
        EXPECT_TRUE(mask->isHidden());
    }
}

// A second tap restarts the wait. On the manual clock the taps come at 0 and 150; at 300 the first
// tap is 300 old but the second only 150, so nothing may run yet. At 350 the second tap is 200 old
// and the action must have run.
TEST_F(Frame, TapsWithinTheShortDelayRunTheActionOnce)
{
    setLocation("北京");
    showOverlay();
    tap(button(HomeMaskView::TagArtsButton));
    tap(mask->actionButton());
    StepClock::advanceForTesting(150);
    EXPECT_TRUE(host.calls.isEmpty()) << "nothing before the delay has passed since the last tap";
    tap(mask->actionButton());
    StepClock::advanceForTesting(150);
    EXPECT_TRUE(host.calls.isEmpty());
    StepClock::advanceForTesting(50);
    settle();
    EXPECT_EQ(host.names(), QStringList{"gotoSubmitEducationBasicInfo"});
    // Long after both taps, a call still pending from the first one would show up as a second
    // entry.
    StepClock::advanceForTesting(1000);
    EXPECT_EQ(host.calls.size(), 1);
}

// The action turns on once a usable province and a track are both known, in either order.
TEST_F(Frame, StepOneActionNeedsAUsableProvinceAndATrack)
{
    struct Case
    {
        const char *name;
        QString storedProvince;
        QString pickedProvince; // empty: none picked
        bool trackFirst;
        bool tapTrack;
        bool enabled;
        // True requires the message to be on screen; false leaves the message unchecked.
        bool noDataText;
    };
    const Case cases[] = {
        {"province then track", "", "山东", false, true, true, false},
        {"track then province", "", "山东", true, true, true, false},
        {"stored province, track", "河南", "", false, true, true, false},
        {"province without a track", "", "山东", false, false, false, false},
        {"track without a province", "", "", true, true, false, false},
        {"located 西藏", "", "西藏", true, true, false, true},
        {"located 浙江", "", "浙江", true, true, false, true},
        {"stored 浙江, track", "浙江", "", false, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ToolsUtil::saveUserConfigToNSUserDefaults({});
        // The location lives in the app settings, apart from the user settings, so both maps are
        // emptied to keep one case's province or track out of the next.
        ToolsUtil::saveAppConfigToNSUserDefaults({});
        // Info texts last a hundred times longer in this fixture, so the message for 西藏 would
        // still be up when the 浙江 case looks for its own.
        ProgressHUD::dismiss();
        if (!c.storedProvince.isEmpty())
            setLocation(c.storedProvince);
        showOverlay();
        // The order flag matters only when a track is tapped at all; with tapTrack false neither
        // of the two branches runs.
        if (c.trackFirst && c.tapTrack)
            tap(button(HomeMaskView::TagScienceButton));
        if (!c.pickedProvince.isEmpty()) {
            // A located province arrives from the host as the picker's would.
            setLocation(c.pickedProvince);
            // Posts the located-province notification, not the one pickProvince sends. The first
            // list entry names the screen it is meant for, the second the province.
            NotificationCenter::defaultCenter().post("Notification_Get_Location", QVariantList{"home", c.pickedProvince});
            settle();
            // The button shows the province even when there is no data for it, as with 西藏; just
            // the action stays off.
            EXPECT_EQ(button(HomeMaskView::TagProvinceButton)->text(), c.pickedProvince);
        }
        if (!c.trackFirst && c.tapTrack)
            tap(button(HomeMaskView::TagScienceButton));
        EXPECT_EQ(mask->actionButton()->isEnabled(), c.enabled);
        if (c.noDataText) {
            EXPECT_TRUE(ProgressHUD::isVisible());
            EXPECT_EQ(ProgressHUD::status(), QString("暂不支持%1的数据，请选择其他省份").arg(c.pickedProvince));
        }
    }
}

// The first entry of the notification's list decides whether the province is taken over. With
// "submit_gaokao" in place of "home", the overlay must come to the front but keep 北京.
TEST_F(Frame, AProvinceChosenForAnotherScreenOnlyBringsTheOverlayForward)
{
    setLocation("北京");
    showOverlay();
    // The window owns this widget and deletes it, so the test does not.
    auto *other = new QWidget(window.get());
    other->setGeometry(window->rect());
    other->show();
    other->raise();
    NotificationCenter::defaultCenter().post("Notification_Selected_Location", QVariantList{"submit_gaokao", "江苏"});
    settle();
    // raise() moves a widget to the end of its parent's child list, so the last direct child is
    // the one in front.
    EXPECT_EQ(window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).last(), mask.data())
        << "the overlay is in front again";
    EXPECT_EQ(button(HomeMaskView::TagProvinceButton)->text(), "北京");
    EXPECT_FALSE(mask->actionButton()->isEnabled());
}

TEST_F(Frame, TheTrackButtonsChooseOneTrack)
{
    showOverlay();
    QPushButton *science = button(HomeMaskView::TagScienceButton);
    QPushButton *arts = button(HomeMaskView::TagArtsButton);
    tap(science);
    EXPECT_EQ(user("user_wenli").toString(), "li");
    EXPECT_TRUE(science->isChecked());
    // An ordinary checkable button would switch itself off on this second tap.
    tap(science);
    EXPECT_TRUE(science->isChecked()) << "a tap on the chosen track keeps it";
    tap(arts);
    EXPECT_EQ(user("user_wenli").toString(), "wen");
    EXPECT_TRUE(arts->isChecked());
    EXPECT_FALSE(science->isChecked());
    // The fill and title colours belong to the painted button class, so the plain button pointers
    // are cast; the assertion below stops the test if either cast yields null.
    auto *artsFace = qobject_cast<SelectPaintedButton *>(arts);
    auto *scienceFace = qobject_cast<SelectPaintedButton *>(science);
    ASSERT_TRUE(artsFace && scienceFace);
    EXPECT_EQ(artsFace->fillColor(), QColor(0, 170, 240));
    EXPECT_EQ(artsFace->titleColor(), QColor(Qt::white));
    EXPECT_EQ(scienceFace->fillColor(), QColor(Qt::white));
    EXPECT_EQ(scienceFace->titleColor(), QColor(30, 30, 30));
}

TEST_F(Frame, TheProvinceButtonAsksTheHostForThePicker)
{
    setLocation("湖北");
    showOverlay();
    QPushButton *province = button(HomeMaskView::TagProvinceButton);
    EXPECT_EQ(province->text(), "湖北");
    EXPECT_EQ(province->accessibleName(), "高考省份：湖北");
    // The scripted host records the request and opens nothing, so the button keeps 湖北 until
    // pickProvince stores and announces the new one.
    tap(province);
    EXPECT_EQ(host.names(), QStringList{"gotoSelectLocationFromMaskView"});
    pickProvince("四川");
    EXPECT_EQ(province->text(), "四川");
    EXPECT_EQ(province->accessibleName(), "高考省份：四川");
}

TEST_F(Frame, AHiddenOverlayShownAgainKeepsItsPagesAndFlag)
{
    showOverlay();
    mask->loadStep(5);
    // Kept to compare addresses later: loading step 5 again must give this same page, not a
    // rebuilt one.
    QWidget *step5 = mask->step5View();
    tap(mask->dontKnowButton());
    EXPECT_TRUE(mask->isHidden());
    showAgain();
    EXPECT_TRUE(mask->isVisible());
    EXPECT_EQ(ViewAlpha::alpha(mask), 1.0);
    mask->loadStep(5);
    EXPECT_EQ(mask->step5View(), step5);
    // The direct-entry flag was set by the first loadStep(5) and must outlast hiding and showing.
    EXPECT_TRUE(mask->isDirectAddScore());
    EXPECT_NE(mask->step1View(), nullptr);
}

// The wizard closed and opened again at once (the track stored, then 添加成绩 pressed within the close's
// fade): the fade out gives way to the fade in, so the overlay is never hidden on the way and its field
// keeps the keyboard.
TEST_F(Frame, AnOverlayShownAgainWhileItFadesOutStaysShownAndKeepsItsField)
{
    showOverlay();
    enterAtStep3();
    QLineEdit *score = field(HomeMaskView::TagScoreField);
    ASSERT_TRUE(score->hasFocus());
    // Counting starts after the overlay is up and the field has focus, so events from setting up
    // the scene are left out.
    TestUtil::ShowHideCounter events(mask);
    // With animations off the fade out would finish at once and hide the overlay, leaving no
    // overlap to test.
    Animations::setEnabled(true);
    mask->hiddenMaskView();
    // Follows the hide with no event loop turn in between, so the fade out is still under way when
    // the fade in starts.
    showAgain();
    ASSERT_TRUE(TestUtil::waitUntil([&] { return ViewAlpha::alpha(mask) >= 1.0; }, 5000));
    // Longer than a fade: one still running would have ended by now.
    TestUtil::spin(HomeMaskView::kFadeMs + 100);
    // A hide followed by a quick show would still end up visible, so the final state alone could
    // not reveal it; it would also cost the field its focus.
    EXPECT_EQ(events.hides, 0);
    EXPECT_TRUE(mask->isVisible());
    EXPECT_EQ(ViewAlpha::alpha(mask), 1.0);
    EXPECT_TRUE(score->hasFocus()) << "focus went to " << (focused() ? focused()->metaObject()->className() : "nothing");
}

TEST_F(Frame, DirectEntryAtStepThreeHidesProgressAndTakesTheDirectPathAfterwards)
{
    showOverlay();
    enterAtStep3();
    EXPECT_TRUE(mask->isDirectAddScore());
    EXPECT_EQ(mask->visibleStep(), 3);
    EXPECT_FALSE(mask->viewWithTag(HomeMaskView::TagPageIndicator)->isVisible());
    EXPECT_EQ(mask->actionButton()->text(), "确定");
    EXPECT_FALSE(mask->actionButton()->isEnabled());
    EXPECT_TRUE(mask->skipButton()->isVisible());
    auto *info = qobject_cast<QLabel *>(mask->viewWithTag(HomeMaskView::TagInfoLine));
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->text(), Strings::localized("home_mask_type_info2"));
    EXPECT_EQ(focused(), field(HomeMaskView::TagScoreField)) << "the keyboard opens on the score";

    // The rank of 20 fits within the grade size of 300, which the action needs before it turns on.
    type(HomeMaskView::TagScoreField, "600");
    type(HomeMaskView::TagRankField, "20");
    type(HomeMaskView::TagGradeSizeField, "300");
    tapAction();
    ASSERT_EQ(host.names(), QStringList{"gotoSubmitLastScoreInfo"});
    EXPECT_FALSE(host.calls.first().withCompletion) << "a direct entry waits for no answer";

    // The skip button closes the overlay without submitting.
    showAgain();
    // The submitted score may have moved the overlay on to another step, so step 3 is entered
    // again before the skip button is tried.
    enterAtStep3();
    tap(mask->skipButton());
    EXPECT_TRUE(mask->isHidden());
    // The list was not cleared, so the single entry is the earlier submission and skipping added
    // none.
    EXPECT_EQ(host.calls.size(), 1);
}

TEST_F(Frame, DirectEntryAtStepFiveHidesTheSkipButtonAndTheIndicator)
{
    showOverlay();
    mask->loadStep(5);
    EXPECT_EQ(mask->visibleStep(), 5);
    EXPECT_TRUE(mask->skipButton()->isHidden());
    EXPECT_FALSE(mask->viewWithTag(HomeMaskView::TagPageIndicator)->isVisible());
    EXPECT_EQ(qobject_cast<QLabel *>(mask->viewWithTag(HomeMaskView::TagInfoLine))->text(),
              Strings::localized("home_mask_type_info3"));
    EXPECT_FALSE(mask->actionButton()->isEnabled()) << "a new overlay's action stays off until a slider moves";
    // The action button moved up above the don't-know button.
    EXPECT_EQ(mask->actionButton()->geometry().bottom() + 1, 365 - 45);
}

TEST_F(Frame, ATapOnTheDimmedAreaEndsEditing)
{
    showOverlay();
    enterAtStep3();
    QLineEdit *score = field(HomeMaskView::TagScoreField);
    ASSERT_TRUE(score->hasFocus());
    EXPECT_TRUE(mask->isAvoidingKeyboard());
    const QRect boxBefore = mask->contentView()->geometry();
    // The box starts at x 20 and y 151, so the point (10, 10) hits the overlay itself and not its
    // content.
    QTest::mouseClick(mask, Qt::LeftButton, {}, QPoint(10, 10));
    settle();
    EXPECT_FALSE(score->hasFocus());
    EXPECT_FALSE(mask->isAvoidingKeyboard());
    EXPECT_EQ(mask->contentView()->geometry(), boxBefore) << "no keyboard slides in here: the box stays";
}

TEST_F(Frame, StepTwoShowsTheProvinceStatisticsItIsGiven)
{
    setLocation("河北");
    showOverlay();
    mask->loadStep(2);
    ASSERT_EQ(mask->visibleStep(), 2);
    // Counts may arrive as text or as numbers, so one of each is given.
    mask->reLoadStep2({{"year", "2025"}, {"people_cnt", "500000"}, {"enroll_cnt", 1200000},
                       {"bk_touch_ratio", 0.853}, {"outside_touch_ratio", 0}});
    settle();
    auto *apply = qobject_cast<ApplyColumnView *>(mask->viewWithTag(HomeMaskView::TagApplyBar));
    auto *enroll = qobject_cast<ApplyColumnView *>(mask->viewWithTag(HomeMaskView::TagEnrollBar));
    ASSERT_TRUE(apply && enroll);
    // Half the width for 500000 means a full column equals one million. The tolerance of 1 allows
    // for rounding to whole pixels.
    EXPECT_NEAR(apply->columnView()->width(), apply->width() / 2.0, 1);
    EXPECT_EQ(apply->labelText, "500000");
    EXPECT_GT(enroll->columnWidth(), enroll->width()) << "a share above a million runs past the column";
    auto *ben = qobject_cast<CircleView *>(mask->viewWithTag(HomeMaskView::TagBenRing));
    auto *outside = qobject_cast<CircleView *>(mask->viewWithTag(HomeMaskView::TagOutsideRing));
    // The ratio is a fraction of one shown as a whole percentage: 0.853 becomes 85%.
    EXPECT_EQ(ben->perValue, "85%");
    EXPECT_EQ(ben->accessibleName(), "本科上线率 85%");
    EXPECT_EQ(outside->perValue, "0%");
    EXPECT_EQ(CircleView::ringFor(outside->size(), outside->percentage).sweepDegrees, 0.0);
    // The year comes from the statistics, the province from the stored location.
    EXPECT_EQ(button(HomeMaskView::TagHeaderButton)->text(), "2025年河北");

    // An answer without counts or ratios draws empty bars and rings, never a broken shape.
    mask->reLoadStep2({{"people_cnt", QVariant()}, {"bk_touch_ratio", "abc"}});
    // A null count must replace the earlier 500000 and not leave the old bar standing.
    EXPECT_EQ(apply->columnView()->width(), 0);
    EXPECT_EQ(apply->labelText, "");
    EXPECT_EQ(ben->perValue, "0%");
    // Built again, the earlier page leaves the box.
    QPointer<QWidget> first = mask->step2View();
    mask->loadStep(2);
    // A widget released with deleteLater is destroyed only when its deferred delete event is
    // delivered, so that is forced before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

} // namespace
