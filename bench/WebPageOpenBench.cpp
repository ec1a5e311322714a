// The first web page of a run: a page of the web host (the stand-in server) opened in the web page
// container, from the push to the page loaded. The first web page loads the web engine module and
// starts the engine, so its time and the memory it adds are reported (no goal; nothing of it is paid at
// launch). Then the bridge is checked as the program uses it: a command from a frame of the web host
// is obeyed, the same command from a frame of another origin is not.
//
// Counters: open_ms (wall time to the page loaded), rss_growth_mb and peak_growth_mb (this process's
// resident set and its peak, after over before), web_engine_maps_before and web_engine_maps_after
// (mapped segments of web engine libraries), own_obeyed (1), foreign_obeyed (0).
#include "BenchSupport.h"
#include "BuildPaths.h"
#include "DevServerProcess.h"
#include "FakeServer.h"
#include "TestUtil.h"

#include "Controller/BaseViewController.h"
#include "Controller/HTML5/WebContentViewController.h"
#include "Network/ServerUtil.h"
#include "foundation/Logger.h"
#include "ui/Animations.h"
#include "ui/ApplicationSetup.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/WebView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

int webEngineMaps()
{
    int count = 0;
    if (FILE *maps = std::fopen("/proc/self/maps", "r")) {
        char line[1024];
        while (std::fgets(line, sizeof line, maps))
            count += std::strstr(line, "libQt6WebEngine") != nullptr;
        std::fclose(maps);
    }
    return count;
}

// Opens a page of the host and answers whether the command its frame sends was obeyed.
bool commandObeyed(NavigationController *nav, const QString &address)
{
    QPointer<WebContentViewController> page = new WebContentViewController;
    page->url = address;
    bool handled = false;
    QObject::connect(page, &WebContentViewController::commandHandled, page, [&](const QString &name) {
        handled |= name == QLatin1String("updateTitle");
    });
    nav->pushViewController(page, false);
    TestUtil::waitUntil([&] { return handled; }, 5000);
    if (page)
        nav->popViewController(false);
    TestUtil::spin(20);
    return handled;
}

void BM_FirstWebPageOpen(benchmark::State &state)
{
    DevServerProcess server;
    if (!server.start()) {
        state.SkipWithError(("the stand-in server did not start: " + server.output().toStdString()).c_str());
        return;
    }
    ServerUtil::setWebHost(server.baseUrl());
    Animations::setEnabled(false);
    AppWindow window;
    auto *nav = new NavigationController(new BaseViewController);
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    TestUtil::spin(30);

    const int mapsBefore = webEngineMaps();
    const long rssBefore = BenchSupport::statusKb("VmRSS");
    const long peakBefore = BenchSupport::statusKb("VmHWM");
    double openMs = 0;
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        auto *page = new WebContentViewController;
        page->url = server.baseUrl() + QStringLiteral("user_protocol");
        nav->pushViewController(page, false);
        WebView *view = page->webView();
        if (!view || !TestUtil::waitUntil([&] { return !view->isLoading() && !view->currentUrl().isEmpty() && !view->title().isEmpty(); }, 30000)) {
            state.SkipWithError("the first web page did not load");
            return;
        }
        openMs = double(wall.nsecsElapsed()) / 1e6;
        state.SetIterationTime(openMs / 1000);
    }
    TestUtil::spin(200);
    state.counters["open_ms"] = openMs;
    state.counters["rss_growth_mb"] = double(BenchSupport::statusKb("VmRSS") - rssBefore) / 1024;
    state.counters["peak_growth_mb"] = double(BenchSupport::statusKb("VmHWM") - peakBefore) / 1024;
    state.counters["web_engine_maps_before"] = mapsBefore;
    state.counters["web_engine_maps_after"] = webEngineMaps();
    nav->popViewController(false);
    TestUtil::spin(20);

    FakeServer foreign;
    foreign.setReply(QStringLiteral("/sender"),
                     FakeServer::Reply::text("<html><body><script>location.href='sendtoios:updateTitle';</script></body></html>",
                                             "text/html"));
    const QString host = server.baseUrl() + QStringLiteral("tools/frame_check?cmd=updateTitle");
    const bool own = commandObeyed(nav, host + QStringLiteral("&frame=own"));
    const bool alien = commandObeyed(
        nav, host + QStringLiteral("&frame=src&src=") + QString::fromLatin1(QUrl::toPercentEncoding(foreign.baseUrl() + QStringLiteral("sender"))));
    state.counters["own_obeyed"] = own;
    state.counters["foreign_obeyed"] = alien;
    if (!own)
        state.SkipWithError("a command of the web host's own frame was not obeyed");
    else if (alien)
        state.SkipWithError("a command of a foreign frame was obeyed");
    ServerUtil::resetEndpoints();
    Animations::setEnabled(true);
}
BENCHMARK(BM_FirstWebPageOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") && geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); // the engine refuses its sandbox to root
    BuildPaths::exportToEnvironment(); // where the stand-in server's program is
    QTemporaryDir home;
    qputenv("BRIGHTPATH_HOME", home.path().toLocal8Bit());
    ApplicationSetup::beforeApplication();
    QApplication app(argc, argv);
    Logger::setLevel(Logger::Level::Error);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
