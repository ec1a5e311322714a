// A school page pushed, filled by the stand-in server, walked through its four tabs and popped, 100
// times over in one phone window, each visit a different school of the server's sample (all of them
// in turn, then again from the first), so that every logo and every page's answers are new at first.
// Memory is read after the first pop (the baseline) and after the last one. The figure is the growth
// of the process's private memory (its written pages: heap, caches) from the one to the other; its
// floor is what the visits may fairly keep: the image cache filled to its cap, plus 2 MB. More means
// pages are being kept (or their caches grow without bound).
//
// Counters: private_growth_mb (the figure, goal at most the floor), floor_mb (the image cache's cap
// plus 2 MB), peak_growth_mb (peak resident set, last over first), first_peak_mb, last_peak_mb,
// ratio (last over first peak), rss_growth_mb (current resident set, last over first), cycles,
// schools (how many different schools were visited), image_cache_mb (the decoded images kept at the end),
// and the resident growth split by kind: anon_growth_mb (the process's own memory: heap, caches) and
// file_growth_mb (pages of mapped files, such as the font files whose glyphs were first drawn).
#include "BenchSupport.h"
#include "BuildConfig.h"
#include "ScreenBenchMain.h"
#include "BuildPaths.h"
#include "DevServerProcess.h"
#include "TabStrip.h"
#include "TestUtil.h"

#include "Controller/BaseViewController.h"
#include "Controller/School/SchoolEmploymentViewController.h"
#include "Controller/School/SchoolEnrollViewController.h"
#include "Controller/School/SchoolIntroViewController.h"
#include "Controller/School/SchoolMajorViewController.h"
#include "Controller/School/SchoolViewController.h"
#include "Network/ServerUtil.h"
#include "Util/ToolsUtil.h"
#include "View/SwitchView.h"
#include "foundation/HttpClient.h"
#include "foundation/Logger.h"
#include "foundation/NetworkActivity.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/FadingNavigationController.h"
#include "ui/ImageLoader.h"
#include "ui/NodeTableView.h"
#include "ui/ProgressHUD.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kCycles = 100;

void setProfile()
{
    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert(QStringLiteral("current_location"), QStringLiteral("北京"));
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    QVariantMap user = ToolsUtil::getUserConfig();
    user.insert(QStringLiteral("user_wenli"), QStringLiteral("li"));
    user.insert(QStringLiteral("user_last_score"), QStringLiteral("650"));
    user.insert(QStringLiteral("gaokao_max_score"), QStringLiteral("750"));
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
}

// The ids of the schools the stand-in server serves, from its sample data.
QStringList sampleSchoolIds()
{
    QFile file(DevServerProcess::seedDir() + QStringLiteral("/schools.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList ids;
    for (const QJsonValue &school : QJsonDocument::fromJson(file.readAll()).array())
        ids << school.toObject().value(QStringLiteral("sch_id")).toString();
    ids.removeAll(QString());
    return ids;
}

// One push, the four tabs each filled, one pop, the page gone; an empty string when all went well.
std::string visitSchoolPage(NavigationController *nav, const QString &schId)
{
    QPointer<SchoolViewController> page = new SchoolViewController;
    page->schId = schId;
    page->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(page, true);
    if (!TestUtil::waitUntil([&] { return page && page->enrollVC() && page->enrollVC()->tableView()->count() > 2; }, 20000))
        return "the enrolment tab did not fill";
    for (int tab = 1; tab <= 3; ++tab) {
        TabStrip::tap(page->switchView(), tab);
        if (!TestUtil::waitUntil([&] { return page && page->currentVC() && page->currentVC()->tableView()->count() > 0; },
                                 20000))
            return "tab " + std::to_string(tab) + " did not fill";
    }
    TestUtil::waitUntil([] { return NetworkActivity::shared().count() == 0; }, 20000);
    nav->popViewController(true);
    if (!TestUtil::waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return page.isNull();
        }, 20000))
        return "the popped page was not freed";
    return {};
}

void BM_SchoolPagePushPopMemory(benchmark::State &state)
{
    DevServerProcess server;
    if (!server.start()) {
        state.SkipWithError(("the stand-in server did not start: " + server.output().toStdString()).c_str());
        return;
    }
    ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
    setProfile();
    Animations::setEnabled(false);

    const QStringList schools = sampleSchoolIds();
    if (schools.isEmpty()) {
        state.SkipWithError("the sample schools could not be read");
        return;
    }
    long firstPeakKb = 0, lastPeakKb = 0, firstRssKb = 0, lastRssKb = 0;
    long firstAnonKb = 0, lastAnonKb = 0, firstFileKb = 0, lastFileKb = 0, firstPrivateKb = 0, lastPrivateKb = 0;
    int cycles = 0;
    for (auto _ : state) {
        AppWindow window;
        auto *nav = new FadingNavigationController(new BaseViewController);
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
        TestUtil::spin(30);
        for (int i = 0; i < kCycles; ++i) {
            const QString schId = schools.at(i % schools.size());
            const std::string error = visitSchoolPage(nav, schId);
            if (!error.empty()) {
                state.SkipWithError(("cycle " + std::to_string(i + 1) + " (school " + schId.toStdString() + "): " + error).c_str());
                break;
            }
            ++cycles;
            if (i == 0) {
                firstPeakKb = BenchSupport::statusKb("VmHWM");
                firstRssKb = BenchSupport::statusKb("VmRSS");
                firstAnonKb = BenchSupport::statusKb("RssAnon");
                firstFileKb = BenchSupport::statusKb("RssFile");
                firstPrivateKb = BenchSupport::privateDirtyKb();
            }
        }
        lastPeakKb = BenchSupport::statusKb("VmHWM");
        lastRssKb = BenchSupport::statusKb("VmRSS");
        lastAnonKb = BenchSupport::statusKb("RssAnon");
        lastFileKb = BenchSupport::statusKb("RssFile");
        lastPrivateKb = BenchSupport::privateDirtyKb();
    }
    state.counters["private_growth_mb"] = double(lastPrivateKb - firstPrivateKb) / 1024;
    state.counters["floor_mb"] = BuildConfig::kImageMemoryCacheMB + 2.0;
    state.counters["peak_growth_mb"] = double(lastPeakKb - firstPeakKb) / 1024;
    state.counters["first_peak_mb"] = double(firstPeakKb) / 1024;
    state.counters["last_peak_mb"] = double(lastPeakKb) / 1024;
    state.counters["ratio"] = firstPeakKb > 0 ? double(lastPeakKb) / double(firstPeakKb) : 0;
    state.counters["rss_growth_mb"] = double(lastRssKb - firstRssKb) / 1024;
    state.counters["anon_growth_mb"] = double(lastAnonKb - firstAnonKb) / 1024;
    state.counters["file_growth_mb"] = double(lastFileKb - firstFileKb) / 1024;
    state.counters["cycles"] = cycles;
    state.counters["schools"] = std::min<int>(cycles, int(schools.size()));
    state.counters["image_cache_mb"] = double(ImageLoader::memoryCacheBytes()) / (1024 * 1024);
    HttpClient::shared().clearConnections();
    ProgressHUD::dismiss();
    ServerUtil::resetEndpoints();
    Animations::setEnabled(true);
}
BENCHMARK(BM_SchoolPagePushPopMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    BuildPaths::exportToEnvironment(); // where the stand-in server's program is
    return BenchSupport::runScreenBenchmarks(argc, argv);
}
