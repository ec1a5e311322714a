#pragma once

#include "SchoolMajorBaseInfo.h"

// One school-major pair as the select screen's wish list sends it; its own table replaces the list
// model's.
class SchoolMajorInfo : public SchoolMajorBaseInfo
{
public:
    std::optional<QString> schId;
    std::optional<QString> schName;
    qint64 avgScore = 0;
    std::optional<QString> majorId;
    std::optional<QString> majorName;
    qint64 salary5 = 0;
    std::optional<QString> url;

    void mapFields(ModelReader &reader) override;
};
