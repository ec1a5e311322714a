// A school page opened in a phone window: from the push (what a tap on a school does) to the first
// frame with answers, that is, every request of the page answered and the enrolment tab's rows
// painted. The figure is the main thread's CPU time over that stretch, waiting on a sleeping event
// loop for the server. Beside it, in the same iteration and on the same clock, two floors, each a
// bare QNetworkAccessManager that parses every answer (JSON, as the page does) and one plain widget
// of phone size that draws the page's texts (each at its place, in its font and colour, as recorded
// from the page once):
// - the floor: every request sent at once, every text drawn in one frame once all are answered;
// - the fair floor: what the page is asked to do and no more. The bar's texts are drawn at the push
//   (a whole new screen); the school is asked for first and the tabs' requests are sent on its
//   answer, which brings the header's and the strip's texts, drawn in a frame of their own where
//   they lie; the enrolment's answer brings the tab's rows, drawn likewise. Three frames, as a page
//   that shows each answer as it comes draws.
// Beside them the drawn floor, asked as the fair floor asks, in the same three frames, each repainting
// the region the page repainted in it with what the page drew there (its pictures, fills, lines, chart
// and texts, recorded command by command from the page itself; see DrawnRecording): every pixel the
// page draws, none of its machinery.
//
// The answers are the stand-in server's: its answers to the page's own requests are fetched once and
// then served by a loopback test server, to the page and to both floors alike.
//
// Counters: open_ms (the figure, goal at most 1.6x the fair floor), wall_ms, floor_ms and ratio (open
// over the floor), fair_floor_ms and fair_ratio (open over the fair floor), requests (the page's
// requests per open), texts (the texts the floors draw), drawn_floor_ms and drawn_ratio (open over the
// drawn floor, goal at most 1.45x), drawn_commands (what the drawn floor's last frame holds) and
// drawn_differs (the share of pixels where the drawn floor's last frame and the page's differ).
//
// Under callgrind each measured stretch is a dump of its own, named floor, fair, drawn, page, tab1, tab2
// or tab3:
//   valgrind --tool=callgrind --collect-atstart=no --separate-threads=yes bench_SchoolPageOpenBench
#include "AnswerBook.h"
#include "BenchSupport.h"
#include "DrawnFloorWindow.h"
#include "OpenStretch.h"
#include "ScreenBenchMain.h"
#include "BuildPaths.h"
#include "DevServerProcess.h"
#include "FakeServer.h"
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
#include "View/SwitchView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>


#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>

namespace {

using OpenStretch::replay;
using OpenStretch::Stretch;
using OpenStretch::timed;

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

// The frames of the fair floor, one for each thing that brings texts: the push (the bar's), the
// school's answer (the header's and the strip's) and the enrolment's answer (the tab's rows).
enum FairFrame { kAtPush, kOnSchool, kOnEnrolment, kFairFrames };

// The fair floor's one plain widget: it shows the texts as their answers come, each answer's in a
// frame of its own that repaints only where those texts lie (the push repaints the whole window, as
// a new screen does).
class StagedTextsWindow : public QWidget
{
public:
    struct Text
    {
        DrawnText drawn;
        QRect bounds; // where it draws, measured once
    };
    QList<Text> texts[kFairFrames];
    int shown = -1;   // the last frame asked for
    int painted = -1; // the last frame asked for when a paint ran

    StagedTextsWindow()
    {
        // The window's own background fill makes the region white: nothing is filled twice.
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
    }

    void setTexts(FairFrame frame, const QList<DrawnText> &drawn)
    {
        texts[frame].clear();
        m_regions[frame] = QRegion();
        for (const DrawnText &t : drawn) {
            const QRect bounds = QFontMetricsF(t.font).boundingRect(t.text).translated(t.position).toAlignedRect().adjusted(-1, -1, 1, 1);
            texts[frame].append({t, bounds});
            m_regions[frame] += bounds;
        }
    }
    void show(FairFrame frame)
    {
        shown = frame;
        if (frame == kAtPush)
            update();
        else
            update(m_regions[frame]);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        const QRegion region = event->region();
        for (int frame = 0; frame <= shown; ++frame) {
            for (const Text &t : std::as_const(texts[frame])) {
                if (!region.intersects(t.bounds))
                    continue;
                p.setFont(t.drawn.font);
                p.setPen(t.drawn.color);
                p.drawText(t.drawn.position, t.drawn.text);
            }
        }
        painted = shown;
    }

private:
    QRegion m_regions[kFairFrames];
};

// Notes a paint of a widget inside a tab of the page once the tab's table holds rows: the enrolment
// tab's (more than its two first rows) when the page opens, another's when it is first shown.
class TabPaintWatch : public QObject
{
public:
    TabPaintWatch() { qApp->installEventFilter(this); }
    ~TabPaintWatch() override { qApp->removeEventFilter(this); }
    QPointer<SchoolViewController> page;
    QPointer<SchoolTabViewController> tab; // none: the enrolment tab
    bool painted = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || painted || !page || !watched->isWidgetType())
            return false;
        SchoolTabViewController *shown = tab ? tab.data() : page->enrollVC();
        // Only a tab whose view is built: asking a hidden tab for its table would build it.
        if (!shown || !shown->isViewLoaded())
            return false;
        NodeTableView *table = shown->tableView();
        if (table && table->count() > (tab ? 0 : 2) && (watched == table || table->isAncestorOf(static_cast<QWidget *>(watched))))
            painted = true;
        return false;
    }
};

// A phone window with a screen to push the page over, a loopback test server that serves the page's
// requests with the stand-in server's answers, and those requests, learnt by opening the page.
class SchoolPageStage
{
public:
    DevServerProcess standIn;
    FakeServer server;
    std::unique_ptr<AnswerBook> book; // gone before the server
    QNetworkAccessManager manager;
    QList<FakeServer::Request> requests;
    QHash<QString, QByteArray> answers; // by path, as the test server serves them
    std::unique_ptr<AppWindow> window;
    FadingNavigationController *nav = nullptr;
    TabPaintWatch watch;

    // An empty text when the stage is ready, else why not.
    std::string setUp()
    {
        if (!standIn.start())
            return "the stand-in server did not start: " + standIn.output().toStdString();
        ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
        setProfile();
        Animations::setEnabled(false);
        window = std::make_unique<AppWindow>();
        nav = new FadingNavigationController(new BaseViewController);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        TestUtil::spin(30);

        // A request the page asks that is not known yet is passed on to the stand-in server and its
        // answer kept (the book), so that the page is answered from its first open: a request left
        // unanswered would have it show a failure, and keep what a failure leaves. From then on each
        // path is served by the test server with the answer the page had.
        book = std::make_unique<AnswerBook>(server, standIn.baseUrl());
        QSet<QString> known;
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
                QNetworkReply *reply = replay(manager, server.baseUrl(), r);
                TestUtil::waitUntil([reply] { return reply->isFinished(); }, 20000);
                answers.insert(r.path, reply->readAll());
                server.setReply(r.path, FakeServer::Reply::text(answers.value(r.path), "application/json"));
                reply->deleteLater();
                known.insert(r.path);
                learnt = true;
            }
            if (!learnt)
                break;
        }
        book->setLearning(false);
        if (requests.size() < 5)
            return "the page's requests could not be learnt";
        return {};
    }

    ~SchoolPageStage()
    {
        window.reset();
        HttpClient::shared().clearConnections();
        ServerUtil::resetEndpoints();
        Animations::setEnabled(true);
    }

    // What a tap on a school does.
    void open()
    {
        auto *page = new SchoolViewController;
        page->schId = kSchoolId;
        page->setHidesBottomBarWhenPushed(true);
        watch.page = page;
        watch.tab = nullptr;
        watch.painted = false;
        nav->pushViewController(page, true);
    }
    // Every answer in, the page popped and gone.
    void close()
    {
        TestUtil::waitUntil([] { return NetworkActivity::shared().count() == 0; }, 20000);
        nav->popViewController(false);
        TestUtil::waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return watch.page.isNull();
        }, 20000);
        ProgressHUD::dismiss();
        TestUtil::spin(5);
    }
    // The page's first frame with answers has been painted and every request answered.
    bool openedSince(int requestsBefore)
    {
        return watch.painted && server.requestCount() - requestsBefore >= requests.size() && NetworkActivity::shared().count() == 0;
    }
};

// The texts of `after` that `before` does not hold at the same place, in the same font and colour.
QList<DrawnText> textsAdded(const QList<DrawnText> &before, const QList<DrawnText> &after)
{
    const auto key = [](const DrawnText &t) {
        return QStringLiteral("%1|%2|%3|%4|%5").arg(t.text, t.font.key(), t.color.name(QColor::HexArgb)).arg(t.position.x(), 0, 'f', 2).arg(t.position.y(), 0, 'f', 2);
    };
    QSet<QString> seen;
    for (const DrawnText &t : before)
        seen.insert(key(t));
    QList<DrawnText> added;
    for (const DrawnText &t : after)
        if (!seen.contains(key(t)))
            added.append(t);
    return added;
}

QList<DrawnText> recordTexts(QWidget &window)
{
    TextRecordingDevice recorder(window.size());
    window.render(&recorder);
    return recorder.texts();
}

void BM_SchoolPageOpenToFirstFrame(benchmark::State &state)
{
    SchoolPageStage stage;
    if (const std::string error = stage.setUp(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    AppWindow &window = *stage.window;
    const QList<FakeServer::Request> &requests = stage.requests;
    const auto endsWith = [&](const QString &name) {
        return std::find_if(requests.cbegin(), requests.cend(), [&](const FakeServer::Request &r) { return r.path.endsWith(name); });
    };
    const auto school = endsWith(QStringLiteral("/native_get_sch_info"));
    const auto enrolment = endsWith(QStringLiteral("/native_get_sch_enroll"));
    if (school == requests.cend() || enrolment == requests.cend()) {
        state.SkipWithError("the page's school or enrolment request was not seen");
        return;
    }

    // Once more, so that the logo and the fonts are in their caches for every measured open alike.
    // The page is recorded after each answer, which is how the fair floor's texts are split: the
    // school's and then the enrolment's answer are held back a while, the page is recorded at the
    // push (nothing answered) and once its header is built (the school answered), then at its first
    // frame with rows; each answer brings the texts that were not on the page before it. The last
    // recording is also what today's floor draws, all in one frame.
    const auto holdBack = [&](const QString &path, int ms) {
        stage.server.setReply(path, FakeServer::Reply::slow(ms, FakeServer::Reply::text(stage.answers.value(path), "application/json")));
    };
    holdBack(school->path, 500);
    holdBack(enrolment->path, 1500);
    // The drawn floor's frames: the whole window as drawn after each, and the region each repainted.
    DrawnFloorWindow drawn;
    // Only while the frames are recorded: an application-wide filter left in place would be called for
    // every event of every measured open, the page's and the floors' alike.
    auto recording = std::make_unique<OpenStretch::PaintWatch>(&window);
    OpenStretch::PaintWatch &painting = *recording;
    TestUtil::spin(20);
    painting.take();
    stage.open();
    TestUtil::spin(200);
    const QRegion pushRegion = painting.take();
    painting.setWindow(nullptr); // render's own paints are not the page's
    const QList<DrawnText> atPush = recordTexts(window);
    drawn.frames.append({DrawnRecording::of(window), pushRegion, 0});
    painting.setWindow(&window);
    const bool pushRecorded = !stage.watch.page || !stage.watch.page->switchView();
    TestUtil::waitUntil([&] { return stage.watch.page && stage.watch.page->switchView(); }, 20000);
    TestUtil::spin(200);
    const QRegion schoolRegion = painting.take();
    painting.setWindow(nullptr);
    const QList<DrawnText> onSchool = recordTexts(window);
    drawn.frames.append({DrawnRecording::of(window), schoolRegion, 1});
    painting.setWindow(&window);
    const bool schoolRecorded = !stage.watch.painted;
    TestUtil::waitUntil([&] { return stage.watch.painted; }, 20000);
    TestUtil::spin(50);
    const QRegion enrolmentRegion = painting.take();
    painting.setWindow(nullptr);
    const QList<DrawnText> onEnrolment = recordTexts(window);
    drawn.frames.append({DrawnRecording::of(window), enrolmentRegion, 2});
    const QImage pageImage = window.grab().toImage();
    recording.reset();
    stage.close();
    for (const auto &r : {school, enrolment})
        stage.server.setReply(r->path, FakeServer::Reply::text(stage.answers.value(r->path), "application/json"));
    if (!pushRecorded || !schoolRecorded || !stage.watch.painted) {
        state.SkipWithError("the page could not be recorded between its answers");
        return;
    }

    PlainTextsWindow plain;
    plain.texts = onEnrolment;
    StagedTextsWindow fair;
    QList<DrawnText> barTexts = atPush;
    // The status bar draws its clock from a kept picture, which the recorder does not take for a
    // text; it is one of the texts on screen, so the floors draw it as text (the fair one at the push).
    if (StatusBar *bar = window.statusBar(); bar && bar->isVisible()) {
        const QString clock = bar->timeText();
        const bool recorded = std::any_of(plain.texts.cbegin(), plain.texts.cend(), [&](const DrawnText &t) { return t.text == clock; });
        if (!recorded) {
            const QFont font = Fonts::boldSystemFont(12);
            const QFontMetricsF metrics(font);
            const QPointF origin = bar->mapTo(&window, QPointF((bar->width() - metrics.horizontalAdvance(clock)) / 2,
                                                               (bar->height() - metrics.height()) / 2 + metrics.ascent()));
            plain.texts.append({origin, font, bar->foregroundColor(), clock});
            barTexts.append(plain.texts.last());
        }
    }
    fair.setTexts(kAtPush, barTexts);
    fair.setTexts(kOnSchool, textsAdded(atPush, onSchool));
    fair.setTexts(kOnEnrolment, textsAdded(onSchool, onEnrolment));
    if (fair.texts[kOnSchool].isEmpty() || fair.texts[kOnEnrolment].isEmpty()) {
        state.SkipWithError("the school's or the enrolment's answer brought no texts to the page");
        return;
    }
    for (QWidget *w : {static_cast<QWidget *>(&plain), static_cast<QWidget *>(&fair), static_cast<QWidget *>(&drawn)}) {
        w->resize(window.size());
        w->show();
    }
    fair.show(kOnEnrolment);
    drawn.showFrame(kOnEnrolment);
    TestUtil::waitUntil([&] { return plain.painted && fair.painted == kOnEnrolment && drawn.painted == kOnEnrolment; }, 20000);
    const double differing = OpenStretch::differingShare(pageImage, drawn.grab().toImage());

    int fairAnswered = 0;
    const auto parsed = [&fairAnswered](QNetworkReply *reply) {
        benchmark::DoNotOptimize(QJsonDocument::fromJson(reply->readAll()));
        reply->deleteLater();
        ++fairAnswered;
    };
    long long openNs = 0, bareNs = 0, fairNs = 0, drawnNs = 0, wallNs = 0;
    for (auto _ : state) {
        int answered = 0;
        plain.painted = false;
        const Stretch bare = timed(
            "floor",
            [&] {
                for (const FakeServer::Request &r : requests) {
                    QNetworkReply *reply = replay(stage.manager, stage.server.baseUrl(), r);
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

        // Asked as the page asks: the school first, the tabs' requests on its answer; `frame` shows each
        // frame the page shows (at the push, on the school, on the enrolment rows).
        const auto askAsThePage = [&](const std::function<void(FairFrame)> &frame) {
            frame(kAtPush);
            QNetworkReply *first = replay(stage.manager, stage.server.baseUrl(), *school);
            QObject::connect(first, &QNetworkReply::finished, first, [&, first, frame] {
                parsed(first);
                frame(kOnSchool);
                for (auto r = requests.cbegin(); r != requests.cend(); ++r) {
                    if (r == school)
                        continue;
                    QNetworkReply *reply = replay(stage.manager, stage.server.baseUrl(), *r);
                    QObject::connect(reply, &QNetworkReply::finished, reply, [&, reply, frame, rows = r == enrolment] {
                        parsed(reply);
                        if (rows)
                            frame(kOnEnrolment);
                    });
                }
            });
        };

        // What the page is asked to do, and no more: the bar at the push, the school asked for first,
        // the tabs' requests sent on its answer, and each answer's texts shown as it comes.
        fairAnswered = 0;
        fair.painted = -1;
        const Stretch fairFloor = timed(
            "fair",
            [&] { askAsThePage([&](FairFrame f) { fair.show(f); }); },
            [&] { return fairAnswered == requests.size() && fair.painted == kOnEnrolment; });
        TestUtil::spin(2);

        // The drawn floor: asked as the fair floor asks, and on each answer that brings a frame, the
        // page's own drawing of that frame's region, drawn again from its recording.
        fairAnswered = 0;
        drawn.painted = -1;
        const Stretch drawnFloor = timed(
            "drawn",
            [&] { askAsThePage([&](FairFrame f) { drawn.showFrame(f); }); },
            [&] { return fairAnswered == requests.size() && drawn.painted == kOnEnrolment; });
        TestUtil::spin(2);

        const int before = stage.server.requestCount();
        const Stretch page = timed("page", [&] { stage.open(); }, [&] { return stage.openedSince(before); });
        if (bare.cpuNs < 0 || fairFloor.cpuNs < 0 || drawnFloor.cpuNs < 0 || page.cpuNs < 0) {
            state.SkipWithError(page.cpuNs < 0 ? "the page did not show its answers" : "a floor's requests were not answered or drawn");
            break;
        }
        stage.close();
        openNs += page.cpuNs;
        wallNs += page.wallNs;
        bareNs += bare.cpuNs;
        fairNs += fairFloor.cpuNs;
        drawnNs += drawnFloor.cpuNs;
        state.SetIterationTime(double(page.cpuNs) / 1e9);
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["open_ms"] = double(openNs) / 1e6 / n;
    state.counters["wall_ms"] = double(wallNs) / 1e6 / n;
    state.counters["floor_ms"] = double(bareNs) / 1e6 / n;
    state.counters["ratio"] = bareNs > 0 ? double(openNs) / double(bareNs) : 0;
    state.counters["fair_floor_ms"] = double(fairNs) / 1e6 / n;
    state.counters["fair_ratio"] = fairNs > 0 ? double(openNs) / double(fairNs) : 0;
    state.counters["drawn_floor_ms"] = double(drawnNs) / 1e6 / n;
    state.counters["drawn_ratio"] = drawnNs > 0 ? double(openNs) / double(drawnNs) : 0;
    state.counters["requests"] = double(requests.size());
    state.counters["texts"] = double(plain.texts.size());
    state.counters["drawn_commands"] = double(drawn.frames.last().drawn.size());
    state.counters["drawn_differs"] = differing;
}
BENCHMARK(BM_SchoolPageOpenToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The page open with every answer in, each hidden tab shown for the first time by a tap on its title:
// from the tap to the tab's rows painted, on the main thread's CPU clock. The goal is one frame
// (16.7 ms) for each.
//
// Counters: intro_ms, majors_ms, employment_ms (each tab's first showing, averaged over the
// iterations), worst_ms (the slowest single showing of any tab), first_page_worst_ms and
// later_worst_ms (the slowest on the process's first page, whose fonts nothing loaded before, and on
// the pages after it), frame_ms (16.7), ratio (worst over a frame).
void BM_SchoolPageFirstTabSwitch(benchmark::State &state)
{
    SchoolPageStage stage;
    if (const std::string error = stage.setUp(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    constexpr double kFrameMs = 1000.0 / 60;
    double totalMs[3] = {0, 0, 0};
    double worstMs = 0;
    double firstPageWorstMs = 0; // the process's first showing of each tab
    double laterWorstMs = 0;     // each tab's first showing on a later page
    bool firstPage = true;
    for (auto _ : state) {
        const int before = stage.server.requestCount();
        stage.open();
        if (!TestUtil::waitUntil([&] { return stage.openedSince(before); }, 20000)) {
            state.SkipWithError("the page did not show its answers");
            break;
        }
        // A student reads the page a moment before tapping a tab: long enough for what the page does
        // while idle (the hidden tabs' fonts) on the first page.
        TestUtil::spin(firstPage ? 1000 : 5);
        SchoolViewController *page = stage.watch.page;
        long long iterationNs = 0;
        for (int index = 1; index <= 3; ++index) {
            const QList<SchoolTabViewController *> tabs{page->introVC(), page->majorVC(), page->employmentVC()};
            stage.watch.tab = tabs.at(index - 1);
            stage.watch.painted = false;
            const Stretch shown = timed(("tab" + std::to_string(index)).c_str(), [&] { TabStrip::tap(page->switchView(), index); },
                                        [&] { return stage.watch.painted; });
            if (shown.cpuNs < 0) {
                state.SkipWithError(("tab " + std::to_string(index) + " was not painted").c_str());
                return;
            }
            const double ms = double(shown.cpuNs) / 1e6;
            totalMs[index - 1] += ms;
            worstMs = std::max(worstMs, ms);
            double &worstOfKind = firstPage ? firstPageWorstMs : laterWorstMs;
            worstOfKind = std::max(worstOfKind, ms);
            iterationNs += shown.cpuNs;
            TestUtil::spin(5);
        }
        stage.close();
        firstPage = false;
        state.SetIterationTime(double(iterationNs) / 1e9);
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["intro_ms"] = totalMs[0] / n;
    state.counters["majors_ms"] = totalMs[1] / n;
    state.counters["employment_ms"] = totalMs[2] / n;
    state.counters["worst_ms"] = worstMs;
    state.counters["first_page_worst_ms"] = firstPageWorstMs;
    state.counters["later_worst_ms"] = laterWorstMs;
    state.counters["frame_ms"] = kFrameMs;
    state.counters["ratio"] = worstMs / kFrameMs;
}
BENCHMARK(BM_SchoolPageFirstTabSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    BuildPaths::exportToEnvironment(); // where the stand-in server's program is
    return BenchSupport::runScreenBenchmarks(argc, argv, Logger::Level::Error);
}
