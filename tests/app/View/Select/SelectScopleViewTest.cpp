/*
 * Checks a row that selects a range with a two-handled slider, from its starting text and values
 * to its layout. The tests build their rows through one helper, which fills in the public fields
 * and then loads the subviews. They then move the handles by key or by code, post a clear signal,
 * and read the results back from the row's own fields and labels. The row's minimum and maximum
 * fields have two roles: they supply the range before loading and hold the current selection
 * afterwards.
 */
#include "View/ScopeSlider.h"
#include "View/ScopeSliderHandle.h"
#include "View/Select/SelectClearSignal.h"
#include "View/Select/SelectScopleView.h"
#include "ui/ExactPlacement.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Config
{
    // The default is a position in percent along the range, not a value in it: 50 on 3825 to 15887
    // gives 3825 + 0.5 * 12062 = 9856.
    double min, max, defaultValue;
    bool number = false;
    bool disabled = false;
};

// With a parent, both the returned pointer and Qt's parent-child ownership refer to the row, so
// the caller has to settle which one deletes it.
std::unique_ptr<SelectScopleView> makeRow(const Config &c, QWidget *parent = nullptr)
{
    auto row = std::make_unique<SelectScopleView>(parent);
    row->resize(375, 10);
    row->title = QStringLiteral("录取概率");
    row->minValue = c.min;
    row->maxValue = c.max;
    row->defaultValue = c.defaultValue;
    row->disabled = c.disabled;
    if (c.number) {
        row->isNotPercentage = true;
        row->valuePrefix = QStringLiteral("￥");
    }
    // Runs after the fields are set, because the starting labels and selection asserted by the
    // tests come from them.
    row->loadSubviews();
    return row;
}

} // namespace

TEST(SelectScopleViewTest, ShowsTheStartingSelectionInPercentOrPrefixedNumbers)
{
    struct Case
    {
        Config config;
        QString selection, lowerEnd, upperEnd;
        // The selection expected after loading, not the configured range: {0, 100, 50} reads back
        // as 50 and 100.
        double min, max;
        bool changed;
    };
    const Case cases[] = {
        {{0, 100, 50}, "50% - 100%", "0%", "100%", 50, 100, true},
        {{0, 100, 0}, "0% - 100%", "0%", "100%", 0, 100, false},
        {{0, 0, 0}, "0% - 100%", "0%", "100%", 0, 100, false}, // an unconfigured row covers 0 to 100
        // The range end is kept as a 32-bit float, so the reported upper value differs from the configured one.
        {{0, 74.83, 0}, "0% - 75%", "0%", "75%", 0, float(74.83), true},
        {{3825, 15887, 0, true}, "￥3825 - ￥15887", "￥3825", "￥15887", 3825, 15887, false},
        {{3825, 15887, 50, true}, "￥9856 - ￥15887", "￥3825", "￥15887", 9856, 15887, true},
    };
    for (const Case &c : cases) {
        auto row = makeRow(c.config);
        EXPECT_EQ(row->scopeValueLabel->text(), c.selection) << c.selection.toStdString();
        EXPECT_EQ(row->minEndLabel()->text(), c.lowerEnd);
        EXPECT_EQ(row->maxEndLabel()->text(), c.upperEnd);
        EXPECT_DOUBLE_EQ(row->minValue, c.min) << c.selection.toStdString();
        EXPECT_DOUBLE_EQ(row->maxValue, c.max) << c.selection.toStdString();
        EXPECT_EQ(row->hasChangedValue, c.changed) << c.selection.toStdString();
        EXPECT_EQ(row->height(), SelectScopleView::kHeight);
    }
}

TEST(SelectScopleViewTest, AHandleMovedByKeyboardUpdatesTextAndValuesAndClearRestoresTheStart)
{
    auto row = makeRow({0, 100, 50});
    // One page step moves the handle by 10, here from 50 to 60.
    QTest::keyClick(row->slider()->minHandle(), Qt::Key_PageUp);
    EXPECT_NEAR(row->minValue, 60, 1e-3);
    EXPECT_EQ(row->scopeValueLabel->text(), QStringLiteral("60% - 100%"));
    QTest::keyClick(row->slider()->maxHandle(), Qt::Key_PageDown);
    EXPECT_NEAR(row->maxValue, 90, 1e-3);

    SelectClearSignal::post(row.get());
    EXPECT_DOUBLE_EQ(row->minValue, 50);
    EXPECT_DOUBLE_EQ(row->maxValue, 100);
    EXPECT_EQ(row->scopeValueLabel->text(), QStringLiteral("50% - 100%"));
}

TEST(SelectScopleViewTest, ADisabledRowCannotBeMovedButIsStillCleared)
{
    // The initialiser is positional, so the number flag must be spelled out to reach the disabled
    // one.
    auto row = makeRow({0, 100, 50, false, true});
    EXPECT_FALSE(row->slider()->isEnabled());
    EXPECT_EQ(row->slider()->bgColor(), QColor(220, 220, 220));
    QTest::keyClick(row->slider()->minHandle(), Qt::Key_PageUp);
    EXPECT_DOUBLE_EQ(row->minValue, 50);
    // Without this move the values would still be at their start, and the checks below would pass
    // even if the clear did nothing.
    row->slider()->moveSlidersToPosition(10, 40, false);
    // A null source still resets this row, whereas a source naming an unrelated panel does not.
    SelectClearSignal::post(nullptr);
    EXPECT_DOUBLE_EQ(row->minValue, 50);
    EXPECT_DOUBLE_EQ(row->maxValue, 100);
}

TEST(SelectScopleViewTest, AClearFromAnotherPanelLeavesTheRow)
{
    QWidget panelA, panelB;
    auto row = makeRow({0, 100, 0}, &panelA);
    row->slider()->moveSlidersToPosition(30, 70, false);
    SelectClearSignal::post(&panelB);
    EXPECT_DOUBLE_EQ(row->minValue, 30);
    SelectClearSignal::post(&panelA);
    EXPECT_DOUBLE_EQ(row->minValue, 0);
    row.release(); // owned by panelA
}

// The slider's holder (drawn by nothing, it takes the row's touches between the end labels) has the
// lower end label's top and bottom, from 20 right of it to 20 left of the upper one: its left and top
// on half points.
TEST(SelectScopleViewTest, TheSliderHolderKeepsItsHalfPointsBetweenTheEndLabels)
{
    auto row = makeRow({0, 100, 50});
    QWidget *holder = row->findChild<QWidget *>(QStringLiteral("sliderHolder"));
    ASSERT_NE(holder, nullptr);
    const QRectF lower = ExactPlacement::frame(row->minEndLabel());
    const QRectF upper = ExactPlacement::frame(row->maxEndLabel());
    const QRectF expected(lower.right() + 20, lower.top(), upper.left() - 20 - (lower.right() + 20), lower.height());
    // Literal numbers pin the layout itself, since the computed rectangle would follow the labels
    // if they moved: 55.5 + 259.5 puts the right edge at 315, 20 before the upper label at 335.
    EXPECT_EQ(expected, QRectF(55.5, 56.5, 259.5, 21));
    EXPECT_EQ(ExactPlacement::frame(holder), expected);
}
