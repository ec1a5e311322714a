#pragma once

#include "BaseInfo.h"

class RankInfo;

// The answer of the ranking request: the envelope, with "data" mapped into RankInfo sections.
class RankBaseInfo : public BaseInfo
{
public:
    // The sections of "data", in answer order; nothing when "data" is missing, null or not a list.
    std::optional<QList<std::shared_ptr<RankInfo>>> sections() const;

    std::shared_ptr<JsonModel> makeItem(const QString &field) const override;
};
