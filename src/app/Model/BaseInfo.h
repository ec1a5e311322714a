#pragma once

#include "foundation/JsonModel.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The answer envelope ("code", "subcode", "msg", "data", "list") and the base of every JSON model.
// Absent texts and lists are std::nullopt; numbers default to 0.
class BaseInfo : public JsonModel
{
public:
    qint64 code = 0;
    qint64 subcode = 0;
    qint64 count = 0; // not in this table; the list models map it from "data.count"
    std::optional<QString> msg;
    std::optional<QJsonValue> data;                          // "data" as sent
    std::optional<QList<std::shared_ptr<BaseInfo>>> list;    // "list", items of the class's item type
    // "data" mapped into items, for a class whose list transformer names an item class for "data".
    std::optional<QList<std::shared_ptr<BaseInfo>>> dataList;

    void mapFields(ModelReader &reader) override;
};
