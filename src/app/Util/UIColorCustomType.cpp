/*
 * Turns six-digit hex text into an opaque colour and back, with an empty optional for input it
 * cannot use.
 */
#include "UIColorCustomType.h"

std::optional<QColor> UIColorCustomType::colorWithHexString(const QString &hex)
{
    if (hex.size() != 6)
        return std::nullopt;
    // Checked before parsing because toInt accepts a sign: "+f" would otherwise pass as 15.
    for (const QChar c : hex) {
        const bool digit = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!digit)
            return std::nullopt;
    }
    const int r = hex.mid(0, 2).toInt(nullptr, 16);
    const int g = hex.mid(2, 2).toInt(nullptr, 16);
    const int b = hex.mid(4, 2).toInt(nullptr, 16);
    return QColor::fromRgbF(float(r / 255.0), float(g / 255.0), float(b / 255.0), 1.0f);
}

std::optional<QString> UIColorCustomType::hexValuesFromUIColor(const std::optional<QColor> &color)
{
    if (!color || !color->isValid())
        return std::nullopt;
    if (*color == QColor(Qt::white))
        return QStringLiteral("ffffff");
    const QColor rgb = color->toRgb();
    // The cast drops the fraction: a component of 0.5 gives about 127.5, so 127, written as "7f".
    const auto part = [](float component) { return int(double(component) * 255.0); };
    return QString::asprintf("%02x%02x%02x", part(rgb.redF()), part(rgb.greenF()), part(rgb.blueF()));
}
