#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QPointF>
#include <QWidget>

// A person's drag with the pointer, as the window delivers it: the press goes to the widget under the
// pointer and every later move and the release to that same widget (the window's grab), each event
// stamped with its own time, so the speed at release is what the test says and not the machine's.
class PointerDrag
{
public:
    // Presses at `at` in the widget's coordinates.
    PointerDrag(QWidget *widget, const QPointF &at) : m_widget(widget), m_global(widget->mapToGlobal(at))
    {
        send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    }

    // Moves by `by` in `steps` equal moves, `msPerStep` apart.
    PointerDrag &moveBy(const QPointF &by, int steps = 4, int msPerStep = 16)
    {
        const QPointF step = by / qreal(steps);
        for (int i = 0; i < steps; ++i) {
            m_time += quint64(msPerStep);
            m_global += step;
            send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
        }
        return *this;
    }

    // Lets go `afterMs` after the last move: held still a while, the pointer has no speed left.
    void release(int afterMs = 0)
    {
        m_time += quint64(afterMs);
        send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    }

private:
    void send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        if (!m_widget)
            return;
        // The pointer is where it was moved on the screen; the widget under the grab may have moved since.
        const QPointF local = m_widget->mapFromGlobal(m_global);
        QMouseEvent event(type, local, m_global, button, buttons, Qt::NoModifier);
        event.setTimestamp(m_time);
        QApplication::sendEvent(m_widget, &event);
    }

    QPointer<QWidget> m_widget;
    QPointF m_global;
    quint64 m_time = 100000;
};
