#include "PointerScroller.h"

#include "Animations.h"
#include "PointerGesture.h"
#include "ScrollIndicator.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QHash>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

// The views that keep their drags, asked of every widget under a press: a set, not a property, whose
// lookup by name would go through every property of the widget's class first.
QHash<const QObject *, QMetaObject::Connection> &keepingDrags()
{
    static QHash<const QObject *, QMetaObject::Connection> views;
    return views;
}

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

void setAlong(QPoint &p, Qt::Orientation axis, int value)
{
    if (axis == Qt::Vertical)
        p.setY(value);
    else
        p.setX(value);
}

// The page that `at` lies on or reaches into when it moved from `from`: the next page its way, or
// the page itself when it lies exactly on one.
int pageReachedFrom(int from, int at, int page)
{
    const qreal pages = qreal(at) / page;
    if (at > from)
        return int(std::ceil(pages));
    if (at < from)
        return int(std::floor(pages));
    return int(std::lround(pages));
}

} // namespace

PointerScroller::PointerScroller(QAbstractScrollArea *area) : QObject(area), m_area(area)
{
    PointerGesture::ensureInstalled();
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
        // A step by the wheel, the keys or a screen reader (never a relayout): a paging area comes to
        // rest on a page once they stop.
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] {
            if (!m_applying)
                stepTaken();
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
    // A scroller is made as a child of its area.
    return area ? area->findChild<PointerScroller *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void PointerScroller::setKeepsDrags(QWidget *view, bool keeps)
{
    if (!view)
        return;
    auto &views = keepingDrags();
    if (!keeps) {
        if (auto it = views.find(view); it != views.end()) {
            QObject::disconnect(it.value());
            views.erase(it);
        }
    } else if (!views.contains(view)) {
        views.insert(view, QObject::connect(view, &QObject::destroyed, [](QObject *gone) { keepingDrags().remove(gone); }));
    }
}

bool PointerScroller::keepsDrags(const QWidget *view)
{
    return view && keepingDrags().contains(view);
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
    if (m_stepRest)
        m_stepRest->stop();
    apply(offset);
}

void PointerScroller::scrollTo(const QPoint &offset, bool animated)
{
    const QPoint target = clamped(offset);
    if (!animated) {
        setContentOffset(target);
        return;
    }
    if (m_stepRest)
        m_stepRest->stop();
    animateTo(target, kPageSettleMs, false);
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

bool PointerScroller::isPagingEnabled() const
{
    return m_paging;
}

void PointerScroller::setPagingEnabled(bool paging)
{
    m_paging = paging;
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

void PointerScroller::beginDrag(Qt::Orientation axis, const QPoint &offsetAtStart)
{
    if (m_animation)
        m_animation->stop();
    if (m_stepRest)
        m_stepRest->stop();
    m_dragging = true;
    m_axis = axis;
    m_dragStart = offsetAtStart;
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
    if (m_paging) {
        const QPoint target = pageAfterDrag(from, speed);
        if (target != from) {
            emit didEndDragging(beyond, true);
            animateTo(target, beyond.isNull() ? kPageSettleMs : kSpringBackMs);
            return;
        }
        emit didEndDragging(beyond, false);
        settled();
        return;
    }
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

void PointerScroller::animateTo(const QPoint &target, int durationMs, bool byPerson)
{
    const QPoint from = contentOffset();
    m_animation = Animations::run(
        this, QStringLiteral("scroll"), durationMs,
        [this, from, target](qreal progress) {
            const QPointF at = QPointF(from) + QPointF(target - from) * progress;
            apply(QPoint(int(std::lround(at.x())), int(std::lround(at.y()))));
        },
        [this, byPerson] {
            m_animation = nullptr;
            settled();
            if (byPerson)
                emit didEndDecelerating();
        },
        QEasingCurve::OutCubic);
}

QPoint PointerScroller::pageAfterDrag(const QPoint &from, qreal speed) const
{
    if (!m_area)
        return from;
    const QSize page = m_area->viewport()->size();
    QPoint target = from;
    for (const Qt::Orientation axis : {Qt::Horizontal, Qt::Vertical}) {
        const int length = axis == Qt::Vertical ? page.height() : page.width();
        if (length <= 0)
            continue;
        const int at = along(from, axis);
        int index = int(std::lround(qreal(at) / length));
        if (axis == m_axis && std::abs(speed) >= kMinFlickSpeed) {
            const int started = int(std::lround(qreal(along(m_dragStart, axis)) / length));
            const qreal pages = qreal(at) / length;
            const int reached = speed > 0 ? int(std::floor(pages)) + 1 : int(std::ceil(pages)) - 1;
            index = std::clamp(reached, started - 1, started + 1);
        }
        setAlong(target, axis, index * length);
    }
    return clamped(target);
}

void PointerScroller::stepTaken()
{
    if (!m_paging || m_dragging || !m_area)
        return;
    if (!m_stepRest) {
        m_stepRest = new QTimer(this);
        m_stepRest->setSingleShot(true);
        m_stepRest->setInterval(kStepRestMs);
        connect(m_stepRest, &QTimer::timeout, this, &PointerScroller::settleSteps);
    }
    // The first step of a burst: from where the content rested (or where a settle had brought it).
    if (!m_stepRest->isActive()) {
        if (m_animation)
            m_animation->stop();
        m_animation = nullptr;
        m_stepStart = contentOffset();
    }
    m_stepRest->start();
}

void PointerScroller::settleSteps()
{
    if (!m_area || m_dragging)
        return;
    const QPoint at = contentOffset();
    if (at == m_stepStart)
        return; // the steps moved nothing (at an end)
    const QSize page = m_area->viewport()->size();
    QPoint target = at;
    if (page.width() > 0)
        target.setX(pageReachedFrom(m_stepStart.x(), at.x(), page.width()) * page.width());
    if (page.height() > 0)
        target.setY(pageReachedFrom(m_stepStart.y(), at.y(), page.height()) * page.height());
    target = clamped(target);
    if (target == at) {
        settled();
        emit didEndDecelerating();
        return;
    }
    animateTo(target, kPageSettleMs);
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
            if (m_stepRest)
                m_stepRest->stop();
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
