/*
 * Answers the requests about schools, majors, careers, search and personality types from the
 * in-memory catalogue. A typical handler first turns the ids of the request into catalogue
 * objects, with an ApiError for an unknown one, then reads who is asking (province, track, score,
 * signed-in user), builds the JSON and wraps it with Envelope::ok. Figures the catalogue lacks are
 * derived from salaries and from hashes of ids, so related pages agree with one another. The
 * handlers hold a reference to the context alone, which must outlive the router.
 */
#include "CatalogueHandlers.h"

#include "Accounts.h"
#include "ApiError.h"
#include "Catalogue.h"
#include "Envelope.h"
#include "Items.h"
#include "RequestFields.h"
#include "Router.h"

#include <QJsonArray>
#include <QList>

#include <algorithm>
#include <QRegularExpression>

namespace {

// Returns a reference into the catalogue's list, so callers need no null check and must not keep
// it past the catalogue. An unknown id ends the request here with ParameterError.
const QJsonObject &schoolOf(const Context &ctx, const RequestFields &f)
{
    const QJsonObject *s = ctx.catalogue.school(f.required(QStringLiteral("sch_id"), 16));
    if (!s)
        throw ApiError{ApiError::ParameterError, QStringLiteral("unknown school")};
    return *s;
}

const QJsonObject &majorOf(const Context &ctx, const RequestFields &f)
{
    const QJsonObject *m = ctx.catalogue.major(f.required(QStringLiteral("major_id"), 16));
    if (!m)
        throw ApiError{ApiError::ParameterError, QStringLiteral("unknown major")};
    return *m;
}

// Unlike requireProvince, an unknown province is no error here: the viewer then has a null
// province and keeps its default score. The score is read only with a province, because the
// province's maximum is its upper bound.
Items::Viewer viewerOf(const Context &ctx, const RequestFields &f)
{
    Items::Viewer viewer;
    viewer.province = ctx.catalogue.province(f.text(QStringLiteral("loc_name")));
    viewer.wl = f.track();
    if (viewer.province)
        viewer.score = int(f.optionalInt(QStringLiteral("score"), 0, 0, viewer.province->maxScore));
    return viewer;
}

// Salary by years after graduation, from the five-year figure.
QJsonArray salaryYears(int salary5)
{
    QJsonArray years;
    // The percentage is 55 plus 9 per year, counted up to 8 years, so year 5 gives exactly 100 and
    // returns the input. For 8000 the list is 4400, 5120, 5840, 6560, 8000 and, with the cap,
    // 10160 for year 10. The integer division drops fractions.
    for (int y : {0, 1, 2, 3, 5, 10})
        years.append(QJsonObject{{"after_graduation_year", y}, {"salary", salary5 * (55 + std::min(y, 8) * 9) / 100}});
    return years;
}

// Employment figures of a school ("sch"), a major ("major") or a school-major ("schmaj"): the
// statistics, its salary by years against all of its kind, and where the graduates went.
QJsonObject employment(int salary5, const QString &kind, const QString &seed)
{
    // The baseline that the salary is compared with; it fills both the statistics and the general
    // salary curve below.
    const int general = 8000;
    const int sample = 300 + int(qHash(seed) % 2000);
    const uint h = qHash(seed);
    // Different parts of one hash drive the two shares, so they vary independently: h = 47 gives
    // 0.2 + 7 / 100 = 0.27 for IT and, from 47 / 20 = 2, 0.12 for finance. With the two fixed
    // shares the list stays below 1 for any hash.
    const double it = 0.2 + (h % 20) / 100.0, finance = 0.1 + (h / 20 % 15) / 100.0;
    const QJsonArray industries{QJsonObject{{"industry_name", QStringLiteral("互联网/IT")}, {"ratio", it}},
                                QJsonObject{{"industry_name", QStringLiteral("金融")}, {"ratio", finance}},
                                QJsonObject{{"industry_name", QStringLiteral("教育")}, {"ratio", 0.12}},
                                QJsonObject{{"industry_name", QStringLiteral("制造业")}, {"ratio", 0.08}}};
    // The kind becomes part of a key, such as "sch_salary_year_list" or "schmaj_salary_year_list",
    // so a new kind changes the shape of the answer.
    return QJsonObject{{"stat_item", QJsonObject{{"salary5", salary5}, {"general", general}, {"general_salary5", general},
                                                 {"sample_count", sample}}},
                       {kind + QStringLiteral("_salary_year_list"), salaryYears(salary5)},
                       {"general_salary_year_list", salaryYears(general)},
                       {"ind_info_list", industries},
                       {"city_list", QJsonArray{QJsonObject{{"city_name", QStringLiteral("北京")}, {"ratio", 0.18 + (h % 10) / 100.0}},
                                                QJsonObject{{"city_name", QStringLiteral("上海")}, {"ratio", 0.15}},
                                                QJsonObject{{"city_name", QStringLiteral("深圳")}, {"ratio", 0.11}},
                                                QJsonObject{{"city_name", QStringLiteral("杭州")}, {"ratio", 0.07}}}}};
}

// What the major and school-major intro tabs show of a major: its introduction, its gender figures
// and up to four majors of the same kind.
void addMajorIntro(const Context &ctx, const QJsonObject &m, QJsonObject &data)
{
    // The counts are split from a sample of 40 to 439 people. Men are the remainder after the
    // truncated number of women, so both add up to the sample: 101 people at a ratio of 0.4 are 40
    // women and 61 men.
    const double female = m["female_ratio"].toDouble();
    const int sample = 40 + int(qHash(m["major_id"].toString()) % 400);
    data["major_intro"] = m["intro"];
    data["gender_info"] = QJsonObject{{"female_ratio", female}, {"male_ratio", 1 - female},
                                      {"female_count", int(sample * female)}, {"male_count", sample - int(sample * female)}};
    QJsonArray similar;
    // Takes the first matches in catalogue order and leaves out the major itself.
    for (const QJsonObject &other : ctx.catalogue.majors()) {
        if (similar.size() >= 4)
            break;
        if (other["major_id"] != m["major_id"] && other["major_cate"] == m["major_cate"] && other["diploma"] == m["diploma"])
            similar.append(QJsonObject{{"major_id", other["major_id"]}, {"major_name", other["major_name"]},
                                       {"major_second_cate", other["major_second_cate"]}, {"diploma_type", other["diploma"]}});
    }
    data["similar_major_list"] = similar;
}

// The jobs of a major's graduates, by career name (major answer) or by job category (school-major).
QJsonArray jobs(const QString &nameKey, const QString &seed)
{
    static const char *const names[] = {"软件工程师", "产品经理", "数据分析师", "销售代表", "教师"};
    const uint h = qHash(seed);
    QJsonArray list;
    // The hash picks the starting name and the list goes round from there, while the shares fall
    // by 4 points a step. With h % 5 = 2 it starts at the third name with 0.24 and ends with 0.08.
    for (int i = 0; i < 5; ++i)
        list.append(QJsonObject{{nameKey, QString::fromUtf8(names[(h + i) % 5])}, {"ratio", (22 - i * 4 + int(h % 5)) / 100.0}});
    return list;
}

QJsonArray scoreHistory(int avg)
{
    QJsonArray list;
    // Newest year first, three in all, 3 points lower for each year back. An average of 600 gives
    // 600, 597 and 594, with "score" 12 points above the average and "toudang_score" 6 below it in
    // the same year.
    for (int year = Items::kYear; year > Items::kYear - 3; --year)
        list.append(QJsonObject{{"year", year}, {"avg_score", avg - (Items::kYear - year) * 3},
                                {"score", avg + 12 - (Items::kYear - year) * 3},
                                {"toudang_score", avg - 6 - (Items::kYear - year) * 3}, {"people_cnt", 40 + year % 7 * 5}});
    return list;
}

// This form gives the career's number as its id and its job_cate as the category, whereas
// careerRow and the detail page put the name and the trade under the same two keys.
QJsonObject career(const QJsonObject &c, bool marked)
{
    return QJsonObject{{"zhineng_id", c["zhineng_id"]}, {"zhineng_name", c["name"]}, {"job_cate", c["job_cate"]},
                       {"salary", c["salary"]}, {"desc", c["desc"]}, {"is_mark", marked}};
}

// Made-up figures of a career, the same on every request.
struct Figures
{
    int male = 0;
    int female = 0;
    double bkRatio = 0;
    double masterRatio = 0;
};

Figures figuresOf(const QJsonObject &c)
{
    // Remainder and quotient by 300 give two separate counts, 200 to 499 men and 150 to 449 women.
    // Their sum can't be zero, so callers may divide by it.
    const uint h = qHash(c["zhineng_id"].toString());
    Figures fig;
    fig.male = 200 + int(h % 300);
    fig.female = 150 + int(h / 300 % 300);
    fig.bkRatio = 0.5 + (h % 45) / 100.0;
    fig.masterRatio = 0.04 + (h / 7 % 40) / 100.0;
    return fig;
}

// A row of the career lists: the name is the career's id there, the trade one of the trade filter's.
QJsonObject careerRow(const QJsonObject &c, bool marked)
{
    // The list and the detail page both take their figures from here, so the female share of a
    // career is the same in both. The keys salary5, master_ratio and female_ratio are also the
    // ones the career list sorts by.
    const Figures fig = figuresOf(c);
    return QJsonObject{{"zhineng_id", c["name"]}, {"job_cate", c["trade"]}, {"salary5", c["salary"]},
                       {"master_ratio", fig.masterRatio}, {"female_ratio", double(fig.female) / (fig.male + fig.female)},
                       {"is_mark", marked}};
}

} // namespace

void CatalogueHandlers::install(Router &router)
{
    // A local reference for the lambdas to capture, so that none of them depends on this handler
    // object.
    Context &ctx = m_ctx;

    router.get(QStringLiteral("/api/native_get_sch_info"), [&ctx](const RequestFields &f) {
        const QJsonObject &s = schoolOf(ctx, f);
        const qint64 uid = ctx.accounts.optionalUser(f);
        return Envelope::ok(Items::school(ctx, s, viewerOf(ctx, f), Items::collected(ctx, uid, "sch")));
    });
    router.get(QStringLiteral("/api/native_get_sch_intro"), [&ctx](const RequestFields &f) {
        const QJsonObject &s = schoolOf(ctx, f);
        f.track();
        // A ratio of 0, which a missing field also gives, counts as unknown: both shares are then
        // sent as 0, where plain subtraction would claim a school of men only.
        const double female = s["female_ratio"].toDouble();
        return Envelope::ok(QJsonObject{{"sch_id", s["sch_id"]}, {"sch_name", s["sch_name"]}, {"intro", s["intro"]}, {"sch_intro", s["intro"]},
                                        {"sch_type", s["sch_type"]}, {"sch_loc", s["city"]},
                                        {"female_ratio", female}, {"male_ratio", female > 0 ? 1 - female : 0.0},
                                        {"sample_cnt", 300 + int(qHash(s["sch_id"].toString()) % 6000)},
                                        {"to_master_ratio", s["to_master_ratio"]}});
    });
    router.get(QStringLiteral("/api/native_get_sch_enroll"), [&ctx](const RequestFields &f) {
        const QJsonObject &s = schoolOf(ctx, f);
        const QJsonObject item = Items::school(ctx, s, viewerOf(ctx, f));
        QJsonArray majors;
        // The history of a major starts 3 points below the school's average, so it differs between
        // schools and not between the majors of one school.
        for (const QJsonObject &m : ctx.catalogue.majors())
            if (ctx.catalogue.offers(s, m))
                majors.append(QJsonObject{{"major_id", m["major_id"]}, {"major_name", m["major_name"]},
                                          {"score_list", scoreHistory(item["avg_score"].toInt() - 3)}});
        return Envelope::ok(QJsonObject{{"major_list", majors}, {"score_list", scoreHistory(item["avg_score"].toInt())},
                                        {"safe_ratio", item["safe_ratio"]}, {"toudang_score", item["toudang_score"]},
                                        {"toudang_year", item["toudang_year"]}, {"is_predict", false}});
    });
    router.get(QStringLiteral("/api/native_get_sch_employment"), [&ctx](const RequestFields &f) {
        const QJsonObject &s = schoolOf(ctx, f);
        f.track();
        QJsonObject data = employment(s["salary5"].toInt(), QStringLiteral("sch"), s["sch_id"].toString());
        QList<QJsonObject> offered;
        for (const QJsonObject &m : ctx.catalogue.majors())
            if (ctx.catalogue.offers(s, m))
                offered.append(m);
        // Sorting by the major's own salary also orders the figures sent, since the school's
        // salary is the same for all of them: 12000 for the major and 9000 for the school are
        // shown as 10500.
        std::sort(offered.begin(), offered.end(),
                  [](const QJsonObject &a, const QJsonObject &b) { return a["salary5"].toInt() > b["salary5"].toInt(); });
        QJsonArray ranked;
        for (const QJsonObject &m : offered.mid(0, 5))
            ranked.append(QJsonObject{{"major_id", m["major_id"]}, {"major_name", m["major_name"]},
                                      {"salary", (m["salary5"].toInt() + s["salary5"].toInt()) / 2}});
        data["salary_major_list"] = ranked;
        return Envelope::ok(data);
    });
    router.post(QStringLiteral("/api/native_get_sch_major"), [&ctx](const RequestFields &f) {
        const QJsonObject &s = schoolOf(ctx, f);
        f.optionalOneOf(QStringLiteral("wl"), {"li", "wen"}, "li");
        // Grouped by category, each major with its latest average score and admitted count.
        QJsonArray recommended;
        // A list of pairs, not a hash, keeps the categories in the order in which the catalogue
        // first brings them up.
        QList<QPair<QString, QJsonArray>> categories;
        const int base = Items::school(ctx, s, viewerOf(ctx, f))["avg_score"].toInt();
        for (const QJsonObject &m : ctx.catalogue.majors()) {
            if (!ctx.catalogue.offers(s, m))
                continue;
            QJsonObject item = Items::major(m);
            // One number from 0 to 19 per school and major moves both the score and the admitted
            // count. With a base of 600, a spread of 7 gives a score of 597 and 12 people.
            const int spread = int(qHash(s["sch_id"].toString() + m["major_id"].toString()) % 20);
            item["year"] = Items::kYear;
            item["score"] = base - 10 + spread;
            item["enroll_year"] = Items::kYear;
            item["people_cnt"] = 5 + spread;
            // The first three offered majors double as the recommendation. The item is copied, so
            // its fields have to be complete before this point.
            if (recommended.size() < 3)
                recommended.append(item);
            const QString cate = m["major_cate"].toString();
            auto it = std::find_if(categories.begin(), categories.end(), [&](const auto &c) { return c.first == cate; });
            if (it == categories.end())
                categories.append({cate, QJsonArray{item}});
            else
                it->second.append(item);
        }
        QJsonArray grouped;
        for (const auto &c : categories)
            grouped.append(QJsonObject{{"cate_name", c.first}, {"major_list", c.second}});
        return Envelope::ok(QJsonObject{{"major_list", grouped}, {"recommond_major_list", recommended}});
    });

    router.get(QStringLiteral("/api/native_get_major_info_intro"), [&ctx](const RequestFields &f) {
        const QJsonObject &m = majorOf(ctx, f);
        const qint64 uid = ctx.accounts.optionalUser(f);
        QJsonObject item = Items::major(m, Items::collected(ctx, uid, "major"));
        item["intro"] = m["intro"];
        // Takes the last four characters of the id, or the whole id if it is shorter: "10234"
        // becomes "080234".
        item["major_code"] = QStringLiteral("08%1").arg(m["major_id"].toString().right(4));
        addMajorIntro(ctx, m, item);
        return Envelope::ok(item);
    });
    // Two paths share one answer that carries employment and courses together. The lambda leaves
    // path uncaptured because the answer does not depend on it.
    for (const char *path : {"/api/native_get_major_employment", "/api/native_get_major_courses"})
        router.get(QString::fromLatin1(path), [&ctx](const RequestFields &f) {
            const QJsonObject &m = majorOf(ctx, f);
            QJsonObject data = employment(m["salary5"].toInt(), QStringLiteral("major"), m["major_id"].toString());
            data["course_list"] = QJsonArray{QStringLiteral("专业导论"), QStringLiteral("专业基础"), QStringLiteral("毕业实践")};
            data["zhineng_list"] = jobs(QStringLiteral("zhineng"), m["major_id"].toString());
            return Envelope::ok(data);
        });

    router.get(QStringLiteral("/api/native_get_schmaj_enroll"), [&ctx](const RequestFields &f) {
        const QJsonObject &s = schoolOf(ctx, f);
        const QJsonObject &m = majorOf(ctx, f);
        // One viewer serves both the school and the major, so the two halves of the answer speak
        // of the same province, track and score.
        const Items::Viewer viewer = viewerOf(ctx, f);
        const QJsonObject school = Items::school(ctx, s, viewer);
        const QJsonObject major = Items::majorAtSchool(ctx, s, m, viewer);
        return Envelope::ok(QJsonObject{{"major_name", m["major_name"]}, {"sch_name", s["sch_name"]}, {"major", major}, {"school", school}});
    });
    router.get(QStringLiteral("/api/native_get_schmaj_info"), [&ctx](const RequestFields &f) {
        const QJsonObject &s = schoolOf(ctx, f);
        const QJsonObject &m = majorOf(ctx, f);
        const qint64 uid = ctx.accounts.optionalUser(f);
        // Favourites of this kind are looked up by the pair "sch_id:major_id"; a change to this
        // form would make the lookup miss.
        const QString key = s["sch_id"].toString() + u':' + m["major_id"].toString();
        QJsonObject data{{"major_name", m["major_name"]}, {"sch_name", s["sch_name"]},
                         {"is_collected", Items::collected(ctx, uid, "schmaj").contains(key)}};
        addMajorIntro(ctx, m, data);
        return Envelope::ok(data);
    });
    router.get(QStringLiteral("/api/native_get_schmaj_employment"), [&ctx](const RequestFields &f) {
        const QJsonObject &s = schoolOf(ctx, f);
        const QJsonObject &m = majorOf(ctx, f);
        f.track();
        // The salary is the mean of school and major. The seed is the school's id alone, so
        // industries and cities are shared by the school's majors, while the jobs below are seeded
        // with both ids.
        QJsonObject data = employment((s["salary5"].toInt() + m["salary5"].toInt()) / 2, QStringLiteral("schmaj"), s["sch_id"].toString());
        data["job_secondcate_list"] = jobs(QStringLiteral("job_second_cate"), s["sch_id"].toString() + m["major_id"].toString());
        return Envelope::ok(data);
    });
    router.get(QStringLiteral("/api/native_get_schmaj_score"), [&ctx](const RequestFields &f) {
        const QJsonObject &s = schoolOf(ctx, f);
        // The result is dropped: the call is there to refuse an unknown major, and the scores
        // below follow from the school alone, 2 points above its average.
        majorOf(ctx, f);
        const QJsonObject item = Items::school(ctx, s, viewerOf(ctx, f));
        return Envelope::ok(QJsonObject{{"sch_major_score_list", scoreHistory(item["avg_score"].toInt() + 2)}});
    });
    router.post(QStringLiteral("/api/native_schmaj_zhiyuanka"), [&ctx](const RequestFields &f) {
        const QJsonObject &s = schoolOf(ctx, f);
        ctx.accounts.optionalUser(f);
        const QJsonObject item = Items::school(ctx, s, viewerOf(ctx, f));
        const QJsonObject &m = majorOf(ctx, f);
        // Compares the major with a fixed salary of 11000. A salary of 12100 gives 1.1 and so
        // "height"; 10000 gives about 0.91 and so "general".
        const double salaryRatio = m["salary5"].toDouble() / 11000.0;
        const QString prospect = salaryRatio >= 1.2 ? QStringLiteral("top") : salaryRatio >= 1.05 ? QStringLiteral("height")
                                 : salaryRatio >= 0.9 ? QStringLiteral("general") : QStringLiteral("low");
        // A negative ratio means there are no figures and has to be tested first, or it would end
        // up as "careful". The cut points 0.6 and 0.3 are separate from those of Catalogue::tier.
        const double chance = item["safe_ratio"].toDouble();
        const QString advice = chance < 0 ? QStringLiteral("unknown") : chance >= 0.6 ? QStringLiteral("recommend")
                               : chance >= 0.3 ? QStringLiteral("consider") : QStringLiteral("careful");
        // The intent and type matches follow the filter the student sent.
        const bool intent = !f.has(QStringLiteral("major_type")) || f.text(QStringLiteral("major_type")).contains(m["major_cate"].toString());
        // Matches when exactly one of two things holds: the type contains an N, or the major is in
        // management. "INTJ" suits an engineering major and "ISTJ" a management one; the two
        // swapped do not match.
        const bool character = f.text(QStringLiteral("cp_result")).contains(u'N') == (m["major_cate"].toString() != QStringLiteral("管理学"));
        // The insight names a long shot "impossible" where the lists say "nan".
        const QString level = item["difficult_level"].toString() == QLatin1String("nan") ? QStringLiteral("impossible")
                                                                                         : item["difficult_level"].toString();
        // The salary ratio is rounded to two decimals only for display; the prospect level above
        // was chosen from the exact value.
        return Envelope::ok(QJsonObject{{"safe_ratio", item["safe_ratio"]}, {"difficult_level", level},
                                        {"avg_score", item["avg_score"]}, {"prospect_level", prospect},
                                        {"salary_ratio", std::round(salaryRatio * 100) / 100}, {"intent_match", intent},
                                        {"ceping_match", character}, {"analyse_level", advice}});
    });

    // The catalogue tree of one diploma level: categories, their second categories, their majors.
    router.get(QStringLiteral("/api/major_category_list"), [&ctx](const RequestFields &f) {
        const QString diploma = f.requiredOneOf(QStringLiteral("diploma"), {"bk", "zk"});
        // The string lists remember the order of first appearance, which the hashes would lose.
        // The first pass sorts majors into "category/second category" buckets and the second walks
        // the lists to build the tree, so no empty branch can arise.
        QStringList cateOrder;
        QHash<QString, QStringList> secondOrder;
        QHash<QString, QJsonArray> majorsOf;
        for (const QJsonObject &m : ctx.catalogue.majors()) {
            if (m["diploma"].toString() != diploma)
                continue;
            const QString cate = m["major_cate"].toString();
            const QString second = m["major_second_cate"].toString();
            if (!cateOrder.contains(cate))
                cateOrder.append(cate);
            if (!secondOrder[cate].contains(second))
                secondOrder[cate].append(second);
            majorsOf[cate + u'/' + second].append(
                QJsonObject{{"major_id", m["major_id"]}, {"major_name", m["major_name"]}, {"diploma_type", diploma}});
        }
        QJsonArray cates;
        for (const QString &cate : std::as_const(cateOrder)) {
            QJsonArray seconds;
            for (const QString &second : secondOrder.value(cate)) {
                const QJsonArray majors = majorsOf.value(cate + u'/' + second);
                seconds.append(QJsonObject{{"major_second_cate", second}, {"major_count", int(majors.size())}, {"major_list", majors}});
            }
            cates.append(QJsonObject{{"major_cate", cate}, {"major_second_cate_list", seconds}});
        }
        return Envelope::ok(QJsonObject{{"major_cate_list", cates}});
    });

    for (const char *path : {"/api/search_school", "/api/search_major"}) {
        // Worked out before the route is registered and captured by value, because the lambda is
        // called long after the loop variable is gone.
        const bool schools = QByteArray(path).contains("school");
        router.get(QString::fromLatin1(path), [&ctx, schools](const RequestFields &f) {
            // An empty keyword (a search just opened) finds everything, a page at a time.
            const QString keyword = f.optional(QStringLiteral("keyword"), 64).trimmed();
            const qint64 start = f.optionalInt(QStringLiteral("start"), 0, 0, 100000);
            const qint64 count = f.optionalInt(QStringLiteral("count"), 20, 1, 50);
            QJsonArray hits;
            // Counts the matches before, on and after the page, so "count" in the answer is the
            // total that a client needs for paging.
            int seen = 0;
            for (const QJsonObject &o : schools ? ctx.catalogue.schools() : ctx.catalogue.majors()) {
                const QString name = o[schools ? "sch_name" : "major_name"].toString();
                // A school is found by its name or its city.
                const bool match = name.contains(keyword, Qt::CaseInsensitive)
                                || (schools && o["city"].toString() == keyword);
                // The order of the tests matters: seen grows only on a match, and it still grows
                // once the page is full. With 45 matches, start 20 and count 20, the answer holds
                // matches 21 to 40 and a count of 45.
                if (!match || seen++ < start || hits.size() >= count)
                    continue;
                // An empty viewer is passed, so search results are not tied to a candidate's
                // province or score.
                hits.append(schools ? Items::school(ctx, o, {}) : Items::major(o));
            }
            return Envelope::ok(QJsonObject{{"count", seen}}, hits);
        });
    }
    router.get(QStringLiteral("/api/search_advise"), [&ctx](const RequestFields &f) {
        f.requiredOneOf(QStringLiteral("id"), {"relevant_search"});
        const QString keyword = f.required(QStringLiteral("keyword"), 64).trimmed();
        // Suggestions are plain texts: school names, then major names, ten at most.
        QJsonArray hits;
        // An empty text is contained in every name, so without this test a keyword of spaces would
        // suggest the first ten schools.
        if (!keyword.isEmpty()) {
            for (const QJsonObject &s : ctx.catalogue.schools())
                if (hits.size() < 10 && s["sch_name"].toString().contains(keyword, Qt::CaseInsensitive))
                    hits.append(s["sch_name"].toString());
            // Shares the limit of ten with the schools, so majors only fill the places the schools
            // left.
            for (const QJsonObject &m : ctx.catalogue.majors())
                if (hits.size() < 10 && m["major_name"].toString().contains(keyword, Qt::CaseInsensitive))
                    hits.append(m["major_name"].toString());
        }
        return Envelope::ok(QJsonObject(), hits);
    });

    router.get(QStringLiteral("/api/native_get_cp_result2major"), [&ctx](const RequestFields &f) {
        static const QRegularExpression type(QStringLiteral("^[EI][SN][TF][JP]$"));
        const QString cp = f.required(QStringLiteral("cp_result"), 8);
        // The pattern demands four letters, which also makes the reads of cp at 1 and 2 below
        // valid.
        if (!type.match(cp).hasMatch())
            throw ApiError{ApiError::ParameterError, QStringLiteral("unknown personality type")};
        QJsonArray jobs;
        const QList<QJsonObject> &careers = ctx.catalogue.careers();
        // Takes every fourth career, starting at a place set by the two middle letters. For
        // "ISTJ", 83 + 84 = 167, so careers 1, 5, 9 and so on are chosen; types that differ only
        // in their outer letters get the same list.
        for (int i = 0; i < careers.size(); ++i)
            if ((i + cp.at(1).unicode() + cp.at(2).unicode()) % 4 == 0) { // a stable subset per type
                QJsonObject job = career(careers[i], false);
                QJsonArray majors;
                // An id without a major in the catalogue is skipped, so the list may be shorter
                // than the stored one.
                for (const QJsonValue &id : careers[i]["major_ids"].toArray())
                    if (const QJsonObject *m = ctx.catalogue.major(id.toString()))
                        majors.append(QJsonObject{{"major_name", (*m)["major_name"]}, {"major_id", (*m)["major_id"]},
                                                  {"diploma", (*m)["diploma"]}});
                job["major_list"] = majors;
                jobs.append(job);
            }
        return Envelope::ok(QJsonObject{{"job_list", jobs}});
    });
    router.get(QStringLiteral("/api/native_get_zhineng_list"), [&ctx](const RequestFields &f) {
        f.track();
        const QString cate = f.optional(QStringLiteral("job_cate"), 32);
        const QString type = f.optionalOneOf(QStringLiteral("type"), {"all", "salary", "educational_background", "female", "mark"}, "all");
        // Only the list of marked careers demands a user; the other types use one, if given, just
        // to set the marks.
        const qint64 uid = type == QLatin1String("mark") ? ctx.accounts.requireUser(f) : ctx.accounts.optionalUser(f);
        const QSet<QString> marked = Items::collected(ctx, uid, "zhineng");
        QList<QJsonObject> found;
        for (const QJsonObject &c : ctx.catalogue.careers()) {
            // Marks are kept by career number, so the test uses the catalogue object and not the
            // row, whose zhineng_id is the name.
            const bool isMarked = marked.contains(c["zhineng_id"].toString());
            if ((cate.isEmpty() || c["trade"].toString() == cate) && (type != QLatin1String("mark") || isMarked))
                found.append(careerRow(c, isMarked));
        }
        // A top list comes ranked by its figure, and only its top careers.
        const QString rankKey = type == QLatin1String("salary") ? QStringLiteral("salary5")
                                : type == QLatin1String("educational_background") ? QStringLiteral("master_ratio")
                                : type == QLatin1String("female") ? QStringLiteral("female_ratio") : QString();
        // The "sort" field is read only when the type brings no ranking of its own. Both sorts are
        // stable, so careers with equal figures keep their catalogue order and the cut to 12 is
        // the same on every request.
        if (!rankKey.isEmpty()) {
            std::stable_sort(found.begin(), found.end(), [&rankKey](const QJsonObject &a, const QJsonObject &b) {
                return a[rankKey].toDouble() > b[rankKey].toDouble();
            });
            found = found.mid(0, 12);
        } else if (f.optionalOneOf(QStringLiteral("sort"), {"salary", "name"}, "name") == QLatin1String("salary")) {
            std::stable_sort(found.begin(), found.end(), [](const QJsonObject &a, const QJsonObject &b) {
                return a["salary5"].toInt() > b["salary5"].toInt();
            });
        }
        QJsonArray list;
        for (const QJsonObject &c : std::as_const(found))
            list.append(c);
        return Envelope::ok(QJsonObject{{"zhineng_list", list}});
    });
    router.get(QStringLiteral("/api/native_get_zhineng"), [&ctx](const RequestFields &f) {
        f.track();
        const qint64 uid = ctx.accounts.optionalUser(f);
        QStringList cates;
        for (const QJsonObject &c : ctx.catalogue.careers())
            if (!cates.contains(c["job_cate"].toString()))
                cates.append(c["job_cate"].toString());
        // The type values are those the career list request accepts, so a client can send one back
        // to open the ranking; they have to change together.
        const QJsonArray ranks{
            QJsonObject{{"type", "salary"}, {"title", QStringLiteral("高薪职业榜")}, {"sub_title", QStringLiteral("毕业五年月薪最高的职业")}, {"logo", ""}},
            QJsonObject{{"type", "educational_background"}, {"title", QStringLiteral("高学历职业榜")}, {"sub_title", QStringLiteral("研究生占比最高的职业")}, {"logo", ""}},
            QJsonObject{{"type", "female"}, {"title", QStringLiteral("女生青睐职业榜")}, {"sub_title", QStringLiteral("女生占比最高的职业")}, {"logo", ""}}};
        return Envelope::ok(QJsonObject{{"job_cate_list", QJsonArray::fromStringList(cates)}, {"ranks", ranks},
                                        {"mark", QJsonObject{{"count", int(Items::collected(ctx, uid, "zhineng").size())}}}});
    });
    router.get(QStringLiteral("/api/native_get_zhineng_detail"), [&ctx](const RequestFields &f) {
        f.track();
        const QJsonObject *c = ctx.catalogue.careerByIdOrName(f.required(QStringLiteral("zhineng_id"), 16));
        if (!c)
            throw ApiError{ApiError::ParameterError, QStringLiteral("unknown career")};
        const qint64 uid = ctx.accounts.optionalUser(f);
        // The mark is looked up by the career's number, even when the request gave the name; the
        // id and category set here are then replaced below.
        QJsonObject data = career(*c, Items::collected(ctx, uid, "zhineng").contains((*c)["zhineng_id"].toString()));
        // The career page names a career by its name and files it under its trade.
        data["zhineng_id"] = (*c)["name"];
        data["job_cate"] = (*c)["trade"];
        data["job_content"] = (*c)["desc"];
        QJsonArray majors;
        // Falls by 0.17 per major in stored order: 0.92, 0.75, 0.58. An id that is not in the
        // catalogue uses up no step.
        double match = 0.92;
        for (const QJsonValue &id : (*c)["major_ids"].toArray())
            if (const QJsonObject *m = ctx.catalogue.major(id.toString())) {
                QJsonObject major = Items::major(*m);
                major["match_ratio"] = match;
                match -= 0.17;
                majors.append(major);
            }
        data["major_list"] = majors;
        // The career's salary index (0 to 1), its salary by years against all careers, education and gender.
        const int salary = (*c)["salary"].toInt();
        const Figures fig = figuresOf(*c);
        // Measured against 20000 and kept off both ends of the scale: 12000 gives 0.6, 25000 is
        // held at 0.99 and 500 is lifted to 0.05.
        data["salary_ratio"] = std::clamp(salary / 20000.0, 0.05, 0.99);
        data["years_salary_list"] = salaryYears(salary);
        // Careers are compared with a general salary of 9000, while employment uses 8000 for
        // schools and majors.
        data["general_years_salary_list"] = salaryYears(9000);
        data["bk_ratio"] = fig.bkRatio;
        data["bk_over_level"] = QStringLiteral("本科");
        // Both shares come from the counts sent beside them, so they add up to 1 and fit the
        // numbers.
        data["gender_info"] = QJsonObject{{"male_ratio", double(fig.male) / (fig.male + fig.female)},
                                          {"female_ratio", double(fig.female) / (fig.male + fig.female)},
                                          {"male_count", fig.male}, {"female_count", fig.female}};
        return Envelope::ok(data);
    });
}
