#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <optional>

class ChartLegendView;

// One line of a line chart: a value per x label (absent: a gap in the line).
struct LineChartSeries
{
    QString title;
    QColor color;
    qreal opacity = 1.0;        // of the line's stroke
    bool circles = true;        // a circle on each point
    bool showPointLabels = false; // each point's value as a whole number above it
    QList<std::optional<double>> values;
};

// A line chart drawn with QPainter: x labels spaced evenly under the plot, a fixed or generated y
// range, optional y labels and axes, circles on the points and point value labels. A press near a
// point (or a line) emits pointTapped (or lineTapped). Screen readers get the series as its name.
class LineChartView : public QWidget
{
    Q_OBJECT

public:
    explicit LineChartView(QWidget *parent = nullptr);

    void setXLabels(const QStringList &labels);
    QStringList xLabels() const { return m_xLabels; }
    // Room left of the plot (default 30).
    void setXOffset(qreal offset);
    void setYLabelFormat(const QString &format) { m_yLabelFormat = format; update(); }
    void setShowGeneratedYLabels(bool show) { m_showYLabels = show; update(); }
    // Values outside the range are drawn at its edge. Without a fixed range it runs from 0 to the
    // largest value.
    void setYFixedValueRange(double min, double max);
    void setShowCoordinateAxis(bool show) { m_showAxes = show; update(); }
    void setLegendFont(const QFont &font) { m_legendFont = font; }
    void setLegendFontColor(const QColor &color) { m_legendColor = color; }

    void setChartData(const QList<LineChartSeries> &series);
    const QList<LineChartSeries> &chartData() const { return m_series; }
    // Draws the chart with the current settings (the phone kit's explicit draw call).
    void strokeChart();

    // Places the chart at a frame in its parent's points that may fall between pixels (145.5 down a
    // cell): it covers the whole points around the frame and draws its plot, labels and points
    // where the frame lies. Placed by setGeometry, the frame is the geometry.
    void setFrame(const QRectF &frame);
    QRectF frame() const;

    // In the chart's own points (offset by the frame's fraction when it has one).
    QRectF plotRect() const;
    double yMin() const { return m_yMin; }
    double yMax() const;
    // Where a point is drawn; nothing for an absent value or a bad index.
    std::optional<QPointF> pointPosition(int line, int point) const;

    // A legend of the series, one per line, no wider than maxWidth; the caller places and owns it.
    ChartLegendView *getLegendWithMaxWidth(qreal maxWidth, QWidget *parent = nullptr) const;

signals:
    void pointTapped(const QPointF &point, int lineIndex, int pointIndex);
    void lineTapped(const QPointF &point, int lineIndex);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void updateAccessibleName();

    QStringList m_xLabels;
    qreal m_xOffset = 30;
    QString m_yLabelFormat = QStringLiteral("%1.0f");
    bool m_showYLabels = true;
    bool m_fixedRange = false;
    double m_yMin = 0;
    double m_yMax = 0;
    bool m_showAxes = true;
    QFont m_legendFont;
    QColor m_legendColor = Qt::gray;
    QList<LineChartSeries> m_series;
};
