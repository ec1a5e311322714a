/*
 * Checks LineChartView by geometry, by signals and by rendered pixels. ChartFixture fixes the
 * size, left offset and value range, so positions can be worked out by hand, and pointPosition
 * then tells the tests where to click and which pixels to read. The last test covers the legend
 * the chart makes from its series.
 */
#include "Screenshot.h"

#include "ui/ChartLegendView.h"
#include "ui/LineChartView.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// An absent value is passed as nullopt and keeps its slot, so the values after it don't move left.
LineChartSeries series(const QString &title, const QColor &color, QList<std::optional<double>> values)
{
    LineChartSeries s;
    s.title = title;
    s.color = color;
    s.values = std::move(values);
    return s;
}

// A 300 x 200 chart over 0..40000 with three x labels, x offset 40.
struct ChartFixture
{
    LineChartView chart;
    ChartFixture()
    {
        chart.resize(300, 200);
        chart.setXOffset(40);
        chart.setYFixedValueRange(0, 40000);
        chart.setShowGeneratedYLabels(false);
        chart.setXLabels({QStringLiteral("2年"), QStringLiteral("5年"), QStringLiteral("10年")});
    }
};

} // namespace

TEST(LineChartViewTest, PointsSitAtTheirSlotAndValueOnTheFixedRange)
{
    ChartFixture f;
    // The second series has one missing value, one above the range of 0 to 40000 and one below it.
    f.chart.setChartData({series("a", Qt::blue, {0.0, 20000.0, 40000.0}), series("b", Qt::red, {std::nullopt, 60000.0, -5.0})});
    const QRectF plot = f.chart.plotRect();
    EXPECT_DOUBLE_EQ(plot.left(), 40);
    // Three labels split the plot into three slots and a point sits in the middle of its slot, so
    // the first is at half a step and the third at two and a half.
    const qreal step = plot.width() / 3;
    ASSERT_TRUE(f.chart.pointPosition(0, 0));
    EXPECT_DOUBLE_EQ(f.chart.pointPosition(0, 0)->x(), 40 + step / 2);
    EXPECT_DOUBLE_EQ(f.chart.pointPosition(0, 0)->y(), plot.bottom());
    EXPECT_DOUBLE_EQ(f.chart.pointPosition(0, 1)->y(), plot.center().y());
    EXPECT_DOUBLE_EQ(f.chart.pointPosition(0, 2)->y(), plot.top());
    EXPECT_DOUBLE_EQ(f.chart.pointPosition(0, 2)->x(), 40 + step * 2.5);
    // An absent value is a gap; values outside the range stay on its edges.
    EXPECT_FALSE(f.chart.pointPosition(1, 0));
    EXPECT_DOUBLE_EQ(f.chart.pointPosition(1, 1)->y(), plot.top());
    EXPECT_DOUBLE_EQ(f.chart.pointPosition(1, 2)->y(), plot.bottom());
    // An index past the last series or the last value gives an empty result, as a gap does.
    EXPECT_FALSE(f.chart.pointPosition(2, 0));
    EXPECT_FALSE(f.chart.pointPosition(0, 3));
}

TEST(LineChartViewTest, PressNearAPointOrALineReportsIt)
{
    ChartFixture f;
    f.chart.setChartData({series("a", Qt::blue, {10000.0, 20000.0, 30000.0})});
    QSignalSpy points(&f.chart, &LineChartView::pointTapped);
    QSignalSpy lines(&f.chart, &LineChartView::lineTapped);
    const QPointF p1 = *f.chart.pointPosition(0, 1);
    // A press 3 across and 2 up from the point still counts as hitting it.
    QTest::mouseClick(&f.chart, Qt::LeftButton, {}, (p1 + QPointF(3, -2)).toPoint());
    ASSERT_EQ(points.count(), 1);
    // The signal carries the series index as its second argument and the index of the value within
    // it as its third.
    EXPECT_EQ(points.at(0).at(1).toInt(), 0);
    EXPECT_EQ(points.at(0).at(2).toInt(), 1);
    // Halfway between two neighbouring points the press lies on the line but too far from either
    // point to be theirs.
    const QPointF mid = (*f.chart.pointPosition(0, 0) + p1) / 2;
    QTest::mouseClick(&f.chart, Qt::LeftButton, {}, mid.toPoint());
    EXPECT_EQ(lines.count(), 1);
    QTest::mouseClick(&f.chart, Qt::LeftButton, {}, QPoint(45, 25)); // far from everything
    // Still one point and one line in total, so the last press reported nothing.
    EXPECT_EQ(points.count() + lines.count(), 2);
}

TEST(LineChartViewTest, DrawsTheLinesPointLabelsAndAxesEvenWithoutData)
{
    ChartFixture f;
    LineChartSeries own = series("own", QColor(0, 175, 240), {10000.0, 20000.0, 30000.0});
    own.showPointLabels = true;
    f.chart.setChartData({own});
    const QImage image = Screenshot::render(&f.chart);
    // Blue ink a little above the middle point: its value label.
    const QPointF p = *f.chart.pointPosition(0, 1);
    int blueAbove = 0;
    for (int y = int(p.y()) - 18; y < int(p.y()) - 5; ++y)
        for (int x = int(p.x()) - 20; x < int(p.x()) + 20; ++x) {
            // The rendered image has two pixels per logical unit, hence the doubled coordinates.
            // The colour test fits the series colour, with red 0 and blue 240, and leaves out
            // white and grey, whose red is as high as their blue.
            const QColor c = image.pixelColor(x * 2, y * 2);
            if (c.blue() > 150 && c.red() < 120)
                ++blueAbove;
        }
    EXPECT_GT(blueAbove, 3);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(&f.chart);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Chart);
    EXPECT_TRUE(a->text(QAccessible::Name).contains(QStringLiteral("5年 20000")));

    // Both series exist but hold no values, so what is drawn comes from the axes and not from
    // data.
    f.chart.setChartData({series("own", Qt::blue, {}), series("ref", Qt::red, {})});
    const QImage empty = Screenshot::render(&f.chart);
    // Samples the plot's left edge at half height, where the y axis runs; plain white would read
    // 255 in red.
    const QColor axis = empty.pixelColor(int(f.chart.plotRect().left() * 2), int(f.chart.plotRect().center().y() * 2));
    EXPECT_LT(axis.red(), 240); // the y axis is there
}

TEST(LineChartViewTest, LegendListsTheSeriesWithinItsWidth)
{
    ChartFixture f;
    f.chart.setChartData({series(QStringLiteral("本校"), Qt::blue, {1.0}),
                          series(QStringLiteral("一个非常非常非常非常非常非常非常非常长的名字"), Qt::red, {2.0})});
    // The chart hands over a new legend that the caller owns.
    std::unique_ptr<ChartLegendView> legend(f.chart.getLegendWithMaxWidth(120));
    ASSERT_EQ(legend->entries().size(), 2);
    EXPECT_EQ(legend->entries().at(1).color, QColor(Qt::red));
    EXPECT_LE(legend->width(), 120);
    std::unique_ptr<ChartLegendView> one(f.chart.getLegendWithMaxWidth(320));
    EXPECT_GT(legend->height(), 0);
    // The long name fits neither width better by wrapping: at 120 and at 320 the height is the
    // same, so an entry takes one line whatever its length.
    EXPECT_EQ(one->height(), legend->height()); // stacked: one line per series
    EXPECT_TRUE(one->accessibleName().contains(QStringLiteral("本校")));
}
