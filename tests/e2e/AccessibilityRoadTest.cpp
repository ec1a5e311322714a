#include "DevServerProcess.h"
#include "foundation/BundleInfo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What the road's driver needs: Debian's Python with the AT-SPI bindings, an X server, a D-Bus daemon
// (all installed by scripts/install-deps).
QString missingTool()
{
    for (const char *tool : {"/usr/bin/python3"})
        if (!QFileInfo(QString::fromLatin1(tool)).isExecutable())
            return QString::fromLatin1(tool);
    for (const char *tool : {"Xvfb", "dbus-daemon"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QString::fromLatin1(tool);
    return {};
}

QJsonObject userSettings(const QString &home)
{
    QFile file(QDir(home).filePath(QStringLiteral("settings.json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("userConfig")).toObject();
}

// Marks this version's first run as done, so the road starts on the home tab.
bool markFirstRunDone(const QString &home)
{
    QFile file(QDir(home).filePath(QStringLiteral("settings.json")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QJsonObject app{{QStringLiteral("app_last_version"), BundleInfo::shortVersion()}};
    return file.write(QJsonDocument(QJsonObject{{QStringLiteral("AppConfig"), app}}).toJson()) > 0;
}

struct RoadRun
{
    bool ended = false;
    int exitCode = -1;
    QString output;
};

// Runs one road of the driver against the stand-in server, in the given home. The server's console
// goes to a file the driver reads its SMS codes from; the event loop runs meanwhile to copy it there.
RoadRun runRoad(const QString &road, DevServerProcess &server, const QString &home)
{
    const QString serverBase = server.baseUrl();
    const QString console = QDir(server.dataDir()).filePath(QStringLiteral("console.log"));
    server.setConsoleFile(console);
    RoadRun run;
    const QString app = qEnvironmentVariable("BRIGHTPATH_APP");
    const QString driver =
        QDir(qEnvironmentVariable("BRIGHTPATH_SOURCE_DIR")).filePath(QStringLiteral("tests/e2e/atspi_road.py"));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The app gets its own display and buses from the driver, nothing of the test's.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                             "AT_SPI_BUS_ADDRESS", "BRIGHTPATH_HOME"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("BRIGHTPATH_ROAD_SERVER_CONSOLE"), console);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("/usr/bin/python3"), {driver, app, serverBase, home, road});
    if (!process.waitForStarted(10000))
        return run;
    QDeadlineTimer deadline(540000);
    while (!process.waitForFinished(100) && process.state() != QProcess::NotRunning && !deadline.hasExpired())
        QCoreApplication::processEvents(); // the server's console reaches its file
    run.ended = process.state() == QProcess::NotRunning;
    if (!run.ended) {
        process.kill();
        process.waitForFinished(10000);
    }
    run.exitCode = process.exitCode();
    run.output = QString::fromUtf8(process.readAll());
    return run;
}

void expectToolsAndProgram()
{
    const QString missing = missingTool();
    ASSERT_TRUE(missing.isEmpty()) << "scripts/install-deps installs " << missing.toStdString();
    const QString app = qEnvironmentVariable("BRIGHTPATH_APP");
    ASSERT_TRUE(QFileInfo(app).isExecutable()) << app.toStdString();
    const QString driver =
        QDir(qEnvironmentVariable("BRIGHTPATH_SOURCE_DIR")).filePath(QStringLiteral("tests/e2e/atspi_road.py"));
    ASSERT_TRUE(QFileInfo::exists(driver)) << driver.toStdString();
}

} // namespace

// The score road, taken as a screen reader or UI automation takes it: the running program
// under a private X server with the accessibility bus, against the stand-in server on a free port.
// Launch past the first run with no score: score entry opens over the home tab; 文科 by keyboard, 江苏
// through the picker's index, 400 set through accessibility, confirm; the "me" tab and back by the tab's
// own action; score entry again from the home grid's dashboard, 600 in 江苏 refused, its message announced.
// The driver waits on states with time limits, never on fixed sleeps.
TEST(AccessibilityRoadTest, ScoreIsPlacedThroughAccessibilityAndARefusalIsAnnounced)
{
    expectToolsAndProgram();
    if (HasFatalFailure())
        return;
    DevServerProcess server;
    ASSERT_TRUE(server.start()) << qPrintable(server.output());
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(markFirstRunDone(home.path()));

    const RoadRun road = runRoad(QStringLiteral("score"), server, home.path());
    const bool ended = road.ended;
    const QString &output = road.output;
    ASSERT_TRUE(ended) << "the road did not end in time\n" << output.toStdString();
    ASSERT_EQ(road.exitCode, 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("ROAD-OK"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("HEARD [\"请输入正确的分数\"]"))) << output.toStdString();

    // The placement of 400 is what the settings hold; the refused 600 left it alone.
    const QJsonObject user = userSettings(home.path());
    const QString batch = user.value(QStringLiteral("batch")).toString();
    EXPECT_TRUE(batch.startsWith(QStringLiteral("bk")) || batch.startsWith(QStringLiteral("zk"))) << batch.toStdString();
    EXPECT_EQ(user.value(QStringLiteral("user_last_score")).toString(), QStringLiteral("400"));
    EXPECT_EQ(user.value(QStringLiteral("user_wenli")).toString(), QStringLiteral("wen"));
    const QJsonObject filter = user.value(QStringLiteral("recommend_filter_param_dict")).toObject();
    EXPECT_EQ(filter.value(QStringLiteral("loc_name")).toString(), QStringLiteral("江苏"));
    EXPECT_EQ(filter.value(QStringLiteral("score")).toString(), QStringLiteral("400"));
    EXPECT_EQ(filter.value(QStringLiteral("batch")).toString(), batch);
}

// The first run from a fresh home, as a screen reader takes it: the welcome panel's offer, the wizard's
// score step, an industry whose list then turns into its jobs, the analysis to its priority question,
// the built form in the editor (its slots with their filing lines), named and kept, and home with the
// form counted and no alert about a sign-in. Then the form line: a new account registered with the SMS
// code the server printed, the form list with the first run's form uploaded, a form by hand (a school
// from slot A's picker, a major from the slot's major picker), named and kept beside it. Then the
// careers (a career's page and back), a major from the catalogue (its page and back), a school's page
// through each of its tabs and back, the dashboard and each tile's screen, the me tab's collections,
// settings and feedback, and home again. A crash anywhere fails it. Once per test run: tests/e2e/run-roads
// takes it again and again, each time from a fresh home and server, to catch what fails only at random.
TEST(FirstRunRoadTest, TheWizardToHomeWithoutACrash)
{
    expectToolsAndProgram();
    if (HasFatalFailure())
        return;
    DevServerProcess server;
    ASSERT_TRUE(server.start()) << qPrintable(server.output());
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());

    const RoadRun road = runRoad(QStringLiteral("first-run"), server, home.path());
    ASSERT_TRUE(road.ended) << "the road did not end in time\n" << road.output.toStdString();
    ASSERT_EQ(road.exitCode, 0) << road.output.toStdString();
    EXPECT_TRUE(road.output.contains(QStringLiteral("ROAD-OK"))) << road.output.toStdString();

    // The score step's placement, the sign-in, and the two forms (the wizard's and the one by hand) are
    // what the settings hold.
    const QJsonObject user = userSettings(home.path());
    EXPECT_EQ(user.value(QStringLiteral("user_last_score")).toString(), QStringLiteral("400"));
    EXPECT_EQ(user.value(QStringLiteral("user_wenli")).toString(), QStringLiteral("li"));
    EXPECT_EQ(user.value(QStringLiteral("user_didLogin")).toBool(), true);
    EXPECT_EQ(user.value(QStringLiteral("user_form_list_count")).toString(), QStringLiteral("2"));
}
