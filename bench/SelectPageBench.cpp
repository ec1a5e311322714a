// A result page of the select screen (schools, then majors): a page of 20 rows from the answer's bytes
// (parsed and mapped as the screen does, set on the page, the table reloaded) to the rows painted, for
// the first page of a list and for the next page (20 more, scrolled to as the footer brings them in).
// Beside each, in the same iteration, its fair floor: the same bytes parsed with QJsonDocument and one
// plain widget of the table's size painting what the rows in view show (the same texts, the logo's
// frame, the chips, the pie, the arrow and the line). The request itself is left out of both: the
// page's own work is what differs. Both reach the screen through the posted update requests, as in the
// event loop. The student has a score, so the school rows show their chances. Main-thread CPU time.
//
// Counters: first_ms and first_floor_ms, next_ms and next_floor_ms, first_ratio and next_ratio.
#include "BenchSupport.h"
#include "ScreenBenchMain.h"

#include "Model/MajorBaseInfo.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolBaseInfo.h"
#include "Model/SchoolInfo.h"
#include "View/Select/SelectPageView.h"
#include "foundation/ModelMapper.h"
#include "Util/ToolsUtil.h"
#include "ui/Fonts.h"
#include "ui/TableView.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kPageRows = 20;

QByteArray selectAnswer(int kind, int page)
{
    static const char *places[] = {"河南·郑州", "北京", "上海", "湖北·武汉"};
    static const char *types[] = {"综合", "理工", "师范", "医药"};
    QJsonArray rows;
    for (int i = 0; i < kPageRows; ++i) {
        const int n = page * kPageRows + i;
        if (kind == 0)
            rows.append(QJsonObject{{"sch_id", QString::number(1000 + n)}, {"sch_name", QStringLiteral("第%1理工大学").arg(n)},
                                    {"sch_rank_name", QStringLiteral("全国第%1名").arg(n + 1)}, {"sch_loc", places[n % 4]},
                                    {"is_985", n % 3 == 0 ? 1 : 0}, {"is_211", n % 2}, {"sch_type", types[n % 4]},
                                    {"safe_ratio", 0.2 + 0.03 * (n % 20)}, {"url", QStringLiteral("http://x/school/%1").arg(n)}});
        else
            rows.append(QJsonObject{{"major_id", QString::number(2000 + n)}, {"major_name", QStringLiteral("软件工程%1").arg(n)},
                                    {"salary5", 6000 + 100 * n}, {"job_wide", n % 2 ? "较宽" : "一般"},
                                    {"url", QStringLiteral("http://x/major/%1").arg(n)}});
    }
    const QJsonObject data{{kind == 0 ? "sch_list" : "major_list", rows}, {"count", 400}};
    return QJsonDocument(QJsonObject{{"code", 0}, {"data", data}}).toJson(QJsonDocument::Compact);
}

struct FloorRow
{
    QString name, rank;
    QStringList tags; // school rows: place, 985, 211, type
    QString second, third; // major rows: salary, job range
    double ratio = 0;
};

// The floor's one widget: the rows in view, what they show painted by hand (texts, the logo's frame,
// the tag chips, the pie, the arrow, the line), with no widget per row or per part.
class FloorList : public QWidget
{
public:
    int kind = 0;
    int rowHeight = 85;
    int firstShown = 0;
    QList<FloorRow> rows;

    void addAnswer(const QByteArray &bytes)
    {
        const QJsonObject data = QJsonDocument::fromJson(bytes).object().value("data").toObject();
        for (const QJsonValue &v : data.value(kind == 0 ? "sch_list" : "major_list").toArray()) {
            const QJsonObject o = v.toObject();
            FloorRow row;
            if (kind == 0) {
                row.name = o.value("sch_name").toString();
                row.rank = o.value("sch_rank_name").toString();
                row.tags << o.value("sch_loc").toString();
                if (o.value("is_985").toInt())
                    row.tags << QStringLiteral("985");
                if (o.value("is_211").toInt())
                    row.tags << QStringLiteral("211");
                row.tags << o.value("sch_type").toString();
                row.ratio = o.value("safe_ratio").toDouble();
            } else {
                row.name = o.value("major_name").toString();
                row.second = QStringLiteral("￥%1").arg(o.value("salary5").toInt());
                row.third = o.value("job_wide").toString();
            }
            rows.append(row);
        }
    }

protected:
    void paintArrow(QPainter &p, int top)
    {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(199, 199, 204), 1.5));
        const qreal x = width() - 15 - 8, y = top + rowHeight / 2.0;
        p.drawPolyline(QPolygonF{QPointF(x, y - 6), QPointF(x + 6, y), QPointF(x, y + 6)});
        p.setRenderHint(QPainter::Antialiasing, false);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const int shown = height() / rowHeight + 1;
        const QFont nameFont = Fonts::systemFont(14), rankFont = Fonts::systemFont(10);
        const QFont tagFont = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12);
        for (int k = 0; k < shown && firstShown + k < rows.size(); ++k) {
            const FloorRow &r = rows.at(firstShown + k);
            const int top = k * rowHeight;
            if (kind == 0) {
                const QColor line(240, 240, 240);
                p.fillRect(QRect(10, top + 16, 60, 1), line);
                p.fillRect(QRect(10, top + 75, 60, 1), line);
                p.fillRect(QRect(10, top + 16, 1, 60), line);
                p.fillRect(QRect(69, top + 16, 1, 60), line);
                p.setFont(nameFont);
                p.setPen(QColor(30, 30, 30));
                const QRect nameRect(79, top + 18, width() - 194, 30);
                p.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, r.name);
                const int after = QFontMetrics(nameFont).horizontalAdvance(r.name + ' ');
                p.setFont(rankFont);
                p.setPen(QColor(0, 170, 240));
                p.drawText(nameRect.adjusted(after, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, r.rank);
                p.setFont(tagFont);
                p.setRenderHint(QPainter::Antialiasing);
                int x = 79;
                for (const QString &tag : r.tags) {
                    const QRect chip(x, top + 56, QFontMetrics(tagFont).horizontalAdvance(tag) + 20, 15);
                    p.setPen(Qt::NoPen);
                    p.setBrush(QColor(246, 246, 246));
                    p.drawRoundedRect(QRectF(chip), 4, 4);
                    p.setPen(QColor(102, 102, 118));
                    p.drawText(chip, Qt::AlignCenter, tag);
                    x = chip.right() + 6;
                }
                const QRectF pie(width() - 80, top + 20, 50, 50);
                QPainterPath wedge(pie.center());
                wedge.arcTo(pie, 90, -360 * std::clamp(r.ratio, 0.0, 1.0));
                wedge.closeSubpath();
                p.fillPath(wedge, QColor(200, 240, 255));
                p.setPen(QPen(QColor(100, 213, 255), 0.5));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(pie.center(), 24, 24);
                p.setRenderHint(QPainter::Antialiasing, false);
                p.setFont(Fonts::systemFont(18));
                p.setPen(QColor(0, 170, 240));
                p.drawText(pie, Qt::AlignCenter, QString::number(qRound(r.ratio * 100)) + '%');
                p.setFont(Fonts::systemFont(10));
                p.setPen(QColor(181, 181, 181));
                p.drawText(QRect(width() - 80, top + 70, 50, 20), Qt::AlignCenter, QStringLiteral("录取概率"));
            } else {
                p.setFont(Fonts::systemFont(12));
                p.setPen(QColor(30, 30, 30));
                p.drawText(QRect(20, top, width() / 2 - 20, 55), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, r.name);
                p.setPen(QColor(0, 170, 240));
                p.drawText(QRect(width() / 2, top, width() / 4, 55), Qt::AlignCenter, r.second);
                p.setPen(QColor(30, 30, 30));
                p.drawText(QRect(width() * 3 / 4, top, width() / 4, 55), Qt::AlignCenter, r.third);
            }
            paintArrow(p, top);
            p.fillRect(QRect(10, top + rowHeight - 1, width() - 20, 1), QColor(240, 240, 240));
        }
    }
};

// Brings what changed to the screen as the event loop does: an update of the window, then its
// posted events (the update request among them) delivered at once. A repaint() alone leaves out rows
// made since the last frame, whose first paint is still pending.
void paintNow(QWidget &window)
{
    window.update();
    QCoreApplication::sendPostedEvents();
}

// What the page changed (the rows it made, moved or filled anew) brought to the screen the same way;
// the sort and condition buttons, which nothing changed, are not painted again.
void paintChanges()
{
    QCoreApplication::sendPostedEvents();
}

void setPage(SelectPageView &page, const QByteArray &bytes)
{
    const auto answer = ModelMapper::parseObject(bytes);
    if (page.selectInfoType == 0) {
        const auto model = ModelMapper::map<SchoolBaseInfo>(answer);
        if (model && model->schoolList)
            page.schoolList += *model->schoolList;
    } else {
        const auto model = ModelMapper::map<MajorBaseInfo>(answer);
        if (model && model->selectMajorList)
            page.majorList += *model->selectMajorList;
    }
    page.reloadData();
}

void measure(benchmark::State &state, int kind)
{
    // A student with a score: the school rows show their chances (a pie and a figure each).
    QVariantMap user = ToolsUtil::getUserConfig();
    user.insert(QStringLiteral("user_last_score"), QStringLiteral("560"));
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
    const QByteArray first = selectAnswer(kind, 0);
    const QByteArray next = selectAnswer(kind, 1);
    long long firstNs = 0, firstFloorNs = 0, nextNs = 0, nextFloorNs = 0;
    for (auto _ : state) {
        auto page = std::make_unique<SelectPageView>();
        page->selectInfoType = kind;
        page->sortButtonCount = kind == 0 ? 2 : 3;
        page->resize(375, 560);
        page->loadSubviews();
        page->show();
        FloorList floor;
        floor.kind = kind;
        floor.rowHeight = kind == 0 ? 85 : 55;
        floor.resize(page->curTableView()->size());
        floor.show();
        QCoreApplication::processEvents();

        long long t0 = BenchSupport::threadCpuNs();
        setPage(*page, first);
        paintChanges();
        long long t1 = BenchSupport::threadCpuNs();
        floor.addAnswer(first);
        paintNow(floor);
        long long t2 = BenchSupport::threadCpuNs();
        firstNs += t1 - t0;
        firstFloorNs += t2 - t1;

        // The next page, brought into view as the footer does at the list's end.
        t0 = BenchSupport::threadCpuNs();
        setPage(*page, next);
        page->curTableView()->scrollToRow({0, kPageRows}, TableView::ScrollPosition::Top);
        paintChanges();
        t1 = BenchSupport::threadCpuNs();
        floor.addAnswer(next);
        floor.firstShown = kPageRows;
        paintNow(floor);
        t2 = BenchSupport::threadCpuNs();
        nextNs += t1 - t0;
        nextFloorNs += t2 - t1;

        if (page->curTableView()->numberOfRows(0) != 2 * kPageRows || floor.rows.size() != 2 * kPageRows) {
            state.SkipWithError("the page does not hold both pages");
            break;
        }
        page.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    const double firstMs = double(firstNs) / 1e6 / n, firstFloorMs = double(firstFloorNs) / 1e6 / n;
    const double nextMs = double(nextNs) / 1e6 / n, nextFloorMs = double(nextFloorNs) / 1e6 / n;
    state.counters["first_ms"] = firstMs;
    state.counters["first_floor_ms"] = firstFloorMs;
    state.counters["first_ratio"] = firstMs / firstFloorMs;
    state.counters["next_ms"] = nextMs;
    state.counters["next_floor_ms"] = nextFloorMs;
    state.counters["next_ratio"] = nextMs / nextFloorMs;
    std::printf("select %s page: first page %.2f ms vs floor %.2f ms (%.2fx); next page %.2f ms vs floor %.2f ms (%.2fx)\n",
                kind == 0 ? "school" : "major", firstMs, firstFloorMs, firstMs / firstFloorMs, nextMs, nextFloorMs,
                nextMs / nextFloorMs);
}

void BM_SelectSchoolPageToRowsPainted(benchmark::State &state)
{
    measure(state, 0);
}
BENCHMARK(BM_SelectSchoolPageToRowsPainted)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(3);

void BM_SelectMajorPageToRowsPainted(benchmark::State &state)
{
    measure(state, 1);
}
BENCHMARK(BM_SelectMajorPageToRowsPainted)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runScreenBenchmarks(argc, argv, Logger::Level::Error);
}
