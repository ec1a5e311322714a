#pragma once

#include <QString>

#include <functional>
#include <memory>

class QObject;

// Where work runs: the main thread (the UI loop), a global pool, named serial queues, and delayed
// or repeating calls on the main loop that can be cancelled.
namespace Dispatch {

bool isMainThread();

// Runs fn on the main thread's event loop, later (never inline, also when called from the main thread).
void mainAsync(std::function<void()> fn);

// Runs fn on a pooled worker thread.
void globalAsync(std::function<void()> fn);

// A worker thread that runs its tasks one after another, in the order they were given.
class SerialQueue
{
public:
    explicit SerialQueue(const QString &label);
    ~SerialQueue(); // runs what is queued, then stops the worker
    SerialQueue(const SerialQueue &) = delete;
    SerialQueue &operator=(const SerialQueue &) = delete;

    QString label() const;
    void async(std::function<void()> fn);
    // Runs fn on the queue and waits for it (and for everything queued before it).
    // Must not be called from a task of the same queue.
    void sync(std::function<void()> fn);
    bool isCurrent() const; // true inside one of this queue's tasks

    // The process-wide queue of that label, created on first use.
    static SerialQueue &named(const QString &label);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Handle of a delayed or repeating call. Copies share the call; cancel() from any thread stops it
// (a call already running finishes). A default handle is inactive.
class DelayedCall
{
public:
    DelayedCall();
    void cancel();
    bool isActive() const; // scheduled and not cancelled (a one-shot call turns inactive when it ran)

    struct State;
    explicit DelayedCall(std::shared_ptr<State> state);

private:
    std::shared_ptr<State> m_state;
};

// Calls fn once on the main loop after ms milliseconds, unless cancelled or context was destroyed.
DelayedCall after(int ms, QObject *context, std::function<void()> fn);

// Calls fn on the main loop every intervalMs milliseconds until cancelled or context is destroyed.
DelayedCall every(int intervalMs, QObject *context, std::function<void()> fn);

} // namespace Dispatch
