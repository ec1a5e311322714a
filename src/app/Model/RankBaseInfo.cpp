/*
 * Turns the envelope's generic dataList into typed ranking sections. makeItem answers for "data",
 * and that is what makes BaseInfo::mapFields fill dataList at all.
 */
#include "RankBaseInfo.h"

#include "RankInfo.h"

std::optional<QList<std::shared_ptr<RankInfo>>> RankBaseInfo::sections() const
{
    if (!dataList)
        return std::nullopt;
    QList<std::shared_ptr<RankInfo>> out;
    for (const auto &item : *dataList) {
        if (auto section = std::dynamic_pointer_cast<RankInfo>(item))
            out.append(section);
    }
    return out;
}

std::shared_ptr<JsonModel> RankBaseInfo::makeItem(const QString &field) const
{
    if (field == QLatin1String("data"))
        return std::make_shared<RankInfo>();
    return nullptr;
}
