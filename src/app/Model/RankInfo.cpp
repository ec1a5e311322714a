/*
 * Reads one ranking section. The header stays a raw JSON object that the two text getters look
 * into on demand, while the entries become BannerInfo items through makeItem.
 */
#include "RankInfo.h"

#include "BannerInfo.h"
#include "foundation/ModelReader.h"

QString RankInfo::sectionTitle() const
{
    return section ? ModelReader::toText(section->value(QStringLiteral("title"))).value_or(QString()) : QString();
}

QString RankInfo::sectionWebUrl() const
{
    return section ? ModelReader::toText(section->value(QStringLiteral("web_url"))).value_or(QString()) : QString();
}

QList<std::shared_ptr<BannerInfo>> RankInfo::rankList() const
{
    return ranks.value_or(QList<std::shared_ptr<BannerInfo>>());
}

void RankInfo::mapFields(ModelReader &r)
{
    r.object("section", "section", section);
    r.models("ranks", "ranks", ranks);
}

std::shared_ptr<JsonModel> RankInfo::makeItem(const QString &field) const
{
    if (field == QLatin1String("ranks"))
        return std::make_shared<BannerInfo>();
    // The base's "data" case is not consulted, so a section offers no item type for sections of
    // its own.
    return nullptr;
}
