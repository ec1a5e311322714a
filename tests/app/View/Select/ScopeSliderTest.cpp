/*
 * Drives a ScopeSlider by percentages, mouse events, keys and its accessibility interface, and
 * checks the handles' places in bar points against the values they report. The helpers build an
 * unshown 200-point slider and send it events directly, so most tests need no window. Whatever the
 * input, the handles must stay more than kGap apart. The last tests look at the painted colours
 * and at a slider in a window of its own, where the bar starts on a fraction of a point.
 */
#include "Screenshot.h"

#include "View/ScopeSlider.h"
#include "View/ScopeSliderHandle.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A 0 to 100 slider whose bar is 200 points long: one point of the bar is half a unit of value.
std::unique_ptr<ScopeSlider> slider200(bool enabled = true)
{
    // Value is bar x / 200 * 100, so a handle at 150 reads 75.
    return std::make_unique<ScopeSlider>(QRectF(0, 0, 200, 10), 0.0f, 100.0f, 10, enabled);
}

void sendMouse(ScopeSlider *slider, QEvent::Type type, const QPointF &barPoint)
{
    // The bar begins kMargin inside the widget on the left and top, so bar point (0, 0) is
    // (kMargin, kMargin) in the widget's coordinates.
    const QPointF local = barPoint + QPointF(ScopeSlider::kMargin, ScopeSlider::kMargin);
    // Qt reports the buttons still held after the event, which on a release of the only button is
    // none.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, slider->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(slider, &event);
}

// Presses at the first point, moves through the rest (y on the bar's middle) and lifts.
void drag(ScopeSlider *slider, const std::vector<qreal> &xs)
{
    // xs needs at least one point. The release repeats the last one, so n points make one press, n
    // - 1 moves and one release.
    sendMouse(slider, QEvent::MouseButtonPress, QPointF(xs.front(), 5));
    for (size_t i = 1; i < xs.size(); ++i)
        sendMouse(slider, QEvent::MouseMove, QPointF(xs[i], 5));
    sendMouse(slider, QEvent::MouseButtonRelease, QPointF(xs.back(), 5));
}

} // namespace

TEST(ScopeSliderTest, ConstructorOrdersTheRangeAndAZeroSpanReportsTheOneValue)
{
    ScopeSlider swapped(QRectF(0, 0, 200, 10), 80, 20, 10);
    EXPECT_FLOAT_EQ(swapped.minValue(), 20);
    EXPECT_FLOAT_EQ(swapped.maxValue(), 80);
    EXPECT_FLOAT_EQ(swapped.minSelectedValue(), 20);
    EXPECT_FLOAT_EQ(swapped.maxSelectedValue(), 80);

    ScopeSlider flat(QRectF(0, 0, 200, 10), 30, 30, 10);
    // With both ends at 30 there is no span to take a percentage of, so 40 and 60 percent must
    // both come out as 30.
    flat.moveSlidersToPosition(40, 60, false);
    EXPECT_FLOAT_EQ(flat.valueSpan(), 0);
    EXPECT_FLOAT_EQ(flat.minSelectedValue(), 30);
    EXPECT_FLOAT_EQ(flat.maxSelectedValue(), 30);
}

TEST(ScopeSliderTest, MovingToPercentagesDropsFractionsAndReportsOnceBeforeReturning)
{
    struct Case
    {
        double left, right;
        float min, max;
        qreal minX;
    };
    // Whole percentages set both value and place: 49.9 becomes 49, which is bar x 49 * 200 / 100 =
    // 98.
    const Case cases[] = {
        {50, 100, 50, 100, 100},
        {49.9, 100, 49, 100, 98},
        {0, 100, 0, 100, 0},
        {0.9, 99.9, 0, 99, 0}, // 0 and 99 percent; 99 is not beyond the last 1 %
        {30, 20, 30, 20, 60},   // the caller's positions are taken unchecked
    };
    for (const Case &c : cases) {
        auto slider = slider200();
        QSignalSpy spy(slider.get(), &ScopeSlider::valueChanged);
        slider->moveSlidersToPosition(c.left, c.right, true);
        // Counted with no turn of the event loop after the call, so a report sent later, from a
        // timer for instance, would fail here.
        EXPECT_EQ(spy.count(), 1) << c.left;
        EXPECT_FLOAT_EQ(slider->minSelectedValue(), c.min) << c.left;
        EXPECT_FLOAT_EQ(slider->maxSelectedValue(), c.max) << c.right;
        EXPECT_DOUBLE_EQ(slider->minHandleX(), c.minX) << c.left;
    }
}

TEST(ScopeSliderTest, DragsKeepTheHandlesOrderedApartAndSnapTheEnds)
{
    struct Case
    {
        const char *what;
        std::vector<qreal> xs; // press, moves
        qreal minX, maxX;
        float min, max;
    };
    // Snapping changes the value, not the handle's place: x 1.5 is 0.75 % of the bar and reads 0
    // while the handle stays at 1.5, but x 2.5 is 1.25 % and reads 1.25. A move that would bring
    // the handles too close is dropped, not clamped: after 189.9, which leaves 10.1 to the upper
    // handle at 200, the move to 195 would leave 5 and the handle keeps 189.9.
    const Case cases[] = {
        {"lower dragged to the middle", {0, 60, 100}, 100, 200, 50, 100},
        {"lower within 1 % of the start snaps to the start", {0, 80, 1.5}, 1.5, 200, 0, 100},
        {"lower just beyond 1 % keeps its value", {0, 80, 2.5}, 2.5, 200, 1.25f, 100},
        {"upper within 1 % of the end snaps to the end", {200, 120, 199}, 0, 199, 0, 100},
        {"upper moved down", {200, 150}, 0, 150, 0, 75},
        {"lower stops at its last place short of the gap", {0, 150, 189.9, 195, 250}, 189.9, 200, 94.95f, 100},
        {"upper stops short of the lower one", {200, 100, 15, 9}, 0, 15, 0, 7.5f},
        {"finger at or left of 0 leaves the lower handle", {0, 40, 0, -20}, 40, 200, 20, 100},
        {"a press away from both latches nothing", {100, 120, 140}, 0, 200, 0, 100},
        {"a movement into a handle's frame drags it", {100, 120, 3, 12}, 12, 200, 6, 100},
    };
    for (const Case &c : cases) {
        auto slider = slider200();
        QSignalSpy spy(slider.get(), &ScopeSlider::valueChanged);
        drag(slider.get(), c.xs);
        EXPECT_DOUBLE_EQ(slider->minHandleX(), c.minX) << c.what;
        EXPECT_DOUBLE_EQ(slider->maxHandleX(), c.maxX) << c.what;
        EXPECT_FLOAT_EQ(slider->minSelectedValue(), c.min) << c.what;
        EXPECT_FLOAT_EQ(slider->maxSelectedValue(), c.max) << c.what;
        // Strictly greater: handles exactly kGap apart would fail.
        EXPECT_GT(slider->maxHandleX() - slider->minHandleX(), ScopeSlider::kGap) << c.what;
        // One report for every movement, whether a handle moved or not.
        EXPECT_EQ(spy.count(), int(c.xs.size()) - 1) << c.what;
        // Lifting must release both handles, or a later movement could still drag one.
        EXPECT_FALSE(slider->latchMin() || slider->latchMax()) << c.what;
    }
}

TEST(ScopeSliderTest, ADragThatBeganOnTheUpperHandleMovesTheLowerWhileTheFingerIsOnIt)
{
    auto slider = slider200();
    slider->moveSlidersToPosition(10, 30, false); // lower at 20, upper at 60
    sendMouse(slider.get(), QEvent::MouseButtonPress, QPointF(60, 5));
    EXPECT_TRUE(slider->latchMax());
    EXPECT_TRUE(slider->maxHandle()->isHighlighted());
    EXPECT_FALSE(slider->minHandle()->isHighlighted());
    // The lower handle takes over although the press latched the upper one, which waits at 60.
    sendMouse(slider.get(), QEvent::MouseMove, QPointF(25, 5)); // inside the lower handle's frame
    EXPECT_DOUBLE_EQ(slider->minHandleX(), 25);
    EXPECT_DOUBLE_EQ(slider->maxHandleX(), 60);
    // Now clear of the lower handle's frame, the same drag goes back to the upper handle and takes
    // it from 60 to 100 without a new press.
    sendMouse(slider.get(), QEvent::MouseMove, QPointF(100, 5));
    EXPECT_DOUBLE_EQ(slider->maxHandleX(), 100);
    sendMouse(slider.get(), QEvent::MouseButtonRelease, QPointF(100, 5));
    EXPECT_FALSE(slider->maxHandle()->isHighlighted());
}

TEST(ScopeSliderTest, KeysMoveTheFocusedHandleUnderTheSameRules)
{
    struct Case
    {
        const char *what;
        bool lower;
        std::vector<Qt::Key> keys;
        float min, max;
    };
    // A 1 % step is 2 bar points, so three steps right reach x 6, value 3. End stops at 94.995,
    // which is x 189.99 and leaves 10.01 to the upper handle at 200; Home mirrors it at x 10.01,
    // value 5.005.
    const Case cases[] = {
        {"right steps the lower handle 1 % of the bar", true, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, 3, 100},
        {"page up steps 10 %", true, {Qt::Key_PageUp, Qt::Key_PageUp}, 20, 100},
        {"left past the start stops at the start", true, {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left}, 0, 100},
        {"end takes the lower handle up to the gap", true, {Qt::Key_End}, 94.995f, 100},
        {"down and up step the upper handle", false, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, 0, 99},
        {"up at the end stays at the end", false, {Qt::Key_Up}, 0, 100},
        {"page down steps the upper handle", false, {Qt::Key_PageDown}, 0, 90},
        {"home takes the upper handle down to the gap", false, {Qt::Key_Home}, 0, 5.005f},
    };
    for (const Case &c : cases) {
        auto slider = slider200();
        // Keys go to the handle itself, not to the slider, since each handle takes focus
        // separately.
        QWidget *handle = c.lower ? static_cast<QWidget *>(slider->minHandle()) : slider->maxHandle();
        for (Qt::Key key : c.keys)
            QTest::keyClick(handle, key);
        // The tolerance absorbs float rounding yet is finer than the 0.005 that separates 94.995
        // from 95.
        EXPECT_NEAR(slider->minSelectedValue(), c.min, 1e-3) << c.what;
        EXPECT_NEAR(slider->maxSelectedValue(), c.max, 1e-3) << c.what;
        EXPECT_GT(slider->maxHandleX() - slider->minHandleX(), ScopeSlider::kGap) << c.what;
    }
    // Both handles are keyboard stops.
    auto slider = slider200();
    EXPECT_EQ(slider->minHandle()->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(slider->maxHandle()->focusPolicy(), Qt::StrongFocus);
}

TEST(ScopeSliderTest, EachHandleIsANamedValueThatAScreenReaderCanSet)
{
    auto slider = slider200();
    // Each handle's name is the slider's name plus 下限 (lower limit) or 上限 (upper limit), so a
    // screen reader can tell the two apart.
    slider->setAccessibleName(QStringLiteral("女生比例"));
    slider->moveSlidersToPosition(20, 100, false);
    // QAccessible owns the interfaces it returns, so the test does not delete them.
    QAccessibleInterface *lower = QAccessible::queryAccessibleInterface(slider->minHandle());
    QAccessibleInterface *upper = QAccessible::queryAccessibleInterface(slider->maxHandle());
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(lower->role(), QAccessible::Slider);
    EXPECT_EQ(lower->text(QAccessible::Name), QStringLiteral("女生比例下限"));
    EXPECT_EQ(upper->text(QAccessible::Name), QStringLiteral("女生比例上限"));
    ASSERT_NE(lower->valueInterface(), nullptr);
    EXPECT_DOUBLE_EQ(lower->valueInterface()->currentValue().toDouble(), 20);
    EXPECT_DOUBLE_EQ(upper->valueInterface()->maximumValue().toDouble(), 100);
    EXPECT_EQ(lower->text(QAccessible::Value), QStringLiteral("20"));

    lower->valueInterface()->setCurrentValue(40.0);
    EXPECT_FLOAT_EQ(slider->minSelectedValue(), 40);
    // Asked beyond the upper handle, the lower one stops short of the gap.
    lower->valueInterface()->setCurrentValue(100.0);
    EXPECT_NEAR(slider->minSelectedValue(), 94.995, 1e-3);
    // The lower handle is at x 189.99 and the upper at 200, only 10.01 apart, so the request for 0
    // cannot be met.
    upper->valueInterface()->setCurrentValue(0.0);
    EXPECT_NEAR(slider->maxSelectedValue(), 100, 1e-3); // no room below the lower handle: stays
}

TEST(ScopeSliderTest, DrawsTheSelectedStretchBlueOrGreyWhenDisabledAndTheEndsLightBlue)
{
    for (bool enabled : {true, false}) {
        auto slider = slider200(enabled);
        // Puts the handles at bar x 50 and 150. The samples at 20, 38, 162 and 185 lie outside
        // them, the one at 100 between them.
        slider->moveSlidersToPosition(25, 75, false);
        const QImage image = Screenshot::render(slider.get());
        auto at = [&](qreal barX, qreal barY = 5) {
            // The image has two device pixels to a point, hence the factor 2 after adding the
            // margin.
            return image.pixelColor(qRound((barX + ScopeSlider::kMargin) * 2), qRound((barY + ScopeSlider::kMargin) * 2));
        };
        const QColor middle = at(100);
        if (enabled)
            EXPECT_EQ(middle, QColor(0, 170, 240));
        else
            EXPECT_EQ(middle, QColor(220, 220, 220));
        EXPECT_EQ(at(20), QColor(100, 213, 255)) << enabled;
        EXPECT_EQ(at(185), QColor(100, 213, 255)) << enabled;
        // The unselected stretches are square where they meet the selected one, full height.
        EXPECT_EQ(at(38, 1), QColor(100, 213, 255)) << enabled;
        EXPECT_EQ(at(38, 9), QColor(100, 213, 255)) << enabled;
        EXPECT_EQ(at(162, 1), QColor(100, 213, 255)) << enabled;
        EXPECT_EQ(slider->isEnabled(), enabled);
    }
}

// Alone in a window of its own, placed between pixels, the slider takes a drag where it draws its bar:
// a finger at bar x 50 of a 200-point bar sets 25.
TEST(ScopeSliderTest, AloneInAWindowItTakesADragWhereItDrawsItsBar)
{
    ScopeSlider slider(QRectF(100.5, 200.5, 200, 10), 0.0f, 100.0f, 10);
    slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
    // The widget's geometry is in whole points while frame() keeps the fraction, so the difference
    // is where the bar really starts inside the widget: half a point further in than kMargin.
    const QPointF barInView = slider.frame().topLeft() - QPointF(slider.geometry().topLeft());
    EXPECT_DOUBLE_EQ(barInView.x(), 0.5 + ScopeSlider::kMargin);
    EXPECT_DOUBLE_EQ(barInView.y(), 0.5 + ScopeSlider::kMargin);
    // sendMouse would not do here: it takes the bar to start at kMargin, so a finger meant for x
    // 50 would land at 49.5 and set 24.75 instead of 25.
    const auto send = [&](QEvent::Type type, qreal barX) {
        const QPointF local = barInView + QPointF(barX, 5);
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, slider.mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&slider, &event);
    };
    send(QEvent::MouseButtonPress, 0);
    send(QEvent::MouseMove, 50);
    send(QEvent::MouseButtonRelease, 50);
    EXPECT_DOUBLE_EQ(slider.minHandleX(), 50);
    EXPECT_FLOAT_EQ(slider.minSelectedValue(), 25);
}
