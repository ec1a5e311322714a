#include "ScoreHandlers.h"

#include "ApiError.h"
#include "Catalogue.h"
#include "Envelope.h"
#include "RequestFields.h"
#include "Router.h"

#include <QJsonArray>

namespace {

QJsonArray batchLines(const Catalogue::Province &p, const QString &wl)
{
    QJsonArray out;
    for (const Catalogue::BatchLine &line : p.lines)
        out.append(QJsonObject{{"batch", line.batch}, {"diploma", line.diploma}, {"score", line.line(wl)}});
    return out;
}

} // namespace

void ScoreHandlers::install(Router &router)
{
    const Catalogue &cat = m_ctx.catalogue;

    router.get(QStringLiteral("/api/native_get_score_location"), [&cat](const RequestFields &f) {
        const Catalogue::Province &p = cat.requireProvince(f.required(QStringLiteral("loc_name"), 32));
        const QString wl = f.track();
        const int score = int(f.requiredInt(QStringLiteral("score"), 1, p.maxScore));
        const Catalogue::Placement placed = cat.place(p, wl, score);
        return Envelope::ok(QJsonObject{{"loc_name", p.name}, {"wl", wl}, {"score", score}, {"batch", placed.batch},
                                        {"diploma", placed.diploma}, {"rank", placed.rank},
                                        {"grade_cnt", placed.candidates}, {"max_score", p.maxScore},
                                        {"batch_list", batchLines(p, wl)}});
    });

    router.get(QStringLiteral("/api/get_batch_score"), [&cat](const RequestFields &f) {
        const Catalogue::Province &p = cat.requireProvince(f.required(QStringLiteral("loc_name"), 32));
        const QString wl = f.track();
        const int year = int(f.requiredInt(QStringLiteral("year"), 2000, 2100));
        QJsonArray lines = batchLines(p, wl);
        // Earlier years sit a few points lower, so a history looks like one.
        for (int i = 0; i < lines.size(); ++i) {
            QJsonObject line = lines[i].toObject();
            line["score"] = line["score"].toInt() - qBound(0, 2023 - year, 10) * 3;
            line["year"] = year;
            lines[i] = line;
        }
        return Envelope::ok(QJsonObject{{"year", year}, {"batch_list", lines}});
    });

    router.get(QStringLiteral("/api/get_bz_touch_ratio"), [&cat](const RequestFields &f) {
        const Catalogue::Province &p = cat.requireProvince(f.required(QStringLiteral("loc_name"), 32));
        f.track();
        return Envelope::ok(QJsonObject{{"grade_cnt", p.candidates}, {"vip_bk_ratio", 0.12}, {"bk_ratio", 0.38},
                                        {"no_bk_ratio", 0.62}, {"option_nums", 6}});
    });

    router.get(QStringLiteral("/api/get_bz_win_ratio"), [&cat](const RequestFields &f) {
        const Catalogue::Province &p = cat.requireProvince(f.required(QStringLiteral("loc_name"), 32));
        const QString wl = f.track();
        const int score = int(f.requiredInt(QStringLiteral("score"), 1, p.maxScore));
        const Catalogue::Placement placed = cat.place(p, wl, score);
        const double win = 1.0 - double(placed.rank) / qMax(1, placed.candidates);
        return Envelope::ok(QJsonObject{{"win_ratio", qRound(win * 1000) / 1000.0}, {"grade_rank", placed.rank},
                                        {"grade_cnt", placed.candidates}, {"batch", placed.batch}});
    });

    router.get(QStringLiteral("/api/get_recommend_sch"), [&cat](const RequestFields &f) {
        const Catalogue::Province &p = cat.requireProvince(f.required(QStringLiteral("loc_name"), 32));
        const QString wl = f.track();
        const int score = int(f.requiredInt(QStringLiteral("score"), 1, p.maxScore));
        int reach = 0, steady = 0, safe = 0;
        for (const QJsonObject &s : cat.schools()) {
            const double c = Catalogue::chance(score, cat.schoolScore(s, p, wl), p.maxScore);
            (c >= 0.98 ? safe : c >= 0.8 ? steady : c >= 0.5 ? reach : reach) += c >= 0.2 ? 1 : 0;
        }
        return Envelope::ok(QJsonObject{{"chong_cnt", reach}, {"wen_cnt", steady}, {"bao_cnt", safe},
                                        {"total", reach + steady + safe}});
    });

    router.post(QStringLiteral("/api/get_batch_list"), [&cat](const RequestFields &f) {
        const Catalogue::Province &p = cat.requireProvince(f.required(QStringLiteral("loc_name"), 32));
        return Envelope::ok(QJsonObject{{"batch_list", batchLines(p, f.track())}});
    });
}
