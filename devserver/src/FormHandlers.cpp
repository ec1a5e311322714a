/*
 * Registers the routes that list, read, save, delete and build forms, with the lookups and score
 * analysis around them. A form is one row of forms whose slots are JSON text in batch_list:
 * formSummary pulls the schools out of that text and loadedShape reshapes it for a full read. A
 * row carries its owner's uid, or a null uid when it was built without a token; then form_checks
 * holds the digest that opens it. Building runs from a Recommender result through builtForm to an
 * insert, and get_zyb_info reads the row back by its id.
 */
#include "FormHandlers.h"

#include "FormText.h"

#include "Accounts.h"
#include "ApiError.h"
#include "Catalogue.h"
#include "Database.h"
#include "Envelope.h"
#include "Items.h"
#include "Recommender.h"
#include "RequestFields.h"
#include "Router.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <QJsonArray>
#include <QJsonDocument>

#include "BuildConfig.h"

namespace {

// Limit passed for the zyb_info field: 262144, a quarter of the 1048576 that DevServer::kMaxBody
// allows for a whole body.
constexpr int kMaxFormText = 256 * 1024;

// Local time in a fixed-width form, so sorting m_time as text also sorts it by time. It resolves
// to one second, which is why the form list needs zyb_id as a second sort key.
QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The school entries of a form, wherever the record keeps them.
void collectSchools(const QJsonValue &value, QJsonArray &out)
{
    // Walks arrays and objects alike, so it needs no fixed path: in a form from builtForm it
    // passes through group_list and zy_list before it meets the slots.
    if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            collectSchools(v, out);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        if (object.contains("sch_id")) {
            // An empty slot names no school.
            const QJsonValue id = object["sch_id"];
            // The same out array goes through the whole recursion, so 50 caps the form and not one
            // group. The id keeps its JSON type, string or number.
            if (out.size() < 50 && ((id.isString() && !id.toString().isEmpty()) || id.isDouble()))
                out.append(QJsonObject{{"sch_id", id}, {"sch_name", object["sch_name"]}});
            // A slot ends the descent even when it was skipped as empty or over the cap, so
            // nothing nested in a slot is taken for another school.
            return;
        }
        for (const QJsonValue &v : object)
            collectSchools(v, out);
    }
}

// The indexes follow the column order of kFormColumns: r[0] is zyb_id, r[6] batch_list and r[7]
// m_time. Changing that list means changing the numbers here and in get_zyb_info.
QJsonObject formSummary(const Database::Row &r)
{
    // Text that does not parse, or whose top level is not an array, gives an empty array here, so
    // the form is still listed, with an empty sch_list.
    const QJsonArray batches = QJsonDocument::fromJson(r[6].toString().toUtf8()).array();
    QJsonArray schools;
    collectSchools(batches, schools);
    return QJsonObject{{"zyb_id", r[0].toString()}, {"title", r[1].toString()}, {"remarks", r[2].toString()},
                       {"sch_loc", r[3].toString()}, {"wl", r[4].toString()}, {"score", r[5].toInt()},
                       {"m_time", r[7].toString()}, {"sch_list", schools}};
}

// A stored form as the app loads it: each slot's majors as objects. The app saves a slot's majors as
// "major_list" ids with their names in "old_major_list"; both are joined back here.
QJsonValue loadedShape(const QJsonValue &value)
{
    // Rebuilds the value from the bottom up and returns a copy; the stored text is not touched.
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &v : value.toArray())
            out.append(loadedShape(v));
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject object = value.toObject();
    // Only an object with both a sch_id and a major_list array is treated as a slot. A slot
    // without that array falls through to the general walk below and keeps its fields.
    if (object.contains("sch_id") && object.value("major_list").isArray()) {
        const QJsonArray ids = object.value("major_list").toArray();
        const QJsonArray named = object.value("old_major_list").toArray();
        QJsonArray majors;
        // Ids and names are paired by position. With ids "12" and "34" and one name object
        // {"major_name": "A"}, the result is 12 with "A" and 34 with an empty name.
        for (qsizetype i = 0; i < ids.size(); ++i) {
            // Forms made by builtForm already store majors as objects; these pass unchanged, so
            // both stored shapes load the same way.
            if (ids[i].isObject()) {
                majors.append(ids[i]);
                continue;
            }
            // Starting from the name object keeps its other fields, while major_id is then set
            // from the id list, which wins if the two differ. Past the end of the names the object
            // starts empty.
            QJsonObject m = i < named.size() ? named[i].toObject() : QJsonObject();
            m["major_id"] = ids[i].toString();
            if (!m.contains("major_name"))
                m["major_name"] = QString();
            majors.append(m);
        }
        object["major_list"] = majors;
        object.remove("old_major_list");
        return object;
    }
    // Batches and groups are not slots, so their own fields stay and only the values inside them
    // are reshaped, in this local copy.
    for (auto it = object.begin(); it != object.end(); ++it)
        it.value() = loadedShape(it.value());
    return object;
}

// Shared start of the form queries; callers append their own WHERE. Rows are read by index, so the
// column order is part of the contract with formSummary.
const char *kFormColumns = "SELECT zyb_id, title, remarks, loc_name, wl, score, batch_list, m_time FROM forms";

// The owner a request acts for: a signed-in user, or (no token) the forms the wizard built before sign-in.
QVariant ownerOf(Context &ctx, const RequestFields &f)
{
    // A uid of 0 means no user and becomes a null QVariant, which formOf tells apart with
    // isValid().
    const qint64 uid = ctx.accounts.optionalUser(f);
    return uid ? QVariant(uid) : QVariant();
}

// Fetches one form within its owner's reach. A form that does not exist and one that belongs to
// somebody else give the same error. The caller decides beforehand whether a null owner is
// allowed.
Database::Row formOf(Context &ctx, const RequestFields &f, const QVariant &owner)
{
    const qint64 id = f.requiredInt(QStringLiteral("zyb_id"), 1, 1LL << 40);
    // Two statements are needed because in SQL "uid = NULL" matches no row; forms without an owner
    // are found only with IS NULL.
    const QList<Database::Row> rows = owner.isValid()
        ? ctx.db.query(QByteArray(QByteArray(kFormColumns) + " WHERE zyb_id = ? AND uid = ?").constData(), {id, owner})
        : ctx.db.query(QByteArray(QByteArray(kFormColumns) + " WHERE zyb_id = ? AND uid IS NULL").constData(), {id});
    if (rows.isEmpty())
        throw ApiError{ApiError::ParameterError, QStringLiteral("no such form")};
    return rows.first();
}

// A whole form for a profile and a career: "sch" keeps the recommended order of the schools (the
// strongest first) and their majors; "major" puts first the schools that teach most of the career's
// majors, and in each school the career's majors before the others.
QJsonArray builtForm(Context &ctx, const Recommender::Profile &p, const RequestFields &f, const QString &priority,
                     const QJsonObject &career)
{
    const Recommender::Result result = Recommender(ctx).recommend(p, f, 0);
    // A set, because the major sort below asks for membership on every comparison.
    QSet<QString> careerMajors;
    for (const QJsonValue &id : career["major_ids"].toArray())
        careerMajors.insert(id.toString());
    const bool majorFirst = priority == QLatin1String("major");
    // Counts how many of the career's majors the school offers. Ids the catalogue does not know
    // are passed over and do not count.
    auto taught = [&](const QJsonObject &school) {
        int n = 0;
        for (const QString &id : careerMajors)
            if (const QJsonObject *m = ctx.catalogue.major(id); m && ctx.catalogue.offers(school, *m))
                ++n;
        return n;
    };
    // Schools the catalogue does not know are dropped here. The sort and the slot loop dereference
    // catalogue.school() without a check and depend on this filter.
    QList<QJsonObject> schools;
    for (const QJsonObject &s : result.schools)
        if (ctx.catalogue.school(s["sch_id"].toString()))
            schools.append(s);
    // The sort is stable so that schools with equal counts keep the recommended order: counts 1,
    // 3, 1 become 3, 1, 1 with the first 1 still ahead of the last.
    if (majorFirst)
        std::stable_sort(schools.begin(), schools.end(), [&](const QJsonObject &a, const QJsonObject &b) {
            return taught(*ctx.catalogue.school(a["sch_id"].toString()))
                   > taught(*ctx.catalogue.school(b["sch_id"].toString()));
        });
    QList<QJsonObject> majors = result.majors;
    // The comparison only splits majors into two groups, the career's and the rest; stability
    // keeps the recommended order inside each. It must stay false for two majors of the same group
    // to be a valid ordering.
    if (majorFirst)
        std::stable_sort(majors.begin(), majors.end(), [&](const QJsonObject &a, const QJsonObject &b) {
            return careerMajors.contains(a["major_id"].toString()) && !careerMajors.contains(b["major_id"].toString());
        });
    QJsonArray entries;
    // At most six slots; mid() simply returns fewer when there are fewer schools.
    for (const QJsonObject &s : schools.mid(0, 6)) {
        QJsonArray chosen;
        const QJsonObject *school = ctx.catalogue.school(s["sch_id"].toString());
        // Since majors is already in priority order, taking the first six the school offers is
        // enough. A school that offers none of them still gets its slot, with an empty major_list.
        for (const QJsonObject &m : majors) {
            const QJsonObject *major = ctx.catalogue.major(m["major_id"].toString());
            if (chosen.size() < 6 && major && ctx.catalogue.offers(*school, *major))
                chosen.append(QJsonObject{{"major_id", m["major_id"]}, {"major_name", m["major_name"]}});
        }
        // A slot carries the school's filing line as every other answer about the school does.
        entries.append(QJsonObject{{"sch_id", s["sch_id"]}, {"sch_name", s["sch_name"]}, {"sch_loc", s["sch_loc"]},
                                   {"adjust", 0}, {"safe_ratio", s["safe_ratio"]},
                                   {"toudang_year", s["toudang_year"]}, {"toudang_score", s["toudang_score"]},
                                   {"is_predict", s["is_predict"].toBool() ? 1 : 0}, {"major_list", chosen}});
    }
    // zy_no is the number of slots actually filled, so it can be below six, while major_no is the
    // fixed limit that the loop above applies to each slot.
    const QJsonObject group{{"zy_no", int(entries.size())}, {"major_no", 6}, {"zy_list", entries}};
    return QJsonArray{QJsonObject{{"batch", p.batch}, {"priority", priority}, {"group_list", QJsonArray{group}}}};
}

// The wizard names a career by its name (the job's name is its identifier there); its id works too.
const QJsonObject *careerNamed(Context &ctx, const QString &nameOrId)
{
    // The id is tried first, so if one career's name equals another's id, the id wins.
    if (const QJsonObject *byId = ctx.catalogue.career(nameOrId))
        return byId;
    // The address of the loop element is returned, so careers() has to yield a reference to the
    // catalogue's own list and not a temporary copy.
    for (const QJsonObject &c : ctx.catalogue.careers())
        if (c["name"].toString() == nameOrId)
            return &c;
    return nullptr;
}

// Lowercase hex MD5 over the key, then wl, then score, with no separators. The fields go in as the
// text that was sent, so a score of "0500" gives another digest than "500".
QByteArray checkSumOf(const RequestFields &f)
{
    return QCryptographicHash::hash(
               QByteArray(QByteArray(BuildConfig::kCheckSumKey) + f.text("wl").toUtf8() + f.text("score").toUtf8()),
               QCryptographicHash::Md5)
        .toHex();
}

// Whether a career of the catalogue belongs to an industry asked as "A|B|C": a part of the industry
// and a part of the career's own category ("A/B") name the same trade, or one holds the other.
bool inIndustry(const QString &careerCate, const QString &industry)
{
    // Empty parts must be skipped: every string contains the empty string, so a stray "A||B" would
    // otherwise match every career that has a category. As an example, asked "Law|Bank" matches
    // "Banking/Trade" because "Banking" contains "Bank".
    const QStringList asked = industry.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    const QStringList own = careerCate.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &a : asked)
        for (const QString &o : own)
            if (a.contains(o) || o.contains(a))
                return true;
    return false;
}

} // namespace

void FormHandlers::install(Router &router)
{
    // DevServer calls install on a temporary FormHandlers, so the routes capture the Context by
    // reference and not this, which no longer exists when a request arrives.
    Context &ctx = m_ctx;

    router.post(QStringLiteral("/api/get_zyb_list"), [&ctx](const RequestFields &f) {
        const qint64 uid = ctx.accounts.requireUser(f);
        QJsonArray list;
        // Newest first, with the higher id first among forms saved in the same second. Forms with
        // a null uid never match the comparison and so do not appear in anyone's list.
        for (const Database::Row &r : ctx.db.query(QByteArray(QByteArray(kFormColumns) + " WHERE uid = ? ORDER BY m_time DESC, zyb_id DESC").constData(), {uid}))
            list.append(formSummary(r));
        return Envelope::ok(QJsonObject{{"zyb_list", list}});
    });

    router.post(QStringLiteral("/api/get_zyb_info"), [&ctx](const RequestFields &f) {
        const QVariant owner = ownerOf(ctx, f);
        const qint64 id = f.requiredInt(QStringLiteral("zyb_id"), 1, 1LL << 40);
        // A form built before any sign-in is read with the check it was built with (also by a signed-in
        // person on the first run after an update); every other form by its owner's token.
        const QList<Database::Row> bound = ctx.db.query("SELECT check_sum FROM form_checks WHERE zyb_id = ?", {id});
        // Three things must hold: the form has a bound digest, the request sends check_sum, and
        // the two are equal. A form saved by a signed-in user has no digest row from these routes
        // and relies on the owner.
        const bool checked = !bound.isEmpty() && f.has(QStringLiteral("check_sum"))
                             && f.text("check_sum").toLatin1() == bound.first()[0].toString().toLatin1();
        // Comes before the form is looked up, so without a sign-in or a matching check an unknown
        // id is answered with the token error and not with "no such form".
        if (!owner.isValid() && !checked)
            throw ApiError{ApiError::TokenError, QStringLiteral("this form needs its check or a sign-in")};
        // A matching check overrides the signed-in owner. The form was stored with a null uid, so
        // searching under the user's own uid would miss it.
        const Database::Row r = formOf(ctx, f, checked ? QVariant() : owner);
        QJsonObject data = formSummary(r);
        // The summary is extended with the whole form; the list route leaves this out and sends
        // only the school entries.
        data["batch_list"] = loadedShape(QJsonDocument::fromJson(r[6].toString().toUtf8()).array());
        return Envelope::ok(data);
    });

    router.post(QStringLiteral("/api/save_zyb_info"), [&ctx](const RequestFields &f) {
        const qint64 uid = ctx.accounts.requireUser(f);
        // The province has to be resolved before the score, because its maxScore is the upper
        // bound of the score check.
        const Catalogue::Province &p = ctx.catalogue.requireProvince(f.required(QStringLiteral("loc_name"), 32));
        const QString wl = f.track();
        const int score = int(f.requiredInt(QStringLiteral("score"), 1, p.maxScore));
        const FormText form = FormText::parse(f.required(QStringLiteral("zyb_info"), kMaxFormText));
        const QString &title = form.title;
        const QString &remarks = form.remarks;
        const QString &batches = form.batches;
        const QString &formId = form.formId;
        // A new form sent again under the same save_id is the same form: answered with the one stored.
        const QString saveId = f.optional(QStringLiteral("save_id"), 64);
        qint64 id = 0;
        // An empty form id means a new form; anything else is an update of an existing one.
        if (formId.isEmpty()) {
            // The lookup, the form and its form_saves row share one transaction, so a form is not
            // stored without the row that a repeated request will look for.
            ctx.db.transaction([&] {
                if (!saveId.isEmpty()) {
                    const QVariant stored =
                        ctx.db.scalar("SELECT zyb_id FROM form_saves WHERE uid = ? AND save_id = ?", {uid, saveId});
                    // Covers both ways of finding nothing: no value at all and a database NULL.
                    if (stored.isValid() && !stored.isNull()) {
                        // The stored form wins: the title, score and slots of the repeated request
                        // are not written, and only the earlier id is returned.
                        id = stored.toLongLong();
                        return true;
                    }
                }
                id = ctx.db.insert("INSERT INTO forms (uid, title, remarks, loc_name, wl, score, batch_list, m_time) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                   {uid, title, remarks, p.name, wl, score, batches, now()});
                // Without a save_id nothing ties two requests together, so each one inserts its
                // own form.
                if (!saveId.isEmpty())
                    ctx.db.exec("INSERT INTO form_saves (uid, save_id, zyb_id) VALUES (?, ?, ?)", {uid, saveId, id});
                return true;
            });
        } else {
            id = formId.toLongLong();
            // The uid in the condition limits the update to the caller's own forms. A zero result
            // stands for a missing form as well as someone else's, and both are refused alike.
            if (!ctx.db.exec("UPDATE forms SET title = ?, remarks = ?, loc_name = ?, wl = ?, score = ?, batch_list = ?, "
                             "m_time = ? WHERE zyb_id = ? AND uid = ?",
                             {title, remarks, p.name, wl, score, batches, now(), id, uid}))
                throw ApiError{ApiError::ParameterError, QStringLiteral("no such form")};
        }
        return Envelope::ok(QJsonObject{{"zyb_id", QString::number(id)}});
    });

    router.post(QStringLiteral("/api/delete_zyb"), [&ctx](const RequestFields &f) {
        const qint64 uid = ctx.accounts.requireUser(f);
        const qint64 id = f.requiredInt(QStringLiteral("zyb_id"), 1, 1LL << 40);
        // Ownership is tested by the delete itself, so there is no separate lookup, and a second
        // delete of the same form reports "no such form".
        if (!ctx.db.exec("DELETE FROM forms WHERE zyb_id = ? AND uid = ?", {id, uid}))
            throw ApiError{ApiError::ParameterError, QStringLiteral("no such form")};
        return Envelope::ok();
    });

    router.post(QStringLiteral("/api/sync_zyb"), [&ctx](const RequestFields &f) {
        // Checks the sign-in and does nothing more; no form is read or changed.
        ctx.accounts.requireUser(f);
        return Envelope::ok();
    });

    router.post(QStringLiteral("/api/get_zy_info"), [&ctx](const RequestFields &f) {
        const QJsonObject *s = ctx.catalogue.school(f.required(QStringLiteral("sch_id"), 16));
        if (!s)
            throw ApiError{ApiError::ParameterError, QStringLiteral("unknown school")};
        // The province may be null here, unlike in the save route. The score then stays 0, since
        // the bound for reading it comes from the province.
        Items::Viewer viewer{ctx.catalogue.province(f.text("loc_name")), f.track(), 0};
        if (viewer.province)
            viewer.score = int(f.optionalInt(QStringLiteral("score"), 0, 0, viewer.province->maxScore));
        const QStringList chosen = f.list(QStringLiteral("major_ids"));
        QJsonArray majors;
        // Keeps the order in which the ids were asked and leaves out unknown ones, so the answer
        // can be shorter than the request.
        for (const QString &id : chosen)
            if (const QJsonObject *m = ctx.catalogue.major(id))
                majors.append(Items::major(*m));
        return Envelope::ok(QJsonObject{{"sch", Items::school(ctx, *s, viewer)}, {"major_list", majors}});
    });

    router.get(QStringLiteral("/api/get_zyb_config"), [&ctx](const RequestFields &f) {
        const Catalogue::Province &p = ctx.catalogue.requireProvince(f.required(QStringLiteral("loc_name"), 32));
        // The result is dropped on purpose of the answer's shape: the groups below are the same
        // for either track.
        f.track();
        QJsonArray cfg;
        // One entry for each batch line of the province: six school slots when the diploma is
        // "bk", five otherwise, and six majors in a slot, the same major limit builtForm uses.
        for (const Catalogue::BatchLine &line : p.lines)
            cfg.append(QJsonObject{{"batch", line.batch},
                                   {"group_list", QJsonArray{QJsonObject{{"zy_no", line.diploma == "bk" ? 6 : 5},
                                                                         {"major_no", 6}}}}});
        return Envelope::ok(QJsonObject{{"cfg_list", cfg}});
    });

    router.get(QStringLiteral("/api/zyb_recommend_sch"), [&ctx](const RequestFields &f) {
        // Works on a copy of the fields so that zy_batch can be passed on under the name batch.
        // insert() replaces a batch the client may also have sent.
        QHash<QString, QString> fields = f.all();
        fields.insert(QStringLiteral("batch"), f.text(QStringLiteral("zy_batch")));
        const RequestFields asked(fields);
        const Recommender recommender(ctx);
        const Recommender::Result result = recommender.recommend(recommender.profile(asked), asked, 0);
        // count is the size of the full result and not of the page, so the client can tell how
        // much remains.
        return Envelope::ok(QJsonObject{{"sch_list", Recommender::page(result.schools, asked)},
                                        {"count", int(result.schools.size())}});
    });

    router.get(QStringLiteral("/api/zyb_recommend_major"), [&ctx](const RequestFields &f) {
        const QJsonObject *s = ctx.catalogue.school(f.required(QStringLiteral("sch_id"), 16));
        if (!s)
            throw ApiError{ApiError::ParameterError, QStringLiteral("unknown school")};
        Items::Viewer viewer{ctx.catalogue.province(f.text("loc_name")), f.track(), 0};
        // Sign-in is optional: with no user the uid is 0, and the majors are listed all the same.
        const qint64 uid = ctx.accounts.optionalUser(f);
        const QSet<QString> collected = Items::collected(ctx, uid, "major");
        QJsonArray list;
        // Goes through the whole catalogue and keeps what this school offers. There is no paging,
        // so count equals the length of the list.
        for (const QJsonObject &m : ctx.catalogue.majors())
            if (ctx.catalogue.offers(*s, m))
                list.append(Items::majorAtSchool(ctx, *s, m, viewer, collected));
        return Envelope::ok(QJsonObject{{"major_list", list}, {"count", int(list.size())}});
    });

    router.post(QStringLiteral("/api/zyb_collected_sch"), [&ctx](const RequestFields &f) {
        const qint64 uid = ctx.accounts.requireUser(f);
        // The track is optional here and defaults to "li", and the score stays 0 unless a known
        // province supplies its upper bound.
        Items::Viewer viewer{ctx.catalogue.province(f.text("loc_name")), f.optionalOneOf("wl", {"li", "wen"}, "li"), 0};
        if (viewer.province)
            viewer.score = int(f.optionalInt(QStringLiteral("score"), 0, 0, viewer.province->maxScore));
        QJsonArray list;
        // values() gives a list of its own, so the loop does not depend on the temporary set. A
        // QSet has no defined order, so the schools do not come in the order they were collected.
        for (const QString &id : Items::collected(ctx, uid, "sch").values())
            if (const QJsonObject *s = ctx.catalogue.school(id))
                list.append(Items::school(ctx, *s, viewer, {id}));
        return Envelope::ok(QJsonObject{{"sch_list", list}, {"count", int(list.size())}});
    });

    router.post(QStringLiteral("/api/zyb_collected_major"), [&ctx](const RequestFields &f) {
        const qint64 uid = ctx.accounts.requireUser(f);
        const QJsonObject *s = ctx.catalogue.school(f.required(QStringLiteral("sch_id"), 16));
        if (!s)
            throw ApiError{ApiError::ParameterError, QStringLiteral("unknown school")};
        const Items::Viewer viewer{ctx.catalogue.province(f.text("loc_name")), f.optionalOneOf("wl", {"li", "wen"}, "li"), 0};
        QJsonArray list;
        // Collected majors that the catalogue lacks or this school does not offer are left out.
        // Each remaining one is passed with a set holding just its own id, as it is known to be
        // collected.
        for (const QString &id : Items::collected(ctx, uid, "major").values())
            if (const QJsonObject *m = ctx.catalogue.major(id); m && ctx.catalogue.offers(*s, *m))
                list.append(Items::majorAtSchool(ctx, *s, *m, viewer, {id}));
        return Envelope::ok(QJsonObject{{"major_list", list}, {"count", int(list.size())}});
    });

    router.post(QStringLiteral("/api/zyb_intelligence_zy"), [&ctx](const RequestFields &f) {
        const Recommender recommender(ctx);
        const Recommender::Profile p = recommender.profile(f);
        const QString priority = f.requiredOneOf(QStringLiteral("priority"), {"sch", "major"});
        const QJsonObject *career = careerNamed(ctx, f.required(QStringLiteral("zhineng_id"), 32));
        if (!career)
            throw ApiError{ApiError::ParameterError, QStringLiteral("unknown career")};
        // Exactly one of the two gets a value: owner for a signed-in user, check for a request
        // without a token. The insert and the form_checks step below depend on that.
        QVariant owner;
        QByteArray check;
        // Sending a token commits the request to the sign-in path; a token that is refused does
        // not fall back to the check sum.
        if (f.has(QStringLiteral("token"))) {
            owner = ctx.accounts.requireUser(f);
        } else {
            // On the first run the wizard proves itself with a digest over the build-time key; the form
            // it gets is bound to that digest.
            check = checkSumOf(f);
            if (f.required(QStringLiteral("check_sum"), 64).toLatin1() != check)
                throw ApiError{ApiError::TokenError, QStringLiteral("bad check sum")};
        }
        // Built only after the caller has been accepted, so a refused request does not pay for the
        // recommendation.
        const QString batches =
            QString::fromUtf8(QJsonDocument(builtForm(ctx, p, f, priority, *career)).toJson(QJsonDocument::Compact));
        // A null owner is stored as a null uid, which is what formOf later searches for. The
        // career's name goes into remarks.
        const qint64 id = ctx.db.insert(
            "INSERT INTO forms (uid, title, remarks, loc_name, wl, score, batch_list, m_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {owner, QStringLiteral("智能志愿表"), (*career)["name"].toString(), p.province->name, p.wl, p.score, batches, now()});
        // Without this row the form could not be read again: it has no owner, and get_zyb_info
        // accepts such a form only by its digest.
        if (!check.isEmpty())
            ctx.db.exec("INSERT INTO form_checks (zyb_id, check_sum) VALUES (?, ?)", {id, QString::fromLatin1(check)});
        return Envelope::ok(QJsonObject{{"zyb_id", QString::number(id)}});
    });

    router.get(QStringLiteral("/api/get_zhineng_list_by_jobcate"), [&ctx](const RequestFields &f) {
        f.track();
        // An empty category lists every career instead of none.
        const QString cate = f.optional(QStringLiteral("job_cate"), 64);
        QJsonArray list;
        // The career's name is sent as zhineng_id, which careerNamed accepts back. salary5 is 1.8
        // times the salary cut down to a full hundred: 4567 gives 8220.6, then 82 hundreds, so
        // 8200.
        for (const QJsonObject &c : ctx.catalogue.careers())
            if (cate.isEmpty() || inIndustry(c["job_cate"].toString(), cate))
                list.append(QJsonObject{{"zhineng_id", c["name"]}, {"zhineng_name", c["name"]},
                                        {"job_cate", c["job_cate"]}, {"salary", c["salary"]},
                                        {"salary5", int(c["salary"].toInt() * 1.8 / 100) * 100}});
        return Envelope::ok(QJsonObject{{"zhineng_list", list}});
    });

    // The analysis behind the wizard: the province's score spread in 20 buckets of 10 points around the
    // score (each bucket from its "score" up), the first batch lines, and the schools and majors that
    // lead to the career.
    router.get(QStringLiteral("/api/get_score_general_analyze"), [&ctx](const RequestFields &f) {
        const Catalogue::Province &p = ctx.catalogue.requireProvince(f.required(QStringLiteral("loc_name"), 32));
        const QString wl = f.track();
        const int score = int(f.requiredInt(QStringLiteral("score"), 1, p.maxScore));
        const QJsonObject *career = careerNamed(ctx, f.required(QStringLiteral("zhineng_id"), 32));
        if (!career)
            throw ApiError{ApiError::ParameterError, QStringLiteral("unknown career")};
        // Above the top score nobody is left, so the rank is taken as 0. That lets the differences
        // below count everyone from the last step up to the maximum.
        auto rankAt = [&](int s) { return s > p.maxScore ? 0 : ctx.catalogue.place(p, wl, s).rank; };
        // Starts 100 points below the score's own ten, kept so that the last bucket starts no
        // higher than maxScore. With a maximum of 750, a score of 523 starts at 420, 700 would
        // start at 600 but is held at 560, and 50 starts at 0.
        const int first = qBound(0, score / 10 * 10 - 100, qMax(0, p.maxScore - 190));
        QJsonArray spread;
        for (int i = 0; i < 20; ++i) {
            const int s = first + 10 * i;
            // Rank grows as the score falls, so the people in a bucket are the difference between
            // its two ends: rank 3000 at 520 and 2400 at 530 give 600. qMax keeps a reversed pair
            // from going negative.
            spread.append(QJsonObject{{"score", s}, {"people_cnt", qMax(0, rankAt(s) - rankAt(s + 10))}});
        }
        QJsonArray lines; // lowest line first, as the chart reads them from the left
        for (auto it = p.lines.crbegin(); it != p.lines.crend(); ++it)
            lines.append(QJsonObject{{"batch", it->batch}, {"score", it->line(wl)}});
        QSet<QString> careerMajors;
        QJsonArray majorNames;
        // Only ids the catalogue knows enter the set; the school loop dereferences
        // catalogue.major(id) unchecked and relies on it.
        for (const QJsonValue &id : (*career)["major_ids"].toArray())
            if (const QJsonObject *m = ctx.catalogue.major(id.toString())) {
                careerMajors.insert(id.toString());
                majorNames.append((*m)["major_name"]);
            }
        QJsonArray schoolNames;
        int schools = 0;
        for (const QJsonObject &s : ctx.catalogue.schools()) {
            bool teaches = false;
            // Once one major is found, the || stops further offers() calls for this school.
            for (const QString &id : careerMajors)
                teaches = teaches || ctx.catalogue.offers(s, *ctx.catalogue.major(id));
            if (!teaches)
                continue;
            // Every teaching school is counted, but only the first 12 are named, so sch_count can
            // be larger than the length of sch_list.
            ++schools;
            if (schoolNames.size() < 12)
                schoolNames.append(s["sch_name"]);
        }
        const Catalogue::Placement placed = ctx.catalogue.place(p, wl, score);
        // score_count is the number of people on exactly this score; at maxScore the second rank
        // is 0, so it equals the rank. sample_count is computed from the career's id and not
        // counted: id 100 leaves 3, giving 3411, and the range is 3000 to 16152. The same career
        // therefore gets the same figure each time.
        return Envelope::ok(QJsonObject{
            {"score_list", spread},
            {"score_rank", placed.rank},
            {"score_count", qMax(0, rankAt(score) - rankAt(score + 1))},
            {"register_count", p.candidates},
            {"register_year", QDate::currentDate().year() - 1},
            {"batch_list", lines},
            {"sch_list", schoolNames},
            {"major_list", majorNames},
            {"sch_count", schools},
            {"major_count", int(majorNames.size())},
            {"sample_count", 3000 + 137 * ((*career)["zhineng_id"].toString().toInt() % 97)}});
    });
}
