// The target dashboard answering "Notification_Home_Refresh_Data", in two stretches of main-thread CPU
// time: from the post to its totals request having reached the server ("to_request": all the main
// thread does meanwhile, the repaint of what the refresh changed included), and from there to both
// counting labels having started their count ("to_counting"; the server holds its answer a few
// milliseconds, so that the main thread sleeps between the two and the second stretch holds only the
// handling of the answer). Beside it, in the same iteration, a bare baseline: an observer of a
// notification that POSTs the same form fields with a bare QNetworkAccessManager, and on the answer
// parses it and sets two labels' texts. The bare observer draws nothing; beside it a drawn floor does
// what it does in a plain window of phone size and also what the dashboard's screen must draw: it hides
// a plain panel of the results panel's size and place before its request (the repaint of that area falls
// in its first stretch, as the dashboard's does), and shows the two texts in it on the answer.
//
// Counters: to_request_ms and to_counting_ms (the figures), bare_to_request_ms and bare_to_answer_ms
// (the baseline), ratio_request and ratio_counting (the dashboard's over the baseline's),
// drawn_to_request_ms, drawn_to_answer_ms, ratio_request_drawn and ratio_counting_drawn (the same against
// the drawn floor).
//
// Two cases: /0 with the dashboard on screen; /1 with a screen pushed over it, as it is whenever the app
// posts the notification (score entry, the target screen, the lists' batch and the personality result
// all post it while another screen covers the dashboard), so that the panel it hides has nothing to
// repaint. The floors are the same in both.
#include "BenchSupport.h"
#include "ScreenBenchMain.h"
#include "FakeServer.h"
#include "TestUtil.h"

#include "Controller/V3/HomeV3ViewController.h"
#include "Network/ServerUtil.h"
#include "Util/RecommendFilter.h"
#include "Util/ToolsUtil.h"
#include "foundation/HttpClient.h"
#include "foundation/Logger.h"
#include "foundation/NetworkActivity.h"
#include "foundation/NotificationCenter.h"
#include "ui/AppWindow.h"
#include "ui/CountingLabel.h"
#include "ui/NavigationController.h"
#include "ui/ViewController.h"

#include <QApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>
#include <QVariantAnimation>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

const QString kRecommendPath = QStringLiteral("/api/native_get_recommond");
const QString kBarePath = QStringLiteral("/bare/totals");
const QString kBareNotification = QStringLiteral("Bench_Bare_Refresh");
const QString kDrawnPath = QStringLiteral("/drawn/totals");
const QString kDrawnNotification = QStringLiteral("Bench_Drawn_Refresh");
constexpr int kAnswerDelayMs = 5;

QByteArray totalsAnswer(int schools, int majors)
{
    const QJsonObject answer{{"code", 0}, {"msg", ""}, {"data", QJsonObject{{"sch_total", schools}, {"major_total", majors}}}};
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

// Wakes a waiting event loop from the server's thread once a request for the path has arrived.
class ArrivalWatch
{
public:
    explicit ArrivalWatch(FakeServer &server) : m_server(server)
    {
        m_server.setRequestObserver([this](const FakeServer::Request &request) {
            const QString *path = m_path.load();
            if (path && request.path == *path)
                QMetaObject::invokeMethod(&m_waker, [this] {
                    if (m_loop)
                        m_loop->quit();
                }, Qt::QueuedConnection);
        });
    }
    ~ArrivalWatch() { m_server.setRequestObserver({}); }

    // Runs start(), then sleeps in an event loop until the request for path has arrived (10 s at most).
    template <class Start>
    bool run(const QString *path, Start start)
    {
        QEventLoop loop;
        const int before = m_server.requestCount();
        m_loop = &loop;
        m_path.store(path);
        start();
        bool arrived = false;
        for (const FakeServer::Request &r : m_server.requests().mid(before))
            arrived |= r.path == *path;
        if (!arrived) {
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        m_path.store(nullptr);
        m_loop = nullptr;
        for (const FakeServer::Request &r : m_server.requests().mid(before))
            arrived |= r.path == *path;
        return arrived;
    }

private:
    FakeServer &m_server;
    QObject m_waker;              // lives on the main thread; the wake-up runs there
    QEventLoop *m_loop = nullptr; // main thread only
    std::atomic<const QString *> m_path{nullptr};
};

// Notes when a counting label starts a count (its count animation is added as a child), and quits the
// waiting loop if there is one. Armed before the refresh is posted: on a busy machine the answer can be
// handled while the benchmark still waits for the request to arrive, and a count started then counts.
class CountStartWatch : public QObject
{
public:
    bool armed = false;
    QEventLoop *loop = nullptr;
    long long startedAtNs = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (armed && event->type() == QEvent::ChildAdded && !static_cast<QChildEvent *>(event)->child()->isWidgetType()) {
            armed = false;
            startedAtNs = BenchSupport::threadCpuNs();
            if (loop)
                loop->quit();
        }
        return false;
    }
};

bool sleepUntil(QEventLoop &loop, const std::function<bool()> &done)
{
    if (done())
        return true;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// Lets the running animations of the window end at once, so that their ticks do not fall into the
// next measurement.
void finishAnimations(QWidget *window)
{
    for (QVariantAnimation *animation : window->findChildren<QVariantAnimation *>())
        if (animation->state() == QAbstractAnimation::Running)
            animation->setCurrentTime(animation->totalDuration());
    TestUtil::spin(5);
}

// A plain observer of a notification: POSTs the fields with a bare QNetworkAccessManager and, on the
// answer, parses it and sets two labels' texts. Given a panel, it holds the labels, is hidden before the
// request and shown with the texts.
class PlainObserver
{
public:
    PlainObserver(QNetworkAccessManager &manager, const QVariantMap &fields, const QUrl &url, const QString &notification,
                  QWidget *panel)
        : m_notification(notification), m_panel(panel), m_schools(panel), m_majors(panel)
    {
        if (panel) {
            m_schools.setGeometry(0, 40, panel->width() / 2, 60);
            m_majors.setGeometry(panel->width() / 2, 40, panel->width() / 2, 60);
        }
        NotificationCenter::defaultCenter().addObserver(&m_observer, notification, [this, &manager, fields, url](const QVariant &) {
            if (m_panel)
                m_panel->hide();
            QUrlQuery form;
            for (auto it = fields.cbegin(); it != fields.cend(); ++it)
                form.addQueryItem(it.key(), it.value().toString());
            QNetworkRequest request(url);
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
            QNetworkReply *reply = manager.post(request, form.toString(QUrl::FullyEncoded).toUtf8());
            QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
                const QJsonObject data = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("data")).toObject();
                m_schools.setText(QString::number(data.value(QStringLiteral("sch_total")).toInteger()));
                m_majors.setText(QString::number(data.value(QStringLiteral("major_total")).toInteger()));
                if (m_panel)
                    m_panel->show();
                reply->deleteLater();
                m_answeredNs = BenchSupport::threadCpuNs();
                if (m_loop)
                    m_loop->quit();
            });
        });
    }

    // One post: main-thread CPU from the post to the request's arrival, and from there to the answer
    // handled; added to toRequest and toAnswer.
    bool measure(ArrivalWatch &arrivals, const QString &path, benchmark::State &state)
    {
        m_answeredNs = 0;
        const long long t0 = BenchSupport::threadCpuNs();
        if (!arrivals.run(&path, [this] { NotificationCenter::defaultCenter().post(m_notification); })) {
            state.SkipWithError("a floor's request never arrived");
            return false;
        }
        long long t1 = BenchSupport::threadCpuNs();
        if (m_answeredNs != 0)
            t1 = std::min(t1, m_answeredNs);
        QEventLoop answerLoop;
        m_loop = &answerLoop;
        const bool done = sleepUntil(answerLoop, [this] { return m_answeredNs != 0; });
        m_loop = nullptr;
        if (!done) {
            state.SkipWithError("a floor's answer never came");
            return false;
        }
        toRequest += t1 - t0;
        toAnswer += m_answeredNs - t1;
        TestUtil::spin(2);
        return true;
    }

    long long toRequest = 0;
    long long toAnswer = 0;

private:
    QObject m_observer;
    QString m_notification;
    QWidget *m_panel;
    QLabel m_schools, m_majors;
    long long m_answeredNs = 0;
    QEventLoop *m_loop = nullptr;
};

void setProfile()
{
    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert(QStringLiteral("current_location"), QStringLiteral("河南"));
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    QVariantMap user = ToolsUtil::getUserConfig();
    user.insert(QStringLiteral("user_last_score"), QStringLiteral("600"));
    user.insert(QStringLiteral("user_wenli"), QStringLiteral("li"));
    user.insert(QStringLiteral("batch"), QStringLiteral("bk1"));
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
}

void BM_DashboardRefreshToCounting(benchmark::State &state)
{
    FakeServer server;
    server.setReply(kRecommendPath, FakeServer::Reply::slow(kAnswerDelayMs, FakeServer::Reply::text(totalsAnswer(312, 1024), "application/json")));
    server.setReply(kBarePath, FakeServer::Reply::slow(kAnswerDelayMs, FakeServer::Reply::text(totalsAnswer(312, 1024), "application/json")));
    server.setReply(kDrawnPath, FakeServer::Reply::slow(kAnswerDelayMs, FakeServer::Reply::text(totalsAnswer(312, 1024), "application/json")));
    ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
    setProfile();

    const bool covered = state.range(0) != 0;
    AppWindow window;
    auto *dashboard = new HomeV3ViewController;
    auto *navigation = new NavigationController(dashboard);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    if (!TestUtil::waitUntil([&] { return dashboard->majorCountLabel() && dashboard->majorCountLabel()->targetValue() == 1024; })) {
        state.SkipWithError("the dashboard never showed its first totals");
        return;
    }
    finishAnimations(&window);
    if (covered) {
        navigation->pushViewController(new ViewController, false);
        if (!TestUtil::waitUntil([&] { return !dashboard->view()->isVisible(); })) {
            state.SkipWithError("the dashboard was never covered");
            return;
        }
    }
    CountStartWatch countStart;
    dashboard->majorCountLabel()->installEventFilter(&countStart);

    QNetworkAccessManager manager;
    QVariantMap fields = RecommendFilter::isStored() ? RecommendFilter::stored() : RecommendFilter::defaults(false);
    fields.insert(QStringLiteral("filter_type"), QStringLiteral("num"));

    // The bare side: an observer that POSTs the same fields and sets the two totals' texts.
    PlainObserver bare(manager, fields, server.url(kBarePath), kBareNotification, nullptr);

    // The drawn floor: a plain window with the results panel's area, hidden for the request and shown
    // with the two totals on the answer.
    QWidget drawnWindow;
    drawnWindow.resize(window.size());
    QPalette grey = drawnWindow.palette();
    grey.setColor(QPalette::Window, QColor(246, 246, 246));
    drawnWindow.setPalette(grey);
    drawnWindow.setAutoFillBackground(true);
    auto *drawnPanel = new QWidget(&drawnWindow);
    QPalette white = drawnPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    drawnPanel->setPalette(white);
    drawnPanel->setAutoFillBackground(true);
    const QWidget *resultPanel = dashboard->resultView();
    drawnPanel->setGeometry(QRect(resultPanel->mapTo(&window, QPoint(0, 0)), resultPanel->size()));
    PlainObserver drawn(manager, fields, server.url(kDrawnPath), kDrawnNotification, drawnPanel);
    drawnWindow.show();
    if (!TestUtil::waitUntil([&] { return drawnWindow.windowHandle() && drawnWindow.windowHandle()->isExposed(); })) {
        state.SkipWithError("the drawn floor's window was never shown");
        return;
    }

    ArrivalWatch arrivals(server);
    long long toRequest = 0, toCounting = 0;
    for (auto _ : state) {
        // The bare baseline, then the drawn floor.
        if (!bare.measure(arrivals, kBarePath, state) || !drawn.measure(arrivals, kDrawnPath, state))
            break;

        // The dashboard.
        countStart.startedAtNs = 0;
        countStart.armed = true;
        const long long t0 = BenchSupport::threadCpuNs();
        if (!arrivals.run(&kRecommendPath, [] { NotificationCenter::defaultCenter().post(RecommendFilter::kRefreshNotification); })) {
            state.SkipWithError("the totals request never arrived");
            break;
        }
        long long t1 = BenchSupport::threadCpuNs();
        if (countStart.startedAtNs != 0)
            t1 = std::min(t1, countStart.startedAtNs); // the answer was handled before the wait ended
        QEventLoop countLoop;
        countStart.loop = &countLoop;
        const bool counted = sleepUntil(countLoop, [&] { return countStart.startedAtNs != 0; });
        countStart.loop = nullptr;
        countStart.armed = false;
        if (!counted) {
            state.SkipWithError("the counting labels never started");
            break;
        }
        toRequest += t1 - t0;
        toCounting += countStart.startedAtNs - t1;
        state.SetIterationTime(double(countStart.startedAtNs - t0) / 1e9);
        TestUtil::waitUntil([] { return NetworkActivity::shared().count() == 0; });
        finishAnimations(&window);
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["to_request_ms"] = double(toRequest) / 1e6 / n;
    state.counters["to_counting_ms"] = double(toCounting) / 1e6 / n;
    state.counters["bare_to_request_ms"] = double(bare.toRequest) / 1e6 / n;
    state.counters["bare_to_answer_ms"] = double(bare.toAnswer) / 1e6 / n;
    state.counters["ratio_request"] = bare.toRequest > 0 ? double(toRequest) / double(bare.toRequest) : 0;
    state.counters["ratio_counting"] = bare.toAnswer > 0 ? double(toCounting) / double(bare.toAnswer) : 0;
    state.counters["drawn_to_request_ms"] = double(drawn.toRequest) / 1e6 / n;
    state.counters["drawn_to_answer_ms"] = double(drawn.toAnswer) / 1e6 / n;
    state.counters["ratio_request_drawn"] = drawn.toRequest > 0 ? double(toRequest) / double(drawn.toRequest) : 0;
    state.counters["ratio_counting_drawn"] = drawn.toAnswer > 0 ? double(toCounting) / double(drawn.toAnswer) : 0;
    dashboard->majorCountLabel()->removeEventFilter(&countStart);
    HttpClient::shared().clearConnections();
    ServerUtil::resetEndpoints();
}
BENCHMARK(BM_DashboardRefreshToCounting)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runScreenBenchmarks(argc, argv);
}
