/*
 * Runs a model's mapFields against a reader: with a plan to fill it, or in describing mode to list
 * its table.
 */
#include "ModelMapper.h"

#include <QJsonDocument>
#include <QJsonParseError>

void ModelMapper::fill(JsonModel &model, const QJsonObject &object, int depth)
{
    ModelReader reader(model, object, depth, ModelReader::planFor(model));
    model.mapFields(reader);
}

std::optional<QJsonObject> ModelMapper::parseObject(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // A valid top-level array is rejected too, since models are filled from objects only.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

QList<ModelReader::Entry> ModelMapper::keyTable(JsonModel &model)
{
    ModelReader reader(model);
    model.mapFields(reader);
    return reader.entries();
}
