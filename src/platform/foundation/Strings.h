#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// The string table (resources/strings/zh-Hans.json) and the platform's printf-style formats.
namespace Strings {

// The table of a string file (a JSON object of key -> text); nothing when it is not one (error says why).
std::optional<QVariantMap> parseTable(const QByteArray &json, QString *error = nullptr);

// The text of a key; a missing key gives the key itself.
QString localized(const QString &key);
// The same for a key written in the code, as the screens name their texts.
QString localized(const char *key);
bool hasKey(const QString &key);

// Fills a format: "%@" (any value; absent prints "(null)"), "%d" "%i" "%ld" "%lld" "%u" "%lu" "%zd",
// "%f" "%.0f" "%.1f" "%0.2f", "%02x" "%x" "%X", "%s", "%c", "%5d" widths and "0" / "-" flags, "%%",
// and positional "%1$@". A wrong number or kind of arguments never crashes: a missing argument
// prints as "(null)" / 0, extra arguments are ignored, a number for "%@" prints as a number and a
// text for "%d" is read as a number when it is one, else 0.
QString format(const QString &format, const QVariantList &args);

// localized(key) used as a format.
QString localizedFormat(const QString &key, const QVariantList &args);

// Tests: replace the table (empty map: back to the built-in one).
void setTableForTesting(const QVariantMap &table);

} // namespace Strings
