/*
 * Keeps the attached value as a property on the control itself; a null control is ignored on
 * writing and reads back as invalid.
 */
#include "CustomData.h"

#include <QObject>

namespace {
constexpr const char *kProperty = "_bp_customData";
}

void CustomData::setCustomData(QObject *control, const QVariant &data)
{
    if (control)
        control->setProperty(kProperty, data);
}

QVariant CustomData::customData(const QObject *control)
{
    return control ? control->property(kProperty) : QVariant();
}
