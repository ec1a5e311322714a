/*
 * Keeps one filter map under a single key of the user settings and builds a default map while none
 * is stored. The two writers, merge and storeIntentKeys, read the whole user settings, change the
 * filter inside, save everything back and then post the refresh notification. Request keys are
 * stripped both on reading and before saving, so they never become part of the stored filter.
 * Intent choices are kept as bracketed list texts, which listString writes and readListString
 * parses.
 */
#include "RecommendFilter.h"

#include "Util/ToolsUtil.h"
#include "foundation/NotificationCenter.h"

const QString RecommendFilter::kSettingsKey = QStringLiteral("recommend_filter_param_dict");
const QString RecommendFilter::kRefreshNotification = QStringLiteral("Notification_Home_Refresh_Data");

namespace {
const QString kLocProvince = QStringLiteral("loc_province");
const QString kLocCity = QStringLiteral("loc_city");
} // namespace

// The keys for which the working filter decides alone in withIntentKeysOf: a value there replaces
// the stored one, and an empty or absent one removes it.
const QStringList &RecommendFilter::intentKeys()
{
    static const QStringList keys{kLocProvince,
                                  kLocCity,
                                  QStringLiteral("sch_type"),
                                  QStringLiteral("sch_level"),
                                  QStringLiteral("master_level"),
                                  QStringLiteral("sch_abroad_level"),
                                  QStringLiteral("sch_gender_level"),
                                  QStringLiteral("major_type"),
                                  QStringLiteral("major_gender_level"),
                                  QStringLiteral("major_abroad_level")};
    return keys;
}

// The keys for which a stored value wins over the working filter in withIntentKeysOf.
const QStringList &RecommendFilter::profileKeys()
{
    static const QStringList keys{QStringLiteral("loc_name"), QStringLiteral("wl"), QStringLiteral("score"),
                                  QStringLiteral("batch")};
    return keys;
}

const QStringList &RecommendFilter::requestKeys()
{
    static const QStringList keys{QStringLiteral("filter_type"), QStringLiteral("token"), QStringLiteral("start"),
                                  QStringLiteral("count")};
    return keys;
}

// Each value is followed by a comma, the last one too: a and b give ["a","b",] and an empty list
// gives []. This is not strict JSON; readListString drops the empty piece after the last comma.
QString RecommendFilter::listString(const QStringList &values)
{
    QString text = QStringLiteral("[");
    for (const QString &value : values)
        text += u'"' + value + QStringLiteral("\",");
    return text + u']';
}

// Splits at every comma and deletes every quote, so only values without either survive a round
// trip. Brackets are optional: a bare text such as a reads as a list of one.
QStringList RecommendFilter::readListString(const QString &text)
{
    QString rest = text.trimmed();
    if (rest.startsWith(u'['))
        rest.remove(0, 1);
    if (rest.endsWith(u']'))
        rest.chop(1);
    QStringList values;
    for (QString piece : rest.split(u',')) {
        piece.remove(u'"');
        piece = piece.trimmed();
        if (!piece.isEmpty())
            values.append(piece);
    }
    return values;
}

QStringList RecommendFilter::readListString(const QVariant &value)
{
    if (ToolsUtil::checkIsNull(value))
        return {};
    return readListString(value.toString());
}

QVariantMap RecommendFilter::stored()
{
    // Gives an empty map both when nothing is stored and when an empty filter is; isStored tells
    // the two apart.
    return withoutRequestKeys(ToolsUtil::getUserConfig().value(kSettingsKey).toMap());
}

bool RecommendFilter::isStored()
{
    return ToolsUtil::getUserConfig().contains(kSettingsKey);
}

namespace {

// "loc_name" and "wl" are present in every result, falling back to an empty text and "li", while
// "score" and "batch" are left out when unknown. The settings come in as arguments so that a
// caller can reuse a map it has already read.
QVariantMap defaultsOf(const QVariantMap &app, const QVariantMap &user, bool withBatch)
{
    QVariantMap filter;
    const QVariant location = app.value(QStringLiteral("current_location"));
    filter.insert(QStringLiteral("loc_name"), ToolsUtil::checkIsNull(location) ? QString() : location.toString());
    const QVariant wenli = user.value(QStringLiteral("user_wenli"));
    filter.insert(QStringLiteral("wl"), ToolsUtil::checkIsNull(wenli) ? QStringLiteral("li") : wenli.toString());
    const QVariant score = user.value(QStringLiteral("user_last_score"));
    if (!ToolsUtil::checkIsNull(score))
        filter.insert(QStringLiteral("score"), score.toString());
    const QVariant batch = user.value(QStringLiteral("batch"));
    if (withBatch && !ToolsUtil::checkIsNull(batch))
        filter.insert(QStringLiteral("batch"), batch.toString());
    return filter;
}

} // namespace

QVariantMap RecommendFilter::defaults(bool withBatch)
{
    return defaultsOf(ToolsUtil::getAppConfig(), ToolsUtil::getUserConfig(), withBatch);
}

QVariantMap RecommendFilter::storedOrDefaults(bool withBatch)
{
    // One read of the settings serves both the question and the answer.
    const QVariantMap user = ToolsUtil::getUserConfig();
    // Presence of the key decides, not its content: a stored empty filter is returned as it is,
    // and withBatch then has no effect.
    if (user.contains(kSettingsKey))
        return withoutRequestKeys(user.value(kSettingsKey).toMap());
    return defaultsOf(ToolsUtil::getAppConfig(), user, withBatch);
}

// The two pairs apply in opposite order. In the filter, removal comes after setting, so a key in
// both set and remove ends up absent; in the user settings, removal comes first, so a key in both
// userSet and userRemove ends up with its new value.
void RecommendFilter::merge(const QVariantMap &set, const QStringList &remove, const QVariantMap &userSet,
                            const QStringList &userRemove)
{
    QVariantMap user = ToolsUtil::getUserConfig();
    QVariantMap filter = withoutRequestKeys(user.value(kSettingsKey).toMap());
    for (auto it = set.cbegin(); it != set.cend(); ++it)
        filter.insert(it.key(), it.value());
    for (const QString &key : remove)
        filter.remove(key);
    for (const QString &key : userRemove)
        user.remove(key);
    for (auto it = userSet.cbegin(); it != userSet.cend(); ++it)
        user.insert(it.key(), it.value());
    // Inserted last, so the merged filter also wins over a filter that userSet may carry. The
    // second stripping is needed because set can bring request keys in.
    user.insert(kSettingsKey, withoutRequestKeys(filter));
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
    // Posted after the save, so that an observer reading the settings again finds the new filter.
    NotificationCenter::defaultCenter().post(kRefreshNotification);
}

// For example, stored score 500 and a sch_type, with working score 480, batch 1 and a major_type,
// give score 500, batch 1 and the major_type; the sch_type is gone because the working filter has
// none.
QVariantMap RecommendFilter::withIntentKeysOf(const QVariantMap &storedFilter, const QVariantMap &working)
{
    QVariantMap filter = withoutRequestKeys(storedFilter);
    // A profile key nothing stored yet comes from the working filter: opened before any filter was
    // stored, the screen worked from the defaults, and a filter stored without them would leave every
    // later request without a province and a score. A stored profile key is newer than the screen's
    // copy and stays.
    for (const QString &key : profileKeys()) {
        if (!filter.contains(key) && working.contains(key))
            filter.insert(key, working.value(key));
    }
    for (const QString &key : intentKeys()) {
        const QStringList values = readListString(working.value(key));
        if (values.isEmpty())
            filter.remove(key);
        else
            filter.insert(key, listString(values));
    }
    return filter;
}

void RecommendFilter::storeIntentKeys(const QVariantMap &working)
{
    QVariantMap user = ToolsUtil::getUserConfig();
    user.insert(kSettingsKey, withIntentKeysOf(user.value(kSettingsKey).toMap(), working));
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
    NotificationCenter::defaultCenter().post(kRefreshNotification);
}

// Province and city together count as one choice, so loc_province, loc_city and sch_type give 2,
// and the highest result is 9. Only the presence of a key is tested, which fits filters from
// withIntentKeysOf, where empty choices have been removed.
int RecommendFilter::intentCount(const QVariantMap &filter)
{
    int count = 0;
    for (const QString &key : intentKeys())
        if (key != kLocProvince && key != kLocCity && filter.contains(key))
            ++count;
    if (filter.contains(kLocProvince) || filter.contains(kLocCity))
        ++count;
    return count;
}

// Works on its own copy of the map, so the caller's filter keeps its request keys.
QVariantMap RecommendFilter::withoutRequestKeys(QVariantMap filter)
{
    for (const QString &key : requestKeys())
        filter.remove(key);
    return filter;
}
