// The recommended schools list holding 1,000 rows, each row with a logo of its own address (as a real
// answer has), in a phone window at device pixel ratio 2, scrolled from top to bottom in steps of
// kStepPt (a brisk fling at 60 Hz). A frame is one step: the scroll offset moved, then the events that
// follow handled (cells made, logos fetched and decoded, the dirty region painted into the window's
// backing store). Its time is the main thread's CPU time for the frame. Beside it, in the same
// iteration, a QListView of 1,000 plain rows with uniform item sizes, in a window of the same size,
// scrolled the same way: Qt moves what is already drawn and paints only the strip that came into view.
//
// Counters: p50_ms and p95_ms (the goal is p95 under 8.3 ms, half a 60 Hz frame), wall_p95_ms,
// bare_p50_ms and bare_p95_ms (the QListView), ratio_p50 and ratio_p95 (list over QListView), frames,
// painted (the share of frames in which something in the window was painted; 1 when every frame painted),
// bare_painted_share (the share of the QListView's viewport painted per frame, on average: well under 1
// when it paints only what changed), logos (the distinct logo addresses the server was asked for).
#include "BenchSupport.h"
#include "ScreenBenchMain.h"
#include "FakeServer.h"
#include "TestUtil.h"

#include "Controller/BaseViewController.h"
#include "Controller/V3/RecommendSchMajorViewController.h"
#include "Model/SchoolInfo.h"
#include "Network/ServerUtil.h"
#include "Util/ToolsUtil.h"
#include "foundation/Logger.h"
#include "foundation/NetworkActivity.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSet>
#include <QStringListModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kRows = 1000;
constexpr int kStepPt = 40;

const char *const kSchoolNames[] = {
    "北京大学", "清华大学", "复旦大学", "浙江大学", "南京大学", "武汉大学", "中山大学", "四川大学",
    "山东大学", "吉林大学", "厦门大学", "南开大学", "天津大学", "同济大学", "西安交通大学",
    "哈尔滨工业大学", "华中科技大学", "中南大学", "东南大学", "北京航空航天大学",
    "中国人民解放军国防科技大学", "北京师范大学", "华东师范大学", "中国农业大学",
};
const char *const kCities[] = {"北京", "上海", "杭州", "南京", "武汉", "广州", "成都", "济南"};
const char *const kLevels[] = {"wen", "chong", "bao", ""};

QString logoPath(int i)
{
    return QStringLiteral("/logo/%1.png").arg(i);
}

// A recommendation answer of n schools, every field the list's cells show filled in, each school's
// logo at an address of its own.
QByteArray schoolAnswer(int n, const QString &baseUrl)
{
    QJsonArray list;
    const int names = int(std::size(kSchoolNames));
    for (int i = 0; i < n; ++i) {
        list.append(QJsonObject{{"sch_id", QString::number(10000 + i)},
                                {"sch_name", QString::fromUtf8(kSchoolNames[i % names])},
                                {"sch_logo", QString(baseUrl + logoPath(i).mid(1))},
                                {"sch_loc", QString::fromUtf8(kCities[i % 8])},
                                {"difficult_level", kLevels[i % 4]},
                                {"toudang_score", 560 + i % 120},
                                {"toudang_year", 2017},
                                {"is_predict", i % 5 == 0},
                                {"safe_ratio", 0.01 * (i % 100)},
                                {"sch_rank_index", 1 + i},
                                {"salary_ratio", 5200 + (i * 37) % 4000},
                                {"match_major_name", QStringLiteral("计算机科学与技术")},
                                {"match_major_cnt", 1 + i % 9}});
    }
    const QJsonObject answer{{"code", 0}, {"msg", ""},
                             {"data", QJsonObject{{"sch_total", n}, {"major_total", 0}, {"sch_list", list}}}};
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

// A round logo of its own colour.
QByteArray logoPng(int i)
{
    QImage image(88, 88, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromHsv((i * 37) % 360, 200, 120 + (i * 13) % 120));
    painter.drawEllipse(image.rect().adjusted(2, 2, -2, -2));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Counts paints of the widgets inside one window (the list's rows are opaque and cover its viewport,
// so the viewport itself is seldom painted).
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == m_window)
            ++paints;
        return false;
    }

private:
    QWidget *m_window;
};

// Adds up the area of the paints of one widget, as a share of its whole area.
class PaintedArea : public QObject
{
public:
    explicit PaintedArea(QWidget *widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~PaintedArea() override { m_widget->removeEventFilter(this); }
    double share = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            qint64 area = 0;
            for (const QRect &r : static_cast<QPaintEvent *>(event)->region())
                area += qint64(r.width()) * r.height();
            share += double(area) / double(std::max(1, m_widget->width() * m_widget->height()));
        }
        return false;
    }

private:
    QWidget *m_widget;
};

struct ScrollRun
{
    std::vector<double> cpuMs;
    std::vector<double> wallMs;
    int paintedFrames = 0;
    double paintedShare = 0; // summed over the frames, of the widget given to scrollThrough
};

// Scrolls the area from the top to the bottom of its range, kStepPt a frame.
ScrollRun scrollThrough(QAbstractScrollArea *area, const std::function<void(int)> &setOffset)
{
    ScrollRun run;
    setOffset(0);
    TestUtil::spin(20);
    PaintCounter counter(area->window());
    PaintedArea viewportArea(area->viewport());
    const int end = area->verticalScrollBar()->maximum();
    for (int y = kStepPt; y < end + kStepPt; y += kStepPt) {
        const int before = counter.paints;
        QElapsedTimer wall;
        wall.start();
        const long long cpu0 = BenchSupport::threadCpuNs();
        setOffset(std::min(y, end));
        QCoreApplication::processEvents();
        run.cpuMs.push_back(double(BenchSupport::threadCpuNs() - cpu0) / 1e6);
        run.wallMs.push_back(double(wall.nsecsElapsed()) / 1e6);
        run.paintedFrames += counter.paints > before ? 1 : 0;
    }
    run.paintedShare = viewportArea.share;
    return run;
}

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

void BM_RecommendSchoolsListScroll(benchmark::State &state)
{
    if (qApp->devicePixelRatio() != 2.0) { // the phone's pixels: two device pixels to a point
        state.SkipWithError("the window is not at device pixel ratio 2");
        return;
    }
    FakeServer server;
    for (int i = 0; i < kRows; ++i)
        server.setReply(logoPath(i), FakeServer::Reply::text(logoPng(i), "image/png"));
    server.setReply(QStringLiteral("/api/native_get_recommond"),
                    FakeServer::Reply::text(schoolAnswer(kRows, server.baseUrl()), "application/json"));
    ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
    setProfile();
    Animations::setEnabled(false);

    QStringList plainRows;
    for (int i = 0; i < kRows; ++i)
        plainRows << QString::fromUtf8(kSchoolNames[i % int(std::size(kSchoolNames))]);
    QStringListModel model(plainRows);

    ScrollRun app, bare;
    for (auto _ : state) {
        ScrollRun appRun, bareRun;
        {
            AppWindow window;
            auto *nav = new NavigationController(new BaseViewController);
            window.setRootViewController(nav);
            window.makeKeyAndVisible();
            QPointer<RecommendSchMajorViewController> lists = new RecommendSchMajorViewController;
            nav->pushViewController(lists, false);
            if (!TestUtil::waitUntil([&] { return lists && lists->leftDataList && lists->leftDataList->size() == kRows; },
                                     20000)) {
                state.SkipWithError("the list did not fill with 1,000 rows");
                break;
            }
            TableView *table = lists->leftTableView();
            appRun = scrollThrough(table, [table](int y) { table->setContentOffset(y); });
            TestUtil::waitUntil([] { return NetworkActivity::shared().count() == 0; });
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        {
            QListView list;
            list.setModel(&model);
            list.setUniformItemSizes(true);
            list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
            list.resize(AppWindow::kPhoneWidth, AppWindow::kPhoneHeight);
            list.show();
            TestUtil::spin(20);
            bareRun = scrollThrough(&list, [&list](int y) { list.verticalScrollBar()->setValue(y); });
        }
        double total = 0;
        for (double ms : appRun.cpuMs)
            total += ms;
        state.SetIterationTime(total / 1000);
        auto add = [](ScrollRun &into, const ScrollRun &run) {
            into.cpuMs.insert(into.cpuMs.end(), run.cpuMs.begin(), run.cpuMs.end());
            into.wallMs.insert(into.wallMs.end(), run.wallMs.begin(), run.wallMs.end());
            into.paintedFrames += run.paintedFrames;
            into.paintedShare += run.paintedShare;
        };
        add(app, appRun);
        add(bare, bareRun);
    }
    const double p50 = BenchSupport::percentile(app.cpuMs, 50);
    const double p95 = BenchSupport::percentile(app.cpuMs, 95);
    const double bareP50 = BenchSupport::percentile(bare.cpuMs, 50);
    const double bareP95 = BenchSupport::percentile(bare.cpuMs, 95);
    state.counters["p50_ms"] = p50;
    state.counters["p95_ms"] = p95;
    state.counters["wall_p95_ms"] = BenchSupport::percentile(app.wallMs, 95);
    state.counters["bare_p50_ms"] = bareP50;
    state.counters["bare_p95_ms"] = bareP95;
    state.counters["ratio_p50"] = bareP50 > 0 ? p50 / bareP50 : 0;
    state.counters["ratio_p95"] = bareP95 > 0 ? p95 / bareP95 : 0;
    state.counters["frames"] = double(app.cpuMs.size());
    state.counters["painted"] = app.cpuMs.empty() ? 0 : double(app.paintedFrames) / double(app.cpuMs.size());
    state.counters["bare_painted_share"] = bare.cpuMs.empty() ? 0 : bare.paintedShare / double(bare.cpuMs.size());
    QSet<QString> logos;
    for (const FakeServer::Request &r : server.requests())
        if (r.path.startsWith(QStringLiteral("/logo/")))
            logos.insert(r.path);
    state.counters["logos"] = double(logos.size());
    ServerUtil::resetEndpoints();
    Animations::setEnabled(true);
}
BENCHMARK(BM_RecommendSchoolsListScroll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runScreenBenchmarks(argc, argv);
}
