#include "ModelReader.h"

#include "JsonModel.h"
#include "ModelMapper.h"

#include <QJsonArray>
#include <QLocale>

#include <cmath>
#include <limits>

ModelReader::ModelReader(const JsonModel &owner, const QJsonObject &source, int depth)
    : m_owner(owner), m_source(source), m_depth(depth)
{
}

ModelReader::ModelReader(const JsonModel &owner) : m_owner(owner), m_describing(true) {}

bool ModelReader::isDescribing() const
{
    return m_describing;
}

QList<ModelReader::Entry> ModelReader::entries() const
{
    return m_entries;
}

bool ModelReader::describe(const char *field, const char *keyPath)
{
    if (!m_describing)
        return false;
    const QString name = QString::fromLatin1(field);
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.field == name)
            return true;
    }
    m_entries.append({name, QString::fromLatin1(keyPath)});
    return true;
}

QJsonValue ModelReader::valueAtPath(const QJsonObject &object, const QString &keyPath)
{
    QJsonValue current(object);
    for (const QString &key : keyPath.split(QLatin1Char('.'))) {
        if (!current.isObject())
            return QJsonValue(QJsonValue::Undefined);
        current = current.toObject().value(key);
    }
    if (current.isNull())
        return QJsonValue(QJsonValue::Undefined);
    return current;
}

QJsonValue ModelReader::read(const char *keyPath) const
{
    return valueAtPath(m_source, QString::fromLatin1(keyPath));
}

std::optional<QString> ModelReader::toText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    return std::nullopt;
}

namespace {

std::optional<qint64> truncated(double d)
{
    // Values outside the 64-bit range (or not numbers) cannot be an integer field.
    if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18)
        return std::nullopt;
    return qint64(d);
}

} // namespace

std::optional<qint64> ModelReader::toInteger(const QJsonValue &value)
{
    if (value.isDouble())
        return truncated(value.toDouble());
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        if (ok)
            return n;
        const double d = text.toDouble(&ok);
        if (ok)
            return truncated(d);
    }
    return std::nullopt;
}

std::optional<double> ModelReader::toReal(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString()) {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        if (ok && std::isfinite(d))
            return d;
    }
    return std::nullopt;
}

std::optional<bool> ModelReader::toFlag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0.0;
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (ok)
            return d != 0.0;
    }
    return std::nullopt;
}

void ModelReader::text(const char *field, const char *keyPath, std::optional<QString> &out)
{
    if (describe(field, keyPath))
        return;
    if (auto v = toText(read(keyPath)))
        out = std::move(*v);
}

void ModelReader::integer(const char *field, const char *keyPath, qint64 &out)
{
    if (describe(field, keyPath))
        return;
    if (auto v = toInteger(read(keyPath)))
        out = *v;
}

void ModelReader::real(const char *field, const char *keyPath, double &out)
{
    if (describe(field, keyPath))
        return;
    if (auto v = toReal(read(keyPath)))
        out = *v;
}

void ModelReader::flag(const char *field, const char *keyPath, bool &out)
{
    if (describe(field, keyPath))
        return;
    if (auto v = toFlag(read(keyPath)))
        out = *v;
}

void ModelReader::value(const char *field, const char *keyPath, std::optional<QJsonValue> &out)
{
    if (describe(field, keyPath))
        return;
    const QJsonValue v = read(keyPath);
    if (!v.isUndefined())
        out = v;
}

void ModelReader::object(const char *field, const char *keyPath, std::optional<QJsonObject> &out)
{
    if (describe(field, keyPath))
        return;
    const QJsonValue v = read(keyPath);
    if (v.isObject())
        out = v.toObject();
}

void ModelReader::objects(const char *field, const char *keyPath, std::optional<QList<QJsonObject>> &out)
{
    if (describe(field, keyPath))
        return;
    const QJsonValue v = read(keyPath);
    if (!v.isArray())
        return;
    QList<QJsonObject> list;
    const QJsonArray array = v.toArray();
    list.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (element.isObject())
            list.append(element.toObject());
    }
    out = std::move(list);
}

bool ModelReader::readModels(const char *field, const char *keyPath, QList<std::shared_ptr<JsonModel>> &items)
{
    if (describe(field, keyPath))
        return false;
    const QJsonValue v = read(keyPath);
    if (!v.isArray() || m_depth >= kMaxDepth)
        return false;
    const QString name = QString::fromLatin1(field);
    if (!m_owner.makeItem(name))
        return false;
    const QJsonArray array = v.toArray();
    items.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            continue;
        std::shared_ptr<JsonModel> item = m_owner.makeItem(name);
        ModelMapper::fill(*item, element.toObject(), m_depth + 1);
        items.append(std::move(item));
    }
    return true;
}
