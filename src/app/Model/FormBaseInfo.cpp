/*
 * Reads the form list out of the answer's "data" object, with makeItem supplying a FormInfo for
 * "formList" entries.
 */
#include "FormBaseInfo.h"

#include "FormInfo.h"
#include "foundation/ModelReader.h"

void FormBaseInfo::mapFields(ModelReader &r)
{
    r.models("formList", "data.zyb_list", formList);
}

std::shared_ptr<JsonModel> FormBaseInfo::makeItem(const QString &field) const
{
    if (field == QLatin1String("formList"))
        return std::make_shared<FormInfo>();
    return nullptr;
}
