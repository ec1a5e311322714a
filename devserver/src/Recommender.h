#pragma once

#include "Catalogue.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

struct Context;
class RequestFields;

// Chooses and orders the schools and majors recommended for a profile (province, track, score, batch)
// under the intent keys of the recommendation filter.
class Recommender
{
public:
    struct Profile
    {
        const Catalogue::Province *province = nullptr;
        QString wl;
        int score = 0;
        QString batch;
        QString diploma;
    };
    struct Result
    {
        QList<QJsonObject> schools; // school items, in the asked order
        QList<QJsonObject> majors;  // major items, in the asked order
    };

    explicit Recommender(const Context &ctx) : m_ctx(ctx) {}

    // Reads "loc_name", "wl", "score" and "batch"; throws the error table's codes for bad values.
    Profile profile(const RequestFields &f) const;
    Result recommend(const Profile &profile, const RequestFields &f, qint64 uid) const;

    // A page of items by "start" and "count" (20 by default, at most 50).
    static QJsonArray page(const QList<QJsonObject> &items, const RequestFields &f);

    static const QStringList &batchCodes();

private:
    bool schoolMatches(const QJsonObject &school, const RequestFields &f) const;
    static bool majorMatches(const QJsonObject &major, const RequestFields &f);

    const Context &m_ctx;
};
