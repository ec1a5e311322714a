#include "PaintedItemInput.h"

#include "KeyboardFocus.h"
#include "PaintedItems.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

PaintedItemInput::PaintedItemInput(QWidget *view, PaintedItemSource *items, std::function<void(int)> press,
                                   std::function<int()> entry)
    : QObject(view), m_view(view), m_items(items), m_press(std::move(press)), m_entry(std::move(entry))
{
    view->installEventFilter(this);
    items->m_input = this;
}

PaintedItemInput::~PaintedItemInput()
{
    if (m_items)
        m_items->m_input = nullptr;
}

int PaintedItemInput::count() const
{
    return m_items->paintedItemCount();
}

int PaintedItemInput::itemAt(const QPointF &point) const
{
    const QPoint at = point.toPoint();
    for (int i = 0, n = count(); i < n; ++i)
        if (pressable(i) && m_items->paintedItemRect(i).contains(at))
            return i;
    return -1;
}

bool PaintedItemInput::pressable(int index) const
{
    return index >= 0 && index < count() && !(m_passedOver && m_passedOver(index));
}

int PaintedItemInput::nextPressable(int from, int step) const
{
    for (int i = from + step, n = count(); i >= 0 && i < n; i += step)
        if (pressable(i))
            return i;
    return -1;
}

void PaintedItemInput::repaintItem(int index) const
{
    if (m_paintsFocus && index >= 0 && index < count())
        m_view->update(m_items->paintedItemRect(index));
}

void PaintedItemInput::moveFocus(int index)
{
    if (!pressable(index) || index == m_focus)
        return;
    if (m_view->hasFocus()) {
        repaintItem(m_focus);
        repaintItem(index);
    }
    m_focus = index;
    placeKeyboardRing();
    PaintedItemSource::paintedItemFocusChanged(m_view, m_focus);
    if (m_focusMoved)
        m_focusMoved(m_focus);
}

void PaintedItemInput::reset(int focus)
{
    m_focus = focus;
    m_pressed = -1;
}

void PaintedItemInput::placeKeyboardRing() const
{
    QWidget *ring = KeyboardFocus::ringWidget();
    if (ring && ring->parentWidget() == m_view && m_view->hasFocus() && m_focus >= 0 && m_focus < count())
        ring->setGeometry(m_items->paintedItemRect(m_focus));
}

bool PaintedItemInput::eventFilter(QObject *watched, QEvent *event)
{
    // Once the items are gone (the view is being destroyed) nothing is left to act on.
    if (watched != m_view || !m_items)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return mousePress(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        return mouseRelease(static_cast<QMouseEvent *>(event));
    case QEvent::KeyPress:
        return keyPress(static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn:
        focusIn(static_cast<QFocusEvent *>(event)->reason());
        return false;
    case QEvent::FocusOut:
        // As a button: a press the view lost the keyboard during is no tap.
        m_pressed = -1;
        repaintItem(m_focus);
        return false;
    default:
        return false;
    }
}

bool PaintedItemInput::mousePress(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton ? itemAt(event->position()) : -1;
    if (m_pressed < 0)
        return false;
    if (!m_takesFocusOnPress) {
        event->accept();
        return true;
    }
    // A pressed item takes the keyboard, as a pressed button takes the focus.
    moveFocus(m_pressed);
    if (!(m_view->focusPolicy() & Qt::ClickFocus))
        m_view->setFocus(Qt::MouseFocusReason);
    event->accept();
    return true;
}

bool PaintedItemInput::mouseRelease(QMouseEvent *event)
{
    const int pressed = m_pressed;
    m_pressed = -1;
    // As a button: a release over the item that was pressed.
    if (event->button() != Qt::LeftButton || pressed < 0 || itemAt(event->position()) != pressed)
        return false;
    event->accept();
    m_press(pressed);
    return true;
}

bool PaintedItemInput::keyPress(QKeyEvent *event)
{
    // Only keys the view has itself: a key a child left (a field lets Return go on to its parent)
    // presses no item.
    if (!m_view->hasFocus())
        return false;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab and Backtab walk through the items before they leave the view (as the view's own
        // focusNextPrevChild would be asked: without Control or Alt).
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (!walk(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier)))
            return false;
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!m_movesUpAndDown)
            return false;
        moveFocus(nextPressable(m_focus, event->key() == Qt::Key_Down || m_focus < 0 ? 1 : -1));
        break;
    case Qt::Key_Left:
        moveFocus(nextPressable(m_focus, m_focus < 0 ? 1 : -1));
        break;
    case Qt::Key_Right:
        moveFocus(nextPressable(m_focus, 1));
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        if (!event->isAutoRepeat() && pressable(m_focus))
            m_press(m_focus);
        break;
    default:
        return false;
    }
    event->accept();
    return true;
}

bool PaintedItemInput::walk(bool next)
{
    const int to = nextPressable(m_focus, next ? 1 : -1);
    if (to < 0)
        return false;
    moveFocus(to);
    return true;
}

void PaintedItemInput::focusIn(Qt::FocusReason reason)
{
    const int n = count();
    // Entered forwards on the first item, backwards on the last, as the buttons were in the chain.
    if (reason == Qt::TabFocusReason)
        m_focus = nextPressable(-1, 1);
    else if (reason == Qt::BacktabFocusReason)
        m_focus = nextPressable(n, -1);
    else if (reason == Qt::MouseFocusReason && !pressable(m_focus))
        m_focus = -1; // the press that gave the keyboard moves it to what it pressed, or to nothing
    else if (!pressable(m_focus))
        m_focus = n > 0 ? (m_entry ? m_entry() : nextPressable(-1, 1)) : -1;
    placeKeyboardRing();
    if (m_focus >= 0) {
        repaintItem(m_focus);
        PaintedItemSource::paintedItemFocusChanged(m_view, m_focus);
        if (m_focusMoved)
            m_focusMoved(m_focus);
    }
}
