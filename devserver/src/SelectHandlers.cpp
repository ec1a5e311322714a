/*
 * Answers three POST list requests by filtering the catalogue in memory with the request's form
 * fields. Each handler builds the whole matching list, takes its size as the count, and cuts out
 * one page for the answer, so the count covers every page. The pair list runs the school and major
 * filters unsorted on the same request, joins the results through the catalogue's check of what a
 * school teaches, and sorts the pairs itself. Malformed ranges, ratios and batches leave the
 * filters as a thrown ApiError, not as an empty list.
 */
#include "SelectHandlers.h"

#include "ApiError.h"
#include "Catalogue.h"
#include "Envelope.h"
#include "Items.h"
#include "Recommender.h"
#include "RequestFields.h"
#include "Router.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace {

// Both ends are inclusive. The 1e-9 tolerance keeps a stored share that equals a bound from being
// dropped when the bound comes from a division, such as 30 / 100, and differs in the last digit.
struct Range
{
    double from = 0;
    double to = 0;
    bool contains(double v) const { return v >= from - 1e-9 && v <= to + 1e-9; }
};

// "lower,upper"; the fallback when absent or empty; 10002 when not two numbers in order.
Range range(const RequestFields &f, const QString &name, Range fallback)
{
    const QString text = f.optional(name, 64).trimmed();
    if (text.isEmpty())
        return fallback;
    // Splitting keeps empty parts, so "5," gives two parts and fails on the second number, while
    // "1,2,3" gives three and fails on the size. The value() calls yield an empty string for a
    // missing part, so "5" fails to convert instead of reading past the list.
    const QStringList parts = text.split(u',');
    bool okFrom = false, okTo = false;
    const Range r{parts.value(0).toDouble(&okFrom), parts.value(1).toDouble(&okTo)};
    // Equal bounds pass, so "5,5" asks for exactly that value.
    if (parts.size() != 2 || !okFrom || !okTo || r.from > r.to)
        throw ApiError{ApiError::ParameterTypeError, name + QStringLiteral(" is not a range")};
    return r;
}

// A share range sent either as fractions (upper bound up to 1) or as percentages (upper bound above 1).
Range shareRange(const RequestFields &f, const QString &name, Range fallback)
{
    Range r = range(f, name, fallback);
    // The upper bound alone decides the unit for both ends: "30,60" becomes 0.3 to 0.6, and
    // "0.3,0.6" stays as it is. "0,1" therefore means every share, not 0 to 1 percent.
    if (r.to > 1.0 + 1e-9) {
        r.from /= 100.0;
        r.to /= 100.0;
    }
    return r;
}

// "a,b,c" without empty entries.
QStringList csv(const RequestFields &f, const QString &name)
{
    QStringList out;
    // Entries are trimmed, so " a ,,b" gives a and b. The callers take an empty result as no
    // condition at all.
    for (const QString &v : f.optional(name, 2048).split(u','))
        if (!v.trimmed().isEmpty())
            out << v.trimmed();
    return out;
}

// An optional whole number sent as text: empty or absent gives the fallback.
qint64 number(const RequestFields &f, const QString &name, qint64 fallback, qint64 min, qint64 max)
{
    // Blank text is caught first, so it never reaches the parsing of a required number. The
    // fallback is returned as given, without a check against min and max.
    if (f.optional(name, 32).trimmed().isEmpty())
        return fallback;
    return f.requiredInt(name, min, max);
}

// An optional ratio sent as text: checked when present, not used further.
void checkRatio(const RequestFields &f, const QString &name)
{
    const QString text = f.optional(name, 32).trimmed();
    bool ok = true;
    // The comma expression runs the conversion only for its ok flag and drops the number. Empty
    // text stops at the first test and passes.
    if (!text.isEmpty() && (text.toDouble(&ok), !ok))
        throw ApiError{ApiError::ParameterTypeError, name + QStringLiteral(" is not a number")};
}

// Null means that no province was sent. Otherwise the pointer refers to the catalogue's own entry,
// which the caller does not own and which the school filter compares by address.
const Catalogue::Province *provinceOf(const Catalogue &cat, const RequestFields &f)
{
    const QString name = f.optional(QStringLiteral("loc_name"), 32);
    return name.isEmpty() ? nullptr : &cat.requireProvince(name);
}

// An empty or absent field ends up as "li", so callers see just the two values "li" and "wen".
QString trackOf(const RequestFields &f)
{
    return f.optionalOneOf(QStringLiteral("wl"), {"li", "wen", ""}, "li") == QLatin1String("wen") ? QStringLiteral("wen")
                                                                                                 : QStringLiteral("li");
}

// A batch takes precedence: when one is sent, the diploma field is not read. The first two
// characters of a batch code serve as the diploma, so each code in the known list has to begin
// with the value that the catalogue records carry.
QString diplomaOf(const RequestFields &f)
{
    const QString batch = f.optional(QStringLiteral("batch"), 16);
    if (!batch.isEmpty()) {
        // The code is checked whole before it is cut, because a wrong batch with a valid beginning
        // would otherwise pass as a diploma.
        if (!Recommender::batchCodes().contains(batch))
            throw ApiError{ApiError::ParameterError, QStringLiteral("unknown batch")};
        return batch.left(2);
    }
    return f.optionalOneOf(QStringLiteral("diploma"), {"bk", "zk", ""}, "bk") == QLatin1String("zk") ? QStringLiteral("zk")
                                                                                                     : QStringLiteral("bk");
}

// Turns the catalogue's wording into a number so that majors can be sorted by it. Wording that is
// not listed here, or missing, shares the lowest value, 0.3.
double jobWideRatio(const QString &wide)
{
    if (wide == QStringLiteral("很宽"))
        return 0.9;
    if (wide == QStringLiteral("较宽"))
        return 0.7;
    if (wide == QStringLiteral("一般"))
        return 0.5;
    return 0.3;
}

// The schools under the school list's conditions, each as an answer item.
QList<QJsonObject> schools(const Context &ctx, const RequestFields &f, bool sorted)
{
    const Catalogue &cat = ctx.catalogue;
    Items::Viewer viewer;
    viewer.province = provinceOf(cat, f);
    viewer.wl = trackOf(f);
    // The province's maximum is the upper limit for the score, so a score can be checked only with
    // a province. Without one the field is not read and the viewer keeps its default score.
    if (viewer.province)
        viewer.score = int(number(f, QStringLiteral("score"), 0, 0, viewer.province->maxScore));
    // The results of these two calls are dropped: the fields are checked as whole numbers in range
    // but do not narrow the list.
    number(f, QStringLiteral("grade_cnt"), 0, 0, 10000000);
    number(f, QStringLiteral("grade_rank"), 0, 0, 10000000);
    checkRatio(f, QStringLiteral("vip_bk_ratio"));
    checkRatio(f, QStringLiteral("bk_ratio"));
    const Range touch = range(f, QStringLiteral("touch_ratio"), {0, 1});
    // The default of 0 to 1 spans all shares. A record without the value reads as 0 and so passes
    // the default, but not a range that starts higher.
    const Range girls = shareRange(f, QStringLiteral("girl_ratio"), {0, 1});
    const Range graduate = shareRange(f, QStringLiteral("graduate_ratio"), {0, 1});
    const Range abroad = shareRange(f, QStringLiteral("abord_ratio"), {0, 1});
    const QString batch = f.optional(QStringLiteral("batch"), 16);
    // Schools are narrowed by diploma only when a batch is sent. Calling diplomaOf without one
    // would fall back to "bk" and hide the other schools from an unfiltered list.
    const QString diploma = batch.isEmpty() ? QString() : diplomaOf(f);
    const QStringList types = csv(f, QStringLiteral("sch_type"));
    const QStringList levels = csv(f, QStringLiteral("sch_level"));
    const QStringList regions = csv(f, QStringLiteral("region"));
    const QStringList areas = csv(f, QStringLiteral("area"));
    const QString city = f.optional(QStringLiteral("loc_city"), 32);
    QList<QJsonObject> out;
    for (const QJsonObject &s : cat.schools()) {
        if (!diploma.isEmpty() && s["diploma"].toString() != diploma)
            continue;
        if (!types.isEmpty() && !types.contains(s["sch_type"].toString()))
            continue;
        const bool is985 = s["is_985"].toInt(), is211 = s["is_211"].toInt();
        // The levels add up instead of narrowing each other: "985,normal" keeps the 985 schools
        // and those with neither mark, and drops a school that is only 211.
        if (!levels.isEmpty() && !((levels.contains("985") && is985) || (levels.contains("211") && is211)
                                   || (levels.contains("normal") && !is985 && !is211)))
            continue;
        const Catalogue::Province *home = cat.province(s["province"].toString());
        // A region entry may be the school's city id or the id of its province. The home pointer
        // is tested first because a province name may have no catalogue entry.
        if (!regions.isEmpty() && !regions.contains(s["city_id"].toString()) && !(home && regions.contains(home->id)))
            continue;
        // "province": the student's own province; "city": the student's own city ("region", the
        // neighbouring provinces, is not told apart here and narrows nothing).
        if (!areas.isEmpty() && !areas.contains(QStringLiteral("region"))) {
            // Province entries are compared by address, which relies on both lookups returning the
            // same stored object. If no province was sent, own is false, so "province" alone
            // leaves no school.
            const bool own = viewer.province && home == viewer.province;
            const bool ownCity = !city.isEmpty() && s["city"].toString() == city;
            if (!((areas.contains(QStringLiteral("province")) && own) || (areas.contains(QStringLiteral("city")) && ownCity)))
                continue;
        }
        if (!girls.contains(s["female_ratio"].toDouble()) || !graduate.contains(s["to_master_ratio"].toDouble())
            || !abroad.contains(s["abroad_ratio"].toDouble()))
            continue;
        // The chance is known only once the item is built for this viewer, so this test comes
        // after the conditions that need just the stored record.
        const QJsonObject item = Items::school(ctx, s, viewer);
        const double chance = item["safe_ratio"].toDouble();
        // Without a score there are no chances to narrow by.
        if (chance >= 0 && !touch.contains(chance))
            continue;
        out.append(item);
    }
    // The pair list stops here because it shares the sortby field but accepts other values, such
    // as "avg_score", that the list below does not contain.
    if (!sorted)
        return out;
    const QString sortby = f.optionalOneOf(QStringLiteral("sortby"), {"touch_ratio", "sch_rank", ""}, "touch_ratio");
    // Ranks sort ascending and chances descending. An empty sortby falls through to the chance,
    // and the stable sort keeps catalogue order among equals.
    std::stable_sort(out.begin(), out.end(), [&](const QJsonObject &a, const QJsonObject &b) {
        if (sortby == QLatin1String("sch_rank"))
            return a["sch_rank_index"].toInt() < b["sch_rank_index"].toInt();
        return a["safe_ratio"].toDouble() > b["safe_ratio"].toDouble();
    });
    return out;
}

// The majors under the major list's conditions, each as an answer item with its page.
QList<QJsonObject> majors(const Context &ctx, const RequestFields &f, bool sorted)
{
    // Both results are dropped: the calls only put the province and track fields through their
    // checks, as the major list does not depend on either.
    provinceOf(ctx.catalogue, f);
    trackOf(f);
    checkRatio(f, QStringLiteral("vip_bk_ratio"));
    checkRatio(f, QStringLiteral("bk_ratio"));
    // Unlike the school list, this one is always narrowed to one diploma, "bk" when neither batch
    // nor diploma says otherwise.
    const QString diploma = diplomaOf(f);
    const Range salary = range(f, QStringLiteral("salary"), {0, 1e9});
    const Range girls = shareRange(f, QStringLiteral("girl_ratio"), {0, 1});
    const QStringList types = csv(f, QStringLiteral("maj_type"));
    const QStringList abroad = csv(f, QStringLiteral("abord_degree"));
    QList<QJsonObject> out;
    for (const QJsonObject &m : ctx.catalogue.majors()) {
        if (m["diploma"].toString() != diploma)
            continue;
        // A type may name either level of the major's category, and a match on one is enough.
        if (!types.isEmpty() && !types.contains(m["major_cate"].toString()) && !types.contains(m["major_second_cate"].toString()))
            continue;
        if (!abroad.isEmpty() && !abroad.contains(m["abroad_level"].toString()))
            continue;
        if (!salary.contains(m["salary5"].toDouble()) || !girls.contains(m["female_ratio"].toDouble()))
            continue;
        QJsonObject item = Items::major(m);
        // The base address ends in a slash, so the path is appended without one. It is read for
        // each request because it is filled in only after the server has its port.
        item["url"] = QString(ctx.baseUrl + QStringLiteral("major/") + m["major_id"].toString());
        item["job_wide_ratio"] = jobWideRatio(m["job_wide"].toString());
        out.append(item);
    }
    if (!sorted)
        return out;
    const QString sortby = f.optionalOneOf(QStringLiteral("sortby"), {"salary5", "job_wide_ratio", ""}, "salary5");
    // The sort key doubles as the item's field name, which is why job_wide_ratio has to be stored
    // in the item above.
    const QString key = sortby == QLatin1String("job_wide_ratio") ? sortby : QStringLiteral("salary5");
    std::stable_sort(out.begin(), out.end(), [&](const QJsonObject &a, const QJsonObject &b) {
        return a[key].toDouble() > b[key].toDouble();
    });
    return out;
}

// The school-major pairs: each school of the school conditions with each major of the major
// conditions that it teaches.
QList<QJsonObject> wishes(const Context &ctx, const RequestFields &f)
{
    const Catalogue &cat = ctx.catalogue;
    // Both filters read the same request, so shared fields act twice: girl_ratio has to fit the
    // school's share and also the major's own share, and a batch narrows both lists.
    const QList<QJsonObject> schoolItems = schools(ctx, f, false);
    const QList<QJsonObject> majorItems = majors(ctx, f, false);
    Items::Viewer viewer;
    viewer.province = provinceOf(cat, f);
    viewer.wl = trackOf(f);
    QList<QJsonObject> out;
    for (const QJsonObject &si : schoolItems) {
        // The answer items carry only what the client sees, so the full records are fetched again
        // by id. A pair with a missing record is skipped.
        const QJsonObject *s = cat.school(si["sch_id"].toString());
        // Each remaining school is tried with each remaining major before any paging: 20 schools
        // and 30 majors cost 600 checks.
        for (const QJsonObject &mi : majorItems) {
            const QJsonObject *m = cat.major(mi["major_id"].toString());
            if (!s || !m || !cat.offers(*s, *m))
                continue;
            const QJsonObject at = Items::majorAtSchool(ctx, *s, *m, viewer);
            out.append(QJsonObject{{"sch_id", si["sch_id"]},
                                   {"sch_name", si["sch_name"]},
                                   {"avg_score", at["avg_score"]},
                                   {"major_id", mi["major_id"]},
                                   {"major_name", mi["major_name"]},
                                   {"salary5", mi["salary5"]},
                                   {"url", QString(ctx.baseUrl + QStringLiteral("school_major/") + si["sch_id"].toString()
                                                   + u'/' + mi["major_id"].toString())}});
        }
    }
    const QString sortby = f.optionalOneOf(QStringLiteral("sortby"), {"avg_score", "salary5", ""}, "avg_score");
    // The accepted sort values equal the field names of the pairs, so the value itself serves as
    // the key. Pairs without a number in that field read as 0 and come after the positive ones.
    const QString key = sortby.isEmpty() ? QStringLiteral("avg_score") : sortby;
    std::stable_sort(out.begin(), out.end(), [&](const QJsonObject &a, const QJsonObject &b) {
        return a[key].toDouble() > b[key].toDouble();
    });
    return out;
}

} // namespace

void SelectHandlers::install(Router &router)
{
    // The handlers capture the context through this local reference and not this object, so it is
    // the context that has to outlive the router's handlers.
    Context &ctx = m_ctx;

    router.post(QStringLiteral("/api/filter_sch"), [&ctx](const RequestFields &f) {
        const QList<QJsonObject> items = schools(ctx, f, true);
        return Envelope::ok(QJsonObject{{"sch_list", Recommender::page(items, f)}, {"count", int(items.size())}, {"year", Items::kYear}});
    });

    router.post(QStringLiteral("/api/filter_major"), [&ctx](const RequestFields &f) {
        const QList<QJsonObject> items = majors(ctx, f, true);
        return Envelope::ok(QJsonObject{{"major_list", Recommender::page(items, f)}, {"count", int(items.size())}});
    });

    router.post(QStringLiteral("/api/filter_zy"), [&ctx](const RequestFields &f) {
        const QList<QJsonObject> items = wishes(ctx, f);
        return Envelope::ok(QJsonObject{{"sch_major_list", Recommender::page(items, f)}, {"count", int(items.size())}});
    });
}
