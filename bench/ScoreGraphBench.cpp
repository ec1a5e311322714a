// The score-history graph with 1,000 saved scores: from the batch lines' answer (the graph reads every
// saved score from the store, builds its columns, labels, bands and dream line) to the chart painted,
// against its floor from the same iteration: a bare SQLite read of the same 1,000 rows from the same file
// and one plain widget of the same size painting what the chart shows in view (axes, bands, labels, the
// columns in view with their boxes, texts, stems and dates, the dream line).
//
// The figures are process CPU time (the store works on a thread of its own). Counters: graph_ms and
// floor_ms (means), ratio (graph over floor), frame_ms (a frame at 60 Hz, for the budget) and widgets
// (the graph's widgets with the scores drawn).
#include "BenchSupport.h"
#include "OpenStretch.h"
#include "ScreenBenchMain.h"

#include "Util/DBUtil.h"
#include "Util/ToolsUtil.h"
#include "View/ScoreGraphView.h"
#include "foundation/NotificationCenter.h"
#include "ui/Animations.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kScores = 1000;
constexpr int kGraphWidth = 355;
constexpr int kGraphHeight = 200;
constexpr int kDreamScore = 560;

const QVariantMap &batchLines()
{
    static const QVariantMap lines{{"bk1", 520}, {"bk2", 450}, {"zk1", 300}, {"zk2", 260}};
    return lines;
}

void fillScoreStore()
{
    BenchSupport::fillSavedScores(kScores);
    QVariantMap user = ToolsUtil::getUserConfig();
    user.insert(QStringLiteral("gaokao_max_score"), QStringLiteral("750"));
    user.insert(QStringLiteral("user_dream_sch_avg_score"), kDreamScore);
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
}

struct BareRow
{
    QString score;
    QString rank;
    QString options;
    qint64 time = 0;
};

// The least any reader of these rows does: open, step, keep what the chart shows and tells of a
// column (score, rank, option number, day), close.
QList<BareRow> bareScoreRead(const QByteArray &path)
{
    QList<BareRow> rows;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT score, grade_rank, school_option_numbers, time FROM user_score ORDER BY rowid", -1,
                           &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows.append({QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))),
                         QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1))),
                         QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 2))),
                         sqlite3_column_int64(stmt, 3)});
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

// The floor's one widget: the chart as it shows in view, painted by hand, with no widget per part.
class BareChart : public QWidget
{
public:
    QList<BareRow> rows;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const int chart = height() - 20;
        const int bands = 4;
        for (int i = 1; i <= bands; i += 2)
            p.fillRect(QRect(0, i * chart / bands, width() - 20, chart / bands), QColor(0, 170, 240, 25));
        p.fillRect(QRect(40, 0, 1, chart), QColor(240, 240, 240));
        p.fillRect(QRect(40, chart - 2, width() - 41, 1), QColor(240, 240, 240));
        p.setFont(Fonts::systemFont(12));
        p.setPen(QColor(181, 181, 181));
        const char *labels[] = {"专二", "专一", "二本", "一本"};
        for (int j = 0; j < 4; ++j)
            p.drawText(QRect(0, chart - (j + 1) * chart / 5, 40, chart / 5), Qt::AlignCenter, QString::fromUtf8(labels[j]));
        // The columns in view: the last ones, where the selection scrolls.
        const int shown = (width() - 60) / 80 + 1;
        const QPixmap box = Images::named(QStringLiteral("首页白色分数框"));
        for (int k = 0; k < shown && k < rows.size(); ++k) {
            const BareRow &r = rows.at(rows.size() - shown + k);
            const int left = 50 + k * 80;
            const int top = chart / 3;
            p.drawPixmap(QRect(left, top, 70, 35), box);
            p.setFont(Fonts::systemFont(12));
            p.setPen(QColor(0, 170, 240));
            p.drawText(QRect(left, top, 70, 15), Qt::AlignCenter, QStringLiteral("第") + r.rank + QStringLiteral("名"));
            p.setFont(Fonts::systemFont(10));
            p.setPen(QColor(190, 190, 190));
            p.drawText(QRect(left, top + 15, 70, 12), Qt::AlignCenter, r.score + QStringLiteral("分"));
            p.fillRect(QRect(left + 35, top + 36, 1, chart - top - 36), QColor(0, 170, 240));
            p.setFont(Fonts::systemFont(12));
            p.setPen(QColor(181, 181, 181));
            const QDate day = QDateTime::fromSecsSinceEpoch(r.time).date();
            p.drawText(QRect(left, chart, 70, 15), Qt::AlignCenter, QStringLiteral("%1-%2").arg(day.month()).arg(day.day()));
        }
        QPen dream(QColor(255, 191, 0));
        dream.setDashPattern({3, 1});
        p.setPen(dream);
        p.drawLine(QPointF(40, chart / 2.0), QPointF(width(), chart / 2.0));
        p.fillRect(QRect(width() - 20, 0, 20, height()), Qt::white);
    }
};

void settleEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_ScoreGraphOfAThousandScores(benchmark::State &state)
{
    Animations::setEnabled(false); // the frame measured is the chart at rest
    fillScoreStore();
    const QByteArray path = DBUtil::dbPath().toUtf8();
    long long graphNs = 0, floorNs = 0;
    int widgets = 0;
    for (auto _ : state) {
        auto host = std::make_unique<QWidget>();
        host->resize(kGraphWidth, kGraphHeight);
        auto *graph = new ScoreGraphView(host.get());
        graph->setGeometry(0, 0, kGraphWidth, kGraphHeight);
        graph->initUI();
        host->show();
        BareChart bare;
        bare.resize(kGraphWidth, kGraphHeight);
        bare.show();
        settleEvents();

        // Under callgrind (--collect-atstart=no) each stretch is a dump of its own, "graph" or "floor".
        OpenStretch::collect(true);
        const long long t0 = BenchSupport::processCpuNs();
        NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Get_Batch_Score"), batchLines());
        host->repaint();
        const long long t1 = BenchSupport::processCpuNs();
        OpenStretch::collect(false, "graph");
        OpenStretch::collect(true);
        bare.rows = bareScoreRead(path);
        bare.repaint();
        const long long t2 = BenchSupport::processCpuNs();
        OpenStretch::collect(false, "floor");

        if (graph->columns().size() != kScores || bare.rows.size() != kScores) {
            state.SkipWithError("the store does not hold the scores");
            break;
        }
        widgets = int(graph->findChildren<QWidget *>().size());
        graphNs += t1 - t0;
        floorNs += t2 - t1;
        host.reset();
        settleEvents();
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    const double graphMs = double(graphNs) / 1e6 / n;
    const double floorMs = double(floorNs) / 1e6 / n;
    state.counters["graph_ms"] = graphMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = floorMs > 0 ? graphMs / floorMs : 0.0;
    state.counters["frame_ms"] = 1000.0 / 60.0;
    state.counters["widgets"] = widgets;
    std::printf("score graph of %d saved scores read and drawn: %.2f ms, floor (bare SQLite read + one widget "
                "painting the chart in view) %.2f ms: %.2fx the floor; a frame is 16.67 ms; %d widgets\n",
                kScores, graphMs, floorMs, floorMs > 0 ? graphMs / floorMs : 0.0, widgets);
}
BENCHMARK(BM_ScoreGraphOfAThousandScores)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(3)->ReportAggregatesOnly(false);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runScreenBenchmarks(argc, argv, Logger::Level::Error);
}
