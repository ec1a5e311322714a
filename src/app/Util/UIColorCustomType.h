#pragma once

#include <QColor>
#include <QString>

#include <optional>

// Six-digit hex texts <-> opaque colours.
class UIColorCustomType
{
public:
    UIColorCustomType() = delete;
    // Exactly six hex digits, no prefix; nothing otherwise.
    static std::optional<QColor> colorWithHexString(const QString &hex);
    // "rrggbb" lowercase (components x 255, truncated); nothing for no colour.
    static std::optional<QString> hexValuesFromUIColor(const std::optional<QColor> &color);
};
