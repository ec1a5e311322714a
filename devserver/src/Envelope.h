#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

// The answer envelope: {"code", "subcode", "msg", "data", "list"}.
namespace Envelope {

QJsonObject ok(const QJsonValue &data = QJsonObject(), const QJsonArray &list = {});
QJsonObject error(int code, const QString &msg);

} // namespace Envelope
