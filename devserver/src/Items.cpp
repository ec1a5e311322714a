/*
 * Turns catalogue records into the JSON objects sent in answers. A school keeps its national
 * scores unless the viewer has a province; then they are worked out for it, and a known score adds
 * a chance. A major at a school is put together from both builders. The ids a user has collected
 * are read beforehand with collected() and passed in, so the builders run no query of their own.
 */
#include "Items.h"

#include "Context.h"
#include "Database.h"

#include <cmath>

QJsonObject Items::school(const Context &ctx, const QJsonObject &s, const Viewer &viewer, const QSet<QString> &collected)
{
    const QString id = s["sch_id"].toString();
    int avgLi = s["level_li"].toInt();
    int avgWen = s["level_wen"].toInt();
    int avg = viewer.wl == QLatin1String("wen") ? avgWen : avgLi;
    // -1 means that no chance is known. It is sent as a safe_ratio of -1, is what tier() receives,
    // and leaves is_recommend false.
    double chance = -1;
    if (viewer.province) {
        avgLi = ctx.catalogue.schoolScore(s, *viewer.province, QStringLiteral("li"));
        avgWen = ctx.catalogue.schoolScore(s, *viewer.province, QStringLiteral("wen"));
        avg = viewer.wl == QLatin1String("wen") ? avgWen : avgLi;
        if (viewer.score > 0)
            chance = Catalogue::chance(viewer.score, avg, viewer.province->maxScore);
    }
    const int rank = s["rank_index"].toInt();
    // Ratios are rounded to three places: a chance of 0.4567 goes out as 0.457, and rank 25 gives
    // a sch_rank_ratio of 0.75. With an average of 520 the toudang_score is 514.
    return QJsonObject{
        {"sch_id", id},
        {"sch_name", s["sch_name"]},
        {"sch_logo", QString(ctx.baseUrl + QStringLiteral("static/logo/") + id + QStringLiteral(".svg"))},
        {"city_id", s["city_id"]},
        {"sch_rank_name", QStringLiteral("综合排名第%1名").arg(rank)},
        {"sch_rank_index", rank},
        {"is_985", s["is_985"].toInt() != 0},
        {"is_211", s["is_211"].toInt() != 0},
        {"sch_type", s["sch_type"]},
        {"avg_score_wen", avgWen},
        {"score_year_wen", kYear},
        {"avg_score_li", avgLi},
        {"score_year_li", kYear},
        {"diploma", s["diploma"]},
        {"url", QString(ctx.baseUrl + QStringLiteral("school/") + id)},
        {"avg_score", avg},
        {"toudang_score", avg - 6},
        {"toudang_year", kYear},
        {"is_predict", false},
        {"safe_ratio", chance < 0 ? -1.0 : std::round(chance * 1000) / 1000},
        {"sch_rank_ratio", std::round(1000.0 * (1.0 - rank / 100.0)) / 1000},
        {"difficult_level", Catalogue::tier(chance)},
        {"female_ratio", s["female_ratio"]},
        {"to_master_ratio", s["to_master_ratio"]},
        {"sch_province", s["province"]},
        {"sch_city", s["city"]},
        {"sch_loc", s["province"].toString() == s["city"].toString()
                        ? s["city"].toString() : QString(s["province"].toString() + u'·' + s["city"].toString())},
        {"sch_loc_province", s["province"]},
        {"year", kYear},
        {"salary_ratio", s["salary_ratio"]},
        {"match_major_name", QString()},
        {"match_major_cnt", 0},
        {"is_collected", collected.contains(id)},
        {"avg_year", kYear},
        {"adjust", false},
        {"is_recommend", chance >= 0.5},
    };
}

QJsonObject Items::majorAtSchool(const Context &ctx, const QJsonObject &s, const QJsonObject &m, const Viewer &viewer,
                                 const QSet<QString> &collected)
{
    QJsonObject item = major(m, collected);
    // The hash of both ids gives 0 to 19, so the figures vary between pairs but repeat for the
    // same pair. A spread of 7 at a school averaging 500 gives the major 497 and 12 places.
    const int spread = int(qHash(s["sch_id"].toString() + m["major_id"].toString()) % 20);
    // The average is read from a full school item, so it follows the viewer's province and track
    // just as the school's own figure does.
    item["avg_score"] = school(ctx, s, viewer)["avg_score"].toInt() - 10 + spread;
    item["avg_year"] = kYear;
    item["people_cnt"] = 5 + spread;
    return item;
}

QJsonObject Items::major(const QJsonObject &m, const QSet<QString> &collected)
{
    // The average and the number of people depend on the schools, so they are 0 here, and
    // majorAtSchool() and Recommender::recommend() overwrite them.
    const QString id = m["major_id"].toString();
    return QJsonObject{
        {"major_id", id},
        {"major_name", m["major_name"]},
        {"major_cate", m["major_cate"]},
        {"major_second_cate", m["major_second_cate"]},
        {"salary", m["salary"]},
        {"diploma", m["diploma"]},
        {"job_wide", m["job_wide"]},
        {"url", QString()},
        {"salary5", m["salary5"]},
        {"match_sch_name", QString()},
        {"match_sch_cnt", 0},
        {"job_second_cate", m["major_second_cate"]},
        {"is_collected", collected.contains(id)},
        {"avg_score", 0},
        {"avg_year", kYear},
        {"people_cnt", 0},
        {"enroll_year", kYear},
        {"is_recommend", false},
        {"is_standard", true},
    };
}

QSet<QString> Items::collected(const Context &ctx, qint64 uid, const QString &kind)
{
    QSet<QString> out;
    // A uid of 0 means no user, so nothing is marked as collected.
    if (!uid)
        return out;
    for (const Database::Row &r : ctx.db.query("SELECT item FROM collections WHERE uid = ? AND kind = ?", {uid, kind}))
        out.insert(r[0].toString());
    return out;
}
