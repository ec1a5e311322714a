#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <functional>

#include <sys/types.h>

// Crash tests: the test program starts itself again, running one test that saves in a loop, and
// kills that child with SIGKILL while it is saving. The parent then checks what is on disk.
namespace KillWhileSaving {

inline bool isChild(const char *role)
{
    return qgetenv("BRIGHTPATH_CHILD_ROLE") == QByteArray(role);
}

// In the child: points the app home at the parent's, then calls save(i) for i = 0, 1, 2 ...
// telling the parent once the first save is done. Stops by itself after 60 s should the parent vanish.
inline void childLoop(const std::function<void(int)> &save)
{
    qputenv("BRIGHTPATH_HOME", qgetenv("BRIGHTPATH_CHILD_HOME"));
    QElapsedTimer alive;
    alive.start();
    std::fputs("child-started\n", stdout);
    std::fflush(stdout);
    for (int i = 0; alive.elapsed() < 60000; ++i) {
        save(i);
        if (i == 0) {
            std::fputs("child-ready\n", stdout);
            std::fflush(stdout);
        }
    }
}

// When the parent strikes: once the child has saved once, just before its very first save, or while
// the program is still starting (settleMs after the process started, whatever it is doing).
enum class Moment { AfterFirstSave, FirstSave, StartUp };

// In the parent: runs `testName` of this program as the saving child in `home`, waits for the moment,
// lets it go on for `settleMs`, then kills it. False when the child never got there.
inline bool runAndKill(const QString &testName, const char *role, const QString &home, int settleMs,
                       Moment moment = Moment::AfterFirstSave)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRIGHTPATH_CHILD_ROLE"), QString::fromLatin1(role));
    env.insert(QStringLiteral("BRIGHTPATH_CHILD_HOME"), home);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testName});
    if (!child.waitForStarted(10000))
        return false;
    const QByteArray awaited = moment == Moment::AfterFirstSave ? "child-ready" : "child-started";
    QByteArray out;
    while (moment != Moment::StartUp && !out.contains(awaited)) {
        if (!child.waitForReadyRead(20000)) {
            child.kill();
            child.waitForFinished();
            return false;
        }
        out += child.readAllStandardOutput();
    }
    QThread::msleep(static_cast<unsigned long>(settleMs));
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    child.waitForFinished(10000);
    return true;
}

} // namespace KillWhileSaving
