/*
 * Answers the score home from two sources: the catalogue, for figures worked out afresh on each
 * request, and the database, for what an account has saved. The catalogue requests turn a score
 * into a rank and derive counts and ratios from it. The account requests identify the user first
 * or after checking plain fields, then read or write under that uid. Settings are kept as text,
 * one row per key, so what save_user_cfg writes must stay readable by the stored-value helpers
 * that get_user_cfg and get_self_score use.
 */
#include "ScoreHomeHandlers.h"

#include "Accounts.h"
#include "ApiError.h"
#include "Catalogue.h"
#include "Database.h"
#include "Envelope.h"
#include "RequestFields.h"
#include "Router.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>

#include <cmath>
#include <optional>

namespace {

// Worked out at each call, so a server left running over New Year moves on by itself: on any day
// of 2031 this gives 2030.
int lastYear()
{
    return QDate::currentDate().year() - 1;
}

// A share from 0 to 1, or nothing when the field is absent or empty.
std::optional<double> share(const RequestFields &f, const QString &name)
{
    if (!f.has(name))
        return std::nullopt;
    bool ok = false;
    const double v = f.text(name).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw ApiError{ApiError::ParameterTypeError, name + QStringLiteral(" is not a number")};
    if (v < 0 || v > 1)
        throw ApiError{ApiError::ParameterError, name + QStringLiteral(" lies outside 0 to 1")};
    return v;
}

// How many schools fit a score: those the candidate has at least an even chance at, of the kinds the
// school-level shares leave open (no key universities with a key share of 0, no other undergraduate
// schools with an undergraduate share of 0, no vocational colleges with an undergraduate share of 1).
int fittingSchools(const Catalogue &cat, const Catalogue::Province &p, const QString &wl, int score,
                   std::optional<double> vipShare, std::optional<double> bkShare)
{
    // A missing share rules nothing out. With an undergraduate share of 1 and a key share of 0,
    // only undergraduate schools that are not key ones are left to count.
    int n = 0;
    for (const QJsonObject &s : cat.schools()) {
        // The diploma is decided before the key flags matter: a vocational school is tested
        // against the undergraduate share alone, whatever its flags say.
        const bool vocational = s.value("diploma").toString() == QLatin1String("zk");
        const bool key = s.value("is_985").toInt() == 1 || s.value("is_211").toInt() == 1;
        if (vocational && bkShare && *bkShare >= 1)
            continue;
        if (!vocational && key && vipShare && *vipShare <= 0)
            continue;
        if (!vocational && !key && bkShare && *bkShare <= 0)
            continue;
        // The chance is the costlier part, so the kinds are sorted out first; a chance of exactly
        // 0.5 counts as fitting.
        if (Catalogue::chance(score, cat.schoolScore(s, p, wl), p.maxScore) >= 0.5)
            ++n;
    }
    return n;
}

// Clamps the score to 1 up to the full mark, so callers may step past the end. With a full mark of
// 750, asking for 751 gives the rank at 750.
int rankOf(const Catalogue &cat, const Catalogue::Province &p, const QString &wl, int score)
{
    return cat.place(p, wl, qBound(1, score, p.maxScore)).rank;
}

// A key that was never saved and one saved as empty text look the same to the caller: both give an
// empty string.
QString storedText(Database &db, qint64 uid, const char *key)
{
    const QVariant v = db.scalar("SELECT value FROM user_cfg WHERE uid = ? AND key = ?", {uid, QString::fromLatin1(key)});
    return v.isValid() ? v.toString() : QString();
}

std::optional<double> storedShare(Database &db, qint64 uid, const char *key)
{
    bool ok = false;
    const double v = storedText(db, uid, key).toDouble(&ok);
    if (!ok || v < 0 || v > 1)
        return std::nullopt;
    return v;
}

// The school-level shares read back: -1 when the account saved none (or skipped them).
QJsonValue shareOut(Database &db, qint64 uid, const char *key)
{
    const std::optional<double> v = storedShare(db, uid, key);
    // save_user_cfg stores shares even when "unknown" is "true", so the flag has to be looked at
    // as well as the value.
    if (!v || storedText(db, uid, "unknown") == QLatin1String("true"))
        return -1;
    return *v;
}

} // namespace

void ScoreHomeHandlers::install(Router &router)
{
    // The handlers outlive this call. They capture the context and the catalogue by reference, not
    // this object, so those two must stay alive while requests are served.
    Context &ctx = m_ctx;
    const Catalogue &cat = ctx.catalogue;

    // Batch code to line score; earlier years sit a few points lower, so a history looks like one.
    router.get(QStringLiteral("/api/get_batch_score"), [&cat](const RequestFields &f) {
        const Catalogue::Province &p = cat.requireProvince(f.required(QStringLiteral("loc_name"), 32));
        const QString wl = f.track();
        const int year = int(f.requiredInt(QStringLiteral("year"), 2000, 2100));
        QJsonObject lines;
        for (const Catalogue::BatchLine &line : p.lines)
            lines.insert(line.batch, line.line(wl) - qBound(0, lastYear() - year, 10) * 3);
        return Envelope::ok(lines);
    });

    router.get(QStringLiteral("/api/get_bz_touch_ratio"), [&cat](const RequestFields &f) {
        const Catalogue::Province &p = cat.requireProvince(f.required(QStringLiteral("loc_name"), 32));
        const QString wl = f.track();
        // Starts at the full mark, the highest value a line can lower; a province without an
        // undergraduate line keeps it.
        int lowestBk = p.maxScore;
        for (const Catalogue::BatchLine &line : p.lines)
            if (line.diploma == QLatin1String("bk"))
                lowestBk = qMin(lowestBk, line.line(wl));
        // The rank at the lowest undergraduate line stands for the number of candidates who reach
        // it. Capping it at the number of candidates keeps the share below from passing 1.
        const int enrolled = qMin(p.candidates, rankOf(cat, p, wl, lowestBk));
        const double bkShare = p.candidates > 0 ? double(enrolled) / p.candidates : 0.0;
        // Not measured but derived from the province id, so a province gets the same figure each
        // time. An id of 26 gives 0.08 and 25 gives 0.20; an id that is not a number counts as 0.
        const double outside = 0.08 + (p.id.toInt() % 13) / 100.0;
        // Ratios go out with three decimals: 0.45678 is scaled to 456.78, rounded to 457 and sent
        // as 0.457.
        return Envelope::ok(QJsonObject{{"year", lastYear()},
                                        {"people_cnt", p.candidates},
                                        {"enroll_cnt", enrolled},
                                        {"bk_touch_ratio", std::round(bkShare * 1000) / 1000},
                                        {"outside_touch_ratio", std::round(outside * 1000) / 1000}});
    });

    // Where the score stands in the province, with the candidates at the scores around it.
    router.get(QStringLiteral("/api/get_bz_win_ratio"), [&cat](const RequestFields &f) {
        const Catalogue::Province &p = cat.requireProvince(f.required(QStringLiteral("loc_name"), 32));
        const QString wl = f.track();
        const int score = int(f.requiredInt(QStringLiteral("score"), 1, p.maxScore));
        const int rank = rankOf(cat, p, wl, score);
        QJsonArray around;
        // Steps of 5 from 20 below to 20 above: 500 gives nine entries, 480 to 520. Near the
        // bottom the steps start at 1, so a score of 10 gives 1, 6, 11, 16, 21 and 26, without 10
        // itself. Each count is for that single score, the rank there less the rank one point
        // higher; at the full mark the clamp in rankOf makes it 0.
        for (int s = qMax(1, score - 20); s <= qMin(p.maxScore, score + 20); s += 5)
            around.append(QJsonObject{{"score", s},
                                      {"people_cnt", qMax(0, rankOf(cat, p, wl, s) - rankOf(cat, p, wl, s + 1))}});
        // The share of candidates ranked behind: rank 2500 of 10000 gives 0.75. The qMax keeps a
        // province with no candidates from dividing by zero.
        const double win = 1.0 - double(rank) / qMax(1, p.candidates);
        return Envelope::ok(QJsonObject{
            {"win_ratio", std::round(win * 1000) / 1000}, {"rank_province", rank}, {"score_list", around}});
    });

    router.get(QStringLiteral("/api/get_recommend_sch"), [&cat](const RequestFields &f) {
        const Catalogue::Province &p = cat.requireProvince(f.required(QStringLiteral("loc_name"), 32));
        const QString wl = f.track();
        const int score = int(f.requiredInt(QStringLiteral("score"), 1, p.maxScore));
        // Both shares may be left out; then no kind of school is excluded and the chance alone
        // decides.
        const auto vip = share(f, QStringLiteral("vip_bk_ratio"));
        const auto bk = share(f, QStringLiteral("bk_ratio"));
        return Envelope::ok(QJsonObject{{"option_nums", fittingSchools(cat, p, wl, score, vip, bk)}});
    });

    router.get(QStringLiteral("/api/add_self_score"), [&ctx](const RequestFields &f) {
        const QString wl = f.track();
        // A coarse bound, as the province is not known yet; its own full mark is checked further
        // down.
        const qint64 score = f.requiredInt(QStringLiteral("score"), 1, 900);
        const qint64 rank = f.requiredInt(QStringLiteral("grade_rank"), 1, 10000000);
        const qint64 count = f.requiredInt(QStringLiteral("grade_cnt"), 1, 10000000);
        // The last place is allowed: rank 300 of 300 passes, 301 of 300 does not.
        if (rank > count)
            throw ApiError{ApiError::ParameterError, QStringLiteral("rank beyond the count")};
        const qint64 uid = ctx.accounts.requireUser(f);
        const Catalogue::Province *p = ctx.catalogue.province(f.required(QStringLiteral("loc_name"), 32));
        if (!p)
            throw ApiError{ApiError::ProvinceError, QStringLiteral("unknown province")};
        if (score > p->maxScore)
            throw ApiError{ApiError::ParameterError, QStringLiteral("score above the full mark")};
        // A score sent again under the same save_id (its answer was lost, or the app died before it
        // came) is the same score: answered with the id it got the first time.
        const QString saveId = f.optional(QStringLiteral("save_id"), 64);
        const QDateTime now = QDateTime::currentDateTime();
        qint64 id = 0;
        // The look-up and the inserts share one transaction, so a save_id is recorded together
        // with the score it names. The id is declared outside because the answer needs it
        // afterwards.
        ctx.db.transaction([&] {
            if (!saveId.isEmpty()) {
                // Looked up within the account, so two accounts may use the same save_id without
                // meeting each other's scores.
                const QVariant stored =
                    ctx.db.scalar("SELECT score_id FROM self_score_saves WHERE uid = ? AND save_id = ?", {uid, saveId});
                if (stored.isValid() && !stored.isNull()) {
                    // The first save wins: values sent again under this save_id are not written,
                    // even if they differ.
                    id = stored.toLongLong();
                    return true;
                }
            }
            // This insert comes first because the place and save_id rows both refer to the id it
            // returns.
            id = ctx.db.insert(
                "INSERT INTO self_scores (uid, wl, score, grade_rank, grade_cnt, created) VALUES (?, ?, ?, ?, ?, ?)",
                {uid, wl, score, rank, count, now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
            ctx.db.exec("INSERT INTO self_score_places (score_id, loc_name, saved) VALUES (?, ?, ?)",
                        {id, p->name, now.toSecsSinceEpoch()});
            if (!saveId.isEmpty())
                ctx.db.exec("INSERT INTO self_score_saves (uid, save_id, score_id) VALUES (?, ?, ?)", {uid, saveId, id});
            return true;
        });
        return Envelope::ok(QJsonObject{{"score_id", QString::number(id)}});
    });

    router.get(QStringLiteral("/api/get_self_score"), [&ctx](const RequestFields &f) {
        const qint64 uid = ctx.accounts.requireUser(f);
        const auto vip = storedShare(ctx.db, uid, "vip_bk_ratio");
        const auto bk = storedShare(ctx.db, uid, "bk_ratio");
        QJsonArray list;
        // The outer joins keep scores that have no place or save_id row; their columns from those
        // tables are then null. The row is read by position below, so a change to the column list
        // must be carried into the r[...] indexes.
        for (const Database::Row &r : ctx.db.query(
                 "SELECT s.score_id, s.wl, s.score, s.grade_rank, s.grade_cnt, s.created, p.loc_name, p.saved, k.save_id "
                 "FROM self_scores s LEFT JOIN self_score_places p ON p.score_id = s.score_id "
                 "LEFT JOIN self_score_saves k ON k.score_id = s.score_id "
                 "WHERE s.uid = ? ORDER BY s.score_id",
                 {uid})) {
            // Without a saved time, the creation text is read back as local time. Its format must
            // match the one add_self_score writes.
            const qint64 saved = r[7].isValid() && !r[7].isNull()
                                     ? r[7].toLongLong()
                                     : QDateTime::fromString(r[5].toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                           .toSecsSinceEpoch();
            QJsonObject entry{{"score_id", r[0].toString()}, {"score", r[2].toInt()}, {"grade_rank", r[3].toInt()},
                              {"grade_cnt", r[4].toInt()},   {"time", saved}};
            // The key it was sent under, so the device knows its own score though the answer was lost.
            if (r[8].isValid() && !r[8].isNull())
                entry["save_id"] = r[8].toString();
            // A score can be saved for a known province that has no data; such an entry goes out
            // without the full mark and the school count.
            if (const Catalogue::Province *p = ctx.catalogue.province(r[6].toString()); p && p->hasData) {
                entry["max_score"] = p->maxScore;
                // The count is worked out on each request with the account's present shares, so it
                // changes when the settings do, even for old scores.
                entry["school_option_numbers"] =
                    fittingSchools(ctx.catalogue, *p, r[1].toString(), qMin(r[2].toInt(), p->maxScore), vip, bk);
            }
            list.append(entry);
        }
        return Envelope::ok(QJsonObject{{"score_list", list}});
    });

    // The account's school-level settings; an account that never saved any has an empty "province_id".
    router.get(QStringLiteral("/api/get_user_cfg"), [&ctx](const RequestFields &f) {
        const qint64 uid = ctx.accounts.requireUser(f);
        // Only the province's name is stored; its id is looked up from the catalogue each time. An
        // account without settings gets empty texts here.
        const Catalogue::Province *p = ctx.catalogue.province(storedText(ctx.db, uid, "loc_name"));
        return Envelope::ok(QJsonObject{{"province_id", p ? p->id : QString()},
                                        {"loc_name", p ? p->name : QString()},
                                        {"wl", storedText(ctx.db, uid, "wl")},
                                        {"vip_bk_ratio", shareOut(ctx.db, uid, "vip_bk_ratio")},
                                        {"bk_ratio", shareOut(ctx.db, uid, "bk_ratio")},
                                        {"dream_sch_id", storedText(ctx.db, uid, "dream_sch_id")}});
    });

    router.post(QStringLiteral("/api/save_user_cfg"), [&ctx](const RequestFields &f) {
        const qint64 uid = ctx.accounts.requireUser(f);
        const Catalogue::Province *p = ctx.catalogue.province(f.required(QStringLiteral("loc_name"), 32));
        if (!p)
            throw ApiError{ApiError::ProvinceError, QStringLiteral("unknown province")};
        const QString wl = f.track();
        f.optionalInt(QStringLiteral("year"), lastYear(), 2000, 2100);
        // A request that does not send the flag counts as "true", so the shares are demanded only
        // when it says "false".
        const QString unknown = f.optionalOneOf(QStringLiteral("unknown"), {"true", "false"}, QStringLiteral("true"));
        const auto vip = share(f, QStringLiteral("vip_bk_ratio"));
        const auto bk = share(f, QStringLiteral("bk_ratio"));
        if (unknown == QLatin1String("false") && (!vip || !bk))
            throw ApiError{ApiError::ParameterMissing, QStringLiteral("the shares are missing")};
        // Key universities are part of the undergraduate schools, so a key share of 0.3 with an
        // undergraduate share of 0.2 is refused; equal shares pass. With one of them missing there
        // is nothing to compare.
        if (vip && bk && *vip > *bk)
            throw ApiError{ApiError::ParameterError, QStringLiteral("the key share exceeds the undergraduate share")};
        const QString dream = f.optional(QStringLiteral("dream_sch_id"), 32);
        if (!dream.isEmpty() && !ctx.catalogue.school(dream))
            throw ApiError{ApiError::ParameterError, QStringLiteral("unknown school")};
        // A share left out is written as empty text, not skipped, so it wipes the value saved
        // before. QString::number keeps six significant digits: 0.12345678 is stored as 0.123457.
        const QList<QPair<QString, QString>> values{
            {"loc_name", p->name},
            {"wl", wl},
            {"unknown", unknown},
            {"vip_bk_ratio", vip ? QString::number(*vip) : QString()},
            {"bk_ratio", bk ? QString::number(*bk) : QString()},
            {"dream_sch_id", dream}};
        // One transaction for the whole set, so new and old settings do not mix. Replacing a row
        // depends on uid and key being unique together in the table; otherwise a second row would
        // be added.
        ctx.db.transaction([&] {
            for (const auto &[key, value] : values)
                ctx.db.exec("INSERT OR REPLACE INTO user_cfg (uid, key, value) VALUES (?, ?, ?)", {uid, key, value});
            return true;
        });
        return Envelope::ok();
    });
}
