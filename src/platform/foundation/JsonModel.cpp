/*
 * Supplies the defaults of a model: no keys, no item class.
 */
#include "JsonModel.h"

JsonModel::~JsonModel() = default;

void JsonModel::mapFields(ModelReader &) {}

std::shared_ptr<JsonModel> JsonModel::makeItem(const QString &) const
{
    return nullptr;
}
