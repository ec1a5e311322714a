/*
 * Picks the text form of one value by a switch on its stored type, with nullopt for values that
 * have no single text.
 */
#include "SettingText.h"

#include <QLocale>

#include <cmath>

namespace SettingText {

std::optional<QString> of(const QVariant &value)
{
    if (!value.isValid() || value.isNull() || value.typeId() == QMetaType::Nullptr)
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Whole numbers below 2^53 are exact in a double, so they are sent without a fraction.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return QString::number(qint64(d));
        // Reached by fractions, infinities, NaN and whole numbers from 9.0e15 up. A float is
        // widened to double first, so 0.5f gives "0.5" but 0.1f prints the longer digits of its
        // double.
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap:
    case QMetaType::QStringList:
        return std::nullopt;
    default:
        if (value.canConvert<QString>())
            return value.toString();
        return std::nullopt;
    }
}

} // namespace SettingText
