/*
 * Draws line charts and finds which point or line a mouse release hit. The setters store their
 * values and schedule a repaint, and the accessible name is rebuilt when the labels or series
 * change. Painting and hit testing both take their positions from pointPosition, which builds on
 * plotRect and yMax, so a change there moves the picture and the tap targets together. An absent
 * value has no position: it breaks the line, gets no circle and cannot be tapped.
 */
#include "LineChartView.h"

#include "ChartLegendView.h"
#include "ExactPlacement.h"
#include "Fonts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kTopMargin = 20;    // room for the point labels of the highest values
constexpr qreal kRightMargin = 20;
constexpr qreal kBottomMargin = 25; // the x labels
constexpr qreal kPointRadius = 3;
// Four times the drawn radius, so a point can be hit without aiming exactly at its small circle.
constexpr qreal kPointHitRadius = 12;
constexpr qreal kLineHitDistance = 6;
constexpr int kYLabelCount = 5;
const QColor kAxisColor(200, 200, 200);
const QColor kLabelColor(150, 150, 150);

// Puts the value in place of the first printf-style float placeholder and keeps the text around
// it: "%.1f kg" with 2.5 gives "2.5 kg". A width such as the 1 in "%1.0f" is matched but not
// applied. Without a placeholder the result is the bare whole number and the format's text is
// dropped.
QString formatValue(const QString &format, double value)
{
    static const QRegularExpression re(QStringLiteral("%\\d*(?:\\.(\\d+))?f"));
    const auto m = re.match(format);
    if (!m.hasMatch())
        return QString::number(value, 'f', 0);
    // As in printf, no precision means 6 decimals; a larger one is capped at 10.
    const int precision = m.captured(1).isEmpty() ? 6 : std::min(10, m.captured(1).toInt());
    QString out = format;
    out.replace(m.capturedStart(), m.capturedLength(), QString::number(value, 'f', precision));
    return out;
}

// Projects p onto the line through a and b and clamps the result to the segment. With a (0, 0), b
// (10, 0) and p (13, 4), t is 1.3, clamped to 1, so the distance is measured to b and is 5. When a
// and b coincide, t stays 0, which avoids dividing by zero.
qreal distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const qreal len2 = QPointF::dotProduct(ab, ab);
    qreal t = len2 > 0 ? QPointF::dotProduct(p - a, ab) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF closest = a + ab * t;
    return std::hypot(p.x() - closest.x(), p.y() - closest.y());
}

class ChartAccessible : public QAccessibleWidget
{
public:
    explicit ChartAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Chart) {}
};

QAccessibleInterface *chartFactory(const QString &className, QObject *object)
{
    if (object && object->isWidgetType()
        && (className == QLatin1String("LineChartView") || className == QLatin1String("ChartLegendView")))
        return new ChartAccessible(static_cast<QWidget *>(object));
    // Null tells Qt that this factory does not handle the class, so it goes on looking elsewhere.
    return nullptr;
}

} // namespace

LineChartView::LineChartView(QWidget *parent) : QWidget(parent), m_legendFont(Fonts::boldSystemFont(12))
{
    // A static initialiser runs once per process, so the factory is installed with the first chart
    // and not again for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(chartFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void LineChartView::setXLabels(const QStringList &labels)
{
    m_xLabels = labels;
    updateAccessibleName();
    update();
}

void LineChartView::setXOffset(qreal offset)
{
    m_xOffset = offset;
    update();
}

void LineChartView::setYFixedValueRange(double min, double max)
{
    // An empty or reversed range, such as 5 to 5, switches back to the generated one, whose lower
    // end is 0.
    m_fixedRange = max > min;
    m_yMin = m_fixedRange ? min : 0;
    m_yMax = m_fixedRange ? max : 0;
    update();
}

void LineChartView::setChartData(const QList<LineChartSeries> &series)
{
    m_series = series;
    updateAccessibleName();
    update();
}

void LineChartView::strokeChart()
{
    update();
}

void LineChartView::setFrame(const QRectF &frame)
{
    ExactPlacement::place(this, frame);
}

QRectF LineChartView::frame() const
{
    return ExactPlacement::frame(this);
}

QRectF LineChartView::plotRect() const
{
    // Moves the frame from the parent's coordinates into the widget's own, keeping its fraction. A
    // 200 by 100 frame at (0, 145.5) in a widget at (0, 145) gives a box top of 0.5, and with the
    // default offset a plot at (30, 20.5), 150 wide and 55 high.
    const QRectF box = frame().translated(-QPointF(pos()));
    return QRectF(box.left() + m_xOffset, box.top() + kTopMargin, std::max(0.0, box.width() - m_xOffset - kRightMargin),
                  std::max(0.0, box.height() - kTopMargin - kBottomMargin));
}

double LineChartView::yMax() const
{
    if (m_fixedRange)
        return m_yMax;
    double top = 0;
    for (const LineChartSeries &s : m_series)
        for (const auto &v : s.values)
            if (v && std::isfinite(*v))
                top = std::max(top, *v);
    // With no values, or none above zero, the top is 1, so the generated range never has zero
    // height.
    return top > 0 ? top : 1;
}

std::optional<QPointF> LineChartView::pointPosition(int line, int point) const
{
    if (line < 0 || line >= m_series.size())
        return std::nullopt;
    const auto &values = m_series.at(line).values;
    const int slotCount = int(std::max<qsizetype>(m_xLabels.size(), values.size()));
    if (point < 0 || point >= values.size() || !values.at(point) || !std::isfinite(*values.at(point)) || slotCount == 0)
        return std::nullopt;
    const QRectF plot = plotRect();
    const qreal step = plot.width() / slotCount;
    const double top = yMax();
    const double span = top - m_yMin;
    // The clamp needs its lower bound not to exceed the upper: a fixed range is kept only when max
    // > min, and the generated one runs from 0 to a positive top.
    const double clamped = std::clamp(*values.at(point), m_yMin, top);
    const qreal y = plot.bottom() - (span > 0 ? (clamped - m_yMin) / span : 0) * plot.height();
    // Points sit in the middle of their slots: with four slots across 150, a step is 37.5 and
    // point 1 lies 56.25 right of the plot's left edge.
    return QPointF(plot.left() + step * (point + 0.5), y);
}

ChartLegendView *LineChartView::getLegendWithMaxWidth(qreal maxWidth, QWidget *parent) const
{
    QList<ChartLegendView::Entry> entries;
    for (const LineChartSeries &s : m_series)
        entries.append({s.title, s.color});
    // The chart keeps no pointer to the legend, so series, font or colour set later do not reach
    // one already made.
    return new ChartLegendView(entries, m_legendFont, m_legendColor, maxWidth, parent);
}

void LineChartView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotRect();
    const QFont labelFont = Fonts::systemFont(10);
    p.setFont(labelFont);
    const QFontMetricsF metrics(labelFont);

    if (m_showAxes) {
        p.setPen(QPen(kAxisColor, 1));
        p.drawLine(plot.bottomLeft(), plot.bottomRight());
        p.drawLine(plot.bottomLeft(), plot.topLeft());
    }
    if (m_showYLabels) {
        p.setPen(kLabelColor);
        const double top = yMax();
        // Both ends are included, so five steps give six labels: a range of 0 to 10 shows 0, 2, 4,
        // 6, 8 and 10.
        for (int i = 0; i <= kYLabelCount; ++i) {
            const double value = m_yMin + (top - m_yMin) * i / kYLabelCount;
            const qreal y = plot.bottom() - plot.height() * i / kYLabelCount;
            p.drawText(QRectF(plot.left() - m_xOffset, y - 8, std::max(0.0, m_xOffset - 4), 16), Qt::AlignRight | Qt::AlignVCenter,
                       formatValue(m_yLabelFormat, value));
        }
    }
    const int slotCount = int(m_xLabels.size());
    if (slotCount > 0) {
        p.setPen(kLabelColor);
        const qreal step = plot.width() / slotCount;
        for (int i = 0; i < slotCount; ++i)
            p.drawText(QRectF(plot.left() + step * i, plot.bottom() + 4, step, kBottomMargin - 4),
                       Qt::AlignHCenter | Qt::AlignTop, m_xLabels.at(i));
    }

    for (int line = 0; line < m_series.size(); ++line) {
        const LineChartSeries &s = m_series.at(line);
        QColor stroke = s.color;
        // Replaces the colour's own alpha and fades the line alone; circles and point labels use
        // the series colour as given.
        stroke.setAlphaF(float(std::clamp(s.opacity, 0.0, 1.0)));
        // The line, broken where a value is absent.
        QPainterPath path;
        // Tells whether the next point continues the line. Values 1, 2, absent, 3 give a move, a
        // line and another move, so the last point stands alone and only its circle or label shows
        // it.
        bool open = false;
        for (int i = 0; i < s.values.size(); ++i) {
            const auto pos = pointPosition(line, i);
            if (!pos) {
                open = false;
                continue;
            }
            if (open)
                path.lineTo(*pos);
            else
                path.moveTo(*pos);
            open = true;
        }
        p.setPen(QPen(stroke, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        // A second pass after the line, so that the white fill of the circles covers the stroke
        // running through them.
        for (int i = 0; i < s.values.size(); ++i) {
            const auto pos = pointPosition(line, i);
            if (!pos)
                continue;
            if (s.circles) {
                p.setPen(QPen(s.color, 1.5));
                p.setBrush(Qt::white);
                p.drawEllipse(*pos, kPointRadius, kPointRadius);
            }
            if (s.showPointLabels) {
                p.setPen(s.color);
                // A position exists only for a present, finite value, so it can be read here. The
                // label shows the real value even where the point is clamped: 120 in a range of 0
                // to 100 sits at the top edge and reads 120.
                const QString text = QString::number(std::llround(*s.values.at(i)));
                p.drawText(QRectF(pos->x() - 40, pos->y() - kPointRadius - 2 - metrics.height(), 80, metrics.height()),
                           Qt::AlignHCenter | Qt::AlignBottom, text);
            }
        }
    }
}

void LineChartView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    // The nearest point within reach, else the nearest line.
    int bestLine = -1, bestPoint = -1;
    qreal best = kPointHitRadius;
    for (int line = 0; line < m_series.size(); ++line)
        for (int i = 0; i < m_series.at(line).values.size(); ++i)
            if (const auto pos = pointPosition(line, i)) {
                const qreal d = std::hypot(pos->x() - at.x(), pos->y() - at.y());
                // At equal distance the later point wins, which for overlapping series is the one
                // painted on top.
                if (d <= best) {
                    best = d;
                    bestLine = line;
                    bestPoint = i;
                }
            }
    if (bestLine >= 0) {
        emit pointTapped(at, bestLine, bestPoint);
        return;
    }
    for (int line = 0; line < m_series.size(); ++line) {
        std::optional<QPointF> previous;
        for (int i = 0; i < m_series.at(line).values.size(); ++i) {
            const auto pos = pointPosition(line, i);
            if (pos && previous && distanceToSegment(at, *previous, *pos) <= kLineHitDistance) {
                emit lineTapped(at, line);
                return;
            }
            // An absent value empties this too, so the gap it leaves in the drawn line cannot be
            // tapped either.
            previous = pos;
        }
    }
    QWidget::mouseReleaseEvent(event);
}

// Builds one text from all series, such as "Weight: Mon 70, Tue 71; Height: Mon 180", skipping
// absent values. It needs both labels and series, so setXLabels and setChartData each call it and
// may come in either order.
void LineChartView::updateAccessibleName()
{
    QStringList parts;
    for (const LineChartSeries &s : m_series) {
        QStringList points;
        for (int i = 0; i < s.values.size(); ++i)
            if (s.values.at(i))
                points.append(m_xLabels.value(i) + QLatin1Char(' ') + QString::number(std::llround(*s.values.at(i))));
        parts.append(s.title + QStringLiteral(": ") + points.join(QStringLiteral(", ")));
    }
    setAccessibleName(parts.join(QStringLiteral("; ")));
}
