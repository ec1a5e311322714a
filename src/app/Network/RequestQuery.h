#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Builds "path?key=value&key=value" for a GET. Each value is percent-encoded on its own (only the
// RFC 3986 unreserved characters stay), so "&", "=", "#" or "+" inside a value stay inside it. An
// absent value prints as "(null)", as the server expects.
class RequestQuery
{
public:
    // leadingEmptyPair: the query starts "?&" (two paths are sent that way).
    explicit RequestQuery(const QString &path, bool leadingEmptyPair = false);

    RequestQuery &add(const QString &key, const std::optional<QString> &value);
    RequestQuery &addOrEmpty(const QString &key, const std::optional<QString> &value); // absent -> ""
    RequestQuery &addInt(const QString &key, qint64 value);

    QString toString() const;

    static QString encodeValue(const QString &value);
    // Whether the query of "path?query" has a pair with this key (parsed, not a substring search).
    static bool hasKey(const QString &pathAndQuery, const QString &key);

    static constexpr const char *kAbsentValue = "(null)";

private:
    QString m_text;
    bool m_first = true;
};
