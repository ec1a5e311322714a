// What the select screen draws around its pages at ratio 2: the list dimmed by black at 0.6 behind
// an open filter panel.
#include "SelectFixture.h"
#include "Screenshot.h"

#include <gtest/gtest.h>

using SelectScreenDrawing = SelectScreenTest;

TEST_F(SelectScreenDrawing, AnOpenPanelDimsTheListByBlackAtSixTenths)
{
    setApp("app_guide_select_mask", "YES"); // no first-use overlay over the list
    open();
    const QPoint white = select->page(0)->mapTo(window.get(), QPoint(250, 33 + 20));
    ASSERT_EQ(Screenshot::render(window.get()).pixelColor(white * 2), QColor(Qt::white));
    tap(select->page(0)->selectConditionButton());
    ASSERT_TRUE(select->backgroundMaskView() && select->backgroundMaskView()->isVisible());
    const QColor dimmed = Screenshot::render(window.get()).pixelColor(white * 2);
    // White under black at 0.6: 255 x 0.4.
    EXPECT_NEAR(dimmed.red(), 102, 1);
    EXPECT_EQ(dimmed.red(), dimmed.blue());
}
