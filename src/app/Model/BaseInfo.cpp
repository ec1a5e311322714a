#include "BaseInfo.h"

#include "foundation/ModelReader.h"

void BaseInfo::mapFields(ModelReader &r)
{
    r.integer("code", "code", code);
    r.integer("subcode", "subcode", subcode);
    r.text("msg", "msg", msg);
    r.value("data", "data", data);
    r.models("list", "list", list);
    // An envelope whose "data" is a list of items fills dataList as well.
    if (r.isDescribing() || makeItem(QStringLiteral("data")))
        r.models("data", "data", dataList);
}
