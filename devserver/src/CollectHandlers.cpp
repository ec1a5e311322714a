/*
 * Serves the routes that list, count and change what a user has collected. Each handler gets the
 * user's id from requireUser and limits its SQL to that uid. Rows in the collections table are
 * told apart by kind, and their item text is a catalogue id or, for "schmaj", a "school:major"
 * pair. The list routes turn stored ids back into catalogue objects through Items, while the
 * changing routes check ids against the catalogue before they write through add and remove.
 */
#include "CollectHandlers.h"

#include "Accounts.h"
#include "ApiError.h"
#include "Catalogue.h"
#include "Database.h"
#include "Envelope.h"
#include "Items.h"
#include "RequestFields.h"
#include "Router.h"

#include <QDateTime>
#include <QJsonArray>

namespace {

// Stores one row. OR IGNORE means a row that would break a uniqueness constraint is skipped
// without an error, and the row already there keeps its created time.
void add(Context &ctx, qint64 uid, const QString &kind, const QString &item)
{
    // The time is ISO text in whole seconds, which sorts as text in time order. Rows added within
    // the same second are then ordered by item.
    ctx.db.exec("INSERT OR IGNORE INTO collections (uid, kind, item, created) VALUES (?, ?, ?, ?)",
                {uid, kind, item, QDateTime::currentDateTime().toString(Qt::ISODate)});
}

// Removing an item that was not collected deletes nothing and is not an error.
void remove(Context &ctx, qint64 uid, const QString &kind, const QString &item)
{
    ctx.db.exec("DELETE FROM collections WHERE uid = ? AND kind = ? AND item = ?", {uid, kind, item});
}

// Oldest first, which fixes the order of the lists built from it.
QStringList items(Context &ctx, qint64 uid, const QString &kind)
{
    QStringList out;
    // query copies the whole result before it returns, so the database lock is not held while this
    // loop runs.
    for (const Database::Row &r : ctx.db.query(
             "SELECT item FROM collections WHERE uid = ? AND kind = ? ORDER BY created, item", {uid, kind}))
        out.append(r[0].toString());
    return out;
}

// Shared by the two routes that render schools, so both read the request's province and wl the
// same way.
Items::Viewer viewerOf(Context &ctx, const RequestFields &f)
{
    Items::Viewer viewer;
    viewer.province = ctx.catalogue.province(f.text(QStringLiteral("loc_name")));
    viewer.wl = f.optionalOneOf(QStringLiteral("wl"), {"li", "wen"}, "li");
    return viewer;
}

} // namespace

void CollectHandlers::install(Router &router)
{
    // The lambdas refer to the Context itself, not to this object, so the Context has to live as
    // long as the router can call them.
    Context &ctx = m_ctx;

    router.get(QStringLiteral("/api/native_get_collect_count"), [&ctx](const RequestFields &f) {
        const qint64 uid = ctx.accounts.requireUser(f);
        QJsonArray list;
        // A kind without rows still gets its entry, with count 0.
        for (const char *kind : {"sch", "major", "schmaj", "zhineng"})
            list.append(QJsonObject{{"collect_type", kind},
                                    {"count", ctx.db.scalar("SELECT COUNT(*) FROM collections WHERE uid = ? AND kind = ?",
                                                            {uid, QString::fromLatin1(kind)}).toInt()}});
        // "zyb" is counted from the forms table, not from collections.
        list.append(QJsonObject{{"collect_type", "zyb"},
                                {"count", ctx.db.scalar("SELECT COUNT(*) FROM forms WHERE uid = ?", {uid}).toInt()}});
        return Envelope::ok(QJsonObject{{"collect_list", list}});
    });

    router.get(QStringLiteral("/api/native_get_collect_sch"), [&ctx](const RequestFields &f) {
        const qint64 uid = ctx.accounts.requireUser(f);
        const Items::Viewer viewer = viewerOf(ctx, f);
        QJsonArray list;
        // Ids the catalogue no longer knows are skipped, and the count below is taken after that.
        for (const QString &id : items(ctx, uid, QStringLiteral("sch")))
            if (const QJsonObject *s = ctx.catalogue.school(id))
                list.append(Items::school(ctx, *s, viewer, {id}));
        return Envelope::ok(QJsonObject{{"sch_list", list}, {"count", int(list.size())}});
    });

    router.get(QStringLiteral("/api/list_collect_major"), [&ctx](const RequestFields &f) {
        const qint64 uid = ctx.accounts.requireUser(f);
        QJsonArray list;
        for (const QString &id : items(ctx, uid, QStringLiteral("major")))
            if (const QJsonObject *m = ctx.catalogue.major(id))
                list.append(Items::major(*m, {id}));
        QJsonObject answer = Envelope::ok(QJsonObject{{"count", int(list.size())}});
        // The list sits beside the envelope's data, not inside it as sch_list does.
        answer["major_list"] = list;
        return answer;
    });

    // Groups the stored pairs by school. The pairs "10:5", "11:5", "10:7" give two entries: school
    // 10 with majors 5 and 7, then school 11 with major 5.
    router.get(QStringLiteral("/api/list_collect_sch_major"), [&ctx](const RequestFields &f) {
        const qint64 uid = ctx.accounts.requireUser(f);
        const Items::Viewer viewer = viewerOf(ctx, f);
        QJsonArray list;
        // Maps a school id to its index in list, so a later pair of the same school joins the
        // entry made for the first one.
        QHash<QString, int> at;
        for (const QString &pair : items(ctx, uid, QStringLiteral("schmaj"))) {
            const QString schId = pair.section(u':', 0, 0), majorId = pair.section(u':', 1, 1);
            const QJsonObject *s = ctx.catalogue.school(schId);
            const QJsonObject *m = ctx.catalogue.major(majorId);
            if (!s || !m)
                continue;
            if (!at.contains(schId)) {
                QJsonObject entry = Items::school(ctx, *s, viewer);
                entry["major_list"] = QJsonArray();
                at.insert(schId, int(list.size()));
                list.append(entry);
            }
            // QJsonArray hands out copies, so the entry and its major_list are changed here and
            // must be stored back below, or the new major is lost.
            QJsonObject entry = list[at[schId]].toObject();
            QJsonArray majors = entry["major_list"].toArray();
            QJsonObject major = Items::major(*m, {majorId});
            major["people_year"] = Items::kYear;
            // Computed from the ids, so it is the same on every request. School 10 with major 5
            // gives 30 + 15 % 90 = 45; non-negative ids give 30 to 119.
            major["people_cnt"] = 30 + (schId.toInt() + majorId.toInt()) % 90;
            majors.append(major);
            entry["major_list"] = majors;
            list[at[schId]] = entry;
        }
        // Counts schools, not pairs.
        QJsonObject answer = Envelope::ok(QJsonObject{{"count", int(list.size())}});
        answer["sch_major_list"] = list;
        return answer;
    });

    router.post(QStringLiteral("/api/collect_operate"), [&ctx](const RequestFields &f) {
        const QString target = f.requiredOneOf(QStringLiteral("target"), {"sch", "major", "sch_major"});
        const QString operate = f.requiredOneOf(QStringLiteral("operate"), {"add", "remove"});
        const QString ids = f.required(QStringLiteral("ids"), 2000);
        const qint64 uid = ctx.accounts.requireUser(f);
        // The request says "sch_major" but the rows use the kind "schmaj". The other two targets
        // serve as the kind unchanged.
        if (target == QLatin1String("sch_major")) {
            const QStringList parts = ids.split(u':');
            // The size test comes first because parts[0] and parts[1] exist only once it has
            // passed.
            if (parts.size() != 2 || !ctx.catalogue.school(parts[0]) || !ctx.catalogue.major(parts[1]))
                throw ApiError{ApiError::ParameterError, QStringLiteral("unknown school or major")};
            operate == QLatin1String("add") ? add(ctx, uid, QStringLiteral("schmaj"), ids)
                                            : remove(ctx, uid, QStringLiteral("schmaj"), ids);
            return Envelope::ok();
        }
        // One id, or (the earlier collections screen) several "diploma:id" pairs joined by ",". A school
        // removed as a pair goes with its school-majors too, as that screen lists schools by them.
        const bool school = target == QLatin1String("sch");
        // The list is checked completely before anything is changed, so one unknown id rejects the
        // request with no row touched.
        QStringList list;
        for (const QString &entry : ids.split(u',')) {
            // "1:10" becomes "10"; a plain "10" stays as it is.
            const QString id = entry.contains(u':') ? entry.section(u':', 1) : entry;
            if (school ? !ctx.catalogue.school(id) : !ctx.catalogue.major(id))
                throw ApiError{ApiError::ParameterError, QStringLiteral("unknown id")};
            list.append(id);
        }
        if (list.size() > 1 && operate == QLatin1String("add"))
            throw ApiError{ApiError::ParameterError, QStringLiteral("one id at a time")};
        for (int i = 0; i < list.size(); ++i) {
            if (operate == QLatin1String("add")) {
                add(ctx, uid, target, list[i]);
                continue;
            }
            remove(ctx, uid, target, list[i]);
            // list holds one id for each comma-separated entry in the same order, so index i finds
            // the original text and shows whether it came as a pair.
            if (school && ids.split(u',')[i].contains(u':'))
                ctx.db.exec("DELETE FROM collections WHERE uid = ? AND kind = 'schmaj' AND item LIKE ?",
                            {uid, QString(list[i] + QStringLiteral(":%"))});
        }
        return Envelope::ok();
    });

    for (const char *path : {"/api/native_add_zhineng", "/api/native_remove_zhineng"}) {
        // Captured by value below, because the loop variable is gone by the time a request
        // arrives.
        const bool adding = QByteArray(path).contains("add");
        router.get(QString::fromLatin1(path), [&ctx, adding](const RequestFields &f) {
            f.track();
            const QJsonObject *career = ctx.catalogue.careerByIdOrName(f.required(QStringLiteral("zhineng_id"), 16));
            if (!career)
                throw ApiError{ApiError::ParameterError, QStringLiteral("unknown career")};
            // Stores the catalogue's own id, not the request's text, so a career added by name can
            // be removed by id.
            const QString id = (*career)["zhineng_id"].toString();
            const qint64 uid = ctx.accounts.requireUser(f);
            adding ? add(ctx, uid, QStringLiteral("zhineng"), id) : remove(ctx, uid, QStringLiteral("zhineng"), id);
            return Envelope::ok();
        });
    }
}
