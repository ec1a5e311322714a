#pragma once

#include "BaseInfo.h"

class SchoolMajorInfo;

// A list answer of school-major pairs (the select screen's wishes). Maps schMajorList
// ("data.sch_major_list") and the inherited count ("data.count"), nothing else.
class SchoolMajorBaseInfo : public BaseInfo
{
public:
    std::optional<QList<std::shared_ptr<SchoolMajorInfo>>> schMajorList;

    void mapFields(ModelReader &reader) override;
    std::shared_ptr<JsonModel> makeItem(const QString &field) const override;
};
