/*
 * Answers where a score stands in a province and lists that province's batch lines. Both requests
 * resolve the province by name first and build their batch list with the same helper, so the two
 * lists have one form. The catalogue is only read here; nothing is stored.
 */
#include "ScoreHandlers.h"

#include "ApiError.h"
#include "Catalogue.h"
#include "Envelope.h"
#include "RequestFields.h"
#include "Router.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// One entry per batch line, in the province's own order, with the score that holds for the given
// track.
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
    // The handlers run after this method has returned and hold the catalogue by reference, so it
    // must live as long as they can be called.
    const Catalogue &cat = m_ctx.catalogue;

    router.get(QStringLiteral("/api/native_get_score_location"), [&cat](const RequestFields &f) {
        const Catalogue::Province &p = cat.requireProvince(f.required(QStringLiteral("loc_name"), 32));
        const QString wl = f.track();
        // The upper bound is the province's full mark, so the province has to be resolved before
        // the score is read.
        const int score = int(f.requiredInt(QStringLiteral("score"), 1, p.maxScore));
        const Catalogue::Placement placed = cat.place(p, wl, score);
        return Envelope::ok(QJsonObject{{"loc_name", p.name}, {"wl", wl}, {"score", score}, {"batch", placed.batch},
                                        {"diploma", placed.diploma}, {"rank", placed.rank},
                                        {"grade_cnt", placed.candidates}, {"max_score", p.maxScore},
                                        {"batch_list", batchLines(p, wl)}});
    });

    router.post(QStringLiteral("/api/get_batch_list"), [&cat](const RequestFields &f) {
        const Catalogue::Province &p = cat.requireProvince(f.required(QStringLiteral("loc_name"), 32));
        // The saved scores, when sent, are a JSON array of {"score", "grade_rank"} numbers.
        const QString scoreList = f.optional(QStringLiteral("score_list"), 65536);
        if (!scoreList.isEmpty()) {
            const QJsonDocument doc = QJsonDocument::fromJson(scoreList.toUtf8());
            if (!doc.isArray())
                throw ApiError{ApiError::ParameterTypeError, QStringLiteral("score_list is not a list")};
            // toObject() gives an empty object for an entry that is not one, so a bare 500 in the
            // list is refused just like {"score": "500"}. An empty list passes.
            for (const QJsonValue &v : doc.array())
                if (!v.toObject().value(QStringLiteral("score")).isDouble() || !v.toObject().value(QStringLiteral("grade_rank")).isDouble())
                    throw ApiError{ApiError::ParameterTypeError, QStringLiteral("score_list holds a bad entry")};
        }
        return Envelope::ok(QJsonObject{{"batch_list", batchLines(p, f.track())}});
    });
}
