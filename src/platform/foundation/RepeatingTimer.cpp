/*
 * Calls a function at a fixed interval, driven by a QTimer or by a manual time that moves only in
 * advanceForTesting(). start() picks the source from the global switch, and both paths end in
 * fire(). Manual timers sit in a shared list of weak pointers that start() joins and stop() and
 * the destructor leave.
 */
#include "RepeatingTimer.h"

#include <QList>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

bool g_manual = false;
qint64 g_manualNow = 0;

QList<QPointer<RepeatingTimer>> &manualTimers()
{
    static QList<QPointer<RepeatingTimer>> timers;
    return timers;
}

} // namespace

// An interval below 1 is raised to 1, so each round of advanceForTesting() moves a due time
// forward and its loop can end.
RepeatingTimer::RepeatingTimer(int intervalMs, std::function<void()> fn, QObject *parent)
    : QObject(parent)
    , m_intervalMs(std::max(1, intervalMs))
    , m_fn(std::move(fn))
{
}

RepeatingTimer::~RepeatingTimer()
{
    manualTimers().removeAll(this);
}

void RepeatingTimer::start()
{
    stop();
    m_active = true;
    m_manual = g_manual;
    if (m_manual) {
        m_nextDue = g_manualNow + m_intervalMs;
        manualTimers().append(this);
        return;
    }
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &RepeatingTimer::fire);
    }
    m_timer->start(m_intervalMs);
}

void RepeatingTimer::stop()
{
    m_active = false;
    if (m_timer)
        m_timer->stop();
    manualTimers().removeAll(this);
}

bool RepeatingTimer::isActive() const
{
    return m_active;
}

int RepeatingTimer::interval() const
{
    return m_intervalMs;
}

void RepeatingTimer::fire()
{
    if (m_active && m_fn)
        m_fn(); // may stop or destroy this timer
}

void RepeatingTimer::setManualClockForTesting(bool manual)
{
    g_manual = manual;
    if (!manual) {
        manualTimers().clear();
        g_manualNow = 0;
    }
}

bool RepeatingTimer::isManualClock()
{
    return g_manual;
}

void RepeatingTimer::advanceForTesting(int ms)
{
    const qint64 target = g_manualNow + std::max(0, ms);
    // Searches afresh each round, because a call may start, stop or destroy timers. Timers of 300
    // and 500 ms started at 0 and advanced by 1000 fire at 300, 500, 600, 900 and 1000.
    for (;;) {
        QPointer<RepeatingTimer> next;
        for (const QPointer<RepeatingTimer> &t : manualTimers()) {
            if (t && t->m_active && t->m_nextDue <= target && (!next || t->m_nextDue < next->m_nextDue))
                next = t;
        }
        if (!next)
            break;
        // The clock stands at the due time during the call, so a restart from inside it counts
        // from there.
        g_manualNow = next->m_nextDue;
        // Moved on before fire(), after which the timer may no longer exist.
        next->m_nextDue += next->m_intervalMs;
        next->fire();
    }
    g_manualNow = target;
}
