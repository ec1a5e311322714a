#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The recommendation filter "recommend_filter_param_dict" of the user settings: the exam profile,
// the ten intent conditions and the personality type, the starting point of every recommendation
// request. This class is its one owner: every writer goes through merge() or storeIntentKeys(), so
// keys another writer stored meanwhile survive, request keys never reach the store, and every write
// posts "Notification_Home_Refresh_Data".
//
// Intent keys hold list strings: "[", each value in double quotes followed by a comma, "]"
// (["985","211",]); no restriction is the absence of the key.
class RecommendFilter
{
public:
    RecommendFilter() = delete;

    static const QString kSettingsKey;         // "recommend_filter_param_dict"
    static const QString kRefreshNotification; // "Notification_Home_Refresh_Data"

    // "loc_province", "loc_city", "sch_type", "sch_level", "master_level", "sch_abroad_level",
    // "sch_gender_level", "major_type", "major_gender_level", "major_abroad_level".
    static const QStringList &intentKeys();
    // The exam profile: "loc_name", "wl", "score", "batch".
    static const QStringList &profileKeys();
    // Keys each sender sets per request and that are never stored: "filter_type", "token", "start",
    // "count".
    static const QStringList &requestKeys();

    // ["a","b",] for {a, b}; "[]" for none.
    static QString listString(const QStringList &values);
    // The values of a list string. Tolerant: spaces around values and brackets, a missing comma after
    // the last value, a bare value without brackets; empty pieces are dropped.
    static QStringList readListString(const QString &text);
    static QStringList readListString(const QVariant &value);

    // The stored filter (empty when none is stored), without request keys.
    static QVariantMap stored();
    static bool isStored();
    // The body readers build when no filter is stored: "loc_name" (application setting
    // "current_location" or ""), "wl" ("user_wenli" or "li"), "score" ("user_last_score", left out
    // when absent) and, when withBatch, "batch" (user setting "batch", left out when absent).
    static QVariantMap defaults(bool withBatch);
    // stored() when a filter is stored, else defaults(withBatch).
    static QVariantMap storedOrDefaults(bool withBatch);

    // Merge-write: the stored filter with `set` put in and `remove` taken out (other keys keep their
    // stored values), saved in one write of the user settings together with userSet / userRemove,
    // then "Notification_Home_Refresh_Data" is posted.
    static void merge(const QVariantMap &set, const QStringList &remove = {}, const QVariantMap &userSet = {},
                      const QStringList &userRemove = {});

    // The stored filter with its ten intent keys replaced by those of `working` (a key absent there,
    // or holding no value, is removed) and the profile keys it lacks taken from `working`; nothing
    // else of `working` is taken.
    static QVariantMap withIntentKeysOf(const QVariantMap &storedFilter, const QVariantMap &working);
    // Stores withIntentKeysOf(stored(), working) and posts the notification.
    static void storeIntentKeys(const QVariantMap &working);

    // The number of intent conditions, 0 to 9: each of the eight single-key conditions present, plus
    // one when "loc_province" or "loc_city" is present. A present key counts whatever its value.
    static int intentCount(const QVariantMap &filter);

    static QVariantMap withoutRequestKeys(QVariantMap filter);
};
