/*
 * Turns stored settings and saved scores into the field maps that the select screen sends with its
 * requests. Each builder reads the maps handed to it through settingText and returns a fresh map,
 * so nothing is kept between calls. Fields that come from no setting, such as the sort and the
 * ratio ranges, are fixed here as texts. The school and major maps can be joined for a list that
 * needs both, and the batch request takes its scores as one JSON text made beforehand by
 * batchScoreList.
 */
#include "SelectConditions.h"

#include "Util/SettingText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace SelectConditions {

QString settingText(const QVariantMap &settings, const char *key)
{
    // An absent setting still gives a text, so every field built from it stays in the request map
    // rather than dropping out.
    return SettingText::of(settings.value(QLatin1String(key))).value_or(QString(QLatin1String("")));
}

QVariantMap defaultSchoolConditions(const QVariantMap &app, const QVariantMap &user)
{
    // touch_ratio is both a range field and the name of the sort: the "sortby" value names a
    // field, not a direction.
    return QVariantMap{
        {QStringLiteral("loc_name"), settingText(app, "current_location")},
        {QStringLiteral("wl"), settingText(user, "user_wenli")},
        {QStringLiteral("grade_cnt"), settingText(user, "user_grade_count")},
        {QStringLiteral("grade_rank"), settingText(user, "user_grade_ranking")},
        {QStringLiteral("touch_ratio"), QStringLiteral("0.5,1")},
        {QStringLiteral("score"), settingText(user, "user_last_score")},
        {QStringLiteral("vip_bk_ratio"), settingText(user, "user_school_vip_bk_ratio")},
        {QStringLiteral("bk_ratio"), settingText(user, "user_school_bk_ratio")},
        {QStringLiteral("sortby"), QStringLiteral("touch_ratio")},
        {QStringLiteral("graduate_ratio"), QStringLiteral("0.0,0.75")},
        {QStringLiteral("abord_ratio"), QStringLiteral("0.0,0.29")},
        // The upper bound is 100 here, not 1: the server reads this one as a percentage.
        {QStringLiteral("girl_ratio"), QStringLiteral("0.0,100.0")},
    };
}

QVariantMap defaultMajorConditions(const QVariantMap &app, const QVariantMap &user)
{
    return QVariantMap{
        {QStringLiteral("loc_name"), settingText(app, "current_location")},
        {QStringLiteral("wl"), settingText(user, "user_wenli")},
        {QStringLiteral("diploma"), settingText(user, "user_diploma")},
        {QStringLiteral("sortby"), QStringLiteral("salary5")},
        {QStringLiteral("salary"), QStringLiteral("3825,15887")},
        {QStringLiteral("batch"), settingText(user, "batch")},
    };
}

QVariantMap merged(QVariantMap into, const QVariantMap &school, const QVariantMap &major)
{
    // QVariantMap::insert overwrites equal keys, so the order decides. With "sortby" as
    // touch_ratio in the school map and salary5 in the major map, the result holds salary5; keys
    // found only in `into` stay.
    into.insert(school);
    into.insert(major);
    return into;
}

QString diplomaOfBatch(const QString &batch)
{
    // Only the prefix counts and case matters: "bk" alone gives "bk", while "BK1" gives the empty
    // text, which callers take as no level known.
    if (batch.startsWith(QLatin1String("bk")))
        return QStringLiteral("bk");
    if (batch.startsWith(QLatin1String("zk")))
        return QStringLiteral("zk");
    return QString();
}

namespace {

// A stored figure as a JSON number when it is one, else as a JSON text.
QJsonValue figure(const QVariant &value)
{
    // Going through text treats a stored number and a stored numeral alike: 600 and " 600 " both
    // become the number 600.
    const QString text = value.toString().trimmed();
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (ok && std::isfinite(d))
        return d;
    return text;
}

} // namespace

QString batchScoreList(const QList<QVariantMap> &rows)
{
    if (rows.isEmpty())
        return QString(QLatin1String(""));
    QJsonArray list;
    // A column missing from a row is written as an empty text, so each object has both keys
    // whatever the row holds.
    for (const QVariantMap &row : rows)
        list.append(QJsonObject{{QStringLiteral("score"), figure(row.value(QStringLiteral("score")))},
                                {QStringLiteral("grade_rank"), figure(row.value(QStringLiteral("grade_rank")))}});
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

QVariantMap batchListParams(const QVariantMap &app, const QVariantMap &user, const QString &scoreList)
{
    // score_list travels as a text that contains JSON, so it must arrive here already serialised
    // by batchScoreList.
    return QVariantMap{
        {QStringLiteral("wl"), settingText(user, "user_wenli")},
        {QStringLiteral("loc_name"), settingText(app, "current_location")},
        {QStringLiteral("grade_cnt"), settingText(user, "user_grade_count")},
        {QStringLiteral("vip_bk_ratio"), settingText(user, "user_school_vip_bk_ratio")},
        {QStringLiteral("bk_ratio"), settingText(user, "user_school_bk_ratio")},
        {QStringLiteral("score_list"), scoreList},
    };
}

} // namespace SelectConditions
