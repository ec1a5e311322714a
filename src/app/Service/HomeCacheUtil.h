#pragma once

#include "Util/BaseCacheUtil.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>

#include <optional>

// The earliest home screen's offline copies of its banner and ranking answers, kept whole ("code" and
// "msg" included) so a later launch without a connection still has content.
class HomeCacheUtil : public BaseCacheUtil
{
public:
    static constexpr const char *kBannerListCache = "banner_list_cache.db";
    static constexpr const char *kRankingListCache = "ranking_list_cache.db";

    static HomeCacheUtil &sharedInstance();

    // Whether an answer is worth keeping: a success code and a non-empty "data" list. Anything else
    // would replace good offline content with nothing.
    static bool isCacheableAnswer(const QJsonObject &answer);
    // Keeps the answer (written atomically) when it is worth keeping; tells whether it is kept. An
    // answer this program already wrote to the file, still there as written, is not written again.
    bool storeAnswer(const QJsonObject &answer, const QString &fileName);
    // How many times an answer was written to a file (tests).
    int writesForTesting() const { return m_writes; }
    // The kept answer; nothing for a missing or unreadable file.
    std::optional<QJsonObject> cachedAnswer(const QString &fileName) const;

private:
    HomeCacheUtil() = default;

    // What this program last wrote to a file, and the file as it stood after the write.
    struct Written
    {
        QJsonObject answer;
        QDateTime modified;
        qint64 size = -1;
    };
    QHash<QString, Written> m_written;
    int m_writes = 0;
};
