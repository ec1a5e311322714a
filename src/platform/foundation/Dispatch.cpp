/*
 * Moves work between threads: onto the main event loop, into Qt's global pool, or onto a worker
 * thread owned by a SerialQueue. A queue's callers push tasks under its mutex and wake the worker,
 * which takes them from the front one by one. Delayed and repeating calls are QTimers living on
 * the main thread; the handle and the timer's callbacks share a State, whose flags tell either
 * side that the call is over.
 */
#include "Dispatch.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace Dispatch {

bool isMainThread()
{
    auto *app = QCoreApplication::instance();
    // Without an application object there is no main thread to compare with, so the answer is
    // false.
    return app && QThread::currentThread() == app->thread();
}

void mainAsync(std::function<void()> fn)
{
    auto *app = QCoreApplication::instance();
    // Without an application there is no loop to post to, and fn is dropped.
    if (!app || !fn)
        return;
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

void globalAsync(std::function<void()> fn)
{
    if (!fn)
        return;
    QThreadPool::globalInstance()->start(std::move(fn));
}

// ---- SerialQueue ----

struct SerialQueue::Private
{
    QString label;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> tasks;
    bool stopping = false;
    std::thread worker;
    std::thread::id workerId;

    void run()
    {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex);
                // The condition is checked under the lock, so a task pushed before the wait begins
                // is not missed.
                wake.wait(lock, [this] { return stopping || !tasks.empty(); });
                // Tasks are looked at before stopping, so the worker leaves only once the queue is
                // empty.
                if (tasks.empty())
                    return; // stopping and drained
                task = std::move(tasks.front());
                tasks.pop_front();
            }
            // Runs with the mutex released, so a task can call async() on its own queue.
            task();
        }
    }
};

SerialQueue::SerialQueue(const QString &label)
    : d(std::make_unique<Private>())
{
    d->label = label;
    // Started here rather than in Private, when the members that run() uses are already built.
    d->worker = std::thread([p = d.get()] { p->run(); });
    d->workerId = d->worker.get_id();
}

SerialQueue::~SerialQueue()
{
    {
        std::lock_guard lock(d->mutex);
        // Set under the mutex; otherwise the worker could test the flag, miss the notification and
        // sleep on while join() waits.
        d->stopping = true;
    }
    d->wake.notify_all();
    if (d->worker.joinable()) {
        if (std::this_thread::get_id() == d->workerId)
            d->worker.detach();
        else
            d->worker.join();
    }
}

QString SerialQueue::label() const
{
    return d->label;
}

void SerialQueue::async(std::function<void()> fn)
{
    if (!fn)
        return;
    {
        std::lock_guard lock(d->mutex);
        d->tasks.push_back(std::move(fn));
    }
    d->wake.notify_one();
}

void SerialQueue::sync(std::function<void()> fn)
{
    // Running inline puts fn ahead of tasks that are still queued.
    if (isCurrent()) { // would wait for itself
        if (fn)
            fn();
        return;
    }
    std::promise<void> done;
    auto finished = done.get_future();
    // fn and done can be captured by reference because this frame waits below until the task has
    // signalled.
    async([&fn, &done] {
        if (fn)
            fn();
        done.set_value();
    });
    finished.wait();
}

bool SerialQueue::isCurrent() const
{
    return std::this_thread::get_id() == d->workerId;
}

SerialQueue &SerialQueue::named(const QString &label)
{
    static std::mutex mutex;
    // Never destroyed: queues may still be in use while static objects go away at exit.
    static auto *queues = new QHash<QString, SerialQueue *>();
    // Held over both lookup and creation, so two threads asking for a new label get the same
    // queue.
    std::lock_guard lock(mutex);
    auto it = queues->find(label);
    if (it == queues->end())
        it = queues->insert(label, new SerialQueue(label));
    return **it;
}

// ---- DelayedCall ----

struct DelayedCall::State
{
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    QPointer<QTimer> timer;
};

DelayedCall::DelayedCall() = default;

DelayedCall::DelayedCall(std::shared_ptr<State> state)
    : m_state(std::move(state))
{
}

void DelayedCall::cancel()
{
    if (!m_state)
        return;
    // Set before the timer is stopped: from another thread the stop is only queued, and a timeout
    // that fires first sees the flag and skips fn.
    m_state->cancelled = true;
    QPointer<QTimer> timer = m_state->timer;
    if (!timer)
        return;
    // A QTimer may be stopped only from the thread it lives in.
    if (QThread::currentThread() == timer->thread()) {
        timer->stop();
        timer->deleteLater();
    } else {
        QMetaObject::invokeMethod(timer, [timer] {
            if (timer) {
                timer->stop();
                timer->deleteLater();
            } }, Qt::QueuedConnection);
    }
}

bool DelayedCall::isActive() const
{
    return m_state && !m_state->cancelled && !m_state->finished && m_state->timer;
}

namespace {

DelayedCall schedule(int ms, QObject *context, std::function<void()> fn, bool repeating)
{
    auto state = std::make_shared<DelayedCall::State>();
    auto *app = QCoreApplication::instance();
    if (!app || !fn) {
        state->finished = true;
        return DelayedCall(state);
    }
    auto *timer = new QTimer();
    timer->setSingleShot(!repeating);
    timer->setInterval(std::max(0, ms));
    state->timer = timer;
    QPointer<QObject> guard(context);
    // The QPointer is null both when no context was given and when the context has died; this flag
    // tells the two apart.
    const bool hadContext = context != nullptr;

    QObject::connect(timer, &QTimer::timeout, timer, [timer, state, guard, hadContext, fn = std::move(fn), repeating]() {
        if (state->cancelled || (hadContext && !guard)) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        if (!repeating) {
            // Marked before fn runs, so isActive() is already false inside it. deleteLater() keeps
            // the timer, and the closure holding fn, alive until control returns to the event
            // loop.
            state->finished = true;
            timer->deleteLater();
        }
        fn();
    });
    if (context)
        QObject::connect(context, &QObject::destroyed, timer, [timer, state]() {
            state->finished = true;
            timer->stop();
            timer->deleteLater();
        });

    // The timer lives on the main loop whatever thread asked for it.
    if (QThread::currentThread() == app->thread()) {
        timer->start();
    } else {
        // Moved before it is started, since a running timer must be started and stopped in its own
        // thread; the start is therefore posted to the main loop.
        timer->moveToThread(app->thread());
        QMetaObject::invokeMethod(timer, qOverload<>(&QTimer::start), Qt::QueuedConnection);
    }
    return DelayedCall(state);
}

} // namespace

DelayedCall after(int ms, QObject *context, std::function<void()> fn)
{
    return schedule(ms, context, std::move(fn), false);
}

DelayedCall every(int intervalMs, QObject *context, std::function<void()> fn)
{
    // At least 1 ms: a repeating timer with interval 0 would fire on every pass of the event loop.
    return schedule(std::max(1, intervalMs), context, std::move(fn), true);
}

} // namespace Dispatch
