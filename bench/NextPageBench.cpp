// The next page of the recommended schools list: the list scrolled to its end (its footer asks for 20
// more rows), the answer handled (mapped, rows added, the list reloaded) and the list painted with
// them. The figure is the main thread's CPU time over that stretch, waiting on a sleeping
// event loop for the server; the logos of the new rows are left out (they come after the rows). Beside
// it, in the same iteration, the bare baseline: the same request POSTed with a bare
// QNetworkAccessManager and its answer parsed, on the same clock.
//
// Counters: page_ms (the figure), wall_ms, bare_ms (the baseline), ratio (page over bare), rows (the
// rows the list held at the end).
#include "BenchSupport.h"
#include "ScreenBenchMain.h"
#include "FakeServer.h"
#include "TestUtil.h"

#include "Controller/BaseViewController.h"
#include "Controller/V3/RecommendSchMajorViewController.h"
#include "Model/SchoolInfo.h"
#include "Network/ServerUtil.h"
#include "Util/ToolsUtil.h"
#include "foundation/HttpClient.h"
#include "foundation/Logger.h"
#include "foundation/NetworkActivity.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/RefreshControl.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <functional>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPage = 20;
const QString kPath = QStringLiteral("/api/native_get_recommond");
const QString kBarePath = QStringLiteral("/bare/recommend");

QByteArray pageAnswer()
{
    QJsonArray list;
    for (int i = 0; i < kPage; ++i)
        list.append(QJsonObject{{"sch_id", QString::number(20000 + i)},
                                {"sch_name", QStringLiteral("示例大学%1").arg(i)},
                                {"sch_logo", QString()}, // no logo: the figure holds the rows only
                                {"sch_loc", QStringLiteral("北京")},
                                {"difficult_level", "wen"},
                                {"toudang_score", 560 + i},
                                {"toudang_year", 2017},
                                {"is_predict", false},
                                {"safe_ratio", 0.5},
                                {"sch_rank_index", 1 + i},
                                {"salary_ratio", 6200},
                                {"match_major_name", QStringLiteral("计算机科学与技术")},
                                {"match_major_cnt", 3}});
    const QJsonObject answer{{"code", 0}, {"msg", ""},
                             {"data", QJsonObject{{"sch_total", 100000}, {"major_total", 0}, {"sch_list", list}}}};
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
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

// Quits a loop at the first paint of the list's cells once the new rows are in: the list keeps its
// place when a page comes, so what is painted then is the list with its rows added (the new ones come
// into view as the scroll goes on).
class NewRowPaintWatch : public QObject
{
public:
    NewRowPaintWatch(TableView *table) : m_table(table) { qApp->installEventFilter(this); }
    ~NewRowPaintWatch() override { qApp->removeEventFilter(this); }
    std::function<bool()> rowsAdded;
    bool painted = false;
    QEventLoop *loop = nullptr;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || painted || !rowsAdded)
            return false;
        auto *cell = qobject_cast<TableViewCell *>(watched);
        if (!cell || !m_table->isAncestorOf(cell) || !rowsAdded())
            return false;
        painted = true;
        if (loop)
            QMetaObject::invokeMethod(loop, &QEventLoop::quit, Qt::QueuedConnection); // after this paint
        return false;
    }

private:
    TableView *m_table;
};

void BM_NextPageToPainted(benchmark::State &state)
{
    FakeServer server;
    server.setReply(kPath, FakeServer::Reply::text(pageAnswer(), "application/json"));
    server.setReply(kBarePath, FakeServer::Reply::text(pageAnswer(), "application/json"));
    ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
    setProfile();
    Animations::setEnabled(false);

    AppWindow window;
    auto *nav = new NavigationController(new BaseViewController);
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    QPointer<RecommendSchMajorViewController> lists = new RecommendSchMajorViewController;
    nav->pushViewController(lists, false);
    if (!TestUtil::waitUntil([&] { return lists && lists->leftDataList && lists->leftDataList->size() == kPage; }, 20000)) {
        state.SkipWithError("the list did not show its first page");
        return;
    }
    TestUtil::waitUntil([] { return NetworkActivity::shared().count() == 0; });
    TestUtil::spin(20);
    TableView *table = lists->leftTableView();
    NewRowPaintWatch watch(table);
    QNetworkAccessManager manager;
    const QByteArray bareBody = QUrlQuery({{"loc_name", "河南"}, {"wl", "li"}, {"score", "600"}, {"start", "20"}})
                                    .toString(QUrl::FullyEncoded)
                                    .toUtf8();

    long long pageNs = 0, bareNs = 0, wallNs = 0;
    for (auto _ : state) {
        // The bare baseline: request and parse.
        {
            QEventLoop loop;
            bool done = false;
            const long long t0 = BenchSupport::threadCpuNs();
            QNetworkRequest request(server.url(kBarePath));
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
            QNetworkReply *reply = manager.post(request, bareBody);
            QObject::connect(reply, &QNetworkReply::finished, reply, [&, reply] {
                benchmark::DoNotOptimize(QJsonDocument::fromJson(reply->readAll()));
                reply->deleteLater();
                done = true;
                loop.quit();
            });
            if (!done) {
                QTimer::singleShot(10000, &loop, &QEventLoop::quit);
                loop.exec();
            }
            bareNs += BenchSupport::threadCpuNs() - t0;
            if (!done) {
                state.SkipWithError("the bare answer never came");
                break;
            }
        }
        TestUtil::spin(2);

        // The list: scrolled to its end, until a new row is painted.
        const int before = int(lists->leftDataList->size());
        watch.rowsAdded = [&] { return lists && int(lists->leftDataList->size()) > before; };
        watch.painted = false;
        QEventLoop loop;
        watch.loop = &loop;
        QElapsedTimer wall;
        wall.start();
        const long long t0 = BenchSupport::threadCpuNs();
        table->setContentOffset(table->verticalScrollBar()->maximum());
        if (!watch.painted) {
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        const long long t1 = BenchSupport::threadCpuNs();
        watch.loop = nullptr;
        if (!watch.painted || int(lists->leftDataList->size()) != before + kPage) {
            state.SkipWithError("the next page was not painted");
            break;
        }
        pageNs += t1 - t0;
        wallNs += wall.nsecsElapsed();
        state.SetIterationTime(double(t1 - t0) / 1e9);
        TestUtil::waitUntil([&] { return !lists->leftFooter()->isRefreshing() && NetworkActivity::shared().count() == 0; });
        TestUtil::spin(2);
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["page_ms"] = double(pageNs) / 1e6 / n;
    state.counters["wall_ms"] = double(wallNs) / 1e6 / n;
    state.counters["bare_ms"] = double(bareNs) / 1e6 / n;
    state.counters["ratio"] = bareNs > 0 ? double(pageNs) / double(bareNs) : 0;
    state.counters["rows"] = lists ? double(lists->leftDataList->size()) : 0;
    HttpClient::shared().clearConnections();
    ServerUtil::resetEndpoints();
    Animations::setEnabled(true);
}
BENCHMARK(BM_NextPageToPainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runScreenBenchmarks(argc, argv);
}
