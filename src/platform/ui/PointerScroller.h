#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QtGlobal>

#include <deque>

class QAbstractScrollArea;
class QMouseEvent;
class QTimer;
class QVariantAnimation;
class QWidget;
class ScrollIndicator;

// How a scroll area moves under the pointer, the phone's finger: a drag moves the content with the
// pointer, a flick carries on and slows, a pull past either end lets the content go beyond it (the
// viewport moves; the screen is told the offset beyond, negative above the top) and springs back on
// release. A press that never moves farther than a few points stays a tap for what lies under it;
// once a drag starts, that widget gets a release away from itself, so it neither taps nor stays
// pressed. The wheel, the keys and a screen reader's scroll actions move the area through its scroll
// bars as before; every change is reported through contentOffsetChanged and shown by the thin
// indicator. With paging on, the area's pages are its view's size: a drag or a flick, and a burst of
// wheel, key or screen-reader steps once it is over, come to rest on a page. One scroller per area;
// the innermost area that can move along the drag takes it.
class PointerScroller : public QObject
{
    Q_OBJECT

public:
    // Points the pointer travels before a press becomes a drag.
    static constexpr int kDragThreshold = 10;
    // Length of the spring back from beyond an end.
    static constexpr int kSpringBackMs = 400;
    // Length of the move onto a page, and of an animated move asked by code.
    static constexpr int kPageSettleMs = 300;
    // How long the wheel, the keys or a screen reader stay still before a paging area settles.
    static constexpr int kStepRestMs = 120;

    // The area's scroller, made on the first call.
    static PointerScroller *attach(QAbstractScrollArea *area);
    // The area's scroller, if it has one.
    static PointerScroller *of(const QAbstractScrollArea *area);
    // A view that takes drags itself (an index bar, a slider): drags starting on it move no area.
    static void setKeepsDrags(QWidget *view, bool keeps = true);
    static bool keepsDrags(const QWidget *view);

    QAbstractScrollArea *area() const;

    // The scroll bars' values plus how far the content is pulled beyond an end.
    QPoint contentOffset() const;
    QPoint overshoot() const;
    // Moves to the offset (beyond the ends too, as a pull does), without animation.
    void setContentOffset(const QPoint &offset);
    // A move asked by code: to the offset within the content, animated if asked. It ends with no
    // didEndDecelerating, as on the phone; a touch stops it where it is, as any moving content.
    void scrollTo(const QPoint &offset, bool animated);

    // Whether the person can move it at all (code always can).
    bool isScrollEnabled() const;
    void setScrollEnabled(bool enabled);
    // Whether the ends give (default on). Off: a drag stops at the ends.
    bool bounces() const;
    void setBounces(bool bounces);
    // Whether a drag moves the content vertically even when it is no taller than the view.
    bool alwaysBounceVertical() const;
    void setAlwaysBounceVertical(bool always);
    // The thin indicator while the content moves (default on).
    bool showsIndicators() const;
    void setShowsIndicators(bool shows);
    ScrollIndicator *indicator(Qt::Orientation orientation = Qt::Vertical) const;
    // Whether the content comes to rest only on whole pages of the view's size (default off).
    bool isPagingEnabled() const;
    void setPagingEnabled(bool paging);

    bool isDragging() const;
    // A flick carrying on or a spring back running.
    bool isDecelerating() const;

signals:
    void contentOffsetChanged(const QPoint &offset);
    void willBeginDragging();
    // The pointer let go after a drag: beyond shows how far the content was pulled past an end then.
    void didEndDragging(const QPoint &beyond, bool willDecelerate);
    // A move by the person came to rest after moving on by itself: a flick, a spring back, or a
    // paging area's settle on a page.
    void didEndDecelerating();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PointerScroller(QAbstractScrollArea *area);

    friend class PointerGesture;
    // Whether a drag along the axis (vertical or horizontal) can move this area.
    bool canDrag(Qt::Orientation axis) const;
    void beginDrag(Qt::Orientation axis, const QPoint &offsetAtStart);
    void dragTo(const QPoint &offset, qint64 timestamp);
    void endDrag(qint64 timestamp);
    // A press on a moving area: it stops where it is; true when it was moving.
    bool catchMovement();

    QPoint range() const;
    QPoint clamped(const QPoint &offset) const;
    // Puts the content at the offset: scroll values within the range, the viewport moved by the rest.
    void apply(const QPoint &offset);
    void placeViewport();
    void report();
    // byPerson: the move ends with didEndDecelerating.
    void animateTo(const QPoint &target, int durationMs, bool byPerson = true);
    // The page offset a drag let go at `from` comes to rest on: along the drag's axis a flick turns
    // to the next page its way (one page at most from where the drag began), a slow release to the
    // nearest; across it, the nearest.
    QPoint pageAfterDrag(const QPoint &from, qreal speed) const;
    // A wheel, key or screen-reader step of a paging area: once they stop, the rest.
    void stepTaken();
    void settleSteps();
    void settled();
    void showIndicators();

    QPointer<QAbstractScrollArea> m_area;
    ScrollIndicator *m_vertical = nullptr;
    ScrollIndicator *m_horizontal = nullptr;
    bool m_showsIndicators = true;
    bool m_applying = false;
    QPoint m_overshoot;
    QPoint m_lastReported{-1000000, -1000000};
    QPoint m_viewportRest;
    bool m_scrollEnabled = true;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_paging = false;
    bool m_dragging = false;
    QPoint m_dragStart;
    // Steps of a paging area: where the first of a burst started, and the quiet that ends them.
    QPoint m_stepStart;
    QTimer *m_stepRest = nullptr;
    Qt::Orientation m_axis = Qt::Vertical;
    QPointer<QVariantAnimation> m_animation;
    struct Sample
    {
        qint64 time;
        QPoint offset;
    };
    std::deque<Sample> m_samples;
};
