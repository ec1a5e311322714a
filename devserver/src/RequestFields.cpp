/*
 * Gathers a request's query parameters and multipart text parts into one map of strings, then
 * hands them out through checked readers. Names and values are decoded as UTF-8 on the way in, so
 * the readers work on valid text. optionalInt() and optionalOneOf() test presence and then call
 * their required counterparts, which check length before form and range. A failed check throws
 * ApiError, so a value that comes back has passed.
 */
#include "RequestFields.h"

#include "ApiError.h"

#include <httplib.h>

#include <QRegularExpression>

namespace {

QString decodeStrict(const std::string &bytes, const std::string &name)
{
    const QByteArray raw = QByteArray::fromStdString(bytes);
    const QString text = QString::fromUtf8(raw);
    // fromUtf8() puts a replacement character where bytes are malformed, so encoding back gives
    // other bytes. A zero byte survives that round trip and needs its own test.
    if (text.toUtf8() != raw || raw.contains('\0'))
        throw ApiError{ApiError::ParameterTypeError, QString::fromStdString(name) + " is not UTF-8 text"};
    return text;
}

void keepFirst(QHash<QString, QString> &fields, const std::string &name, const std::string &value)
{
    const QString key = decodeStrict(name, "field name");
    // The first value wins. Parameters go in before parts, so a query value beats a part of the
    // same name.
    if (!fields.contains(key))
        fields.insert(key, decodeStrict(value, name));
}

} // namespace

RequestFields::RequestFields(const httplib::Request &request)
{
    for (const auto &[name, value] : request.params)
        keepFirst(m_fields, name, value);
    for (const auto &[name, part] : request.files) {
        if (!part.filename.empty())
            throw ApiError{ApiError::ParameterTypeError, "file parts are not accepted"};
        keepFirst(m_fields, name, part.content);
    }
}

RequestFields::RequestFields(const QHash<QString, QString> &fields) : m_fields(fields) {}

bool RequestFields::has(const QString &name) const
{
    const auto it = m_fields.constFind(name);
    return it != m_fields.constEnd() && !it->isEmpty() && *it != QLatin1String("(null)");
}

QString RequestFields::text(const QString &name, const QString &fallback) const
{
    return has(name) ? m_fields.value(name) : fallback;
}

QString RequestFields::required(const QString &name, int maxLength) const
{
    if (!has(name))
        throw ApiError{ApiError::ParameterMissing, name + " is missing"};
    return optional(name, maxLength);
}

QString RequestFields::optional(const QString &name, int maxLength) const
{
    const QString value = text(name);
    // size() counts UTF-16 units, so an emoji counts as two.
    if (value.size() > maxLength)
        throw ApiError{ApiError::ParameterError, name + " is too long"};
    return value;
}

qint64 RequestFields::requiredInt(const QString &name, qint64 min, qint64 max) const
{
    const QString value = required(name, 32).trimmed();
    // Fifteen digits stay far below the qint64 limit, so the conversion cannot overflow. "-5"
    // passes, "+5" and "1.5" do not.
    static const QRegularExpression integer(QStringLiteral("^-?[0-9]{1,15}$"));
    if (!integer.match(value).hasMatch())
        throw ApiError{ApiError::ParameterTypeError, name + " is not a whole number"};
    const qint64 n = value.toLongLong();
    if (n < min || n > max)
        throw ApiError{ApiError::ParameterError, name + " is out of range"};
    return n;
}

qint64 RequestFields::optionalInt(const QString &name, qint64 fallback, qint64 min, qint64 max) const
{
    // Only an absent field gives the fallback, which is not range-checked; a bad value still
    // throws.
    return has(name) ? requiredInt(name, min, max) : fallback;
}

QString RequestFields::requiredOneOf(const QString &name, const QStringList &allowed) const
{
    const QString value = required(name, 64);
    if (!allowed.contains(value))
        throw ApiError{ApiError::ParameterError, name + " has an unknown value"};
    return value;
}

QString RequestFields::optionalOneOf(const QString &name, const QStringList &allowed, const QString &fallback) const
{
    return has(name) ? requiredOneOf(name, allowed) : fallback;
}

QString RequestFields::track()
    const
{
    return requiredOneOf(QStringLiteral("wl"), {QStringLiteral("li"), QStringLiteral("wen")});
}

QStringList RequestFields::list(const QString &name) const
{
    if (!has(name))
        return {};
    QString value = optional(name, 2048).trimmed();
    if (!value.startsWith(u'[') || !value.endsWith(u']'))
        throw ApiError{ApiError::ParameterTypeError, name + " is not a list"};
    value = value.mid(1, value.size() - 2);
    QStringList out;
    // The split comes before the quotes are looked at: "985","211", gives two items, the empty
    // tail being skipped, but an item with a comma inside breaks in two and is refused.
    for (QString item : value.split(u',', Qt::SkipEmptyParts)) {
        item = item.trimmed();
        // The size test stops a lone quote from passing as both the opening and the closing one.
        if (item.size() < 2 || !item.startsWith(u'"') || !item.endsWith(u'"'))
            throw ApiError{ApiError::ParameterTypeError, name + " is not a list"};
        out.append(item.mid(1, item.size() - 2));
    }
    return out;
}
