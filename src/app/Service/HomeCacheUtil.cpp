#include "HomeCacheUtil.h"

#include "Network/BaseNetworkUtil.h"
#include "Util/FileOperateUtil.h"

#include <QFileInfo>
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
    // The same answer comes at nearly every open: written again, it was turned into text and written
    // whole each time. Written once, it stays as long as the file is as this program left it.
    const QString path = FileOperateUtil::getCacheDirPath() + fileName;
    const auto written = m_written.constFind(fileName);
    if (written != m_written.constEnd() && written->answer == answer) {
        const QFileInfo file(path);
        if (file.exists() && file.size() == written->size && file.lastModified() == written->modified)
            return true;
    }
    // Written straight from the answer's JSON: turning it into variants first, only for them to be
    // turned back into JSON, cost more than the rest of the answer's handling.
    storeNSDataToCache(QJsonDocument(answer).toJson(QJsonDocument::Compact), fileName);
    ++m_writes;
    const QFileInfo file(path);
    if (file.exists())
        m_written.insert(fileName, {answer, file.lastModified(), file.size()});
    else
        m_written.remove(fileName);
    return true;
}

std::optional<QJsonObject> HomeCacheUtil::cachedAnswer(const QString &fileName) const
{
    const QVariant value = getCachedLocalData(fileName);
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return QJsonObject::fromVariantMap(value.toMap());
}
