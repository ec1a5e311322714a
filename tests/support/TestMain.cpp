// The main of every test program: a Qt application on the offscreen platform, and an app home of its own
// so that nothing a test writes reaches the real one.
#include "BuildPaths.h"
#include "WindowAudit.h"

#include "ui/ApplicationSetup.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    BuildPaths::exportToEnvironment();

    QTemporaryDir runtimeDir; // Qt wants an owner-only runtime folder; CI has none
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        QFile::setPermissions(runtimeDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    }

    QTemporaryDir processHome;
    qputenv("BRIGHTPATH_HOME", processHome.path().toLocal8Bit());

    ::testing::InitGoogleTest(&argc, argv);
    ApplicationSetup::beforeApplication();
    QApplication app(argc, argv);
    // Every window a test leaves is read as a screen reader reads it.
    WindowAudit::auditEveryTest();
    return RUN_ALL_TESTS();
}
