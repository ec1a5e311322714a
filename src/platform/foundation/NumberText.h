#pragma once

#include <QString>
#include <QVariant>

// Numbers read from texts and loosely typed values, as the phone platform reads them: a text's value
// is its leading number after optional spaces and a sign, 0 when it does not start with one.
class NumberText
{
public:
    NumberText() = delete;

    // "612" -> 612, "85%" -> 85, " -3x" -> -3, "-" -> 0, "" -> 0; clamps to the 64-bit range.
    static qint64 intValue(const QString &text);
    // "0.25" -> 0.25, "1e3" -> 1000, "12.5%" -> 12.5, "abc" -> 0.
    static double doubleValue(const QString &text);
    // A number as it stands, a text by the rules above, a boolean as 0 / 1, anything else 0.
    static qint64 integerOf(const QVariant &value);
    static double doubleOf(const QVariant &value);
};
