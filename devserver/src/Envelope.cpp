/*
 * Builds the answer envelope: success carries code 0 with data and list, an error null data and an
 * empty list.
 */
#include "Envelope.h"

namespace Envelope {

QJsonObject ok(const QJsonValue &data, const QJsonArray &list)
{
    return QJsonObject{{"code", 0}, {"subcode", 0}, {"msg", ""}, {"data", data}, {"list", list}};
}

QJsonObject error(int code, const QString &msg)
{
    return QJsonObject{{"code", code}, {"subcode", 0}, {"msg", msg}, {"data", QJsonValue::Null}, {"list", QJsonArray()}};
}

} // namespace Envelope
