#pragma once

#include "BaseInfo.h"

class BannerInfo;

// The answer of the banner request: the envelope, with "data" mapped into BannerInfo items.
class BannerBaseInfo : public BaseInfo
{
public:
    // The entries of "data", in answer order; nothing when "data" is missing, null or not a list.
    std::optional<QList<std::shared_ptr<BannerInfo>>> banners() const;

    std::shared_ptr<JsonModel> makeItem(const QString &field) const override;
};
