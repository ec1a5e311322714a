#pragma once

#include "BaseInfo.h"

class FormInfo;

// The answer of the form list: formList ("data.zyb_list") of FormInfo items. Maps nothing else.
class FormBaseInfo : public BaseInfo
{
public:
    std::optional<QList<std::shared_ptr<FormInfo>>> formList;

    void mapFields(ModelReader &reader) override;
    std::shared_ptr<JsonModel> makeItem(const QString &field) const override;
};
