#pragma once

#include <QObject>

#include <functional>

class QTimer;

// A timer on the main loop that calls its function every interval until stopped or destroyed (it is
// a child of its owner, so a screen's timer ends with the screen). Tests can switch every timer to a
// manual clock that moves only when they advance it.
class RepeatingTimer : public QObject
{
    Q_OBJECT

public:
    RepeatingTimer(int intervalMs, std::function<void()> fn, QObject *parent);
    ~RepeatingTimer() override;

    // Starts anew (the first call comes one interval from now); a running timer restarts.
    void start();
    void stop();
    bool isActive() const;
    int interval() const;

    // Tests: timers started while the manual clock is on fire only from advanceForTesting.
    static void setManualClockForTesting(bool manual);
    static bool isManualClock();
    // Moves the manual clock forward, firing each due call in time order.
    static void advanceForTesting(int ms);

private:
    void fire();

    int m_intervalMs;
    std::function<void()> m_fn;
    QTimer *m_timer = nullptr;
    bool m_manual = false;
    bool m_active = false;
    qint64 m_nextDue = 0;
};
