/*
 * Checks the Dispatch wrappers: serial queues, calls posted to worker threads and to the main
 * thread, and delayed and repeating calls. The test bodies run on the main thread, so a call bound
 * for it can run only while the test waits, which is why results are read after
 * TestUtil::waitUntil. To show that something did not happen, a test schedules a later witness
 * call and looks at the result once the witness has run.
 */
#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "TestUtil.h"
#include "foundation/Dispatch.h"

namespace {

TEST(Dispatch, SerialQueueRunsTasksInOrderOnOneWorkerThread)
{
    Dispatch::SerialQueue queue(QStringLiteral("test.order"));
    std::vector<int> order;
    std::vector<QThread *> threads;
    for (int i = 0; i < 200; ++i) {
        queue.async([&, i] {
            order.push_back(i); // only the queue's one thread touches these
            threads.push_back(QThread::currentThread());
        });
    }
    // An empty task queued behind the 200 others: when sync returns they have all run, so both
    // vectors can be read here without a lock.
    queue.sync([] {});
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[size_t(i)], i);
    for (QThread *t : threads) {
        EXPECT_EQ(t, threads.front());
        // Tasks must not run on the thread that queued them, which is the test's own.
        EXPECT_NE(t, QThread::currentThread());
    }
}

TEST(Dispatch, SerialQueueTasksSeeNotTheMainThread)
{
    bool onMain = true;
    bool current = false;
    auto &queue = Dispatch::SerialQueue::named(QStringLiteral("com.orvane.get_data_queue"));
    // sync returns only after the task is done, so plain bools are enough to carry the answers
    // out.
    queue.sync([&] {
        onMain = Dispatch::isMainThread();
        // Looks the queue up again by its label from inside the task, which works only if one
        // label gives one object.
        current = Dispatch::SerialQueue::named(QStringLiteral("com.orvane.get_data_queue")).isCurrent();
    });
    EXPECT_FALSE(onMain);
    EXPECT_TRUE(current);
    EXPECT_TRUE(Dispatch::isMainThread());
    EXPECT_EQ(&queue, &Dispatch::SerialQueue::named(QStringLiteral("com.orvane.get_data_queue")));
    EXPECT_NE(&queue, &Dispatch::SerialQueue::named(QStringLiteral("another")));
    EXPECT_EQ(queue.label(), QStringLiteral("com.orvane.get_data_queue"));
}

TEST(Dispatch, MainAsyncFromAWorkerRunsOnTheMainThreadLater)
{
    std::atomic<bool> ran{false};
    std::atomic<bool> onMain{false};
    Dispatch::globalAsync([&] {
        Dispatch::mainAsync([&] {
            onMain = Dispatch::isMainThread();
            // Set last, so once the wait sees it, onMain already holds its answer.
            ran = true;
        });
    });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return ran.load(); }));
    EXPECT_TRUE(onMain);

    bool inline_ = true;
    bool later = false;
    Dispatch::mainAsync([&] { later = true; });
    inline_ = later; // mainAsync never runs the call inside itself
    EXPECT_FALSE(inline_);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return later; }));
}

TEST(Dispatch, CancelledDelayedCallNeverRuns)
{
    QObject context;
    bool cancelledRan = false;
    bool witnessRan = false;
    Dispatch::DelayedCall call = Dispatch::after(5, &context, [&] { cancelledRan = true; });
    EXPECT_TRUE(call.isActive());
    // Cancelled before the event loop turns again, so the call due after 5 cannot have run yet.
    call.cancel();
    EXPECT_FALSE(call.isActive());
    // A later call on the same loop shows the cancelled one's time has passed.
    Dispatch::after(40, &context, [&] { witnessRan = true; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return witnessRan; }));
    EXPECT_FALSE(cancelledRan);
}

TEST(Dispatch, DelayedCallRunsOnceAndNotAfterItsContextIsGone)
{
    auto context = std::make_unique<QObject>();
    QObject witnessContext;
    int runs = 0;
    bool orphanRan = false;
    bool witnessRan = false;
    Dispatch::DelayedCall call = Dispatch::after(0, context.get(), [&] { ++runs; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return runs == 1; }));
    // A one-shot call's handle turns inactive once the call has run.
    EXPECT_FALSE(call.isActive());

    Dispatch::after(5, context.get(), [&] { orphanRan = true; });
    // The context goes while the call is still pending, and that alone must drop it. The witness
    // needs a context of its own, since this one no longer exists.
    context.reset();
    Dispatch::after(40, &witnessContext, [&] { witnessRan = true; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return witnessRan; }));
    EXPECT_FALSE(orphanRan);
    EXPECT_EQ(runs, 1);
}

TEST(Dispatch, RepeatingTimerRepeatsUntilCancelled)
{
    QObject context;
    int ticks = 0;
    Dispatch::DelayedCall timer = Dispatch::every(2, &context, [&] { ++ticks; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return ticks >= 3; }));
    timer.cancel();
    // With a period of 2, a timer that survived the cancel would have time for about 20 more ticks
    // before the witness at 40.
    const int atCancel = ticks;
    bool witnessRan = false;
    Dispatch::after(40, &context, [&] { witnessRan = true; });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return witnessRan; }));
    EXPECT_EQ(ticks, atCancel);
}

TEST(Dispatch, DelayedCallAskedForOffTheMainThreadRunsOnIt)
{
    QObject context;
    std::atomic<bool> onMain{false};
    std::atomic<bool> ran{false};
    Dispatch::SerialQueue queue(QStringLiteral("test.delayed"));
    // sync waits only until the delayed call has been scheduled from the worker, not until it has
    // run. The context lives on the main thread, and the call must run there.
    queue.sync([&] {
        Dispatch::after(1, &context, [&] {
            onMain = Dispatch::isMainThread();
            ran = true;
        });
    });
    ASSERT_TRUE(TestUtil::waitUntil([&] { return ran.load(); }));
    EXPECT_TRUE(onMain);
}

} // namespace
