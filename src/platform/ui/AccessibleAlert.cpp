/*
 * Sends Qt's alert event for an object, then emits the signal with the role and name its
 * accessible interface reports, or NoRole and an empty name without one.
 */
#include "AccessibleAlert.h"

AccessibleAlert &AccessibleAlert::shared()
{
    static AccessibleAlert *instance = new AccessibleAlert;
    return *instance;
}

void AccessibleAlert::raise(QObject *source)
{
    if (!source)
        return;
    QAccessibleEvent event(source, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(source);
    emit shared().raised(source, iface ? iface->role() : QAccessible::NoRole,
                         iface ? iface->text(QAccessible::Name) : QString());
}
