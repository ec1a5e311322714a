#include "BarChartView.h"

#include "Animations.h"
#include "Fonts.h"
#include "KeptTextLine.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace {
constexpr int kLabelHeight = 16; // room for the x labels under the plot
}

BarChartView::BarChartView(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    updateAccessibleName();
}

void BarChartView::setBars(const QList<Bar> &bars)
{
    m_bars = bars;
    m_focusBar = 0;
    updateAccessibleName();
    update();
}

void BarChartView::setYMax(double top)
{
    m_yMax = top > 0 ? top : 750;
    updateAccessibleName();
    update();
}

void BarChartView::setChartMargins(int left, int right, int top, int bottom)
{
    m_left = left;
    m_right = right;
    m_top = top;
    m_bottom = bottom;
    update();
}

void BarChartView::setShowsValues(bool on)
{
    m_showsValues = on;
    update();
}

void BarChartView::setShowsYLabels(bool on)
{
    m_showsYLabels = on;
    update();
}

void BarChartView::setXLabelsAtEndsOnly(bool on)
{
    m_xLabelsAtEnds = on;
    update();
}

void BarChartView::setCaption(const QString &caption)
{
    m_caption = caption;
    updateAccessibleName();
}

QList<int> BarChartView::shownXLabels() const
{
    QList<int> shown;
    for (int i = 0; i < m_bars.size(); ++i)
        if (!m_xLabelsAtEnds || i == 0 || i == m_bars.size() - 1)
            shown << i;
    return shown;
}

QStringList BarChartView::yLabels() const
{
    return {QStringLiteral("0"), QString::number(qRound64(m_yMax))};
}

void BarChartView::strokeChart()
{
    update();
}

QRectF BarChartView::plotRect() const
{
    return QRectF(m_left, m_top, width() - m_left - m_right, height() - m_top - m_bottom - kLabelHeight);
}

QRectF BarChartView::barRect(int index) const
{
    const QRectF plot = plotRect();
    if (index < 0 || index >= m_bars.size() || plot.width() <= 0 || plot.height() <= 0)
        return {};
    const qreal slot = plot.width() / m_bars.size();
    const qreal barWidth = qMin<qreal>(slot * 0.5, 28);
    const qreal ratio = qBound(0.0, m_bars.at(index).value / m_yMax, 1.0);
    const qreal h = plot.height() * ratio;
    return QRectF(plot.left() + slot * index + (slot - barWidth) / 2, plot.bottom() - h, barWidth, h);
}

int BarChartView::barAt(const QPointF &point) const
{
    const QRectF plot = plotRect();
    if (m_bars.isEmpty() || point.x() < plot.left() || point.x() >= plot.right() || point.y() > height())
        return -1;
    return qBound(0, int((point.x() - plot.left()) / (plot.width() / m_bars.size())), int(m_bars.size()) - 1);
}

qreal BarChartView::barScale(int index) const
{
    return index == m_pulsing ? m_pulseScale : 1.0;
}

void BarChartView::pulse(int index)
{
    qInfo("Click on bar %d", index);
    emit barTapped(index);
    if (!Animations::enabled())
        return; // the pulse returns to rest: nothing to show without animation
    if (!m_pulse) {
        m_pulse = new QVariantAnimation(this);
        m_pulse->setDuration(400); // 0.2 s out, 0.2 s back
        m_pulse->setKeyValueAt(0, 1.0);
        m_pulse->setKeyValueAt(0.5, 1.1);
        m_pulse->setKeyValueAt(1, 1.0);
        m_pulse->setEasingCurve(QEasingCurve::InOutQuad);
        connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_pulseScale = v.toReal();
            update();
        });
        connect(m_pulse, &QVariantAnimation::finished, this, [this] {
            m_pulsing = -1;
            m_pulseScale = 1;
            update();
        });
    }
    m_pulse->stop();
    m_pulsing = index;
    m_pulse->start();
}

void BarChartView::mousePressEvent(QMouseEvent *event)
{
    const int index = barAt(event->position());
    if (index >= 0)
        pulse(index);
    QWidget::mousePressEvent(event);
}

void BarChartView::keyPressEvent(QKeyEvent *event)
{
    if (m_bars.isEmpty())
        return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Left: m_focusBar = qMax(0, m_focusBar - 1); break;
    case Qt::Key_Right: m_focusBar = qMin(int(m_bars.size()) - 1, m_focusBar + 1); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: pulse(m_focusBar); break;
    default: return QWidget::keyPressEvent(event);
    }
    update();
}

void BarChartView::updateAccessibleName()
{
    QStringList parts;
    for (const Bar &bar : m_bars)
        parts << bar.label + QLatin1Char(' ') + QString::number(qRound64(bar.value));
    const QString values = parts.join(QStringLiteral(", "));
    const QString name = m_caption.isEmpty() ? values : m_caption + QStringLiteral("：") + values;
    if (name != accessibleName()) // the y range, say, does not change what is read
        setAccessibleName(name);
}

void BarChartView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotRect();
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    const QColor axis(200, 200, 200);
    const QColor text(158, 158, 174);
    p.setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 10));
    // Border and the two y labels. The half-point border is filled as its four sides: stroking the
    // rectangle with a pen costs the chart more than all its texts.
    const qreal half = 0.25;
    p.fillRect(QRectF(plot.left() - half, plot.top() - half, plot.width() + 2 * half, 2 * half), axis);
    p.fillRect(QRectF(plot.left() - half, plot.bottom() - half, plot.width() + 2 * half, 2 * half), axis);
    p.fillRect(QRectF(plot.left() - half, plot.top() + half, 2 * half, plot.height() - 2 * half), axis);
    p.fillRect(QRectF(plot.right() - half, plot.top() + half, 2 * half, plot.height() - 2 * half), axis);
    p.setPen(text);
    // The labels and values are a few short lines, the same at every frame of the bars' growth and at
    // every open of the chart's screen: shaped once for the program, not at every paint.
    const auto drawLine = [&p](const QRectF &rect, int flags, const QString &line) { KeptTextLine().draw(p, rect, flags, line); };
    if (m_showsYLabels) {
        const QStringList ys = yLabels();
        drawLine(QRectF(0, plot.bottom() - 8, m_left - 4, 16), Qt::AlignRight | Qt::AlignVCenter, ys.first());
        drawLine(QRectF(0, plot.top() - 2, m_left - 4, 16), Qt::AlignRight | Qt::AlignTop, ys.last());
    }
    const qreal slot = m_bars.isEmpty() ? 0 : plot.width() / m_bars.size();
    // The engine's device is where the pixels go (the widget's own device while it is rendered elsewhere).
    const QPaintDevice *target = p.paintEngine() ? p.paintEngine()->paintDevice() : p.device();
    const qreal ratio = target ? target->devicePixelRatioF() : 1.0;
    const QList<int> xLabels = shownXLabels();
    for (int i = 0; i < m_bars.size(); ++i) {
        QRectF r = barRect(i);
        const qreal s = barScale(i);
        if (s != 1.0) {
            const QPointF base(r.center().x(), r.bottom());
            r = QRectF(base.x() - r.width() * s / 2, base.y() - r.height() * s, r.width() * s, r.height() * s);
        }
        // Each edge on the device pixel nearest to it, filled whole: crisp edges, and a fraction of the
        // cost of covering the bar's edge pixels in part.
        const QRectF snapped(QPointF(std::round(r.left() * ratio), std::round(r.top() * ratio)) / ratio,
                             QPointF(std::round(r.right() * ratio), std::round(r.bottom() * ratio)) / ratio);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(snapped, m_bars.at(i).color);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(text);
        if (m_showsValues)
            drawLine(QRectF(r.left() - 20, r.top() - 14, r.width() + 40, 14), Qt::AlignCenter, QString::number(qRound64(m_bars.at(i).value)));
        if (xLabels.contains(i)) {
            // An end label twice a slot wide stays inside the plot: the first grows right, the last left.
            const qreal w = m_xLabelsAtEnds ? slot * 2 : slot;
            const qreal x = m_xLabelsAtEnds && i > 0 ? plot.left() + slot * (i + 1) - w : plot.left() + slot * i;
            const Qt::Alignment align = !m_xLabelsAtEnds ? Qt::AlignCenter
                                        : (i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            drawLine(QRectF(x, plot.bottom() + 2, w, kLabelHeight), int(align), m_bars.at(i).label);
        }
        if (hasFocus() && i == m_focusBar) {
            p.setPen(QPen(QColor(0, 175, 240), 1, Qt::DotLine));
            p.drawRect(r.adjusted(-2, -2, 2, 2));
        }
    }
}
