/*
 * Formats a province as one line of text from its name alone.
 */
#include "ProvinceInfo.h"

QString ProvinceInfo::description() const
{
    return QStringLiteral("####Province Info, provinceName:") + provinceName.value_or(QStringLiteral("(null)"));
}
