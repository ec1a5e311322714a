/*
 * Fills three lists of majors and a count from an answer, with makeItem naming MajorInfo as the
 * item type of each list. The two helpers hand callers plain lists instead of optional ones.
 */
#include "MajorBaseInfo.h"

#include "MajorInfo.h"
#include "foundation/ModelMapper.h"
#include "foundation/ModelReader.h"

QList<std::shared_ptr<MajorInfo>> MajorBaseInfo::listMajors() const
{
    QList<std::shared_ptr<MajorInfo>> out;
    if (list) {
        for (const auto &item : *list) {
            // The inherited list is typed as BaseInfo, so the cast recovers the major; a null or
            // foreign item fails it and is skipped.
            if (auto major = std::dynamic_pointer_cast<MajorInfo>(item))
                out.append(major);
        }
    }
    return out;
}

void MajorBaseInfo::mapFields(ModelReader &r)
{
    r.models("majorList", "major_list", majorList);
    r.models("list", "list", list);
    r.models("selectMajorList", "data.major_list", selectMajorList);
    r.integer("count", "data.count", count);
}

std::shared_ptr<JsonModel> MajorBaseInfo::makeItem(const QString &field) const
{
    if (field == QLatin1String("majorList") || field == QLatin1String("list") || field == QLatin1String("selectMajorList"))
        return std::make_shared<MajorInfo>();
    return nullptr;
}

QList<std::shared_ptr<MajorInfo>> MajorBaseInfo::selectMajorsOf(const QJsonObject &answer)
{
    QList<std::shared_ptr<MajorInfo>> majors;
    const auto mapped = ModelMapper::map<MajorBaseInfo>(std::optional<QJsonObject>(answer));
    if (mapped && mapped->selectMajorList)
        for (const auto &major : *mapped->selectMajorList)
            if (major)
                majors.append(major);
    return majors;
}
