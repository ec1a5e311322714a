#include "DevServerProcess.h"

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

QString missingTool()
{
    if (!QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable())
        return QStringLiteral("/usr/bin/python3");
    for (const char *tool : {"Xvfb", "dbus-daemon"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QString::fromLatin1(tool);
    return {};
}

bool writeUserSettings(const QString &home, const QJsonObject &user)
{
    QFile file(QDir(home).filePath(QStringLiteral("settings.json")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(QJsonDocument(QJsonObject{{QStringLiteral("userConfig"), user}}).toJson()) > 0;
}

QJsonObject userSettings(const QString &home)
{
    QFile file(QDir(home).filePath(QStringLiteral("settings.json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("userConfig")).toObject();
}

// Runs the road of one earlier root through the accessibility bus; the road's output on failure.
struct RoadRun
{
    bool ended = false;
    int exitCode = -1;
    QString output;
};

RoadRun runRoad(const QString &root, const QString &home, const QString &serverBase)
{
    RoadRun run;
    const QString driver = QDir(qEnvironmentVariable("BRIGHTPATH_SOURCE_DIR"))
                               .filePath(QStringLiteral("tests/e2e/atspi_earlier_roots.py"));
    QProcess road;
    road.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                             "AT_SPI_BUS_ADDRESS", "BRIGHTPATH_HOME", "BRIGHTPATH_ROOT"})
        env.remove(QString::fromLatin1(name));
    road.setProcessEnvironment(env);
    road.start(QStringLiteral("/usr/bin/python3"), {driver, qEnvironmentVariable("BRIGHTPATH_APP"), serverBase, home, root});
    if (!road.waitForStarted(10000))
        return run;
    run.ended = road.waitForFinished(240000);
    if (!run.ended) {
        road.kill();
        road.waitForFinished(10000);
    }
    run.exitCode = road.exitCode();
    run.output = QString::fromUtf8(road.readAll());
    return run;
}

class EarlierRootsRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString missing = missingTool();
        ASSERT_TRUE(missing.isEmpty()) << "scripts/install-deps installs " << missing.toStdString();
        ASSERT_TRUE(QFileInfo(qEnvironmentVariable("BRIGHTPATH_APP")).isExecutable());
        ASSERT_TRUE(server.start()) << qPrintable(server.output());
        ASSERT_TRUE(home.isValid());
    }

    DevServerProcess server;
    QTemporaryDir home;
};

// From a fresh home: score entry over the market home, the score placed through it, then the tools of
// both strips, the header button and the me button, each opened and left by the back button.
TEST_F(EarlierRootsRoadTest, MarketHomeFromAFreshHome)
{
    const RoadRun run = runRoad(QStringLiteral("market"), home.path(), server.baseUrl());
    ASSERT_TRUE(run.ended) << "the road did not end in time\n" << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("ROAD-OK"))) << run.output.toStdString();
    const QJsonObject user = userSettings(home.path());
    EXPECT_EQ(user.value(QStringLiteral("user_last_score")).toString(), QStringLiteral("400"));
    EXPECT_EQ(user.value(QStringLiteral("user_wenli")).toString(), QStringLiteral("li"));
}

// With a stored score: the start screen, then the three tabs; the tools tab's buttons and its search.
TEST_F(EarlierRootsRoadTest, ToolsTabAfterTheStartScreen)
{
    ASSERT_TRUE(writeUserSettings(home.path(), {{QStringLiteral("user_last_score"), QStringLiteral("400")},
                                                {QStringLiteral("user_wenli"), QStringLiteral("li")}}));
    const RoadRun run = runRoad(QStringLiteral("tools"), home.path(), server.baseUrl());
    ASSERT_TRUE(run.ended) << "the road did not end in time\n" << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("ROAD-OK"))) << run.output.toStdString();
}

// The earliest home against the stand-in server: its carousel, six tools and both ranking sections,
// each carousel page, tool, section title and ranking row opening its own page and back. Then, with the
// server stopped, a new launch in the same home shows the carousel, tools and sections it kept.
TEST_F(EarlierRootsRoadTest, BannerHomeOpensEachPageAndKeepsItsContentForALaunchWithoutTheServer)
{
    const RoadRun online = runRoad(QStringLiteral("banner"), home.path(), server.baseUrl());
    ASSERT_TRUE(online.ended) << "the road did not end in time\n" << online.output.toStdString();
    ASSERT_EQ(online.exitCode, 0) << online.output.toStdString();
    EXPECT_TRUE(online.output.contains(QStringLiteral("ROAD-OK"))) << online.output.toStdString();

    const QString base = server.baseUrl();
    server.stop();
    const RoadRun offline = runRoad(QStringLiteral("banner-offline"), home.path(), base);
    ASSERT_TRUE(offline.ended) << "the road did not end in time\n" << offline.output.toStdString();
    EXPECT_EQ(offline.exitCode, 0) << offline.output.toStdString();
    EXPECT_TRUE(offline.output.contains(QStringLiteral("ROAD-OK"))) << offline.output.toStdString();
}

// From a fresh home with a located province and no track: the score home's wizard at step 1, the
// score through step 3 and the shares through step 5, the analysis page, the guide, the graph's
// column and batch labels, the recommended-school count, a dream school picked and drawn, the
// picker opened again from the edit pop-up, the recommendation switching to the select tab, whose
// school panel lists the score just saved, chosen, and asks for the schools with it.
TEST_F(EarlierRootsRoadTest, ScoreHomeFromAFreshHome)
{
    QFile file(QDir(home.path()).filePath(QStringLiteral("settings.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("AppConfig"), QJsonObject{{QStringLiteral("current_location"), QStringLiteral("河南")}}}}).toJson());
    file.close();
    const RoadRun run = runRoad(QStringLiteral("score"), home.path(), server.baseUrl());
    ASSERT_TRUE(run.ended) << "the road did not end in time\n" << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("ROAD-OK"))) << run.output.toStdString();
    const QJsonObject user = userSettings(home.path());
    EXPECT_EQ(user.value(QStringLiteral("user_last_score")).toString(), QStringLiteral("560"));
    EXPECT_EQ(user.value(QStringLiteral("user_school_no_bk_ratio")).toString(), QStringLiteral("false"));
    EXPECT_FALSE(user.value(QStringLiteral("user_dream_sch_name")).toString().isEmpty());
    EXPECT_TRUE(user.value(QStringLiteral("user_dream_sch_avg_score")).isDouble());
}

// A student of 河南 with a score of 630 opens the select tab of the score root: the first-use overlay
// and its major button, the guide, the counts of the three lists from the stand-in server, the sorts of
// each page pressed as a screen reader presses them (one chosen at a time, the list asked for again), a
// school row opening its page and back, and the school filter panel narrowing the list.
TEST_F(EarlierRootsRoadTest, SelectScreenFromTheScoreTab)
{
    QFile file(QDir(home.path()).filePath(QStringLiteral("settings.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QJsonObject app{{QStringLiteral("current_location"), QStringLiteral("河南")},
                          {QStringLiteral("app_guide_home_intro"), QStringLiteral("YES")}};
    const QJsonObject user{{QStringLiteral("user_wenli"), QStringLiteral("li")}, {QStringLiteral("user_last_score"), QStringLiteral("630")},
                           {QStringLiteral("user_grade_count"), QStringLiteral("300")}, {QStringLiteral("user_grade_ranking"), QStringLiteral("12")},
                           {QStringLiteral("gaokao_max_score"), QStringLiteral("750")}, {QStringLiteral("user_school_no_bk_ratio"), QStringLiteral("false")}};
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("AppConfig"), app}, {QStringLiteral("userConfig"), user}}).toJson());
    file.close();
    const RoadRun run = runRoad(QStringLiteral("select"), home.path(), server.baseUrl());
    ASSERT_TRUE(run.ended) << "the road did not end in time\n" << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("ROAD-OK"))) << run.output.toStdString();
    EXPECT_EQ(userSettings(home.path()).value(QStringLiteral("user_diploma")).toString(), QStringLiteral("bk"));
}

} // namespace
