/*
 * Draws decimal texts as bars whose full-height geometry comes from barRect(), which paintEvent()
 * then scales by m_growth. Nothing is painted until strokeChart() starts raising m_growth from 0.
 * Positions are taken from innerRect(), the exact frame in the widget's own coordinates, so bars
 * can fall between pixels.
 */
#include "SlotBarChartView.h"

#include "Animations.h"
#include "ExactPlacement.h"

#include <QPainter>
#include <QPointer>

namespace {
constexpr int kGrowMs = 500;
}

SlotBarChartView::SlotBarChartView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleDescription(QStringLiteral("chart"));
}

void SlotBarChartView::setBarColor(const QColor &color)
{
    m_barColor = color;
    update();
}

void SlotBarChartView::setMaxValue(qreal value)
{
    m_max = value;
    update();
}

void SlotBarChartView::setYLabels(const QStringList &labels)
{
    m_yLabels = labels;
}

void SlotBarChartView::setValues(const QStringList &values)
{
    m_values = values;
    updateAccessibleName();
    update();
}

void SlotBarChartView::setSlotWidth(qreal width)
{
    m_slot = qMax<qreal>(0, width);
    update();
}

void SlotBarChartView::setBarWidth(qreal width)
{
    m_barWidth = qMax<qreal>(0, width);
    update();
}

void SlotBarChartView::setFrame(const QRectF &frame)
{
    ExactPlacement::place(this, frame);
}

QRectF SlotBarChartView::frame() const
{
    return ExactPlacement::frame(this);
}

QRectF SlotBarChartView::innerRect() const
{
    return frame().translated(-QPointF(pos()));
}

// Without a positive maximum the last y label is used; with no labels either the result is 0, and
// barRect() then gives empty bars instead of dividing by zero.
qreal SlotBarChartView::effectiveMax() const
{
    if (m_max > 0)
        return m_max;
    return m_yLabels.isEmpty() ? 0 : m_yLabels.last().toDouble();
}

QRectF SlotBarChartView::barRect(int index) const
{
    const qreal top = effectiveMax();
    if (index < 0 || index >= m_values.size() || top <= 0)
        return {};
    const QRectF inner = innerRect();
    const qreal room = inner.height() - kBaseReserve;
    // The share is held between 0 and 1, so a value above the maximum fills the room and a
    // negative one has no height. In a frame 187.5 high the room is 167.5: value 4 of maximum 10
    // stands 67 high.
    const qreal h = qBound<qreal>(0, m_values.at(index).toDouble() / top, 1) * room;
    // The bar is centred in its slot: with slots of 30 and bars of 10, bar 2 starts 70 from the
    // frame's left.
    const qreal x = inner.left() + index * m_slot + (m_slot - m_barWidth) / 2;
    return QRectF(x, inner.top() + room - h, m_barWidth, h);
}

void SlotBarChartView::strokeChart()
{
    // The guarded pointer turns null when the chart is destroyed, so a late animation step does
    // nothing.
    QPointer<SlotBarChartView> self(this);
    Animations::animateValue(this, 0, 1, kGrowMs, [self](qreal v) {
        if (self) {
            self->m_growth = v;
            self->update();
        }
    });
}

void SlotBarChartView::paintEvent(QPaintEvent *)
{
    if (m_growth <= 0)
        return;
    QPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(m_barColor);
    // The bottom shared by all bars; growth changes their height and leaves this line fixed.
    const qreal base = innerRect().bottom() - kBaseReserve;
    for (int i = 0; i < m_values.size(); ++i) {
        QRectF r = barRect(i);
        if (r.isEmpty())
            continue;
        const qreal h = r.height() * m_growth;
        p.drawRect(QRectF(r.x(), base - h, r.width(), h));
    }
}

void SlotBarChartView::updateAccessibleName()
{
    setAccessibleName(m_values.join(QLatin1Char(' ')));
}
