/*
 * Runs the real program as a child process and checks how it answers its command line: a wrong
 * root or screen name must end in a refusal that lists the valid ones, and the help text must list
 * them too. Both tests go through runApp, which hands back the exit code and both output streams
 * as one AppRun. The expected names are taken from LaunchChoice at run time, so the tests follow
 * its lists.
 */
#include "Launch/LaunchChoice.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct AppRun
{
    // Stays -1 when the program times out or crashes, which a test can tell apart from the
    // program's own nonzero code.
    int exitCode = -1;
    QString out;
    QString err;
};

// The program itself, as a person starts it from a shell; a display is never needed for these.
AppRun runApp(const QStringList &arguments, const QString &environmentRoot = {})
{
    AppRun run;
    const QString app = qEnvironmentVariable("BRIGHTPATH_APP");
    EXPECT_TRUE(QFileInfo(app).isExecutable()) << app.toStdString();
    // A fresh home for each run, removed on return, so no run sees what another one saved.
    QTemporaryDir home;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRIGHTPATH_HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Null and empty differ here: the default null string removes a value inherited from the
    // shell, while an empty but non-null string would be set as it is.
    if (environmentRoot.isNull())
        env.remove(QStringLiteral("BRIGHTPATH_ROOT"));
    else
        env.insert(QStringLiteral("BRIGHTPATH_ROOT"), environmentRoot);
    process.setProcessEnvironment(env);
    process.start(app, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits for the killed process to end before QProcess is destroyed; the caller gets exit
        // code -1 and empty output.
        process.waitForFinished(10000);
        ADD_FAILURE() << "the program did not leave";
        return run;
    }
    // QProcess gives a meaningful exit code only after a normal exit.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

TEST(LaunchOptionTest, AnUnknownRootIsRefusedWithTheListOfRoots)
{
    struct Case
    {
        QStringList arguments;
        QString environmentRoot;
        // The wrong word, which the error text must repeat.
        QString named;
    };
    const QList<Case> cases = {
        {{"--root", "marketplace"}, QString(), "marketplace"},
        {{}, "toolz", "toolz"},
        {{"--open", "nowhere"}, QString(), "nowhere"},
    };
    for (const Case &c : cases) {
        const AppRun run = runApp(c.arguments, c.environmentRoot);
        EXPECT_NE(run.exitCode, 0) << c.named.toStdString();
        // A crash gives -1, which the check against 0 alone would let through.
        EXPECT_NE(run.exitCode, -1) << "refused, not crashed: " << c.named.toStdString();
        EXPECT_TRUE(run.err.contains(c.named)) << run.err.toStdString();
        // The case that sets the root through the environment has no arguments, so it falls to the
        // root names.
        const QStringList names = c.arguments.contains("--open") ? LaunchChoice::openNames() : LaunchChoice::rootNames();
        for (const QString &name : names)
            EXPECT_TRUE(run.err.contains(name)) << name.toStdString() << " missing from\n" << run.err.toStdString();
    }
}

TEST(LaunchOptionTest, HelpListsTheRootsAndTheScreensItCanOpen)
{
    const AppRun run = runApp({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("--root")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("--open")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("BRIGHTPATH_ROOT")));
    for (const QString &name : LaunchChoice::rootNames() + LaunchChoice::openNames())
        EXPECT_TRUE(run.out.contains(name)) << name.toStdString();
}

} // namespace
