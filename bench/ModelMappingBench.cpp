// Mapping a 500-school recommendation answer into models against a plain JSON parse of the same bytes
// (the "ratio" counter of the mapping run is parse-and-map time over parse time; the goal is 2.0 at
// most), and a loopback round trip of a 20-row page from request to models: its figure is main-thread
// CPU time while waiting on a sleeping event loop, beside a bare QNetworkAccessManager GET and parse
// of the same answer in the same iteration ("ratio" is the app's over the bare one).
#include "BenchSupport.h"
#include "FakeServer.h"
#include "Model/SchoolBaseInfo.h"
#include "Model/SchoolInfo.h"
#include "Network/FormNetworkUtil.h"
#include "Network/SelectNetworkUtil.h"
#include "Network/ServerUtil.h"
#include "foundation/HttpClient.h"
#include "foundation/Logger.h"
#include "foundation/ModelMapper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

QByteArray recommendAnswer(int rows)
{
    QJsonArray schools;
    for (int i = 0; i < rows; ++i) {
        schools.append(QJsonObject{
            {"sch_id", 10000 + i}, {"sch_name", QStringLiteral("北京示例大学%1").arg(i)},
            {"sch_logo", "http://127.0.0.1/logo.png"}, {"city_id", "110000"}, {"sch_rank_name", "综合"},
            {"sch_rank_index", i}, {"is_985", i % 3 == 0}, {"is_211", i % 2}, {"sch_type", "综合类"},
            {"avg_score_wen", 590}, {"score_year_wen", 2015}, {"avg_score_li", 612}, {"score_year_li", 2015},
            {"diploma", "bk"}, {"url", "http://127.0.0.1/s"}, {"avg_score", 600}, {"toudang_score", 580},
            {"toudang_year", 2015}, {"is_predict", false}, {"safe_ratio", 0.01 * (i % 100)},
            {"sch_rank_ratio", 0.5}, {"difficult_level", "wen"}, {"female_ratio", 0.45}, {"to_master_ratio", 0.3},
            {"sch_province", "北京"}, {"sch_city", "北京"}, {"sch_loc", "北京"}, {"sch_loc_province", "北京"},
            {"year", 2015}, {"salary_ratio", 6500.5}, {"match_major_name", "计算机"}, {"match_major_cnt", 3},
            {"is_collected", 0}, {"avg_year", 2015}, {"adjust", true}, {"is_recommend", 1}});
    }
    const QJsonObject answer{{"code", 0}, {"msg", ""},
                             {"data", QJsonObject{{"sch_total", rows}, {"major_total", 0}, {"count", rows},
                                                  {"sch_list", schools}}}};
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

void BM_PlainJsonParse(benchmark::State &state)
{
    const QByteArray bytes = recommendAnswer(500);
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_PlainJsonParse)->Unit(benchmark::kMillisecond);

// Thread CPU time, so that other processes on the machine do not count against either side.
using BenchSupport::threadCpuNs;

// Parse plus mapping against the bare parse of the same bytes, the two taken in turn in every
// iteration so that both see the same machine; "ratio" is the sum of the one over the sum of the other.
void BM_MapRecommendAnswer(benchmark::State &state)
{
    const QByteArray bytes = recommendAnswer(500);
    qint64 parseNs = 0;
    qint64 mapNs = 0;
    for (auto _ : state) {
        // Both sides pay for freeing the parsed document; the models outlive the timed part.
        const qint64 t0 = threadCpuNs();
        {
            QJsonDocument document = QJsonDocument::fromJson(bytes);
            benchmark::DoNotOptimize(document);
        }
        const qint64 t1 = threadCpuNs();
        auto info = ModelMapper::map<SchoolBaseInfo>(ModelMapper::parseObject(bytes));
        benchmark::DoNotOptimize(info);
        const qint64 t2 = threadCpuNs();
        parseNs += t1 - t0;
        mapNs += t2 - t1;
        if (!info || !info->schoolList || info->schoolList->size() != 500) {
            state.SkipWithError("mapping lost rows");
            break;
        }
    }
    state.counters["parse_ms"] = double(parseNs) / 1e6 / double(state.iterations());
    state.counters["map_ms"] = double(mapNs) / 1e6 / double(state.iterations());
    state.counters["ratio"] = double(mapNs) / double(parseNs);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_MapRecommendAnswer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A round trip waited for on a sleeping event loop, timed on the main thread's CPU clock (the figure)
// and on the wall clock.
struct RoundTripTimes
{
    qint64 cpuNs = 0;
    qint64 wallNs = 0;
};

// start(done) sends a request and calls done() from its completion.
template <class Start>
RoundTripTimes timedRoundTrip(Start start)
{
    QEventLoop loop;
    bool finished = false;
    QElapsedTimer wall;
    wall.start();
    const qint64 cpu0 = threadCpuNs();
    start([&] {
        finished = true;
        loop.quit();
    });
    if (!finished) {
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return {threadCpuNs() - cpu0, finished ? wall.nsecsElapsed() : -1};
}

// The baseline of a page: the same bytes fetched with a bare QNetworkAccessManager GET and parsed.
RoundTripTimes bareFetch(QNetworkAccessManager &manager, const QUrl &url)
{
    return timedRoundTrip([&](auto done) {
        QNetworkReply *reply = manager.get(QNetworkRequest(url));
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done] {
            benchmark::DoNotOptimize(QJsonDocument::fromJson(reply->readAll()));
            reply->deleteLater();
            done();
        });
    });
}

// Runs the app's round trip against the bare fetch of the same answer, in turn in every iteration.
template <class AppRoundTrip>
void measurePage(benchmark::State &state, const QUrl &bareUrl, AppRoundTrip appRoundTrip)
{
    QNetworkAccessManager manager;
    RoundTripTimes app, bare;
    for (auto _ : state) {
        const RoundTripTimes b = bareFetch(manager, bareUrl);
        const RoundTripTimes a = appRoundTrip();
        if (a.wallNs < 0 || b.wallNs < 0) {
            state.SkipWithError("a round trip did not finish");
            break;
        }
        state.SetIterationTime(double(a.cpuNs) / 1e9);
        app.cpuNs += a.cpuNs;
        app.wallNs += a.wallNs;
        bare.cpuNs += b.cpuNs;
        bare.wallNs += b.wallNs;
    }
    const double n = double(std::max<qint64>(1, state.iterations()));
    state.counters["wall_ms"] = double(app.wallNs) / 1e6 / n;
    state.counters["bare_cpu_ms"] = double(bare.cpuNs) / 1e6 / n;
    state.counters["bare_wall_ms"] = double(bare.wallNs) / 1e6 / n;
    state.counters["ratio"] = double(app.cpuNs) / double(std::max<qint64>(1, bare.cpuNs));
    HttpClient::shared().clearConnections();
    ServerUtil::resetEndpoints();
}

// A 20-row page through the app's POST request frame into models; the figure is main-thread CPU time.
void BM_LoopbackPageRoundTrip(benchmark::State &state)
{
    FakeServer server;
    server.setReply(QStringLiteral("/api/native_get_recommond"),
                    FakeServer::Reply::text(recommendAnswer(20), "application/json"));
    ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
    const QVariantMap body{{"loc_name", "北京"}, {"wl", "li"}, {"score", "600"}, {"filter_type", "sch"},
                           {"start", 0}, {"count", 20}};
    measurePage(state, server.url(QStringLiteral("/api/native_get_recommond")), [&] {
        std::shared_ptr<SchoolBaseInfo> page;
        const RoundTripTimes times = timedRoundTrip([&](auto done) {
            SelectNetworkUtil().getRecommend(body, [&page, done](const std::optional<QJsonObject> &answer) {
                page = ModelMapper::map<SchoolBaseInfo>(answer);
                done();
            });
        });
        if (!page || !page->schoolList || page->schoolList->size() != 20)
            return RoundTripTimes{0, -1};
        return times;
    });
}
BENCHMARK(BM_LoopbackPageRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same page through a GET (the form's school picker asks for its pages this way).
void BM_LoopbackGetPageRoundTrip(benchmark::State &state)
{
    FakeServer server;
    server.setReply(QStringLiteral("/api/zyb_recommend_sch"), FakeServer::Reply::text(recommendAnswer(20), "application/json"));
    ServerUtil::setApiBase(server.baseUrl() + QStringLiteral("api/"));
    BaseRequestInfo info;
    info.wenli = QStringLiteral("li");
    info.score = QStringLiteral("600");
    info.pageCount = 20;
    measurePage(state, server.url(QStringLiteral("/api/zyb_recommend_sch")), [&] {
        std::shared_ptr<SchoolBaseInfo> page;
        const RoundTripTimes times = timedRoundTrip([&](auto done) {
            FormNetworkUtil().getFormRecommendSchool(info, [&page, done](const std::optional<QJsonObject> &answer) {
                page = ModelMapper::map<SchoolBaseInfo>(answer);
                done();
            });
        });
        if (!page || !page->schoolList || page->schoolList->size() != 20)
            return RoundTripTimes{0, -1};
        return times;
    });
}
BENCHMARK(BM_LoopbackGetPageRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Logger::setLevel(Logger::Level::Warn);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
