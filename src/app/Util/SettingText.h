#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// The text a stored setting (or a JSON value, or a value kept in the score store) is sent or stored as:
// texts as they are, true and false, numbers in their shortest form (whole numbers without a
// fraction), other values by their text form; nothing for an absent value, a list or a dictionary.
// Callers choose their own fallback for nothing.
namespace SettingText {

std::optional<QString> of(const QVariant &value);

} // namespace SettingText
