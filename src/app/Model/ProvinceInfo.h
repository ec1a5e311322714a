#pragma once

#include <QString>

#include <optional>

// A province as the province picker lists it (filled from a resource, never from JSON).
class ProvinceInfo
{
public:
    std::optional<QString> provinceCode;
    std::optional<QString> provinceKey;
    std::optional<QString> provinceName;

    // "####Province Info, provinceName:<name>" ("(null)" when the name is absent).
    QString description() const;
};
