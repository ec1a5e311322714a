/*
 * Turns XML property lists and JSON texts into QVariant trees. parsePropertyList() finds the value
 * inside the plist element and hands it to readValue(), which uses readDict() and readArray() for
 * containers; these call it back one level deeper for their children. They share one ok flag: once
 * it is cleared the loops stop and the partial tree is discarded. The functions that take a path
 * add file access and log malformed content, while a file that cannot be opened gives a null value
 * without a log entry.
 */
#include "ResourceReader.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QVariantList>
#include <QVariantMap>
#include <QXmlStreamReader>

#include "Logger.h"

namespace {

QVariant readValue(QXmlStreamReader &xml, bool &ok, int depth);

QVariant readDict(QXmlStreamReader &xml, bool &ok, int depth)
{
    QVariantMap map;
    QString key;
    bool haveKey = false;
    // Ends at the dict's own end tag, and also on an XML error, which parsePropertyList() checks
    // for afterwards.
    while (ok && xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("key")) {
            key = xml.readElementText();
            haveKey = true;
            continue;
        }
        // A value with no key before it makes the whole list malformed.
        if (!haveKey) {
            ok = false;
            return {};
        }
        // A key that occurs twice keeps its last value.
        map.insert(key, readValue(xml, ok, depth + 1));
        haveKey = false;
    }
    // The dict ended with a key still waiting for its value.
    if (haveKey)
        ok = false;
    return map;
}

QVariant readArray(QXmlStreamReader &xml, bool &ok, int depth)
{
    QVariantList list;
    while (ok && xml.readNextStartElement())
        list.append(readValue(xml, ok, depth + 1));
    return list;
}

// Called with the reader on a value's start element; leaves it on that element's end. Containers
// nested deeper than kMaxDepth make the list malformed instead of using up the stack.
QVariant readValue(QXmlStreamReader &xml, bool &ok, int depth)
{
    if (depth > ResourceReader::kMaxDepth) {
        ok = false;
        return {};
    }
    const auto name = xml.name();
    if (name == QLatin1String("dict"))
        return readDict(xml, ok, depth);
    if (name == QLatin1String("array"))
        return readArray(xml, ok, depth);
    if (name == QLatin1String("string"))
        return xml.readElementText();
    if (name == QLatin1String("integer")) {
        bool good = false;
        // Fails on an empty element, on text that is not a decimal number and on one beyond 64
        // bits.
        const qlonglong n = xml.readElementText().trimmed().toLongLong(&good);
        // Combined with the old state, so a good number cannot undo an earlier failure.
        ok = ok && good;
        return n;
    }
    if (name == QLatin1String("real")) {
        bool good = false;
        const double d = xml.readElementText().trimmed().toDouble(&good);
        ok = ok && good;
        return d;
    }
    if (name == QLatin1String("true") || name == QLatin1String("false")) {
        const bool value = name == QLatin1String("true");
        // Moves to the end tag, as readElementText() does for the other scalars. Otherwise the
        // container's loop would take this element's end for its own and stop early.
        xml.skipCurrentElement();
        return value;
    }
    if (name == QLatin1String("date"))
        return QDateTime::fromString(xml.readElementText().trimmed(), Qt::ISODate);
    // Line breaks and indentation inside the element shrink to single spaces, which the base64
    // decoder skips.
    if (name == QLatin1String("data"))
        return QByteArray::fromBase64(xml.readElementText().simplified().toLatin1());
    ok = false;
    return {};
}

QByteArray readAll(const QString &path, bool &found)
{
    QFile file(path);
    // An empty file still counts as found, so it is logged as malformed and not treated as
    // missing.
    found = file.open(QIODevice::ReadOnly);
    return found ? file.readAll() : QByteArray();
}

} // namespace

namespace ResourceReader {

QString pathForResource(const QString &name, const QString &type)
{
    const QString path = QStringLiteral(":/data/%1.%2").arg(name, type);
    return QFile::exists(path) ? path : QString();
}

QVariant parsePropertyList(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("plist"))
        return {};
    if (!xml.readNextStartElement())
        return {};
    bool ok = true;
    // The outermost value is level 1, so a value at level 257, scalar or container, is refused.
    QVariant value = readValue(xml, ok, 1);
    // Broken XML merely ends the loops and leaves ok true, hence the second test.
    if (!ok || xml.hasError())
        return {};
    return value;
}

QVariant readPropertyList(const QString &path)
{
    bool found = false;
    const QByteArray bytes = readAll(path, found);
    if (!found)
        return {};
    QVariant value = parsePropertyList(bytes);
    if (!value.isValid())
        LOG_ERROR(QStringLiteral("property list %1 is malformed").arg(path));
    return value;
}

QVariant readJsonText(const QString &path)
{
    bool found = false;
    const QByteArray bytes = readAll(path, found);
    if (!found)
        return {};
    QString error;
    QVariant value = parseJsonText(bytes, &error);
    if (!value.isValid())
        LOG_ERROR(QStringLiteral("JSON text %1 is malformed: %2").arg(path, error));
    return value;
}

QVariant parseJsonText(const QByteArray &bytes, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // The message is written only on failure, and the caller may pass null to go without it.
        if (error)
            *error = parseError.errorString();
        return {};
    }
    return doc.toVariant();
}

} // namespace ResourceReader
