/*
 * Keeps the student's collection counts as decimal text in the user config and updates them from
 * the server's count answer. A slot number ties everything together: it picks a config key and an
 * answer type from two tables. Both ways in pass through countText, so a value it turns down
 * leaves the earlier count standing. readStored fills a caller's list from the config, and store
 * writes an answer's counts back and returns them.
 */
#include "CollectCounts.h"

#include "Network/BaseRequestInfo.h"
#include "Util/ToolsUtil.h"

#include <QJsonArray>

#include <cmath>

namespace {

// Indexed by slot, like kSlotTypes below: the two tables must keep the same order, or an answer's
// count lands under another slot's key.
const char *const kSlotKeys[CollectCounts::kSlots] = {"user_collect_sch_count", "user_collect_major_count",
                                                      "user_collect_scjmaj_count", "user_collect_job_count"};
const char *const kSlotTypes[CollectCounts::kSlots] = {"sch", "major", "schmaj", "zhineng"};

} // namespace

const QString CollectCounts::kFormCountKey = QStringLiteral("user_form_list_count");

QString CollectCounts::slotKey(int slot)
{
    return slot >= 0 && slot < kSlots ? QString::fromLatin1(kSlotKeys[slot]) : QString();
}

QString CollectCounts::slotType(int slot)
{
    return slot >= 0 && slot < kSlots ? QString::fromLatin1(kSlotTypes[slot]) : QString();
}

bool CollectCounts::signedIn()
{
    return ToolsUtil::getUserConfig().value(QStringLiteral("user_didLogin")).toBool();
}

BaseRequestInfo CollectCounts::trackAndToken()
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    BaseRequestInfo info;
    const QVariant wenli = user.value(QStringLiteral("user_wenli"));
    if (!ToolsUtil::checkIsNull(wenli))
        info.wenli = wenli.toString();
    const QVariant token = user.value(QStringLiteral("user_token"));
    if (!ToolsUtil::checkIsNull(token))
        info.token = token.toString();
    return info;
}

// Doubles must be whole and at most 1e15, so 3.0 gives "3" while 2.5 gives nothing. Text is
// trimmed and parsed, so " 12 " gives "12" and "007" gives "7"; empty text gives nothing.
std::optional<QString> CollectCounts::countText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        if (d != std::floor(d) || d < 0 || d > 1e15)
            return std::nullopt;
        return QString::number(qint64(d));
    }
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return QString::number(value.toLongLong());
    bool ok = false;
    const qint64 n = value.toString().trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    return QString::number(n);
}

void CollectCounts::readStored(QStringList &counts)
{
    // A short list is padded with "0" first, so writing counts[slot] below stays in range.
    while (counts.size() < kSlots)
        counts.append(QStringLiteral("0"));
    const QVariantMap user = ToolsUtil::getUserConfig();
    for (int slot = 0; slot < kSlots; ++slot) {
        const QString key = slotKey(slot);
        if (user.contains(key))
            if (const auto count = countText(user.value(key)))
                counts[slot] = *count;
    }
}

CollectCounts::Answered CollectCounts::store(const QJsonObject &answer)
{
    Answered out;
    const QJsonArray list = answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("collect_list")).toArray();
    // All counts go into the user config at once: each save rewrites and syncs the settings file.
    QVariantMap user = ToolsUtil::getUserConfig();
    bool changed = false;
    for (const QJsonValue &value : list) {
        const QJsonObject entry = value.toObject();
        const QString type = entry.value(QStringLiteral("collect_type")).toString();
        const std::optional<QString> count = countText(entry.value(QStringLiteral("count")).toVariant());
        // An entry without a usable count is dropped before its type is looked at, so it neither
        // clears nor zeroes what is stored.
        if (!count)
            continue;
        QString key;
        if (type == QLatin1String("zyb")) {
            out.forms = count;
            key = kFormCountKey;
        } else {
            for (int slot = 0; slot < kSlots; ++slot) {
                if (type == QLatin1String(kSlotTypes[slot])) {
                    out.slotCounts[slot] = count;
                    key = slotKey(slot);
                }
            }
        }
        // The key is empty for a type that no table knows. A count equal to the stored one is
        // already in the result but causes no save.
        if (key.isEmpty() || user.value(key) == QVariant(*count))
            continue;
        user.insert(key, *count);
        changed = true;
    }
    if (changed)
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
    return out;
}
