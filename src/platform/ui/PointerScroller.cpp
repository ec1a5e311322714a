#include "PointerScroller.h"

#include "Animations.h"
#include "PointerGesture.h"
#include "ScrollIndicator.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

const char *const kScrollerProperty = "pointerScroller";
const char *const kKeepsDragsProperty = "pointerKeepsDrags";

// The phone's normal deceleration: the speed keeps this share of itself every millisecond.
constexpr qreal kDecelerationRate = 0.998;
// Slower than this (points per millisecond) at release, a drag just stops.
constexpr qreal kMinFlickSpeed = 0.1;
// Only the pointer's last moves tell its speed; held still this long, it has none.
constexpr qint64 kSpeedWindowMs = 100;

int along(const QPoint &p, Qt::Orientation axis)
{
    return axis == Qt::Vertical ? p.y() : p.x();
}

} // namespace

PointerScroller::PointerScroller(QAbstractScrollArea *area) : QObject(area), m_area(area)
{
    PointerGesture::ensureInstalled();
    area->setProperty(kScrollerProperty, QVariant::fromValue(static_cast<QObject *>(this)));
    area->installEventFilter(this);
    for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
        // The wheel, the keys, screen readers and code move the bars: the screen hears of it too.
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (!m_applying)
                report();
        });
        // A shorter content that leaves the offset beyond its new end: the bar has clamped it.
        connect(bar, &QScrollBar::rangeChanged, this, [this] {
            if (!m_applying)
                report();
        });
    }
}

PointerScroller *PointerScroller::attach(QAbstractScrollArea *area)
{
    if (!area)
        return nullptr;
    if (PointerScroller *existing = of(area))
        return existing;
    return new PointerScroller(area);
}

PointerScroller *PointerScroller::of(const QAbstractScrollArea *area)
{
    return area ? qobject_cast<PointerScroller *>(area->property(kScrollerProperty).value<QObject *>()) : nullptr;
}

void PointerScroller::setKeepsDrags(QWidget *view, bool keeps)
{
    if (view)
        view->setProperty(kKeepsDragsProperty, keeps);
}

bool PointerScroller::keepsDrags(const QWidget *view)
{
    return view && view->property(kKeepsDragsProperty).toBool();
}

QAbstractScrollArea *PointerScroller::area() const
{
    return m_area;
}

QPoint PointerScroller::contentOffset() const
{
    if (!m_area)
        return {};
    return QPoint(m_area->horizontalScrollBar()->value(), m_area->verticalScrollBar()->value()) + m_overshoot;
}

QPoint PointerScroller::overshoot() const
{
    return m_overshoot;
}

void PointerScroller::setContentOffset(const QPoint &offset)
{
    if (m_animation)
        m_animation->stop();
    apply(offset);
}

bool PointerScroller::isScrollEnabled() const
{
    return m_scrollEnabled;
}

void PointerScroller::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
}

bool PointerScroller::bounces() const
{
    return m_bounces;
}

void PointerScroller::setBounces(bool bounces)
{
    m_bounces = bounces;
}

bool PointerScroller::alwaysBounceVertical() const
{
    return m_alwaysBounceVertical;
}

void PointerScroller::setAlwaysBounceVertical(bool always)
{
    m_alwaysBounceVertical = always;
}

bool PointerScroller::showsIndicators() const
{
    return m_showsIndicators;
}

void PointerScroller::setShowsIndicators(bool shows)
{
    m_showsIndicators = shows;
    if (!shows) {
        for (ScrollIndicator *indicator : {m_vertical, m_horizontal})
            if (indicator)
                indicator->hide();
    }
}

ScrollIndicator *PointerScroller::indicator(Qt::Orientation orientation) const
{
    return orientation == Qt::Vertical ? m_vertical : m_horizontal;
}

bool PointerScroller::isDragging() const
{
    return m_dragging;
}

bool PointerScroller::isDecelerating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

QPoint PointerScroller::range() const
{
    if (!m_area)
        return {};
    return QPoint(m_area->horizontalScrollBar()->maximum(), m_area->verticalScrollBar()->maximum());
}

QPoint PointerScroller::clamped(const QPoint &offset) const
{
    if (!m_area)
        return {};
    const QScrollBar *h = m_area->horizontalScrollBar();
    const QScrollBar *v = m_area->verticalScrollBar();
    return QPoint(std::clamp(offset.x(), h->minimum(), std::max(h->minimum(), h->maximum())),
                  std::clamp(offset.y(), v->minimum(), std::max(v->minimum(), v->maximum())));
}

bool PointerScroller::canDrag(Qt::Orientation axis) const
{
    if (!m_area || !m_scrollEnabled || !m_area->isVisible())
        return false;
    if (along(range(), axis) > 0)
        return true;
    return axis == Qt::Vertical && m_alwaysBounceVertical && m_bounces;
}

void PointerScroller::apply(const QPoint &offset)
{
    if (!m_area)
        return;
    const QPoint within = clamped(offset);
    QPoint beyond = m_bounces ? offset - within : QPoint();
    // Never farther than the view is long: the content stays in sight.
    const QSize view = m_area->viewport()->size();
    beyond.setX(std::clamp(beyond.x(), -view.width(), view.width()));
    beyond.setY(std::clamp(beyond.y(), -view.height(), view.height()));
    m_applying = true;
    m_area->horizontalScrollBar()->setValue(within.x());
    m_area->verticalScrollBar()->setValue(within.y());
    m_applying = false;
    if (beyond != m_overshoot) {
        if (m_overshoot.isNull() && m_area->viewport()->autoFillBackground() && !m_area->autoFillBackground()) {
            // What a pull uncovers is the list's own ground, as on the phone.
            QPalette palette = m_area->palette();
            palette.setColor(QPalette::Window, m_area->viewport()->palette().color(m_area->viewport()->backgroundRole()));
            m_area->setPalette(palette);
            m_area->setAutoFillBackground(true);
        }
        // Where the area lays its viewport out, kept while a pull moves it.
        if (m_overshoot.isNull())
            m_viewportRest = m_area->viewport()->pos();
        m_overshoot = beyond;
        placeViewport();
    }
    report();
}

void PointerScroller::placeViewport()
{
    if (!m_area)
        return;
    QWidget *viewport = m_area->viewport();
    if (viewport->pos() != m_viewportRest - m_overshoot)
        viewport->move(m_viewportRest - m_overshoot);
}

void PointerScroller::report()
{
    const QPoint offset = contentOffset();
    if (offset == m_lastReported)
        return;
    const bool moved = m_lastReported.x() != -1000000;
    m_lastReported = offset;
    if (moved && m_showsIndicators && m_area && m_area->isVisible()) {
        showIndicators();
        // A step of the wheel, the keys or a screen reader ends at once; a drag or flick ends later.
        if (!m_dragging && !isDecelerating())
            settled();
    }
    emit contentOffsetChanged(offset);
}

void PointerScroller::showIndicators()
{
    if (!m_area)
        return;
    const QPoint offset = contentOffset();
    if (m_area->verticalScrollBar()->maximum() > 0) {
        if (!m_vertical)
            m_vertical = new ScrollIndicator(Qt::Vertical, m_area);
        m_vertical->showAt(offset, m_overshoot);
    }
    if (m_area->horizontalScrollBar()->maximum() > 0) {
        if (!m_horizontal)
            m_horizontal = new ScrollIndicator(Qt::Horizontal, m_area);
        m_horizontal->showAt(offset, m_overshoot);
    }
}

void PointerScroller::settled()
{
    for (ScrollIndicator *indicator : {m_vertical, m_horizontal})
        if (indicator)
            indicator->fadeOut();
}

bool PointerScroller::catchMovement()
{
    if (!isDecelerating())
        return false;
    m_animation->stop();
    m_animation = nullptr;
    return true;
}

void PointerScroller::beginDrag(Qt::Orientation axis, const QPoint &)
{
    if (m_animation)
        m_animation->stop();
    m_dragging = true;
    m_axis = axis;
    m_samples.clear();
    emit willBeginDragging();
}

void PointerScroller::dragTo(const QPoint &offset, qint64 timestamp)
{
    QPoint next = contentOffset();
    if (m_axis == Qt::Vertical)
        next.setY(offset.y());
    else
        next.setX(offset.x());
    apply(next);
    m_samples.push_back({timestamp, contentOffset()});
    while (m_samples.size() > 2 && m_samples.front().time < timestamp - kSpeedWindowMs)
        m_samples.pop_front();
}

void PointerScroller::endDrag(qint64 timestamp)
{
    m_dragging = false;
    // The pointer's speed over its last moves, in points per millisecond.
    qreal speed = 0;
    if (m_samples.size() >= 2 && timestamp - m_samples.back().time <= kSpeedWindowMs) {
        const Sample &first = m_samples.front();
        const Sample &last = m_samples.back();
        const qint64 elapsed = std::max<qint64>(1, last.time - first.time);
        speed = qreal(along(last.offset, m_axis) - along(first.offset, m_axis)) / qreal(elapsed);
    }
    m_samples.clear();
    const QPoint beyond = m_overshoot;
    const QPoint from = contentOffset();
    if (!beyond.isNull()) {
        emit didEndDragging(beyond, true);
        animateTo(clamped(from), kSpringBackMs);
        return;
    }
    if (std::abs(speed) >= kMinFlickSpeed) {
        // Where the phone's deceleration would bring it to rest, within the content.
        const qreal travel = speed * kDecelerationRate / (1 - kDecelerationRate);
        QPoint target = from;
        if (m_axis == Qt::Vertical)
            target.setY(from.y() + int(std::lround(travel)));
        else
            target.setX(from.x() + int(std::lround(travel)));
        target = clamped(target);
        const int distance = std::abs(along(target - from, m_axis));
        if (distance >= 1) {
            emit didEndDragging(beyond, true);
            // An ease-out starts at three times its mean speed: it leaves at the pointer's speed.
            const int ms = std::clamp(int(3.0 * distance / std::abs(speed)), 150, 2500);
            animateTo(target, ms);
            return;
        }
    }
    emit didEndDragging(beyond, false);
    settled();
}

void PointerScroller::animateTo(const QPoint &target, int durationMs)
{
    const QPoint from = contentOffset();
    m_animation = Animations::run(
        this, QStringLiteral("scroll"), durationMs,
        [this, from, target](qreal progress) {
            const QPointF at = QPointF(from) + QPointF(target - from) * progress;
            apply(QPoint(int(std::lround(at.x())), int(std::lround(at.y()))));
        },
        [this] {
            m_animation = nullptr;
            settled();
            emit didEndDecelerating();
        },
        QEasingCurve::OutCubic);
}

bool PointerScroller::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && m_area) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Hide:
            // The area lays its viewport out anew: whatever was pulled beyond an end is let go.
            if (m_animation)
                m_animation->stop();
            m_animation = nullptr;
            m_dragging = false;
            if (!m_overshoot.isNull()) {
                m_overshoot = {};
                placeViewport();
                report();
            }
            if (event->type() == QEvent::Hide)
                for (ScrollIndicator *indicator : {m_vertical, m_horizontal})
                    if (indicator)
                        indicator->hide();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
