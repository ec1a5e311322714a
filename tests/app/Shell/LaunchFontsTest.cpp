#include "DrawnTexts.h"
#include "ShellFixture.h"
#include "TestUtil.h"

#include "Util/ToolsUtil.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"

#include <QFile>
#include <QFontInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>

#include <dlfcn.h>

namespace {

std::atomic<int> g_fontSorts{0};

} // namespace

// fontconfig's sort of every installed face, which the font database runs to find a family's fallbacks
// or the machine's default family. Defined in this program, it is the one the font database calls:
// it counts the call and hands it on to the library's.
extern "C" void *FcFontSort(void *config, void *pattern, int trim, void **charsets, int *result)
{
    using Sort = void *(*)(void *, void *, int, void **, int *);
    static const auto real = reinterpret_cast<Sort>(dlsym(RTLD_NEXT, "FcFontSort"));
    ++g_fontSorts;
    return real(config, pattern, trim, charsets, result);
}

namespace {

const char *const kChildRole = "launch-fonts";

// The font files this process has mapped: one for each face FreeType opened.
QSet<QString> mappedFontFiles()
{
    QSet<QString> files;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return files;
    const QStringList suffixes{".ttc", ".otc", ".otf", ".ttf", ".pfb", ".pcf", ".pcf.gz"};
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int at = line.indexOf('/');
        const QString path = at < 0 ? QString() : QString::fromLocal8Bit(line.mid(at)).trimmed();
        for (const QString &suffix : suffixes)
            if (path.endsWith(suffix))
                files.insert(path);
    }
    return files;
}

QString joinedSorted(QStringList items)
{
    items.sort();
    return items.join(QStringLiteral(", "));
}

using LaunchFontsChild = ShellTest;

// Run only by LaunchFontsTest, each launch in a process of its own: what a process loaded is read
// from the process, so nothing else may have run in it before.
TEST_F(LaunchFontsChild, FirstFrame)
{
    if (qgetenv("BRIGHTPATH_CHILD_ROLE") != kChildRole)
        GTEST_SKIP() << "run by LaunchFontsTest in a process of its own";
    const bool returning = qgetenv("BRIGHTPATH_CHILD_CASE") == "returning";
    if (returning)
        ToolsUtil::setAppVersion();
    AppDelegate *d = launch();
    QSignalSpy firstRun(d, &AppDelegate::firstRunFirstFramePainted);
    QSignalSpy root(d, &AppDelegate::rootFirstFramePainted);
    ASSERT_TRUE(TestUtil::waitUntil([&] { return firstRun.count() + root.count() > 0; }, 20000));
    ASSERT_EQ(root.count(), returning ? 1 : 0);

    const int sorts = g_fontSorts;
    const QSet<QString> files = mappedFontFiles();
    QSet<QString> faces;
    for (const DrawnTexts::Text &t : DrawnTexts::ofWindow(*d->window())) {
        const QFontInfo drawn(t.font);
        faces.insert(drawn.family() + QLatin1Char(' ') + drawn.styleName());
    }
    ASSERT_FALSE(faces.isEmpty());

    EXPECT_EQ(sorts, 0) << "the family drawn is installed: nothing needs every face sorted for the machine's default";
    EXPECT_EQ(files.size(), faces.size()) << "font files mapped: " << joinedSorted(files.values()).toStdString()
                                          << "\nfaces the first frame draws: " << joinedSorted(faces.values()).toStdString();
    if (returning) {
        // The me tab is built, and its faces loaded, when it is first shown.
        auto *tabs = qobject_cast<TabBarController *>(d->window()->rootViewController());
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->viewControllers().size(), 2);
        auto *me = qobject_cast<NavigationController *>(tabs->viewControllers().at(1));
        ASSERT_NE(me, nullptr);
        ASSERT_NE(me->topViewController(), nullptr);
        EXPECT_FALSE(me->topViewController()->isViewLoaded());
    }

    // The count sees a sort when one is run (for a style the font database has not sorted for yet).
    QFont serif;
    serif.setStyleHint(QFont::Serif);
    serif.defaultFamily();
    EXPECT_GT(g_fontSorts, sorts);
}

// From the process's start to the first frame, a launch loads the faces its first frame draws and no
// other: no file of a face it does not draw, no fontconfig sort of every face, no hidden tab's faces.
TEST(LaunchFontsTest, TheFirstFrameLoadsOnlyTheFacesItDraws)
{
    for (const char *launchCase : {"returning", "first_run"}) {
        SCOPED_TRACE(launchCase);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BRIGHTPATH_CHILD_ROLE"), QString::fromLatin1(kChildRole));
        env.insert(QStringLiteral("BRIGHTPATH_CHILD_CASE"), QString::fromLatin1(launchCase));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=LaunchFontsChild.FirstFrame")});
        ASSERT_TRUE(child.waitForFinished(120000));
        const QByteArray out = child.readAll();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    }
}

} // namespace
