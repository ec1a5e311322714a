/*
 * Filters the application's left-button presses, moves and releases and turns them into drags of
 * scroll areas. press() gathers the scrollers around the widget under the pointer and stops those
 * in motion; move() picks one once the pointer has gone far enough and feeds it offsets; release()
 * ends the drag and clears the state. Returning true from the filter keeps an event from the
 * widget it was meant for.
 */
#include "PointerGesture.h"

#include "PointerScroller.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

PointerGesture::PointerGesture(QObject *parent) : QObject(parent) {}

void PointerGesture::ensureInstalled()
{
    // Empties itself when the application object deletes the gesture, so a later application would
    // get its own.
    static QPointer<PointerGesture> gesture;
    if (gesture || !qApp)
        return;
    gesture = new PointerGesture(qApp);
    qApp->installEventFilter(gesture);
}

bool PointerGesture::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (m_sending
        || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove
            && type != QEvent::MouseButtonRelease)
        || !watched->isWidgetType())
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return mouse->button() == Qt::LeftButton && press(static_cast<QWidget *>(watched), mouse);
    case QEvent::MouseMove:
        return move(mouse);
    default:
        return mouse->button() == Qt::LeftButton && release(mouse);
    }
}

bool PointerGesture::press(QWidget *receiver, const QMouseEvent *mouse)
{
    // A press the widget under the pointer leaves is handed on to its parents, each time through here:
    // it is one press, judged once, where it first landed.
    if (m_pressOpen && mouse->timestamp() == m_pressTime && mouse->globalPosition() == m_pressAt)
        return m_caught;
    reset();
    m_pressOpen = true;
    m_pressTime = mouse->timestamp();
    m_pressAt = mouse->globalPosition();
    for (QWidget *w = receiver; w; w = w->parentWidget()) {
        // A view that takes drags itself keeps them from every area around it.
        if (PointerScroller::keepsDrags(w) || qobject_cast<QAbstractSlider *>(w)) {
            // Forgets the areas already gathered further in as well, so no area moves.
            m_candidates.clear();
            return false;
        }
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
            if (PointerScroller *scroller = PointerScroller::of(area))
                m_candidates << scroller;
        if (w->isWindow())
            break;
    }
    if (m_candidates.isEmpty())
        return false;
    m_tracking = true;
    m_pressed = receiver;
    // A touch on a moving list stops it, and is no tap.
    for (const QPointer<PointerScroller> &scroller : std::as_const(m_candidates)) {
        if (scroller && scroller->catchMovement()) {
            m_caught = true;
            m_stopped << scroller;
        }
    }
    return m_caught;
}

bool PointerGesture::move(const QMouseEvent *mouse)
{
    if (!m_tracking || !(mouse->buttons() & Qt::LeftButton))
        return false;
    const QPointF delta = mouse->globalPosition() - m_pressAt;
    if (m_active) {
        const QPoint travel = m_active->m_axis == Qt::Vertical ? QPoint(0, int(std::lround(delta.y())))
                                                               : QPoint(int(std::lround(delta.x())), 0);
        // Travel counts from the press, not the last move: from offset 200, a pointer 30 points
        // higher gives 200 - (-30) = 230.
        m_active->dragTo(m_offsetAtStart - travel, mouse->timestamp());
        return true;
    }
    if (m_declined)
        return m_caught;
    // A travel of exactly 10 is still a tap; 11 goes on to choose an area.
    if (std::max(std::abs(delta.x()), std::abs(delta.y())) <= PointerScroller::kDragThreshold)
        return m_caught;
    // A tie counts as vertical: (12, 12) scrolls up or down.
    const Qt::Orientation axis = std::abs(delta.y()) >= std::abs(delta.x()) ? Qt::Vertical : Qt::Horizontal;
    for (const QPointer<PointerScroller> &scroller : std::as_const(m_candidates)) {
        if (scroller && scroller->canDrag(axis)) {
            m_active = scroller;
            break;
        }
    }
    if (!m_active) {
        // Holds until the release: turning the pointer another way later starts no drag.
        m_declined = true;
        return m_caught;
    }
    // A press that stopped an area was swallowed, so its widget has nothing to take back.
    if (!m_caught)
        cancelPress();
    m_offsetAtStart = m_active->contentOffset();
    m_active->beginDrag(axis, m_offsetAtStart);
    // Runs again with m_active set, so this same event already moves the content.
    return move(mouse);
}

bool PointerGesture::release(const QMouseEvent *mouse)
{
    // Cleared before the tracking test, and not by reset(), so a press that no area tracked is
    // closed too.
    m_pressOpen = false;
    if (!m_tracking)
        return false;
    // Read before reset() clears both: the widget either had its release from cancelPress() or
    // never saw the press.
    const bool swallow = m_active || m_caught;
    if (m_active) {
        m_active->endDrag(mouse->timestamp());
    } else if (m_caught) {
        // Caught and let go without a drag: what was pulled beyond an end springs back, and a pager
        // stopped between pages settles on one. The areas that were at rest have nothing to end.
        for (const QPointer<PointerScroller> &scroller : std::as_const(m_stopped))
            if (scroller)
                scroller->endDrag(mouse->timestamp());
    }
    reset();
    return swallow;
}

void PointerGesture::cancelPress()
{
    QWidget *pressed = m_pressed;
    if (!pressed)
        return;
    const QPointF away(-100000, -100000);
    QMouseEvent release(QEvent::MouseButtonRelease, away, away, away, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Without this flag the filter would take the sent release for the real one, ending the drag
    // and clearing m_active while move() still needs it.
    m_sending = true;
    QCoreApplication::sendEvent(pressed, &release);
    m_sending = false;
}

void PointerGesture::reset()
{
    m_candidates.clear();
    m_stopped.clear();
    m_pressed = nullptr;
    m_active = nullptr;
    m_tracking = false;
    m_declined = false;
    m_caught = false;
}
