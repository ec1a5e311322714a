#pragma once

#include "JsonModel.h"
#include "ModelReader.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>

#include <memory>
#include <optional>

// The JSON-to-model mapper: builds a model of a class from a JSON object by the class's key table.
// Anything that is not an object gives no model; inside an object, fields that cannot be read keep
// their defaults.
class ModelMapper
{
public:
    // Fills model from object by its class's key table.
    static void fill(JsonModel &model, const QJsonObject &object, int depth = 0);

    // A new model of class T, or nullptr when value is not a JSON object.
    template <class T>
    static std::shared_ptr<T> map(const QJsonValue &value)
    {
        if (!value.isObject())
            return nullptr;
        auto model = std::make_shared<T>();
        fill(*model, value.toObject());
        return model;
    }

    template <class T>
    static std::shared_ptr<T> map(const std::optional<QJsonObject> &answer)
    {
        return answer ? map<T>(QJsonValue(*answer)) : nullptr;
    }

    // The JSON object of the bytes, or nothing when they are not a JSON object.
    static std::optional<QJsonObject> parseObject(const QByteArray &bytes);

    // The key table a model class declares (field and key path, in declaration order).
    static QList<ModelReader::Entry> keyTable(JsonModel &model);
};
