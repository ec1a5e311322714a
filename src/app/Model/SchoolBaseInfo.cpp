/*
 * Fills three school lists and a count, each list from its own place in the answer, with makeItem
 * supplying SchoolInfo for all three field names.
 */
#include "SchoolBaseInfo.h"

#include "foundation/ModelReader.h"
#include "SchoolInfo.h"

QList<std::shared_ptr<SchoolInfo>> SchoolBaseInfo::listSchools() const
{
    QList<std::shared_ptr<SchoolInfo>> out;
    if (list) {
        for (const auto &item : *list) {
            // Items are held as BaseInfo, so only those that really are SchoolInfo pass; their
            // order is kept.
            if (auto school = std::dynamic_pointer_cast<SchoolInfo>(item))
                out.append(school);
        }
    }
    return out;
}

void SchoolBaseInfo::mapFields(ModelReader &r)
{
    r.models("schList", "sch_major_list", schList);
    r.models("list", "list", list);
    r.models("schoolList", "data.sch_list", schoolList);
    r.integer("count", "data.count", count);
}

std::shared_ptr<JsonModel> SchoolBaseInfo::makeItem(const QString &field) const
{
    if (field == QLatin1String("schList") || field == QLatin1String("list") || field == QLatin1String("schoolList"))
        return std::make_shared<SchoolInfo>();
    return nullptr;
}
