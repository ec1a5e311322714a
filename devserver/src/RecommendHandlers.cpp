/*
 * Answers requests for schools and majors, either by running the Recommender on the request's
 * conditions or by filtering the catalogue directly. The school handlers collect all matching
 * items first; schoolPage() then cuts out the asked page and reports the size of the whole list,
 * so a client can tell how much is left. No route here demands a user, and a uid serves only to
 * set the collected marks.
 */
#include "RecommendHandlers.h"

#include "Accounts.h"
#include "ApiError.h"
#include "Envelope.h"
#include "Items.h"
#include "Recommender.h"
#include "RequestFields.h"
#include "Router.h"

namespace {

// A finder value: a list string or one plain value.
QStringList values(const RequestFields &f, const QString &name)
{
    // An absent value and "any" both give an empty list, which the finder takes as no condition.
    // Text that starts with a bracket is left to f.list(), while a plain 11 becomes a list of one.
    const QString text = f.optional(name, 2048);
    if (text.isEmpty() || text == QLatin1String("any"))
        return {};
    return text.startsWith(u'[') ? f.list(name) : QStringList{text};
}

// A school teaches a catalogue category or second category when it offers one of its majors.
bool offersCategory(const Catalogue &cat, const QJsonObject &school, const QString &category)
{
    for (const QJsonObject &m : cat.majors())
        if ((m["major_cate"].toString() == category || m["major_second_cate"].toString() == category) && cat.offers(school, m))
            return true;
    return false;
}

// A band that is open at one end uses -1 or 2 as its bound. Both lie outside the 0 to 1 of a
// ratio, so 0 and 1 themselves still match.
struct Band
{
    const char *value;
    double from; // inclusive
    double to;   // exclusive
};

// "all" passes everything; a known band passes the ratios inside it.
bool inBand(const QString &chosen, double ratio, std::initializer_list<Band> bands)
{
    if (chosen == QLatin1String("all"))
        return true;
    for (const Band &b : bands)
        if (chosen == QLatin1String(b.value))
            return ratio >= b.from && ratio < b.to;
    // A value without a row filters nothing. The choices are restricted by optionalOneOf() in the
    // handler, so a choice added there needs a row in the band table too.
    return true;
}

QJsonObject schoolPage(const QList<QJsonObject> &items, const RequestFields &f)
{
    return QJsonObject{{"sch_list", Recommender::page(items, f)}, {"count", int(items.size())}, {"year", Items::kYear}};
}

} // namespace

void RecommendHandlers::install(Router &router)
{
    Context &ctx = m_ctx;

    router.post(QStringLiteral("/api/native_get_recommond"), [&ctx](const RequestFields &f) {
        const QString type = f.requiredOneOf(QStringLiteral("filter_type"), {"num", "sch", "major"});
        const qint64 uid = ctx.accounts.optionalUser(f);
        const Recommender recommender(ctx);
        const Recommender::Profile profile = recommender.profile(f);
        const Recommender::Result result = recommender.recommend(profile, f, uid);
        QJsonObject data{{"sch_total", int(result.schools.size())}, {"major_total", int(result.majors.size())},
                         {"batch", profile.batch}};
        // For "num" neither list is added, and the answer holds just the two totals and the batch.
        if (type == QLatin1String("sch"))
            data["sch_list"] = Recommender::page(result.schools, f);
        else if (type == QLatin1String("major"))
            data["major_list"] = Recommender::page(result.majors, f);
        return Envelope::ok(data);
    });

    router.post(QStringLiteral("/api/native_get_major_recommond_sch"), [&ctx](const RequestFields &f) {
        const QJsonObject *major = ctx.catalogue.major(f.required(QStringLiteral("major_id"), 16));
        if (!major)
            throw ApiError{ApiError::ParameterError, QStringLiteral("unknown major")};
        const qint64 uid = ctx.accounts.optionalUser(f);
        QList<QJsonObject> teaching;
        if (!f.has(QStringLiteral("loc_name")) || !f.has(QStringLiteral("score"))) {
            // No stored filter: the schools teaching the major, by rank, without chances.
            Items::Viewer viewer;
            // The viewer's province stays null here, so Items::school() keeps the national scores
            // and leaves safe_ratio at -1.
            viewer.wl = f.track();
            for (const QJsonObject &s : ctx.catalogue.schools())
                if (ctx.catalogue.offers(s, *major))
                    teaching.append(Items::school(ctx, s, viewer));
            return Envelope::ok(schoolPage(teaching, f));
        }
        const Recommender recommender(ctx);
        const Recommender::Result result = recommender.recommend(recommender.profile(f), f, uid);
        // offers() works on catalogue records, so each result item is traced back to its record by
        // id. Filtering keeps the order that recommend() has sorted.
        for (const QJsonObject &item : result.schools)
            if (const QJsonObject *s = ctx.catalogue.school(item["sch_id"].toString()); s && ctx.catalogue.offers(*s, *major))
                teaching.append(item);
        return Envelope::ok(schoolPage(teaching, f));
    });

    // The school finder: plain conditions over the whole catalogue.
    router.post(QStringLiteral("/api/native_get_filter_sch"), [&ctx](const RequestFields &f) {
        const Catalogue &cat = ctx.catalogue;
        Items::Viewer viewer;
        if (f.has(QStringLiteral("loc_name")))
            viewer.province = &cat.requireProvince(f.required(QStringLiteral("loc_name"), 32));
        viewer.wl = f.optionalOneOf(QStringLiteral("wl"), {"li", "wen"}, "li");
        // The score needs the province's maxScore as its limit. Without a province it stays 0, and
        // no chance is worked out.
        if (viewer.province)
            viewer.score = int(f.optionalInt(QStringLiteral("score"), 0, 0, viewer.province->maxScore));
        const QStringList regions = values(f, QStringLiteral("region"));
        const QStringList types = values(f, QStringLiteral("sch_type"));
        const QStringList levels = values(f, QStringLiteral("sch_level"));
        const QString batch = f.optional(QStringLiteral("batch"), 16);
        const QString major = f.optional(QStringLiteral("major"), 64);
        const QString touch = f.optionalOneOf(QStringLiteral("touch_level"), {"all", "chong", "wen", "bao", "nan"}, "all");
        const QString gender = f.optionalOneOf(QStringLiteral("gender_level"), {"all", "female_gt", "male_gt", "balanced"}, "all");
        const QString master = f.optionalOneOf(QStringLiteral("master_level"),
                                               {"all", "lt20", "in20-30", "in30-40", "in40-50", "gt50"}, "all");
        const QString abroad = f.optionalOneOf(QStringLiteral("abroad_level"), {"all", "lt5", "gt5", "gt10", "gt20"}, "all");
        const QSet<QString> collected = Items::collected(ctx, ctx.accounts.optionalUser(f), QStringLiteral("sch"));
        QList<QJsonObject> items;
        for (const QJsonObject &s : cat.schools()) {
            const Catalogue::Province *home = cat.province(s["province"].toString());
            // A region may be a province's name or its id. A school whose province the catalogue
            // doesn't know can match by name only.
            if (!regions.isEmpty() && !regions.contains(s["province"].toString()) && !(home && regions.contains(home->id)))
                continue;
            if (!types.isEmpty() && !types.contains(s["sch_type"].toString()))
                continue;
            const bool famous = s["is_985"].toInt() || s["is_211"].toInt();
            // The chosen levels are alternatives, so one fitting level is enough. "normal" means
            // neither mark: with "211" and "normal" chosen, a school marked 985 but not 211 is
            // dropped.
            if (!levels.isEmpty() && !(levels.contains("985") && s["is_985"].toInt()) && !(levels.contains("211") && s["is_211"].toInt())
                && !(levels.contains("normal") && !famous))
                continue;
            // Only the first two letters count, so "bk1" and "bk2" both keep every school whose
            // diploma is "bk".
            if (!batch.isEmpty() && batch != QLatin1String("all") && s["diploma"].toString() != batch.left(2))
                continue;
            if (!major.isEmpty() && !offersCategory(cat, s, major))
                continue;
            // Lower bounds are inclusive, so 0.55 counts as female_gt and 0.45 as balanced.
            if (!inBand(gender, s["female_ratio"].toDouble(), {{"female_gt", 0.55, 2}, {"male_gt", -1, 0.45}, {"balanced", 0.45, 0.55}}))
                continue;
            if (!inBand(master, s["to_master_ratio"].toDouble(),
                        {{"lt20", -1, 0.2}, {"in20-30", 0.2, 0.3}, {"in30-40", 0.3, 0.4}, {"in40-50", 0.4, 0.5}, {"gt50", 0.5, 2}}))
                continue;
            // The upper bands overlap, unlike the master bands: 0.25 passes gt5, gt10 and gt20,
            // while 0.15 fails gt20 alone.
            if (!inBand(abroad, s["abroad_ratio"].toDouble(), {{"lt5", -1, 0.05}, {"gt5", 0.05, 2}, {"gt10", 0.1, 2}, {"gt20", 0.2, 2}}))
                continue;
            // difficult_level comes from the viewer's chance and exists only once the item is
            // built, so the touch test has to follow the others.
            QJsonObject item = Items::school(ctx, s, viewer, collected);
            if (touch != QLatin1String("all") && item["difficult_level"].toString() != touch)
                continue;
            items.append(item);
        }
        return Envelope::ok(schoolPage(items, f));
    });

    router.get(QStringLiteral("/api/get_dream_sch"), [&ctx](const RequestFields &f) {
        const Catalogue::Province &province = ctx.catalogue.requireProvince(f.required(QStringLiteral("loc_name"), 32));
        // The lower limit of 1 matters, because Items::school() takes a score of 0 as unknown and
        // would leave out the chances.
        const Items::Viewer viewer{&province, f.track(),
                                   int(f.requiredInt(QStringLiteral("score"), 1, province.maxScore))};
        // Every "bk" school is listed, however far its average is from the score; recommend()
        // would drop those out of reach.
        QList<QJsonObject> items;
        for (const QJsonObject &s : ctx.catalogue.schools())
            if (s["diploma"].toString() == QLatin1String("bk"))
                items.append(Items::school(ctx, s, viewer));
        return Envelope::ok(schoolPage(items, f));
    });
}
