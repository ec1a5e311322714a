/*
 * Reads the school-major pairs and their count, both under "data"; makeItem supplies a
 * SchoolMajorInfo for "schMajorList" and nullptr for other fields.
 */
#include "SchoolMajorBaseInfo.h"

#include "SchoolMajorInfo.h"
#include "foundation/ModelReader.h"

void SchoolMajorBaseInfo::mapFields(ModelReader &r)
{
    r.models("schMajorList", "data.sch_major_list", schMajorList);
    r.integer("count", "data.count", count);
}

std::shared_ptr<JsonModel> SchoolMajorBaseInfo::makeItem(const QString &field) const
{
    if (field == QLatin1String("schMajorList"))
        return std::make_shared<SchoolMajorInfo>();
    return nullptr;
}
