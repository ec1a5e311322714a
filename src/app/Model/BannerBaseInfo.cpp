/*
 * Chooses the model that each entry of the banner list is mapped into and hands the mapped entries
 * back under their own type.
 */
#include "BannerBaseInfo.h"

#include "BannerInfo.h"

std::optional<QList<std::shared_ptr<BannerInfo>>> BannerBaseInfo::banners() const
{
    if (!dataList)
        return std::nullopt;
    QList<std::shared_ptr<BannerInfo>> out;
    for (const auto &item : *dataList) {
        // Entries that are null or of another model type are left out, so the result can be
        // shorter than dataList.
        if (auto banner = std::dynamic_pointer_cast<BannerInfo>(item))
            out.append(banner);
    }
    return out;
}

std::shared_ptr<JsonModel> BannerBaseInfo::makeItem(const QString &field) const
{
    if (field == QLatin1String("data"))
        return std::make_shared<BannerInfo>();
    return nullptr;
}
