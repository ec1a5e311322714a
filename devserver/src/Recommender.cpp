/*
 * Finds the schools and majors that fit a candidate's score and conditions. profile() reads the
 * province, track, score and batch, and recommend() takes that result, narrows schools and majors
 * separately, and then joins them by asking the catalogue which school offers which major. A
 * school left without a major, or a major without a school, is dropped. Both lists are sorted in
 * full, and page() cuts out a part afterwards.
 */
#include "Recommender.h"

#include "ApiError.h"
#include "Context.h"
#include "Items.h"
#include "RequestFields.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// The middle bands include both ends, unlike the half-open bands in RecommendHandlers.cpp: 0.2 and
// 0.5 are both in20-50, and 0.55 is balanced, not female_gt.
bool inBand(double value, const QString &band)
{
    if (band == QLatin1String("lt20"))
        return value < 0.2;
    if (band == QLatin1String("in20-50"))
        return value >= 0.2 && value <= 0.5;
    if (band == QLatin1String("gt50"))
        return value > 0.5;
    if (band == QLatin1String("lt5"))
        return value < 0.05;
    if (band == QLatin1String("in520"))
        return value >= 0.05 && value <= 0.2;
    if (band == QLatin1String("gt20"))
        return value > 0.2;
    if (band == QLatin1String("female_gt"))
        return value > 0.55;
    if (band == QLatin1String("male_gt"))
        return value < 0.45;
    if (band == QLatin1String("balanced"))
        return value >= 0.45 && value <= 0.55;
    throw ApiError{ApiError::ParameterError, QStringLiteral("unknown condition value")};
}

bool anyBand(double value, const QStringList &bands)
{
    // An empty list gives false, so callers test for it first and treat it as no condition.
    bool hit = false;
    // inBand() has to stay on the left of the ||, since after a hit the right side would be
    // skipped.
    for (const QString &band : bands)
        hit = inBand(value, band) || hit; // every value is checked, so an unknown one is refused
    return hit;
}

// Categories that suit each half of a personality type.
QStringList suitedCategories(const QString &type)
{
    // Only the middle two letters count, so INTJ and ENTP give the same categories. The pattern in
    // recommend() allows one letter of each pair, so just one branch applies; an empty type gives
    // an empty list.
    QStringList out;
    if (type.contains(u'N') && type.contains(u'T'))
        out << "工学" << "理学" << "电子信息大类";
    if (type.contains(u'S') && type.contains(u'T'))
        out << "经济学" << "管理学" << "财经大类" << "制造大类";
    if (type.contains(u'N') && type.contains(u'F'))
        out << "文学" << "艺术学" << "哲学" << "历史学";
    if (type.contains(u'S') && type.contains(u'F'))
        out << "教育学" << "医学" << "医药卫生大类" << "文化教育大类";
    return out;
}

} // namespace

const QStringList &Recommender::batchCodes()
{
    // The first two letters of a code must be its diploma, because profile() cuts them off to get
    // it.
    static const QStringList codes{"bk1", "bk2", "bk2a", "bk2b", "bk3", "bk3a", "bk3b", "zk1", "zk2"};
    return codes;
}

Recommender::Profile Recommender::profile(const RequestFields &f) const
{
    Profile p;
    // The profile keeps a pointer to the catalogue's province, so it must not outlive the
    // catalogue.
    p.province = &m_ctx.catalogue.requireProvince(f.required(QStringLiteral("loc_name"), 32));
    p.wl = f.track();
    p.score = int(f.requiredInt(QStringLiteral("score"), 1, p.province->maxScore));
    const Catalogue::Placement placed = m_ctx.catalogue.place(*p.province, p.wl, p.score);
    // The batch that the score reaches is just the default. A batch in the request replaces it,
    // whatever the score.
    p.batch = f.optionalOneOf(QStringLiteral("batch"), batchCodes(), placed.batch);
    p.diploma = p.batch.left(2);
    return p;
}

bool Recommender::schoolMatches(const QJsonObject &s, const RequestFields &f) const
{
    const QStringList provinces = f.list(QStringLiteral("loc_province"));
    const QStringList cities = f.list(QStringLiteral("loc_city"));
    // Provinces and cities are alternatives: with one province and a city elsewhere chosen,
    // schools in either place pass. The conditions after this must all hold as well.
    if (!provinces.isEmpty() || !cities.isEmpty()) {
        const Catalogue::Province *home = m_ctx.catalogue.province(s["province"].toString());
        const bool inProvince = home && (provinces.contains(home->id) || provinces.contains(home->name));
        const bool inCity = cities.contains(s["city_id"].toString()) || cities.contains(s["city"].toString());
        if (!inProvince && !inCity)
            return false;
    }
    const QStringList types = f.list(QStringLiteral("sch_type"));
    if (!types.isEmpty() && !types.contains(s["sch_type"].toString()))
        return false;
    const QStringList levels = f.list(QStringLiteral("sch_level"));
    if (!levels.isEmpty()) {
        const bool is985 = s["is_985"].toInt(), is211 = s["is_211"].toInt();
        if (!((levels.contains("985") && is985) || (levels.contains("211") && is211)
              || (levels.contains("normal") && !is985 && !is211)))
            return false;
    }
    const QStringList master = f.list(QStringLiteral("master_level"));
    if (!master.isEmpty() && !anyBand(s["to_master_ratio"].toDouble(), master))
        return false;
    const QStringList abroad = f.list(QStringLiteral("sch_abroad_level"));
    if (!abroad.isEmpty() && !anyBand(s["abroad_ratio"].toDouble(), abroad))
        return false;
    const QStringList gender = f.list(QStringLiteral("sch_gender_level"));
    return gender.isEmpty() || anyBand(s["female_ratio"].toDouble(), gender);
}

bool Recommender::majorMatches(const QJsonObject &m, const RequestFields &f)
{
    const QStringList types = f.list(QStringLiteral("major_type"));
    if (!types.isEmpty() && !types.contains(m["major_cate"].toString()) && !types.contains(m["major_second_cate"].toString()))
        return false;
    const QStringList gender = f.list(QStringLiteral("major_gender_level"));
    if (!gender.isEmpty() && !anyBand(m["female_ratio"].toDouble(), gender))
        return false;
    // A major's abroad_level is a stored label and not a ratio, so it is compared as text, and an
    // unknown value matches nothing instead of throwing.
    const QStringList abroad = f.list(QStringLiteral("major_abroad_level"));
    return abroad.isEmpty() || abroad.contains(m["abroad_level"].toString());
}

Recommender::Result Recommender::recommend(const Profile &p, const RequestFields &f, qint64 uid) const
{
    const Catalogue &cat = m_ctx.catalogue;
    // The reach limits are written for a 750-point exam and scaled to the province: a maximum of
    // 660 gives k = 0.88, so -50 and 120 become -44 and 105.6.
    const double k = p.province->maxScore / 750.0;
    const QString cp = f.text(QStringLiteral("cp_result"));
    static const QRegularExpression cpPattern(QStringLiteral("^[EI][SN][TF][JP]$"));
    // An empty value is allowed and leaves no major marked as suited.
    if (!cp.isEmpty() && !cpPattern.match(cp).hasMatch())
        throw ApiError{ApiError::ParameterError, QStringLiteral("unknown personality type")};
    const QStringList suited = suitedCategories(cp);

    // Schools of the asked batch within reach of the score.
    QList<const QJsonObject *> schools;
    // Pointers to the records are kept after the loops, so schools() and majors() must return
    // references to lasting data.
    for (const QJsonObject &s : cat.schools()) {
        if (s["diploma"].toString() != p.diploma)
            continue;
        const int avg = cat.schoolScore(s, *p.province, p.wl);
        const int diff = p.score - avg;
        // With a 750-point maximum, a school averaging 600 stays for scores from 550 to 720.
        if (diff < -50 * k || diff > 120 * k)
            continue;
        // Only "bk" schools are sorted into batches, so "zk1" and "zk2" find the same schools.
        if (p.diploma == QLatin1String("bk")) {
            QString schoolBatch;
            // The first "bk" line that the average reaches decides, so the lines must run from
            // highest to lowest. With lines at 520 and 430, an average of 500 passes over the
            // first and takes the second.
            for (const Catalogue::BatchLine &line : p.province->lines)
                if (line.diploma == QLatin1String("bk") && avg >= line.line(p.wl)) {
                    schoolBatch = line.batch;
                    break;
                }
            // A school below all the lines counts as "bk2", so it can still be found.
            if (schoolBatch.isEmpty())
                schoolBatch = QStringLiteral("bk2");
            // The prefix test lets a finer request find a coarser batch: asking for "bk2a" keeps
            // "bk2" schools, but asking for "bk2" doesn't keep "bk2a" schools.
            if (schoolBatch != p.batch && !(p.batch.startsWith(schoolBatch)))
                continue;
        }
        if (schoolMatches(s, f))
            schools.append(&s);
    }
    QList<const QJsonObject *> majors;
    for (const QJsonObject &m : cat.majors())
        if (m["diploma"].toString() == p.diploma && majorMatches(m, f))
            majors.append(&m);

    const Items::Viewer viewer{p.province, p.wl, p.score};
    const QSet<QString> schCollected = Items::collected(m_ctx, uid, QStringLiteral("sch"));
    const QSet<QString> majCollected = Items::collected(m_ctx, uid, QStringLiteral("major"));

    Result out;
    QHash<QString, QList<QJsonObject>> offeredBy; // major id -> school items teaching it
    QList<QJsonObject> schoolItems;
    for (const QJsonObject *s : std::as_const(schools)) {
        QJsonObject item = Items::school(m_ctx, *s, viewer, schCollected);
        int count = 0;
        QString first;
        for (const QJsonObject *m : std::as_const(majors)) {
            if (!cat.offers(*s, *m))
                continue;
            if (!count++)
                first = (*m)["major_name"].toString();
            // The item is copied before its major count and name are filled in below. The major
            // items read just its safe_ratio, sch_name and avg_score, which are set already.
            offeredBy[(*m)["major_id"].toString()].append(item);
        }
        if (!count)
            continue; // nothing left to study there under the major conditions
        item["match_major_cnt"] = count;
        item["match_major_name"] = first;
        schoolItems.append(item);
    }
    // This needs a finished offeredBy, so it can't be merged into the school loop.
    for (const QJsonObject *m : std::as_const(majors)) {
        const QList<QJsonObject> at = offeredBy.value((*m)["major_id"].toString());
        if (at.isEmpty())
            continue;
        QJsonObject item = Items::major(*m, majCollected);
        // On a tie max_element() returns the first, so the school that comes earlier in the
        // catalogue supplies the name and average.
        const auto best = std::max_element(at.begin(), at.end(), [](const QJsonObject &a, const QJsonObject &b) {
            return a["safe_ratio"].toDouble() < b["safe_ratio"].toDouble();
        });
        item["match_sch_cnt"] = int(at.size());
        // The divisor can't be 0, since a major in offeredBy means that at least one school item
        // was added. A major at 3 of 7 schools gets 0.429.
        item["match_ratio"] = std::round(1000.0 * double(at.size()) / double(schoolItems.size())) / 1000;
        item["female_ratio"] = (*m)["female_ratio"];
        item["match_sch_name"] = (*best)["sch_name"];
        item["avg_score"] = (*best)["avg_score"];
        // This figure is made from the school count alone: 3 schools give 145.
        item["people_cnt"] = 40 + int(at.size()) * 35;
        item["is_recommend"] = suited.contains((*m)["major_cate"].toString());
        out.majors.append(item);
    }

    const QString schSort = f.optionalOneOf(QStringLiteral("sch_sortby"),
                                            {"total_rank", "touch_ratio", "salary_ratio", "female_ratio"}, "total_rank");
    // Two of the sort names differ from the item's keys and are mapped here; the other two are
    // keys themselves.
    const QString schKey = schSort == QLatin1String("total_rank") ? QStringLiteral("sch_rank_index")
                         : schSort == QLatin1String("touch_ratio") ? QStringLiteral("safe_ratio") : schSort;
    // The default direction depends on the sort: a small rank is a good one, so ranks ascend while
    // ratios descend.
    const bool schAsc = f.optionalOneOf(QStringLiteral("sch_orderby"), {"asc", "desc"},
                                        schSort == QLatin1String("total_rank") ? "asc" : "desc") == QLatin1String("asc");
    // Each page request sorts anew. The stable sort keeps equal items in catalogue order, so
    // successive pages fit together.
    std::stable_sort(schoolItems.begin(), schoolItems.end(), [&](const QJsonObject &a, const QJsonObject &b) {
        const double x = a[schKey].toDouble(), y = b[schKey].toDouble();
        return schAsc ? x < y : x > y;
    });
    out.schools = schoolItems;

    const QString majSort = f.optionalOneOf(QStringLiteral("major_sortby"),
                                            {"salary", "salary5", "avg_score", "match_sch_cnt", "match_ratio", "female_ratio"}, QString());
    const bool majAsc = f.optionalOneOf(QStringLiteral("major_orderby"), {"asc", "desc"}, "desc") == QLatin1String("asc");
    std::stable_sort(out.majors.begin(), out.majors.end(), [&](const QJsonObject &a, const QJsonObject &b) {
        // In this default order major_orderby has no effect, although its value is still read
        // above.
        if (majSort.isEmpty()) { // suited majors first, then by salary
            if (a["is_recommend"].toBool() != b["is_recommend"].toBool())
                return a["is_recommend"].toBool();
            return a["salary5"].toInt() > b["salary5"].toInt();
        }
        const double x = a[majSort].toDouble(), y = b[majSort].toDouble();
        return majAsc ? x < y : x > y;
    });
    return out;
}

QJsonArray Recommender::page(const QList<QJsonObject> &items, const RequestFields &f)
{
    const qint64 start = f.optionalInt(QStringLiteral("start"), 0, 0, 100000);
    const qint64 count = f.optionalInt(QStringLiteral("count"), 20, 1, 50);
    QJsonArray out;
    // A start past the end gives an empty array, and the last page may be short: of 45 items,
    // start 40 with count 20 returns 5.
    for (qint64 i = start; i < items.size() && i < start + count; ++i)
        out.append(items.at(i));
    return out;
}
