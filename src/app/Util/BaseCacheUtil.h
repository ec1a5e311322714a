#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// JSON values in the cache folder. One shared instance for the process.
class BaseCacheUtil
{
public:
    static BaseCacheUtil &sharedInstance();
    virtual ~BaseCacheUtil() = default;

    void storeLocalDataToCache(const QVariant &value, const QString &fileName);
    // The JSON object or list of the file; a null QVariant for a missing, empty or blank file,
    // a text that is not JSON, or a top-level JSON null.
    QVariant getCachedLocalData(const QString &fileName) const;
    void storeNSDataToCache(const QByteArray &data, const QString &fileName);

protected:
    BaseCacheUtil() = default;
};
