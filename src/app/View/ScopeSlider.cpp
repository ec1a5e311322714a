/*
 * Lets two handles on a bar pick a range of values. The handles' centres, m_minX and m_maxX, are
 * the leading state: drags, steps and percent moves change them, then place the handles, derive
 * the selected values from them and report. Positions are in the bar's own points, counted from
 * barOrigin(), so mouse points go through toBar() first and handle frames are shifted back when
 * placed. A press latches the handle under it, moves drag it, and the release clears the latch.
 */
#include "ScopeSlider.h"

#include "ScopeSliderHandle.h"
#include "ui/ExactPlacement.h"
#include "ui/PointerScroller.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QColor kEndsColor(100, 213, 255);
const QColor kEnabledColor(0, 170, 240);
const QColor kDisabledColor(220, 220, 220);
constexpr qreal kCornerRadius = 5;
// How far inside its bound a handle moved by keyboard or screen reader stops: the drag rule keeps the
// handles strictly more than the gap apart.
constexpr qreal kStepMargin = 0.01;

// A rectangle's outline with each corner (top-left, top-right, bottom-right, bottom-left) rounded or
// square, from the left middle round through the top, right and bottom.
void addToContext(QPainterPath &path, const QRectF &rect, bool c1, bool c2, bool c3, bool c4, qreal radius)
{
    // A corner of radius 0 is a plain corner point (an arc of an empty rectangle adds nothing).
    auto corner = [&](bool rounded, const QPointF &point, qreal dx, qreal dy, qreal startAngle) {
        if (!rounded || radius <= 0) {
            path.lineTo(point);
            return;
        }
        // dx and dy point from the corner into the rectangle, which is where the arc's box has to
        // lie. For a top right corner at (100, 0) and radius 5 the box starts at (90, 0), and the
        // arc runs from (95, 0) to (100, 5).
        const QRectF box(QPointF(dx < 0 ? point.x() - 2 * radius : point.x(), dy < 0 ? point.y() - 2 * radius : point.y()),
                         QSizeF(2 * radius, 2 * radius));
        // arcTo joins the current point to the arc's start by a straight line, so the edges need
        // no lines of their own up to the arcs.
        path.arcTo(box, startAngle, -90);
    };
    path.moveTo(rect.left(), rect.center().y());
    corner(c1, rect.topLeft(), 1, 1, 180);
    path.lineTo(rect.center().x(), rect.top());
    corner(c2, rect.topRight(), -1, 1, 90);
    path.lineTo(rect.right(), rect.center().y());
    corner(c3, rect.bottomRight(), -1, -1, 0);
    path.lineTo(rect.center().x(), rect.bottom());
    corner(c4, rect.bottomLeft(), 1, -1, 270);
    path.closeSubpath();
}

} // namespace

ScopeSlider::ScopeSlider(const QRectF &frame, float minValue, float maxValue, qreal barHeight, bool enabled,
                         QWidget *parent)
    : QWidget(parent)
{
    ScopeSliderHandle::installAccessibility();
    if (minValue < maxValue) {
        m_minValue = minValue;
        m_maxValue = maxValue;
        m_minSelectedValue = minValue;
        m_maxSelectedValue = maxValue;
    } else {
        // Bounds given the wrong way round are swapped: 100 and 0 become 0 to 100. Equal bounds
        // also come here and leave a span of 0.
        m_minValue = maxValue;
        m_maxValue = minValue;
    }
    m_valueSpan = m_maxValue - m_minValue;
    m_sliderBarHeight = float(barHeight);
    m_sliderBarWidth = float(frame.width());
    setFrame(frame);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    // Its handles follow the pointer; the panel around it does not scroll under them.
    PointerScroller::setKeepsDrags(this);

    m_minHandle = new ScopeSliderHandle(this, true);
    m_maxHandle = new ScopeSliderHandle(this, false);
    // Both positions must be set before placeHandles() and updateValues() read them. The handles
    // start at the two ends, so the whole range is selected, and no valueChanged is emitted for
    // it.
    m_minX = 0;
    m_maxX = m_sliderBarWidth;
    placeHandles();

    setEnabled(enabled);
    // Colours only the stretch between the handles; the outer ends keep kEndsColor in either
    // state.
    m_bgColor = enabled ? kEnabledColor : kDisabledColor;
    m_latchMin = m_latchMax = false;
    updateValues();
}

ScopeSlider *ScopeSlider::doubleSlider(QWidget *parent)
{
    return new ScopeSlider(QRectF(0, 0, 225.5, 40), 0, 100, 10, true, parent);
}

QRectF ScopeSlider::frame() const
{
    return ExactPlacement::frame(this).adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

void ScopeSlider::setFrame(const QRectF &frame)
{
    // A bar on a half point is drawn, and its handles placed, from there.
    ExactPlacement::place(this, frame.adjusted(-kMargin, -kMargin, kMargin, kMargin));
    // The constructor sets the frame before it makes the handles, so there may be none to place
    // yet.
    if (m_minHandle)
        placeHandles();
}

QPointF ScopeSlider::barOrigin() const
{
    return ExactPlacement::drawnRect(this).topLeft() + QPointF(kMargin, kMargin);
}

// In the bar's points, centred on m_minX: at 0 half the handle lies left of the bar. Hit tests use
// this frame too, so their points must be in the same coordinates.
QRectF ScopeSlider::minHandleFrame() const
{
    const QSizeF size = ExactPlacement::frame(m_minHandle).size();
    return QRectF(QPointF(m_minX - size.width() / 2, m_sliderBarHeight / 2 - size.height() / 2), size);
}

QRectF ScopeSlider::maxHandleFrame() const
{
    const QSizeF size = ExactPlacement::frame(m_maxHandle).size();
    return QRectF(QPointF(m_maxX - size.width() / 2, m_sliderBarHeight / 2 - size.height() / 2), size);
}

QPointF ScopeSlider::toBar(const QPointF &widgetPoint) const
{
    return widgetPoint - barOrigin();
}

void ScopeSlider::placeHandles()
{
    ExactPlacement::place(m_minHandle, minHandleFrame().translated(barOrigin()));
    ExactPlacement::place(m_maxHandle, maxHandleFrame().translated(barOrigin()));
}

// Linear along the bar: on one 225.5 wide for 0 to 100, x 112.75 gives 50. Close to its own end a
// handle snaps to the exact bound, which a drag could not reach otherwise, as it keeps x strictly
// inside the bar.
float ScopeSlider::valueForX(qreal x, bool lower) const
{
    const double value = double(m_minValue) + (x / double(m_sliderBarWidth)) * double(m_valueSpan);
    if (m_sliderBarWidth <= 0)
        return lower ? m_minValue : m_maxValue;
    if (lower && value < double(m_minValue) + kEndSnap * double(m_valueSpan))
        return m_minValue;
    if (!lower && value > double(m_maxValue) - kEndSnap * double(m_valueSpan))
        return m_maxValue;
    return float(value);
}

// The inverse of valueForX without its snap. The value is not clamped, so one outside the range
// gives an x off the bar.
qreal ScopeSlider::xForValue(double value) const
{
    if (m_valueSpan <= 0)
        return 0;
    return (value - double(m_minValue)) / double(m_valueSpan) * double(m_sliderBarWidth);
}

void ScopeSlider::updateValues()
{
    m_minSelectedValue = valueForX(m_minX, true);
    m_maxSelectedValue = valueForX(m_maxX, false);
}

void ScopeSlider::updateHandleImages()
{
    m_minHandle->setHighlighted(m_latchMin);
    m_maxHandle->setHighlighted(m_latchMax);
}

void ScopeSlider::report()
{
    update();
    emit valueChanged();
}

// Both positions are percents of the bar's width, cut to whole ones: 33.9 counts as 33 and lands
// at 74.415 on a bar 225.5 wide. Neither the bar's ends nor the gap is enforced here, so the
// caller has to pass a pair that fits.
void ScopeSlider::moveSlidersToPosition(double left, double right, bool animated)
{
    // The phone animates the handles there; the values and the report are final at once either way.
    Q_UNUSED(animated);
    const int l = int(std::trunc(left));
    const int r = int(std::trunc(right));
    m_minX = double(m_sliderBarWidth) * l / 100.0;
    m_maxX = double(m_sliderBarWidth) * r / 100.0;
    placeHandles();
    updateValues();
    report();
}

bool ScopeSlider::beginTrackingWithTouch(const QPointF &p)
{
    // Where the handles' frames overlap, the lower one takes the press. A press beside both
    // latches neither, but is still tracked.
    if (minHandleFrame().contains(p))
        m_latchMin = true;
    else if (maxHandleFrame().contains(p))
        m_latchMax = true;
    updateHandleImages();
    if (m_latchMin && m_minHandle->focusPolicy() != Qt::NoFocus)
        m_minHandle->setFocus(Qt::MouseFocusReason);
    else if (m_latchMax && m_maxHandle->focusPolicy() != Qt::NoFocus)
        m_maxHandle->setFocus(Qt::MouseFocusReason);
    return true;
}

bool ScopeSlider::continueTrackingWithTouch(const QPointF &p)
{
    bool moved = false;
    if (m_latchMin || minHandleFrame().contains(p)) {
        // A point out of bounds is passed over, not clamped, so the handle stays at the last place
        // that was accepted.
        if (p.x() > 0 && p.x() < m_maxX - kGap) {
            m_minX = p.x();
            moved = true;
        }
    } else if (m_latchMax || maxHandleFrame().contains(p)) {
        if (p.x() > m_minX + kGap && p.x() < m_sliderBarWidth) {
            m_maxX = p.x();
            moved = true;
        }
    }
    if (moved) {
        placeHandles();
        updateValues();
    }
    // Sent for each tracked move, even one that shifted nothing, so a listener can get the same
    // values again.
    report();
    return true;
}

void ScopeSlider::endTrackingWithTouch()
{
    m_latchMin = m_latchMax = false;
    updateHandleImages();
}

// Unlike a drag, this clamps the target to the nearest allowed place and reports only if the
// handle moved. The lower handle can reach exactly 0 and the upper one the bar's full width.
void ScopeSlider::stepHandleTo(bool lower, qreal targetX)
{
    qreal &x = lower ? m_minX : m_maxX;
    const qreal low = lower ? 0.0 : m_minX + kGap + kStepMargin;
    const qreal high = lower ? m_maxX - kGap - kStepMargin : qreal(m_sliderBarWidth);
    qreal next = x;
    // A drag may leave a handle inside kStepMargin, say 0.005 past `high`. The outer max then
    // keeps it where it is, where the clamp alone would move it backwards on a step forwards; the
    // other direction mirrors this.
    if (targetX > x)
        next = std::max(x, std::min(targetX, high));
    else if (targetX < x)
        next = std::min(x, std::max(targetX, low));
    if (next == x)
        return;
    x = next;
    placeHandles();
    updateValues();
    report();
}

void ScopeSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(barOrigin());
    const qreal w = m_sliderBarWidth, h = m_sliderBarHeight;
    const qreal l = m_minX, u = m_maxX;

    painter.save();
    // The two outer pieces, rounded only on their outer sides, clip one line as thick as the bar.
    QPainterPath clip;
    addToContext(clip, QRectF(u, 0, w - u, h), false, true, true, false, kCornerRadius);
    addToContext(clip, QRectF(0, 0, l, h), true, false, false, true, kCornerRadius);
    painter.setClipPath(clip);
    painter.setPen(QPen(kEndsColor, h, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(0, h / 2), QPointF(w, h / 2));
    // The clip has to go before the middle is filled, as it leaves out that very stretch.
    painter.restore();

    // Painted last, over the corner arcs of a short end piece: with l at 2 the arc of radius 5
    // reaches x 5.
    painter.fillRect(QRectF(l, 0, u - l, h), m_bgColor);
}

void ScopeSlider::mousePressEvent(QMouseEvent *event)
{
    // QWidget ignores the event, so other buttons' presses go on to the parent.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    beginTrackingWithTouch(toBar(event->position()));
}

void ScopeSlider::mouseMoveEvent(QMouseEvent *event)
{
    // A move event's button() is always NoButton; the held ones are in buttons().
    if (!(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    continueTrackingWithTouch(toBar(event->position()));
}

void ScopeSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    endTrackingWithTouch();
}
