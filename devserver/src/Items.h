#pragma once

#include "Catalogue.h"

#include <QJsonObject>
#include <QSet>
#include <QString>

struct Context;

// Builds the school and major objects of the answers, with the keys the client's models read.
class Items
{
public:
    // Where a figure depends on the candidate; province may be null (then the national figures stand).
    struct Viewer
    {
        const Catalogue::Province *province = nullptr;
        QString wl = QStringLiteral("li");
        int score = 0; // 0: no chance figures
    };

    static QJsonObject school(const Context &ctx, const QJsonObject &school, const Viewer &viewer,
                              const QSet<QString> &collected = {});
    static QJsonObject major(const QJsonObject &major, const QSet<QString> &collected = {});
    // The major as the school teaches it: with its average admission score (near the school's own, for
    // the viewer), the year of that score and the places it offers.
    static QJsonObject majorAtSchool(const Context &ctx, const QJsonObject &school, const QJsonObject &major,
                                     const Viewer &viewer, const QSet<QString> &collected = {});

    static QSet<QString> collected(const Context &ctx, qint64 uid, const QString &kind);
    static constexpr int kYear = 2023;
};
