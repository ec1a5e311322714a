// Reading 1,000 saved scores as the score graph does (open the store, every row as a dictionary of
// texts, close), against a bare SQLite read of the same rows from the same file (open, step through
// the seven columns as text, close). The two are taken in turn in every iteration, so both see the
// same machine; the figures are process CPU time (the store works on a thread of its own), and
// "ratio" is the store's total over the bare total.
#include "BenchSupport.h"
#include "Util/DBUtil.h"
#include "foundation/Logger.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kScores = 1000;

// The bare read: what any reader of these rows has to do at the least.
size_t bareRead(const QByteArray &path)
{
    sqlite3 *db = nullptr;
    size_t bytes = 0;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT score_id, school_option_numbers, score, grade_rank, grade_cnt, max_score, time "
                           "FROM user_score ORDER BY rowid",
                           -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < 7; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                bytes += size_t(sqlite3_column_bytes(stmt, c));
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return bytes;
}

void BM_GraphReadOfSavedScores(benchmark::State &state)
{
    QTemporaryDir home;
    qputenv("BRIGHTPATH_HOME", home.path().toLocal8Bit());
    BenchSupport::fillSavedScores(kScores);
    const QByteArray path = DBUtil::dbPath().toUtf8();
    DBUtil &db = DBUtil::sharedInstance();
    long long storeNs = 0, bareNs = 0;
    for (auto _ : state) {
        const long long t0 = BenchSupport::processCpuNs();
        db.openDB();
        const QList<QVariantMap> rows = db.selectUserScoreData();
        db.closeDB();
        const long long t1 = BenchSupport::processCpuNs();
        const size_t bytes = bareRead(path);
        const long long t2 = BenchSupport::processCpuNs();
        if (rows.size() != kScores || bytes == 0) {
            state.SkipWithError("the store does not hold the scores");
            break;
        }
        storeNs += t1 - t0;
        bareNs += t2 - t1;
    }
    const double ratio = bareNs > 0 ? double(storeNs) / double(bareNs) : 0.0;
    state.counters["store_ms"] = double(storeNs) / 1e6 / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["bare_ms"] = double(bareNs) / 1e6 / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["ratio"] = ratio;
    std::printf("graph read of %d saved scores: %.2fx a bare SQLite read\n", kScores, ratio);
}
BENCHMARK(BM_GraphReadOfSavedScores)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Logger::setLevel(Logger::Level::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
