#pragma once

#include "BaseInfo.h"

class SchoolInfo;

// A list answer of schools. Maps schList ("sch_major_list"), the inherited list ("list"), schoolList
// ("data.sch_list") and the inherited count ("data.count"); every list holds SchoolInfo items, and
// callers may append further pages to them.
class SchoolBaseInfo : public BaseInfo
{
public:
    std::optional<QList<std::shared_ptr<SchoolInfo>>> schList;
    std::optional<QList<std::shared_ptr<SchoolInfo>>> schoolList;

    // The inherited list as schools (items that are not schools are skipped).
    QList<std::shared_ptr<SchoolInfo>> listSchools() const;

    void mapFields(ModelReader &reader) override;
    std::shared_ptr<JsonModel> makeItem(const QString &field) const override;
};
