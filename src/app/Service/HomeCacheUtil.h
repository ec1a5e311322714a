#pragma once

#include "Util/BaseCacheUtil.h"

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
    // Writes the answer (atomically) when it is worth keeping; tells whether it did.
    bool storeAnswer(const QJsonObject &answer, const QString &fileName);
    // The kept answer; nothing for a missing or unreadable file.
    std::optional<QJsonObject> cachedAnswer(const QString &fileName) const;

private:
    HomeCacheUtil() = default;
};
