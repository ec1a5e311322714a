/*
 * Registers the routes that load and save a user's exam profile, delete a score, take feedback and
 * describe a campaign. The profile and score handlers call requireUser() first and tie their SQL
 * to the uid it returns. Feedback asks for no user and stores no uid. The lambdas hold the Context
 * and not this object, so the Context must live as long as the router's handlers.
 */
#include "ProfileHandlers.h"

#include "Accounts.h"
#include "ApiError.h"
#include "Catalogue.h"
#include "Database.h"
#include "Envelope.h"
#include "RequestFields.h"
#include "Router.h"

#include <QDateTime>
#include <QJsonArray>

namespace {

// The server's local time, not UTC. The fixed-width form sorts as text in time order.
QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

void ProfileHandlers::install(Router &router)
{
    // Capturing this reference binds the lambdas to the Context itself and not to the local name,
    // so they still work after install() has returned.
    Context &ctx = m_ctx;

    router.get(QStringLiteral("/api/load_gaokao_info"), [&ctx](const RequestFields &f) {
        const qint64 uid = ctx.accounts.requireUser(f);
        const QList<Database::Row> rows = ctx.db.query("SELECT loc_name, wl, score FROM gaokao_info WHERE uid = ?", {uid});
        // A user who has saved no profile gets an empty object and not an error.
        if (rows.isEmpty())
            return Envelope::ok(QJsonObject());
        return Envelope::ok(QJsonObject{{"loc_name", rows[0][0].toString()}, {"wl", rows[0][1].toString()},
                                        {"score", rows[0][2].toInt()}});
    });

    router.post(QStringLiteral("/api/save_gaokao_info"), [&ctx](const RequestFields &f) {
        const qint64 uid = ctx.accounts.requireUser(f);
        // The province has to be resolved before the score, because its maxScore is the upper
        // limit for real_score.
        const Catalogue::Province &p = ctx.catalogue.requireProvince(f.required(QStringLiteral("gaokao_loc_name"), 32));
        const QString wl = f.requiredOneOf(QStringLiteral("wenli"), {"li", "wen"});
        const int score = int(f.requiredInt(QStringLiteral("real_score"), 1, p.maxScore));
        // The catalogue's own province name is stored, not the text sent. Replacing the old row
        // relies on uid being a unique key; the load route reads just the first row.
        ctx.db.exec("INSERT OR REPLACE INTO gaokao_info (uid, loc_name, wl, score, updated) VALUES (?, ?, ?, ?, ?)",
                    {uid, p.name, wl, score, now()});
        return Envelope::ok();
    });

    router.get(QStringLiteral("/api/del_self_score"), [&ctx](const RequestFields &f) {
        const qint64 uid = ctx.accounts.requireUser(f);
        const qint64 id = f.requiredInt(QStringLiteral("score_id"), 1, 1LL << 40);
        // The uid in the condition keeps users from deleting each other's scores. An id that
        // belongs to someone else gets the same error as one that doesn't exist.
        if (!ctx.db.exec("DELETE FROM self_scores WHERE uid = ? AND score_id = ?", {uid, id}))
            throw ApiError{ApiError::ParameterError, QStringLiteral("no such score")};
        return Envelope::ok();
    });

    router.post(QStringLiteral("/api/feedback"), [&ctx](const RequestFields &f) {
        constexpr int kMaxContent = 2000;
        constexpr int kMaxContact = 100;
        // Tested before required() applies its own limit, so that too long a text gets
        // FeedbackTooLong and a message for the user. 2000 characters pass and 2001 fail.
        if (f.text(QStringLiteral("content")).size() > kMaxContent)
            throw ApiError{ApiError::FeedbackTooLong, QStringLiteral("反馈内容不能超过%1字").arg(kMaxContent)};
        if (f.text(QStringLiteral("contact")).size() > kMaxContact)
            throw ApiError{ApiError::FeedbackTooLong, QStringLiteral("联系方式不能超过%1字").arg(kMaxContact)};
        const QString content = f.required(QStringLiteral("content"), kMaxContent);
        const QString contact = f.optional(QStringLiteral("contact"), kMaxContact);
        // join() puts a space between the parts even where one is empty.
        const QString device = QStringList{f.optional("_brand", 64), f.optional("_sys_version", 64),
                                           f.optional("_net_type", 16), f.optional("_vname", 32)}.join(u' ');
        ctx.db.exec("INSERT INTO feedback (contact, content, loc_name, wl, device, created) VALUES (?, ?, ?, ?, ?, ?)",
                    {contact, content, f.optional("loc_name", 32), f.optional("wl", 8), device, now()});
        return Envelope::ok();
    });

    router.get(QStringLiteral("/api/query_activity"), [&ctx](const RequestFields &f) {
        ctx.accounts.optionalUser(f);
        // One sample campaign, shown to everyone; its page and image are the web host's.
        return Envelope::ok(QJsonObject{{"showType", "all"},
                                        {"id", 20260701},
                                        {"imageUrl", QString(ctx.baseUrl + "static/activity/summer.svg")},
                                        {"url", QString(ctx.baseUrl + "activity/summer")}});
    });
}
