/*
 * Looks up texts by key and fills printf-style formats from QVariant arguments. The built-in table
 * is parsed at the first lookup that needs it and kept in a hash, unless a test table stands in
 * for it. format() walks the text once, splits each specifier into flags, width, precision and
 * conversion, and converts the argument to the type that conversion needs. Numbers then go through
 * snprintf with a rebuilt directive, while texts and characters are padded here.
 */
#include "Strings.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "Logger.h"

namespace {

const QString kTablePath = QStringLiteral(":/strings/zh-Hans.json");

// Guards the flag, the table and the override. The first lookup loads the file while holding it,
// so other threads wait for a full table.
std::mutex g_stringsMutex;
bool g_loaded = false;
QHash<QString, QVariant> g_table; // asked for every text a screen shows: a hash, not a sorted map
QVariantMap g_override;

QVariantMap loadTable()
{
    QFile file(kTablePath);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_WARN(QStringLiteral("string table %1 is missing").arg(kTablePath));
        return {};
    }
    QString error;
    std::optional<QVariantMap> table = Strings::parseTable(file.readAll(), &error);
    if (!table) {
        LOG_ERROR(QStringLiteral("string table %1 is damaged: %2").arg(kTablePath, error));
        return {};
    }
    return *table;
}

QVariant lookup(const QString &key)
{
    std::lock_guard lock(g_stringsMutex);
    // A test table hides the built-in one completely: a key it lacks counts as missing.
    if (!g_override.isEmpty())
        return g_override.value(key);
    if (!g_loaded) {
        const QVariantMap table = loadTable();
        g_table.reserve(table.size());
        for (auto it = table.cbegin(); it != table.cend(); ++it)
            g_table.insert(it.key(), it.value());
        // Set even when loading gave nothing, so a missing or damaged file is logged once and not
        // read again at each lookup.
        g_loaded = true;
    }
    return g_table.value(key);
}

bool isNumberLike(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool: case QMetaType::Char:
    case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Any value as an object description, the way "%@" prints it.
QString describe(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("(null)");
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float: {
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3, and 2.0 as 2.
        return QString::number(v.toDouble(), 'g', 15);
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return QString::fromUtf8(QJsonDocument::fromVariant(v).toJson(QJsonDocument::Compact));
    default:
        break;
    }
    if (v.canConvert<QString>())
        return v.toString();
    return QStringLiteral("(null)");
}

qlonglong asInteger(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    if (isNumberLike(v)) {
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            const double d = v.toDouble();
            // Casting a double outside the integer range is undefined, so the limits stay just
            // inside it (about 9.22e18). The test for finite values also turns NaN into 0.
            if (!std::isfinite(d) || d > 9.2e18 || d < -9.2e18)
                return 0;
            return static_cast<qlonglong>(d);
        }
        return v.toLongLong();
    }
    bool ok = false;
    // Whole numbers are tried first because a double would round long ones. Otherwise the fraction
    // is cut off: " 42 " gives 42, "3.9" gives 3 and "abc" gives 0.
    const QString text = v.toString().trimmed();
    qlonglong n = text.toLongLong(&ok);
    if (ok)
        return n;
    const double d = text.toDouble(&ok);
    if (ok && std::isfinite(d) && d < 9.2e18 && d > -9.2e18)
        return static_cast<qlonglong>(d);
    return 0;
}

double asDouble(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0.0;
    if (isNumberLike(v))
        return v.toDouble();
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? d : 0.0;
}

QString pad(const QString &text, int width, bool left)
{
    // The width is a minimum: a longer text is never cut.
    if (width <= text.size())
        return text;
    const QString fill(width - text.size(), QLatin1Char(' '));
    return left ? text + fill : fill + text;
}

// The directive must end in an "ll" conversion, since snprintf reads the argument by what the
// directive says and gets a qlonglong here.
QString printfNumber(const QByteArray &directive, qlonglong n)
{
    char buf[160];
    const int len = std::snprintf(buf, sizeof buf, directive.constData(), n);
    // snprintf returns the length it wanted to write, or a negative value on failure. The clamp
    // keeps the read inside the buffer: -1 gives an empty text.
    return QString::fromLatin1(buf, std::clamp(len, 0, int(sizeof buf) - 1));
}

QString printfUnsigned(const QByteArray &directive, qulonglong n)
{
    char buf[160];
    const int len = std::snprintf(buf, sizeof buf, directive.constData(), n);
    return QString::fromLatin1(buf, std::clamp(len, 0, int(sizeof buf) - 1));
}

QString printfDouble(const QByteArray &directive, double d)
{
    // The largest double has 309 digits before the point; with a sign, the point and the 50
    // decimals format() allows, that is 361 characters.
    char buf[400];
    const int len = std::snprintf(buf, sizeof buf, directive.constData(), d);
    return QString::fromLatin1(buf, std::clamp(len, 0, int(sizeof buf) - 1));
}

QString ucs4Text(char32_t code)
{
    return QString::fromUcs4(&code, 1);
}

} // namespace

namespace Strings {

std::optional<QVariantMap> parseTable(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // A parse error leaves the document null, so this one test catches both broken JSON and valid
    // JSON of another kind, such as a list.
    if (!doc.isObject()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError ? parseError.errorString() : QStringLiteral("not an object");
        return std::nullopt;
    }
    return doc.object().toVariantMap();
}


QString localized(const QString &key)
{
    const QVariant v = lookup(key);
    if (!v.isValid())
        return key;
    return v.toString();
}

bool hasKey(const QString &key)
{
    return lookup(key).isValid();
}

void setTableForTesting(const QVariantMap &table)
{
    std::lock_guard lock(g_stringsMutex);
    g_override = table;
}

QString localized(const char *key)
{
    return localized(QString::fromUtf8(key));
}

QString localizedFormat(const QString &key, const QVariantList &args)
{
    // When the key is missing, the key itself becomes the format, so a "%" in it is interpreted
    // too.
    return format(localized(key), args);
}

QString format(const QString &fmt, const QVariantList &args)
{
    QString out;
    out.reserve(fmt.size() + 16);
    int next = 0; // next sequential argument
    const int n = fmt.size();
    int i = 0;
    while (i < n) {
        const QChar c = fmt.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        const int start = i;
        ++i;
        if (i >= n) { // a lone "%" at the end
            out += QLatin1Char('%');
            break;
        }
        if (fmt.at(i) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        // positional "%N$"
        int position = -1;
        {
            int j = i;
            int value = 0;
            // Reads ahead without moving i, as the digits may be a width. "%2$@" gives position 1,
            // counted from zero; in "%5d" no "$" follows, so the 5 is read again below. The limit
            // on value prevents overflow.
            while (j < n && fmt.at(j).isDigit() && value < 1000)
                value = value * 10 + fmt.at(j++).digitValue();
            if (j > i && j < n && fmt.at(j) == QLatin1Char('$')) {
                position = value - 1;
                i = j + 1;
            }
        }
        QByteArray flags;
        while (i < n && QStringLiteral("-+ 0#").contains(fmt.at(i))) {
            // Keeps each flag once, so a long run of flags cannot lengthen the directive.
            if (!flags.contains(char(fmt.at(i).unicode())))
                flags += char(fmt.at(i).unicode());
            ++i;
        }
        int width = 0;
        while (i < n && fmt.at(i).isDigit()) {
            // The caps, 100 here and 50 for the precision, are what the fixed buffers of the
            // printf helpers rely on. Applied at each digit, they also keep the int from
            // overflowing.
            width = std::min(width * 10 + fmt.at(i).digitValue(), 100);
            ++i;
        }
        int precision = -1;
        if (i < n && fmt.at(i) == QLatin1Char('.')) {
            ++i;
            precision = 0;
            while (i < n && fmt.at(i).isDigit()) {
                precision = std::min(precision * 10 + fmt.at(i).digitValue(), 50);
                ++i;
            }
        }
        // Length modifiers are dropped because integers are always passed as 64 bits: "%d", "%ld"
        // and "%zd" print alike.
        while (i < n && QStringLiteral("hlqLzjt").contains(fmt.at(i)))
            ++i;
        if (i >= n) { // unfinished specifier: keep it as written
            out += fmt.mid(start);
            break;
        }
        const QChar conv = fmt.at(i++);
        // A positional specifier does not advance the sequence: in "%2$@ %@" the second one takes
        // the first argument.
        const int argIndex = position >= 0 ? position : next++;
        const QVariant arg = argIndex >= 0 && argIndex < args.size() ? args.at(argIndex) : QVariant();
        const bool left = flags.contains('-');

        // For "%05.2f" this builds "%05.2", and the branch below adds the conversion: 3.14159
        // prints as 03.14.
        QByteArray directive = "%" + flags;
        if (width > 0)
            directive += QByteArray::number(width);
        if (precision >= 0)
            directive += "." + QByteArray::number(precision);

        switch (conv.unicode()) {
        case '@': {
            QString text = describe(arg);
            if (precision >= 0)
                text = text.left(precision);
            out += pad(text, width, left);
            break;
        }
        case 's': case 'S': {
            QString text = arg.isValid() && !arg.isNull() ? describe(arg) : QStringLiteral("(null)");
            if (precision >= 0)
                text = text.left(precision);
            out += pad(text, width, left);
            break;
        }
        case 'd': case 'i': case 'D':
            // C leaves "#" undefined for decimal conversions, so it is removed here and for "%u",
            // but kept for hexadecimal and octal.
            out += printfNumber(QByteArray(directive).replace('#', "") + "lld", asInteger(arg));
            break;
        case 'u': case 'U':
            // A negative number wraps to 64 bits: -1 prints as 18446744073709551615.
            out += printfUnsigned(QByteArray(directive).replace('#', "") + "llu", static_cast<qulonglong>(asInteger(arg)));
            break;
        case 'x':
            out += printfUnsigned(directive + "llx", static_cast<qulonglong>(asInteger(arg)));
            break;
        case 'X':
            out += printfUnsigned(directive + "llX", static_cast<qulonglong>(asInteger(arg)));
            break;
        case 'o': case 'O':
            out += printfUnsigned(directive + "llo", static_cast<qulonglong>(asInteger(arg)));
            break;
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
            out += printfDouble(directive + char(conv.unicode()), asDouble(arg));
            break;
        case 'c': case 'C': {
            // A number is taken as a code point and a text gives its first character: 65 prints A,
            // "Hi" prints H. Zero or a value beyond Unicode prints only the padding.
            const qlonglong code = isNumberLike(arg) ? asInteger(arg) : (describe(arg).isEmpty() ? 0 : describe(arg).at(0).unicode());
            out += pad(code > 0 && code < 0x110000 ? ucs4Text(char32_t(code)) : QString(), width, left);
            break;
        }
        case 'p':
            out += QStringLiteral("0x0");
            break;
        default: // unknown conversion: keep the text as written, consume nothing
            // Gives back the argument taken above, so the next specifier gets it: "%y %d" with 7
            // prints "%y 7".
            if (position < 0)
                --next;
            out += fmt.mid(start, i - start);
            break;
        }
    }
    return out;
}

} // namespace Strings
