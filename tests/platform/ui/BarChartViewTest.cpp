// The bar chart's border: a half-point grey line around the plot, at every pixel ratio.
#include "ui/BarChartView.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

QImage drawn(BarChartView &chart, qreal ratio)
{
    QImage image((QSizeF(chart.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    chart.render(&image);
    return image;
}

// The plot's outline as a half-point pen strokes it.
QImage stroked(const QSize &size, const QRectF &plot, qreal ratio)
{
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 200, 200), 0.5));
    p.drawRect(plot);
    return image;
}

int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor ca = a.pixelColor(x, y);
            const QColor cb = b.pixelColor(x, y);
            largest = std::max({largest, std::abs(ca.red() - cb.red()), std::abs(ca.green() - cb.green()),
                                std::abs(ca.blue() - cb.blue())});
        }
    return largest;
}

} // namespace

TEST(BarChartView, TheBorderLooksAsAHalfPointPenStrokesIt)
{
    // No bars and no labels: the border alone. An odd width puts the right side between pixels.
    for (const int width : {300, 315}) {
        BarChartView chart;
        chart.resize(width, 200);
        chart.setShowsYLabels(false);
        const QRectF plot = chart.plotRect();
        ASSERT_GT(plot.width(), 0);
        for (const qreal ratio : {1.0, 2.0, 3.0}) {
            SCOPED_TRACE(testing::Message() << "width " << width << " at ratio " << ratio);
            const QImage image = drawn(chart, ratio);
            // A few grey levels at most, where the pen's corners and the filled sides meet.
            EXPECT_LE(largestDifference(image, stroked(chart.size(), plot, ratio)), 16);
            // And a line is there: the middle of the top side is grey, inside the plot is white.
            const QPoint top = (QPointF(plot.center().x(), plot.top()) * ratio).toPoint();
            EXPECT_LT(image.pixelColor(top).red(), 250);
            EXPECT_EQ(image.pixelColor((plot.center() * ratio).toPoint()), QColor(Qt::white));
        }
    }
}

TEST(BarChartView, BarsFillWholeDevicePixelsNearestTheirEdges)
{
    // Three bars in a plot whose slots and heights fall between pixels: each bar covers whole device
    // pixels (its colour or the white around it, nothing between), within half a pixel of its edges.
    BarChartView chart;
    chart.resize(317, 203);
    chart.setShowsYLabels(false);
    const QColor blue(38, 137, 232);
    chart.setBars({{QString(), 333.3, blue}, {QString(), 512.7, blue}, {QString(), 47.9, blue}});
    chart.setYMax(750);
    for (const qreal ratio : {1.0, 2.0, 3.0}) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        const QImage image = drawn(chart, ratio);
        for (int i = 0; i < 3; ++i) {
            const QRectF bar = chart.barRect(i);
            const QRectF pixels(bar.topLeft() * ratio, bar.bottomRight() * ratio);
            // Across the bar's middle height and down its middle column, every pixel is bar or white.
            int inked = 0;
            const int row = int(pixels.center().y());
            for (int x = int(pixels.left()) - 2; x <= int(pixels.right()) + 2; ++x) {
                const QColor c = image.pixelColor(x, row);
                ASSERT_TRUE(c == blue || c == QColor(Qt::white)) << "x " << x << " bar " << i;
                inked += c == blue;
            }
            EXPECT_LE(std::abs(inked - pixels.width()), 1.0) << "bar " << i;
            inked = 0;
            const int column = int(pixels.center().x());
            for (int y = int(pixels.top()) - 2; y < int(pixels.bottom()) - 1; ++y) {
                const QColor c = image.pixelColor(column, y);
                ASSERT_TRUE(c == blue || c == QColor(Qt::white)) << "y " << y << " bar " << i;
                inked += c == blue;
            }
            EXPECT_LE(std::abs(inked + 1 - (pixels.height())), 1.0) << "bar " << i;
        }
    }
}
