#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QVariantAnimation;

// A small bar chart: one bar per value with its own colour and x label, a y axis from 0 to a top
// value with a few whole-number labels, and a short pulse of the bar that is tapped.
class BarChartView : public QWidget
{
    Q_OBJECT

public:
    struct Bar
    {
        QString label;
        double value = 0;
        QColor color;
    };

    explicit BarChartView(QWidget *parent = nullptr);

    QList<Bar> bars() const { return m_bars; }
    void setBars(const QList<Bar> &bars);
    double yMax() const { return m_yMax; }
    void setYMax(double top);
    // Margins of the plot area inside the view.
    void setChartMargins(int left, int right, int top, int bottom);
    // The texts of the y labels, from 0 to the top.
    QStringList yLabels() const;

    // What is drawn besides the bars and the border: the value over each bar, the two y labels, and
    // the x labels: under every bar, or only under the first and the last (each twice a slot wide),
    // as a chart of many narrow bars shows its range. All on by default.
    void setShowsValues(bool on);
    void setShowsYLabels(bool on);
    void setXLabelsAtEndsOnly(bool on);
    // The indexes of the bars whose x label is drawn.
    QList<int> shownXLabels() const;
    // What the chart shows, read out before the bars' values.
    void setCaption(const QString &caption);

    // The area inside the border, in view coordinates.
    QRectF plotRect() const;
    // A bar's rectangle in view coordinates (empty when out of range or the view has no room).
    QRectF barRect(int index) const;
    int barAt(const QPointF &point) const;
    // The scale of a bar while it pulses (1 at rest).
    qreal barScale(int index) const;

    // Draws again with the current data.
    void strokeChart();

signals:
    void barTapped(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void pulse(int index);
    void updateAccessibleName();

    QList<Bar> m_bars;
    double m_yMax = 750;
    int m_left = 30, m_right = 10, m_top = 5, m_bottom = 10;
    QString m_caption;
    bool m_showsValues = true;
    bool m_showsYLabels = true;
    bool m_xLabelsAtEnds = false;
    int m_pulsing = -1;
    qreal m_pulseScale = 1;
    int m_focusBar = 0;
    QVariantAnimation *m_pulse = nullptr;
};
