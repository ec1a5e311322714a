// A school page opened in a phone window: from the push (what a tap on a school does) to the first
// frame with answers, that is, every request of the page answered and the enrolment tab's rows
// painted. The figure is the main thread's CPU time over that stretch, waiting on a sleeping event
// loop for the server. Beside it, in the same iteration, the floor: the same requests sent at once
// with a bare QNetworkAccessManager and each answer parsed, then the texts of the page's first frame
// (each at its place, in its font and colour, as recorded from the page once) drawn by one plain
// widget of phone size, on the same clock.
//
// The answers are the stand-in server's: its answers to the page's own requests are fetched once and
// then served by a loopback test server, to the page and to the baseline alike.
//
// Counters: open_ms (the figure, goal at most 2x the floor), wall_ms, floor_ms (the floor), ratio
// (open over floor), requests (the page's requests per open), texts (the texts the floor draws).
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
#include "ui/StatusBar.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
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

// One text as the page drew it: where (window coordinates), in what font and colour.
struct DrawnText
{
    QPointF position;
    QFont font;
    QColor color;
    QString text;
};

// A paint engine that keeps the texts drawn through it and drops everything else.
class TextRecordingEngine : public QPaintEngine
{
public:
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QList<DrawnText> texts;
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
        if (state.state() & QPaintEngine::DirtyPen)
            m_color = state.pen().color();
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        if (!item.text().trimmed().isEmpty())
            texts.append({m_transform.map(p), item.font(), m_color, item.text()});
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}

private:
    QTransform m_transform;
    QColor m_color;
};

class TextRecordingDevice : public QPaintDevice
{
public:
    explicit TextRecordingDevice(QSize size) : m_size(size) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QList<DrawnText> texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return m_size.width() * 254 / 960;
        case PdmHeightMM: return m_size.height() * 254 / 960;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize m_size;
    mutable TextRecordingEngine m_engine;
};

// The floor's one plain widget: a white phone-sized window that draws the recorded texts.
class PlainTextsWindow : public QWidget
{
public:
    QList<DrawnText> texts;
    bool painted = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        for (const DrawnText &t : std::as_const(texts)) {
            p.setFont(t.font);
            p.setPen(t.color);
            p.drawText(t.position, t.text);
        }
        painted = true;
    }
};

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
    // Once more, so that the logo and the fonts are in their caches for every measured open alike; the
    // texts of this first frame are what the floor draws.
    open();
    TestUtil::waitUntil([&] { return watch.painted; }, 20000);
    TextRecordingDevice recorder(window.size());
    window.render(&recorder);
    close();
    PlainTextsWindow plain;
    plain.texts = recorder.texts();
    // The status bar draws its clock from a kept picture, which the recorder does not take for a
    // text; it is one of the texts on screen, so the floor draws it as text.
    if (StatusBar *bar = window.statusBar(); bar && bar->isVisible()) {
        const QString clock = bar->timeText();
        const bool recorded = std::any_of(plain.texts.cbegin(), plain.texts.cend(), [&](const DrawnText &t) { return t.text == clock; });
        if (!recorded) {
            const QFont font = Fonts::boldSystemFont(12);
            const QFontMetricsF metrics(font);
            const QPointF origin = bar->mapTo(&window, QPointF((bar->width() - metrics.horizontalAdvance(clock)) / 2,
                                                               (bar->height() - metrics.height()) / 2 + metrics.ascent()));
            plain.texts.append({origin, font, bar->foregroundColor(), clock});
        }
    }
    plain.resize(window.size());
    plain.show();
    TestUtil::waitUntil([&] { return plain.painted; }, 20000);

    long long openNs = 0, bareNs = 0, wallNs = 0;
    for (auto _ : state) {
        int answered = 0;
        plain.painted = false;
        const Stretch bare = timed(
            [&] {
                for (const FakeServer::Request &r : requests) {
                    QNetworkReply *reply = replay(manager, server.baseUrl(), r);
                    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, &answered, &plain, &requests] {
                        benchmark::DoNotOptimize(QJsonDocument::fromJson(reply->readAll()));
                        reply->deleteLater();
                        if (++answered == requests.size())
                            plain.update();
                    });
                }
            },
            [&] { return answered == requests.size() && plain.painted; });
        TestUtil::spin(2);
        const int before = server.requestCount();
        const Stretch page = timed(open, [&] {
            return watch.painted && server.requestCount() - before >= requests.size()
                   && NetworkActivity::shared().count() == 0;
        });
        if (bare.cpuNs < 0 || page.cpuNs < 0) {
            state.SkipWithError(bare.cpuNs < 0 ? "the floor's requests were not answered or drawn" : "the page did not show its answers");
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
    state.counters["floor_ms"] = double(bareNs) / 1e6 / n;
    state.counters["ratio"] = bareNs > 0 ? double(openNs) / double(bareNs) : 0;
    state.counters["requests"] = double(requests.size());
    state.counters["texts"] = double(plain.texts.size());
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
