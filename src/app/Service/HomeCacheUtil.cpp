#include "HomeCacheUtil.h"

#include "Network/BaseNetworkUtil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

HomeCacheUtil &HomeCacheUtil::sharedInstance()
{
    static HomeCacheUtil instance;
    return instance;
}

bool HomeCacheUtil::isCacheableAnswer(const QJsonObject &answer)
{
    if (BaseNetworkUtil::getErrorCode(answer).code != 0)
        return false;
    const QJsonValue data = answer.value(QStringLiteral("data"));
    return data.isArray() && !data.toArray().isEmpty();
}

bool HomeCacheUtil::storeAnswer(const QJsonObject &answer, const QString &fileName)
{
    if (!isCacheableAnswer(answer))
        return false;
    // Written straight from the answer's JSON: turning it into variants first, only for them to be
    // turned back into JSON, cost more than the rest of the answer's handling.
    storeNSDataToCache(QJsonDocument(answer).toJson(QJsonDocument::Compact), fileName);
    return true;
}

std::optional<QJsonObject> HomeCacheUtil::cachedAnswer(const QString &fileName) const
{
    const QVariant value = getCachedLocalData(fileName);
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return QJsonObject::fromVariantMap(value.toMap());
}
