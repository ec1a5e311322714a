#pragma once

#include <QString>
#include <QVariant>

// Readers for the resource files shipped in the program (":/data/...") or on disk.
namespace ResourceReader {

// ":/data/<name>.<type>" when such a resource exists, else an empty text.
QString pathForResource(const QString &name, const QString &type);

// How deeply dictionaries and arrays may nest in a property list; deeper reads as malformed.
constexpr int kMaxDepth = 256;

// An XML property list (dict, array, string, integer, real, true/false, date, data) as
// QVariantMap / QVariantList / scalars; a null QVariant when the file is missing or malformed.
QVariant readPropertyList(const QString &path);
QVariant parsePropertyList(const QByteArray &xml);

// A UTF-8 JSON text file; a null QVariant when missing or not JSON.
QVariant readJsonText(const QString &path);
QVariant parseJsonText(const QByteArray &json, QString *error = nullptr);

} // namespace ResourceReader
