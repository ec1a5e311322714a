#include "HomeTab.h"
#include "LaunchPicture.h"
#include "PixelCount.h"
#include "TempHome.h"

#include "Util/ToolsUtil.h"
#include "ui/TabBar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One line of the program's frame log: a frame it put on screen (with its picture) or a mark.
struct Entry
{
    QString mark;  // "pause_end"; empty for a frame
    QImage frame;
    QString name;
};

QList<Entry> readFrameLog(const QString &folder)
{
    QList<Entry> entries;
    QFile log(QDir(folder).filePath(QStringLiteral("frames.log")));
    if (!log.open(QIODevice::ReadOnly))
        return entries;
    for (const QByteArray &raw : log.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty())
            continue;
        Entry e;
        if (line.startsWith(QLatin1String("frame "))) {
            e.name = QStringLiteral("frame-%1.png").arg(line.mid(6).toInt(), 2, 10, QLatin1Char('0'));
            e.frame = QImage(QDir(folder).filePath(e.name));
        } else {
            e.mark = line;
        }
        entries.append(e);
    }
    return entries;
}

// The two-tab root with the home tab chosen: the home icon's blue in the tab bar's left half.
bool showsTheRoot(const QImage &frame, qreal ratio)
{
    QImage at = frame;
    at.setDevicePixelRatio(ratio);
    const int bar = TabBar::kHeight;
    return PixelCount::inRect(at, QRect(0, 667 - bar, 375 / 2, bar), QColor(0, 175, 240), 30) >= 20;
}

void keepForPeople(const QImage &frame, const QString &name)
{
    const QString dir = qEnvironmentVariable("BRIGHTPATH_SCREENSHOTS");
    if (dir.isEmpty() || frame.isNull())
        return;
    QDir().mkpath(dir);
    frame.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// The program started as a student starts it, in a process of its own, a returning launch in a home
// with a score: each frame it put on screen, read back from the window system, is the launch image
// until its pause has ended, and the two-tab root from the first frame after; no frame between them
// shows anything else.
TEST(LaunchImageTest, TheProgramShowsTheLaunchImageFirstAndTheRootWhenThePauseEnds)
{
    const QString app = qEnvironmentVariable("BRIGHTPATH_APP");
    ASSERT_TRUE(QFileInfo(app).isExecutable()) << app.toStdString();
    TempHome home;
    ToolsUtil::setAppVersion();
    HomeTab::storeProfile();
    QTemporaryDir frames;
    ASSERT_TRUE(frames.isValid());

    // Read back at ratio 1: the offscreen window system gives back a scaled window's pixels cropped.
    constexpr qreal kRatio = 1;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRIGHTPATH_HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    env.insert(QStringLiteral("BRIGHTPATH_FRAME_LOG"), frames.path());
    // The program leaves by itself once the root's first frame is drawn.
    env.insert(QStringLiteral("BRIGHTPATH_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    env.remove(QStringLiteral("BRIGHTPATH_ROOT"));
    program.setProcessEnvironment(env);
    program.start(app, {});
    if (!program.waitForFinished(120000)) {
        program.kill();
        program.waitForFinished(10000);
        FAIL() << "the program never drew its root";
    }
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(program.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("first_pixels at_us="))) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("root=tabs"))) << out.toStdString();

    const QList<Entry> log = readFrameLog(frames.path());
    ASSERT_FALSE(log.isEmpty());
    ASSERT_TRUE(log.first().mark.isEmpty()) << "the first thing on the log is a frame";
    int pauseEnd = -1;
    int launchFrames = 0;
    int rootFrames = 0;
    for (int i = 0; i < log.size(); ++i) {
        const Entry &e = log.at(i);
        if (e.mark == QLatin1String("pause_end")) {
            EXPECT_EQ(pauseEnd, -1) << "one pause";
            pauseEnd = i;
            continue;
        }
        ASSERT_FALSE(e.frame.isNull()) << e.name.toStdString();
        EXPECT_EQ(e.frame.size(), QSize(375 * kRatio, 667 * kRatio)) << e.name.toStdString();
        const bool image = LaunchPicture::isShownIn(e.frame);
        const bool root = showsTheRoot(e.frame, kRatio);
        if (pauseEnd < 0) {
            EXPECT_TRUE(image) << e.name.toStdString() << " before the pause ended is not the launch image ("
                               << LaunchPicture::differingShare(e.frame) << " of its pixels differ)";
            launchFrames += image;
            if (launchFrames == 1)
                keepForPeople(e.frame, QStringLiteral("launch_image_frame"));
        } else {
            EXPECT_TRUE(root) << e.name.toStdString() << " after the pause is not the root";
            EXPECT_FALSE(image) << e.name.toStdString();
            rootFrames += root;
            if (rootFrames == 1)
                keepForPeople(e.frame, QStringLiteral("launch_image_root_frame"));
        }
    }
    EXPECT_GE(launchFrames, 1) << "the launch image was on screen before the pause ended";
    EXPECT_GE(pauseEnd, 1);
    EXPECT_GE(rootFrames, 1) << "the root came after it";
}

} // namespace
