#pragma once

#include "FormBaseInfo.h"

#include <QJsonObject>

// The summary of one application form as listed. schList keeps the form's school entries as the raw
// JSON objects they came as, in order.
class FormInfo : public FormBaseInfo
{
public:
    std::optional<QString> zybId;
    std::optional<QString> title;
    std::optional<QString> mTime;
    std::optional<QString> remarks;
    std::optional<QList<QJsonObject>> schList;
    std::optional<QString> schLoc;
    std::optional<QString> wl;
    qint64 score = 0;

    void mapFields(ModelReader &reader) override;
};
