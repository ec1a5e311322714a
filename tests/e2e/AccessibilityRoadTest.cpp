#include "DevServerProcess.h"
#include "foundation/BundleInfo.h"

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

// Marks this version's first run as done, so the road starts on the home tab. The first-run wizard is
// left off this road: under the accessibility bus its step changes can still end the app (Qt's
// accessibility cache handed an object that is gone), which would fail every road at random; the wizard
// has its own in-process tests.
bool markFirstRunDone(const QString &home)
{
    QFile file(QDir(home).filePath(QStringLiteral("settings.json")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QJsonObject app{{QStringLiteral("app_last_version"), BundleInfo::shortVersion()}};
    return file.write(QJsonDocument(QJsonObject{{QStringLiteral("AppConfig"), app}}).toJson()) > 0;
}

} // namespace

// The one road that is built, taken as a screen reader or UI automation takes it: the running program
// under a private X server with the accessibility bus, against the stand-in server on a free port.
// Launch past the first run with no score: score entry opens over the home tab; 文科 by keyboard, 江苏
// through the picker's index, 400 set through accessibility, confirm; the "me" tab and back by the tab's
// own action; score entry again from the home grid's dashboard, 600 in 江苏 refused, its message announced.
// The driver waits on states with time limits, never on fixed sleeps.
TEST(AccessibilityRoadTest, ScoreIsPlacedThroughAccessibilityAndARefusalIsAnnounced)
{
    const QString missing = missingTool();
    ASSERT_TRUE(missing.isEmpty()) << "scripts/install-deps installs " << missing.toStdString();
    const QString app = qEnvironmentVariable("BRIGHTPATH_APP");
    ASSERT_TRUE(QFileInfo(app).isExecutable()) << app.toStdString();
    const QString driver =
        QDir(qEnvironmentVariable("BRIGHTPATH_SOURCE_DIR")).filePath(QStringLiteral("tests/e2e/atspi_road.py"));
    ASSERT_TRUE(QFileInfo::exists(driver)) << driver.toStdString();

    DevServerProcess server;
    ASSERT_TRUE(server.start()) << qPrintable(server.output());
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(markFirstRunDone(home.path()));

    QProcess road;
    road.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The app gets its own display and buses from the driver, nothing of the test's.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                             "AT_SPI_BUS_ADDRESS", "BRIGHTPATH_HOME"})
        env.remove(QString::fromLatin1(name));
    road.setProcessEnvironment(env);
    road.start(QStringLiteral("/usr/bin/python3"), {driver, app, server.baseUrl(), home.path()});
    ASSERT_TRUE(road.waitForStarted(10000));
    const bool ended = road.waitForFinished(240000);
    if (!ended) {
        road.kill();
        road.waitForFinished(10000);
    }
    const QString output = QString::fromUtf8(road.readAll());
    ASSERT_TRUE(ended) << "the road did not end in time\n" << output.toStdString();
    ASSERT_EQ(road.exitCode(), 0) << output.toStdString();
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
