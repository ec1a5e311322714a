#pragma once

#include "RankBaseInfo.h"

#include <QJsonObject>

class BannerInfo;

// One ranking section: its header ("title" and "web_url" of the section object, as received) and its
// entries, in answer order.
class RankInfo : public RankBaseInfo
{
public:
    std::optional<QJsonObject> section;
    std::optional<QList<std::shared_ptr<BannerInfo>>> ranks;

    // The section object's "title" and "web_url" (empty when absent or not text).
    QString sectionTitle() const;
    QString sectionWebUrl() const;
    // The entries, or none when "ranks" was missing.
    QList<std::shared_ptr<BannerInfo>> rankList() const;

    void mapFields(ModelReader &reader) override;
    std::shared_ptr<JsonModel> makeItem(const QString &field) const override;
};
