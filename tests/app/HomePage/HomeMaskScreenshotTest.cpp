/*
 * Walks the home overlay through its five steps in one test, fills them with plausible values and
 * saves one picture per step. The picture helper also reads two pixels of each picture, so a
 * missing dark layer or header fails the test even when nobody looks. The steps share one overlay
 * and run in order, with the clock pinned before it opens.
 */
#include "HomeMaskFixture.h"
#include "Screenshot.h"

#include <gtest/gtest.h>

namespace {

class HomeMaskScreenshot : public HomeMaskTest
{
protected:
    // The window at phone size, written for people to look at; the dimmed layer and the header are
    // checked where nothing else lies.
    void shoot(const char *name)
    {
        ProgressHUD::dismiss();
        settle();
        const QImage image = Screenshot::save(window.get(), QString::fromLatin1(name));
        // Pictures are taken at ratio 2, so 375 x 667 points give 750 x 1334 pixels and the points
        // read below are doubled.
        ASSERT_EQ(image.size(), QSize(375 * 2, 667 * 2));
        const QColor dimmed = image.pixelColor(10 * 2, 100 * 2);
        EXPECT_LT(dimmed.red(), 120) << "the layer over the screen is dark";
        const QPoint headerLeft = mask->contentView()->mapTo(window.get(), QPoint(6, 6)) * 2;
        const QColor header = image.pixelColor(headerLeft);
        EXPECT_GT(header.blue(), 200);
        EXPECT_LT(header.red(), 60);
    }
};

TEST_F(HomeMaskScreenshot, EachStepAtPhoneSize)
{
    setLocation("江苏");
    Clock::ScopedNow now(QDateTime(QDate(2026, 6, 10), QTime(9, 0)));
    showOverlay();
    tap(button(HomeMaskView::TagScienceButton));
    shoot("home_mask_step1");

    mask->loadStep(2);
    mask->reLoadStep2({{"year", "2025"}, {"people_cnt", "412000"}, {"enroll_cnt", "385000"},
                       {"bk_touch_ratio", 0.853}, {"outside_touch_ratio", 0.27}});
    shoot("home_mask_step2");

    mask->loadStep(3);
    StepClock::advanceForTesting(HomeMaskView::kPrepareInputMs);
    type(HomeMaskView::TagScoreField, "612");
    type(HomeMaskView::TagRankField, "18");
    type(HomeMaskView::TagGradeSizeField, "420");
    field(HomeMaskView::TagScoreField)->setFocus();
    leaveField();
    shoot("home_mask_step3");

    QVariantList list;
    // The counts form a hump for the chart: 400 at score 590, 706 at 607 and 608, 574 at 619.
    for (int i = 0; i < 30; ++i)
        list << QVariantMap{{"score", 590 + i}, {"people_cnt", 400 + 35 * i - (i * i)}};
    mask->loadStep4({{"year", "2025"}, {"win_ratio", 0.9123}, {"rank_province", 1520}, {"score_list", list}});
    shoot("home_mask_step4");

    mask->loadStep(5);
    for (const auto &[tag, value] : {std::pair{int(HomeMaskView::TagZhongbenSlider), 30}, std::pair{int(HomeMaskView::TagBenSlider), 70}})
        slider(tag)->setValue(value);
    shoot("home_mask_step5");
}

} // namespace
