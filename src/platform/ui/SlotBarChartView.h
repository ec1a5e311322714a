#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

// A plain bar chart without axes: one bar per value, each in a slot of fixed width, standing on a
// base line a fixed reserve above the view's bottom; a bar of value v is v / maximum of the height
// above the base. strokeChart() draws the bars, growing them from the base.
class SlotBarChartView : public QWidget
{
    Q_OBJECT

public:
    explicit SlotBarChartView(QWidget *parent = nullptr);

    static constexpr qreal kBaseReserve = 20;

    // Places the chart at a frame in its parent that may fall between pixels (a height of 187.5): the
    // widget covers the whole points around it and the bars are drawn inside the exact frame.
    void setFrame(const QRectF &frame);
    // The exact frame in the parent (the geometry when none was given).
    QRectF frame() const;

    QColor barColor() const { return m_barColor; }
    void setBarColor(const QColor &color);
    // The full height's value; 0 falls back to the last y label.
    qreal maxValue() const { return m_max; }
    void setMaxValue(qreal value);
    void setYLabels(const QStringList &labels);
    // One bar each, given as decimal texts.
    QStringList values() const { return m_values; }
    void setValues(const QStringList &values);
    qreal slotWidth() const { return m_slot; }
    void setSlotWidth(qreal width);
    qreal barWidth() const { return m_barWidth; }
    void setBarWidth(qreal width);

    // Bar i in the widget's coordinates at its full height (empty when out of range).
    QRectF barRect(int index) const;
    // How far the bars have grown, 0 to 1 (0 until strokeChart()).
    qreal growth() const { return m_growth; }

    void strokeChart();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal effectiveMax() const;
    // The frame in the widget's own coordinates.
    QRectF innerRect() const;
    void updateAccessibleName();

    QColor m_barColor = QColor(237, 240, 242);
    qreal m_max = 0;
    QStringList m_yLabels;
    QStringList m_values;
    qreal m_slot = 0;
    qreal m_barWidth = 0;
    qreal m_growth = 0;
};
