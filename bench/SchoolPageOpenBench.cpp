// A school page opened in a phone window: from the push (what a tap on a school does) to the first
// frame with answers, that is, every request of the page answered and the enrolment tab's rows
// painted. The figure is the main thread's CPU time over that stretch, waiting on a sleeping event
// loop for the server. Beside it, in the same iteration, the bare baseline: the same requests sent at
// once with a bare QNetworkAccessManager and each answer parsed, on the same clock.
//
// The answers are the stand-in server's: its answers to the page's own requests are fetched once and
// then served by a loopback test server, to the page and to the baseline alike.
//
// Counters: open_ms (the figure, goal at most 2x the baseline), wall_ms, bare_ms (the baseline),
// ratio (open over bare), requests (the page's requests per open).
#include "BenchSupport.h"
#include "ScreenBenchMain.h"
#include "BuildPaths.h"
#include "DevServerProcess.h"
#include "FakeServer.h"
#include "TestUtil.h"

#include "Controller/BaseViewController.h"
#include "Controller/School/SchoolEnrollViewController.h"
#include "Controller/School/SchoolViewController.h"
#include "Network/ServerUtil.h"
#include "Util/ToolsUtil.h"
#include "foundation/HttpClient.h"
#include "foundation/Logger.h"
#include "foundation/NetworkActivity.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/FadingNavigationController.h"
#include "ui/NodeTableView.h"
#include "ui/ProgressHUD.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

const QString kSchoolId = QStringLiteral("10002");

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

// Sends a recorded request again, to base, with a bare manager; done(body) on its answer.
QNetworkReply *replay(QNetworkAccessManager &manager, const QString &base, const FakeServer::Request &r)
{
    QUrl url(base + r.path.mid(1));
    url.setQuery(QString::fromLatin1(r.rawQuery), QUrl::StrictMode);
    QNetworkRequest request(url);
    for (const auto &[name, value] : r.headers)
        if (name.compare("content-type", Qt::CaseInsensitive) == 0)
            request.setRawHeader(name, value);
    return manager.sendCustomRequest(request, r.method.toLatin1(), r.body);
}

// Runs fn, then sleeps in an event loop until done() holds (20 s at most); the main thread's CPU time
// and the wall time of the whole, or -1 when done() never held.
struct Stretch
{
    long long cpuNs = -1;
    long long wallNs = 0;
};
Stretch timed(const std::function<void()> &fn, const std::function<bool()> &done)
{
    QElapsedTimer wall;
    wall.start();
    const long long t0 = BenchSupport::threadCpuNs();
    fn();
    const bool ok = TestUtil::waitUntil(done, 20000);
    Stretch s;
    s.wallNs = wall.nsecsElapsed();
    if (ok)
        s.cpuNs = BenchSupport::threadCpuNs() - t0;
    return s;
}

// Notes a paint of a widget inside the enrolment tab's table once it holds rows.
class EnrolmentPaintWatch : public QObject
{
public:
    EnrolmentPaintWatch() { qApp->installEventFilter(this); }
    ~EnrolmentPaintWatch() override { qApp->removeEventFilter(this); }
    QPointer<SchoolViewController> page;
    bool painted = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || painted || !page || !page->enrollVC() || !watched->isWidgetType())
            return false;
        NodeTableView *table = page->enrollVC()->tableView();
        if (table && table->count() > 2 && (watched == table || table->isAncestorOf(static_cast<QWidget *>(watched))))
            painted = true;
        return false;
    }
};

void BM_SchoolPageOpenToFirstFrame(benchmark::State &state)
{
    DevServerProcess standIn;
    if (!standIn.start()) {
        state.SkipWithError(("the stand-in server did not start: " + standIn.output().toStdString()).c_str());
        return;
    }
    FakeServer server;
    ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
    setProfile();
    Animations::setEnabled(false);

    AppWindow window;
    auto *nav = new FadingNavigationController(new BaseViewController);
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    TestUtil::spin(30);

    EnrolmentPaintWatch watch;
    const auto open = [&] {
        auto *page = new SchoolViewController;
        page->schId = kSchoolId;
        page->setHidesBottomBarWhenPushed(true);
        watch.page = page;
        watch.painted = false;
        nav->pushViewController(page, true);
    };
    const auto close = [&] {
        TestUtil::waitUntil([] { return NetworkActivity::shared().count() == 0; }, 20000);
        nav->popViewController(false);
        TestUtil::waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return watch.page.isNull();
        }, 20000);
        ProgressHUD::dismiss();
        TestUtil::spin(5);
    };

    // The page's requests, learnt by opening it against the test server: a request it does not know
    // yet is answered by the stand-in server and from then on served by the test server; the page asks
    // for its tabs once it has its school, so this takes a few opens.
    QNetworkAccessManager manager;
    QSet<QString> known;
    QList<FakeServer::Request> requests;
    for (int round = 0; round < 4; ++round) {
        server.clearRequests();
        open();
        TestUtil::waitUntil([&] { return server.requestCount() > 0 && NetworkActivity::shared().count() == 0; }, 20000);
        TestUtil::spin(50);
        requests = server.requests();
        close();
        bool learnt = false;
        for (const FakeServer::Request &r : requests) {
            if (known.contains(r.path))
                continue;
            QNetworkReply *reply = replay(manager, standIn.baseUrl(), r);
            TestUtil::waitUntil([reply] { return reply->isFinished(); }, 20000);
            server.setReply(r.path, FakeServer::Reply::text(reply->readAll(), "application/json"));
            reply->deleteLater();
            known.insert(r.path);
            learnt = true;
        }
        if (!learnt)
            break;
    }
    if (requests.size() < 5) {
        state.SkipWithError("the page's requests could not be learnt");
        return;
    }
    // Once more, so that the logo and the fonts are in their caches for every measured open alike.
    open();
    TestUtil::waitUntil([&] { return watch.painted; }, 20000);
    close();

    long long openNs = 0, bareNs = 0, wallNs = 0;
    for (auto _ : state) {
        int answered = 0;
        const Stretch bare = timed(
            [&] {
                for (const FakeServer::Request &r : requests) {
                    QNetworkReply *reply = replay(manager, server.baseUrl(), r);
                    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, &answered] {
                        benchmark::DoNotOptimize(QJsonDocument::fromJson(reply->readAll()));
                        reply->deleteLater();
                        ++answered;
                    });
                }
            },
            [&] { return answered == requests.size(); });
        TestUtil::spin(2);
        const int before = server.requestCount();
        const Stretch page = timed(open, [&] {
            return watch.painted && server.requestCount() - before >= requests.size()
                   && NetworkActivity::shared().count() == 0;
        });
        if (bare.cpuNs < 0 || page.cpuNs < 0) {
            state.SkipWithError(bare.cpuNs < 0 ? "the bare requests were not answered" : "the page did not show its answers");
            break;
        }
        close();
        openNs += page.cpuNs;
        wallNs += page.wallNs;
        bareNs += bare.cpuNs;
        state.SetIterationTime(double(page.cpuNs) / 1e9);
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["open_ms"] = double(openNs) / 1e6 / n;
    state.counters["wall_ms"] = double(wallNs) / 1e6 / n;
    state.counters["bare_ms"] = double(bareNs) / 1e6 / n;
    state.counters["ratio"] = bareNs > 0 ? double(openNs) / double(bareNs) : 0;
    state.counters["requests"] = double(requests.size());
    HttpClient::shared().clearConnections();
    ServerUtil::resetEndpoints();
    Animations::setEnabled(true);
}
BENCHMARK(BM_SchoolPageOpenToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char **argv)
{
    BuildPaths::exportToEnvironment(); // where the stand-in server's program is
    return BenchSupport::runScreenBenchmarks(argc, argv, Logger::Level::Error);
}
