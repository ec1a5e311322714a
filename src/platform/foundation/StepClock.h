#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class QObject;

// One-shot delayed calls for timed sequences (step-by-step animations and the like). They run on the
// main loop; in tests a manual clock holds them until the test moves time forward, so a sequence of
// timed steps can be walked through without sleeping.
namespace StepClock {

// Calls fn once, ms milliseconds from now, unless context was destroyed in the meantime.
void after(int ms, QObject *context, std::function<void()> fn);

// Handle of a call made by schedule(): cancel() drops it when it has not run yet. Copies share the call;
// a default handle is inactive.
class Call
{
public:
    void cancel();
    bool isActive() const; // scheduled, not cancelled and not run yet

    struct State;
    explicit Call(std::shared_ptr<State> state = {}) : m_state(std::move(state)) {}

private:
    std::shared_ptr<State> m_state;
};

// As after(), with a handle that can cancel the call (a debounce cancels and schedules again).
Call schedule(int ms, QObject *context, std::function<void()> fn);

// Tests: while manual, calls wait for advanceForTesting (switching it off drops the waiting ones).
void setManualForTesting(bool manual);
bool isManual();
// Moves the manual clock forward by ms, running each call that falls due in time order (also calls
// scheduled while advancing, when they fall inside the window).
void advanceForTesting(int ms);
// Calls waiting on the manual clock.
int pendingForTesting();
// Milliseconds the manual clock has moved since it was switched on.
qint64 manualNowForTesting();

// Sets the manual clock for the lifetime of the object.
class ScopedManual
{
public:
    ScopedManual() { setManualForTesting(true); }
    ~ScopedManual() { setManualForTesting(false); }
    ScopedManual(const ScopedManual &) = delete;
    ScopedManual &operator=(const ScopedManual &) = delete;
};

} // namespace StepClock
