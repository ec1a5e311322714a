/*
 * Checks small views by the geometry, colours, texts and signals they give out rather than by
 * their pixels. A view made of child widgets gets its size and public fields first, then its build
 * call, initUI or loadSubviews, and only then are its children read. The slider is driven by mouse
 * events and watched through signal spies, while the ring and the meter are checked mostly through
 * static values. Many tests run a table of inputs that includes shares below 0, above 1 and not a
 * number.
 */
#include "View/ApplyColumnView.h"
#include "View/CircleView.h"
#include "View/CustomUISlider.h"
#include "View/MeterPointerView.h"
#include "View/PageIndicatorView.h"
#include "ui/AttributedLabel.h"
#include "ui/Images.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Reads the palette's Window colour, which is where the view puts a bar's colour. There must be a
// bar i, so initUI has to come first.
QColor barColour(const PageIndicatorView &v, int i)
{
    return v.bars().at(i)->palette().color(QPalette::Window);
}

// Sizes are points of the phone screen, kept as pixel sizes.
qreal fontSize(const QFont &font)
{
    // pixelSize() is -1 for a font whose size was set in points, so only then is the point size
    // taken.
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}

} // namespace

TEST(PageIndicatorViewTest, AlwaysThreeBarsOfTwelveWithSixBetween)
{
    for (const int preset : {0, 5}) {
        SCOPED_TRACE(preset);
        QWidget parent;
        parent.resize(100, 20);
        PageIndicatorView v(&parent);
        // Neither this count nor the width of 30 may survive initUI, which makes 3 bars of 12 from
        // any preset.
        v.pageCount = preset;
        v.itemWidth = 30;
        v.setGeometry(26, 9, 48, 2);
        v.initUI();
        ASSERT_EQ(v.bars().size(), 3);
        EXPECT_EQ(v.pageCount, 3);
        // Each bar starts 12 + 6 = 18 after the one before: 0, 18, 36. The last ends at 36 + 12 =
        // 48, the full width of the view.
        const QRect expected[] = {{0, 0, 12, 2}, {18, 0, 12, 2}, {36, 0, 12, 2}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(v.bars().at(i)->geometry(), expected[i]) << i;
            EXPECT_EQ(v.bars().at(i)->property("tag").toInt(), i);
        }
    }
}

TEST(PageIndicatorViewTest, SwitchingColoursOnlyTheBarOfThatPage)
{
    struct Case
    {
        int page;
        bool current[3];
        QString name;
    };
    // Pages count from 0 but the spoken name counts from 1, so page 2 reads as step 3 of 3. Pages
    // 5 and -1 match no bar: no bar is current, and the name keeps only the total.
    const Case cases[] = {
        {0, {true, false, false}, "第1步，共3步"}, {2, {false, false, true}, "第3步，共3步"},
        {1, {false, true, false}, "第2步，共3步"}, {5, {false, false, false}, "共3步"},
        {-1, {false, false, false}, "共3步"},
    };
    PageIndicatorView v;
    v.resize(48, 2);
    v.initUI();
    // The first page is current straight after initUI, before any switchPage.
    EXPECT_EQ(barColour(v, 0), PageIndicatorView::kCurrentColor);
    // One view runs through the cases in order, so a switch must also give the bar coloured before
    // it its other colour back.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        v.switchPage(c.page);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(barColour(v, i), c.current[i] ? PageIndicatorView::kCurrentColor : PageIndicatorView::kOtherColor) << i;
        EXPECT_EQ(v.accessibleName(), c.name);
    }
    // Before initUI there are no bars to colour.
    PageIndicatorView empty;
    empty.switchPage(1);
    EXPECT_TRUE(empty.bars().isEmpty());
}

TEST(CustomUISliderTest, TheTrackIsATenPointBandAlongTheTop)
{
    const CustomUISlider slider;
    struct Case
    {
        QRectF bounds;
        QRectF track;
    };
    // Position and width follow the bounds but the height stays 10, even for bounds only 6 high,
    // where the track reaches below them.
    for (const Case &c : {Case{{0, 0, 200, 31}, {0, 0, 200, 10}}, Case{{5, 7, 120, 40}, {5, 7, 120, 10}},
                          Case{{0, 0, 80, 6}, {0, 0, 80, 10}}}) {
        EXPECT_EQ(slider.trackRectForBounds(c.bounds), c.track);
    }
}

TEST(CustomUISliderTest, APointerLiftedBesideTheSliderIsNoTouchUpInside)
{
    CustomUISlider slider;
    slider.setRange(0, 100);
    slider.resize(220, 31);
    slider.show();
    QSignalSpy inside(&slider, &CustomUISlider::touchUpInside);
    QSignalSpy outside(&slider, &CustomUISlider::touchUpOutside);
    QSignalSpy changed(&slider, &QSlider::valueChanged);
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(10, 15));
    // x 110 is half of the 220 wide slider, which is 50 in a range of 0 to 100.
    QTest::mouseMove(&slider, QPoint(110, 15));
    EXPECT_EQ(slider.value(), 50);
    EXPECT_TRUE(slider.isSliderDown());
    // y 80 lies below the 31 high slider. The event still goes to the slider, which has to tell
    // from the position that the pointer was lifted outside.
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(110, 80));
    EXPECT_EQ(inside.count(), 0);
    EXPECT_EQ(outside.count(), 1);
    EXPECT_FALSE(slider.isSliderDown());
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(110, 15));
    // The test sends no move between press and release, yet the value must end at 100, with x 210
    // still 10 short of the right edge.
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(210, 15));
    EXPECT_EQ(slider.value(), 100);
    EXPECT_EQ(inside.count(), 1);
    // The gestures take the value to 50 and then to 100, so two changes at least; how many steps
    // lie between is left open.
    EXPECT_GE(changed.count(), 2);
    // A value set in code with signals blocked is no gesture at all.
    {
        // Lives only for this block: signals must flow again by the setValue(30) below, which has
        // to be heard.
        const QSignalBlocker quiet(&slider);
        slider.setValue(20);
    }
    EXPECT_EQ(inside.count(), 1);
    // A screen reader's value is a whole gesture.
    slider.setValue(30);
    EXPECT_EQ(inside.count(), 2);
}

TEST(ApplyColumnViewTest, TheBarCoversTheShareAndTheLabelFollowsIt)
{
    struct Case
    {
        double share;
        int bar;
        int labelLeft;
    };
    // The bar is the share of the 200 wide view and the label starts 6 right of it: 0.5 gives 100
    // and 106. A negative share and NaN both give an empty bar. NaN is false in every ordered
    // comparison, so a check for below 0 alone does not catch it.
    const Case cases[] = {
        {0.5, 100, 106},
        {0, 0, 6},
        {1.2, 240, 246}, // not clamped: the bar runs past the view
        {-0.3, 0, 6},
        {std::numeric_limits<double>::quiet_NaN(), 0, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.share);
        ApplyColumnView v;
        v.resize(200, 17);
        v.widthPercentage = c.share;
        v.labelText = "500000";
        v.loadSubviews();
        EXPECT_EQ(v.columnView()->geometry(), QRect(0, 0, c.bar, 17));
        EXPECT_EQ(v.valueLabel()->x(), c.labelLeft);
        EXPECT_EQ(v.valueLabel()->text(), "500000");
        // New values through reload, the same views.
        v.widthPercentage = 0.25;
        v.labelText = "250000";
        v.reloadSubviews();
        // 0.25 of 200 is 50, and the label follows at 50 + 6 = 56, whatever share the view was
        // first built with.
        EXPECT_EQ(v.columnView()->width(), 50);
        EXPECT_EQ(v.valueLabel()->x(), 56);
        // Reloading moves the label it has and adds no second one.
        EXPECT_EQ(v.findChildren<QLabel *>().size(), 1);
    }
}

TEST(CircleViewTest, TheArcRunsClockwiseFromTheTopOverTheShare)
{
    struct Case
    {
        double share;
        qreal sweep;
    };
    // The sweep is -360 times the share, so 0.85 gives -306; Qt counts angles anticlockwise, which
    // makes clockwise negative. Unlike the bar of ApplyColumnView, the share is held to 0 to 1, so
    // 1.5 is one full turn, and NaN draws no arc.
    const Case cases[] = {{0, 0}, {0.25, -90}, {0.85, -306}, {1, -360}, {1.5, -360}, {-0.2, 0},
                          {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.share);
        const CircleView::Ring ring = CircleView::ringFor(QSizeF(103, 103), c.share);
        EXPECT_EQ(ring.centre, QPointF(51.5, 51.5));
        // Half of 103 less half the line width, 51.5 - 2, so the outer edge of the stroke just
        // touches the edge of the view.
        EXPECT_DOUBLE_EQ(ring.radius, 49.5);
        // Qt puts 0 degrees at three o'clock, so 90 is the top.
        EXPECT_DOUBLE_EQ(ring.startDegrees, 90);
        // The product of share and 360 is not exact in floating point, hence a tolerance here.
        EXPECT_NEAR(ring.sweepDegrees, c.sweep, 1e-9);
    }
    EXPECT_DOUBLE_EQ(CircleView::kLineWidth, 4);
}

TEST(CircleViewTest, TheValueIsLargeAndBlueFromOneAndSmallAndGreyBelow)
{
    struct Case
    {
        QString value;
        qreal digitSize;
        QColor colour;
        qreal percentSize;
    };
    // A number of at least 1 is shown large, with its percent sign at half size, 20 against 40.
    // Text that is no number, as in "abc%", is shown like 0. The row "100" has no percent sign, so
    // its last size is not compared.
    const Case cases[] = {{"0%", 14, CircleView::kZeroColor, 14},
                          {"85%", 40, CircleView::kArcColor, 20},
                          {"100", 40, CircleView::kArcColor, 40},
                          {"abc%", 14, CircleView::kZeroColor, 14}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        CircleView v;
        v.resize(103, 103);
        v.perValue = c.value;
        v.perTitle = "本科上线率";
        v.loadSubviews();
        const AttributedString &text = v.valueLabel()->attributedText();
        EXPECT_EQ(text.string(), c.value);
        EXPECT_DOUBLE_EQ(fontSize(text.fontAt(0)), c.digitSize);
        EXPECT_EQ(text.colorAt(0), c.colour);
        const int percent = int(c.value.indexOf('%'));
        if (percent >= 0) {
            EXPECT_DOUBLE_EQ(fontSize(text.fontAt(percent)), c.percentSize);
        }
        EXPECT_EQ(v.valueLabel()->geometry(), v.rect());
        EXPECT_EQ(v.accessibleName(), "本科上线率 " + c.value);
        v.loadSubviews();
        EXPECT_EQ(v.findChildren<AttributedLabel *>().size(), 1) << "a second build reuses the label";
    }
}

TEST(MeterPointerViewTest, TheRingIsCentredOnTheAreaAndTouchesThePointersInnerEnd)
{
    EXPECT_EQ(MeterPointerView::ringCentre(), QPointF(105.5, 28.5));
    // The rect's right() is a true x + width, as QRectF has it, so the pointer's end can be held
    // to the ring's left edge exactly.
    EXPECT_DOUBLE_EQ(MeterPointerView::kPointerRect.right(), MeterPointerView::ringCentre().x() - MeterPointerView::kRingRadius);
    EXPECT_DOUBLE_EQ(MeterPointerView::kPointerRect.center().y(), MeterPointerView::ringCentre().y());
    EXPECT_FALSE(Images::named("Pointer gray@2x").isNull());
    struct Case
    {
        QSize view;
        QRectF area;
    };
    // The area stays 57 high and is centred in a taller view: (211 - 57) / 2 = 77.
    for (const Case &c : {Case{{211, 57}, {0, 0, 211, 57}}, Case{{211, 211}, {0, 77, 211, 57}}}) {
        MeterPointerView v;
        v.resize(c.view);
        EXPECT_EQ(v.areaRect(), c.area);
    }
}
