// What every process settles before its application object: here, the event loop it runs.
#include <QAbstractEventDispatcher>
#include <QByteArray>

#include <gtest/gtest.h>

// GLib's loop made a system call for every event posted (every widget made posts one); the app, its
// tests and its benchmarks run Qt's own, which wakes once until it has run again.
TEST(ApplicationSetupTest, TheProcessRunsQtsOwnEventLoop)
{
    auto *dispatcher = QAbstractEventDispatcher::instance();
    ASSERT_NE(dispatcher, nullptr);
    const QByteArray loop = dispatcher->metaObject()->className();
    EXPECT_FALSE(loop.contains("Glib")) << loop.constData();
}
