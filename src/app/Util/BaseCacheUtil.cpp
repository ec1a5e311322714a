#include "BaseCacheUtil.h"

#include "FileOperateUtil.h"
#include "ToolsUtil.h"

BaseCacheUtil &BaseCacheUtil::sharedInstance()
{
    static BaseCacheUtil instance; // made once, also when first asked for from two threads
    return instance;
}

void BaseCacheUtil::storeLocalDataToCache(const QVariant &value, const QString &fileName)
{
    const auto bytes = ToolsUtil::JSONString(value);
    if (!bytes)
        return;
    FileOperateUtil::writeFile(QString::fromUtf8(*bytes), fileName);
}

QVariant BaseCacheUtil::getCachedLocalData(const QString &fileName) const
{
    const auto text = FileOperateUtil::readFile(fileName);
    // Only a missing, blank or non-JSON file (or a bare JSON null) is "nothing": a form holding a
    // JSON null or the word "null" in a text is still the form.
    if (!text || ToolsUtil::checkIsNull(text->trimmed()))
        return QVariant();
    return ToolsUtil::JSONValue(*text);
}

void BaseCacheUtil::storeNSDataToCache(const QByteArray &data, const QString &fileName)
{
    FileOperateUtil::writeDataToFile(data, fileName);
}
