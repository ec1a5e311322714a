#pragma once

#include "BaseInfo.h"

class MajorInfo;

// A list answer of majors. Maps majorList ("major_list"), the inherited list ("list"),
// selectMajorList ("data.major_list") and the inherited count ("data.count"); every list holds
// MajorInfo items.
class MajorBaseInfo : public BaseInfo
{
public:
    std::optional<QList<std::shared_ptr<MajorInfo>>> majorList;
    std::optional<QList<std::shared_ptr<MajorInfo>>> selectMajorList;

    // The inherited list as majors (items that are not majors are skipped).
    QList<std::shared_ptr<MajorInfo>> listMajors() const;
    // The majors of an answer's "data.major_list", without empty items (none when it has no list).
    static QList<std::shared_ptr<MajorInfo>> selectMajorsOf(const QJsonObject &answer);

    void mapFields(ModelReader &reader) override;
    std::shared_ptr<JsonModel> makeItem(const QString &field) const override;
};
