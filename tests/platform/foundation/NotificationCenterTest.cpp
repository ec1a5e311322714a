/*
 * Registers small lambdas on a notification center, posts names to it, and judges the outcome by
 * counters and string lists that the lambdas capture by reference. The cases cover who is called
 * and in what order, how registrations end (by name, by owner, or by the owner's destruction), and
 * what a handler may do to the center while a post is still running. Apart from the last case,
 * each test builds its own center, so no registration carries over from one to the next.
 */
#include <QObject>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "foundation/NotificationCenter.h"

namespace {

const QString kName = QStringLiteral("Notification_Test_Center");

TEST(NotificationCenter, ObserverGoesAwayWithItsOwnerAndLaterPostsAreSafe)
{
    NotificationCenter center;
    int calls = 0;
    auto owner = std::make_unique<QObject>();
    center.addObserver(owner.get(), kName, [&](const QVariant &) { ++calls; });
    center.addObserver(owner.get(), QStringLiteral("other"), [&](const QVariant &) { ++calls; });
    center.post(kName);
    EXPECT_EQ(calls, 1);

    // No removeObserver call is made here: destroying the QObject is the one thing that ends both
    // registrations, so the zero counts show that the center follows the life of its owners.
    owner.reset();
    EXPECT_EQ(center.observerCount(kName), 0);
    EXPECT_EQ(center.observerCount(QStringLiteral("other")), 0);
    center.post(kName);
    center.post(QStringLiteral("other"));
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenter, DeliversTheObjectToEveryObserverOfTheNameInOrder)
{
    NotificationCenter center;
    QObject a, b, c;
    QStringList seen;
    center.addObserver(&a, kName, [&](const QVariant &o) { seen << QStringLiteral("a:") + o.toStringList().join(QLatin1Char(',')); });
    center.addObserver(&b, QStringLiteral("elsewhere"), [&](const QVariant &) { seen << QStringLiteral("b"); });
    center.addObserver(&c, kName, [&](const QVariant &o) { seen << QStringLiteral("c:") + o.toStringList().join(QLatin1Char(',')); });
    // The list travels as a single QVariant and each handler joins it to "home,北京". The observer b
    // sits between a and c in registration order but under another name, so it must leave no
    // trace.
    center.post(kName, QStringList{QStringLiteral("home"), QStringLiteral("北京")});
    EXPECT_EQ(seen, (QStringList{QStringLiteral("a:home,北京"), QStringLiteral("c:home,北京")}));
}

TEST(NotificationCenter, RemovingByNameKeepsTheObserversOtherNames)
{
    NotificationCenter center;
    QObject owner;
    int first = 0, second = 0;
    center.addObserver(&owner, kName, [&](const QVariant &) { ++first; });
    center.addObserver(&owner, QStringLiteral("second"), [&](const QVariant &) { ++second; });
    // The two-argument form drops one name of this owner. The one-argument form further down drops
    // what is left, which brings registrationCount to 0.
    center.removeObserver(&owner, kName);
    center.post(kName);
    center.post(QStringLiteral("second"));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    center.removeObserver(&owner);
    center.post(QStringLiteral("second"));
    EXPECT_EQ(second, 1);
    EXPECT_EQ(center.registrationCount(&owner), 0);
}

TEST(NotificationCenter, HandlersMayPostAndRemoveDuringAPost)
{
    NotificationCenter center;
    QObject first, second, nested;
    QStringList seen;
    center.addObserver(&nested, QStringLiteral("nested"), [&](const QVariant &) { seen << QStringLiteral("nested"); });
    // The inner post finishes before this handler goes on, so "nested" lands right after "first".
    // The outer post must then notice that &second is gone and not call it.
    center.addObserver(&first, kName, [&](const QVariant &) {
        seen << QStringLiteral("first");
        center.post(QStringLiteral("nested"));
        center.removeObserver(&first);  // itself
        center.removeObserver(&second); // one not yet called in this post
    });
    center.addObserver(&second, kName, [&](const QVariant &) { seen << QStringLiteral("second"); });

    center.post(kName);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("first"), QStringLiteral("nested")}));
    center.post(kName);
    EXPECT_EQ(seen.size(), 2);
}

TEST(NotificationCenter, ObserverDestroyedByItsOwnHandlerDoesNotBreakThePost)
{
    NotificationCenter center;
    auto *doomed = new QObject();
    QObject survivor;
    int survivorCalls = 0;
    // The handler deletes its own owner, so its registration ends while the lambda is still
    // running. The second post must not reach it again, or doomed would be deleted twice.
    center.addObserver(doomed, kName, [&](const QVariant &) { delete doomed; });
    center.addObserver(&survivor, kName, [&](const QVariant &) { ++survivorCalls; });
    center.post(kName);
    center.post(kName);
    EXPECT_EQ(survivorCalls, 2);
    EXPECT_EQ(center.observerCount(kName), 1);
}

TEST(NotificationCenter, HandlerRunsOnThePostingThread)
{
    NotificationCenter center;
    QObject owner;
    QThread *handlerThread = nullptr;
    center.addObserver(&owner, kName, [&](const QVariant &) { handlerThread = QThread::currentThread(); });
    QThread *poster = nullptr;
    std::thread worker([&] {
        poster = QThread::currentThread();
        center.post(kName);
    });
    // The pointers written by the worker are read only after the join, and only compared by
    // address.
    worker.join();
    ASSERT_NE(handlerThread, nullptr);
    EXPECT_EQ(handlerThread, poster);
    EXPECT_NE(handlerThread, QThread::currentThread());
}

TEST(NotificationCenter, DefaultCenterIsOneObject)
{
    EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
}

} // namespace
