/*
 * Routes delayed calls in one of two ways: straight to the Dispatch timer, or, in manual mode,
 * into a list that runs against a virtual time moved by advanceForTesting(). schedule() builds on
 * after() by wrapping the function with a shared state, so cancelling only marks a call and the
 * wrapper skips it when it falls due. Mode, time and list are shared by the whole file.
 */
#include "StepClock.h"

#include "Dispatch.h"

#include <QList>
#include <QPointer>

namespace StepClock {

namespace {

struct Waiting
{
    qint64 due = 0;
    qint64 order = 0; // calls due at the same moment run in the order they were made
    QPointer<QObject> context;
    // Tells a call made without a context, which still runs, from one whose context has been
    // destroyed: the QPointer is null in both.
    bool hadContext = false;
    std::function<void()> fn;
};

bool g_manual = false;
qint64 g_now = 0;
qint64 g_order = 0;

QList<Waiting> &waiting()
{
    static QList<Waiting> calls;
    return calls;
}

} // namespace

void after(int ms, QObject *context, std::function<void()> fn)
{
    if (!fn)
        return;
    if (!g_manual) {
        Dispatch::after(qMax(0, ms), context, std::move(fn));
        return;
    }
    waiting().append(Waiting{g_now + qMax(0, ms), g_order++, QPointer<QObject>(context), context != nullptr,
                             std::move(fn)});
}

struct Call::State
{
    bool cancelled = false;
    bool ran = false;
};

void Call::cancel()
{
    if (m_state)
        m_state->cancelled = true;
}

bool Call::isActive() const
{
    return m_state && !m_state->cancelled && !m_state->ran;
}

Call schedule(int ms, QObject *context, std::function<void()> fn)
{
    if (!fn)
        return Call();
    auto state = std::make_shared<Call::State>();
    after(ms, context, [state, fn = std::move(fn)] {
        if (state->cancelled || state->ran)
            return;
        state->ran = true;
        fn();
    });
    return Call(state);
}

void setManualForTesting(bool manual)
{
    g_manual = manual;
    waiting().clear();
    g_now = 0;
}

bool isManual()
{
    return g_manual;
}

void advanceForTesting(int ms)
{
    const qint64 target = g_now + qMax(0, ms);
    for (;;) {
        QList<Waiting> &calls = waiting();
        int next = -1;
        for (int i = 0; i < calls.size(); ++i) {
            const Waiting &c = calls.at(i);
            if (c.due <= target && (next < 0 || c.due < calls.at(next).due
                                    || (c.due == calls.at(next).due && c.order < calls.at(next).order)))
                next = i;
        }
        if (next < 0)
            break;
        // Taken out before it runs, since fn may add calls and change the list. With calls due at
        // 10 and 30, a call made at 10 for 5 ms later runs at 15, before the one at 30.
        Waiting call = calls.takeAt(next);
        g_now = qMax(g_now, call.due);
        if (call.hadContext && !call.context)
            continue;
        call.fn();
        // fn may have switched manual mode off, which sets the time back to 0; going on would
        // overwrite that with target.
        if (!g_manual)
            return;
    }
    g_now = target;
}

int pendingForTesting()
{
    return int(waiting().size());
}

qint64 manualNowForTesting()
{
    return g_now;
}

} // namespace StepClock
