/*
 * Subscribes to the shared AccessibleAlert on construction, appends what it raises to a public
 * list that is read directly or through alertNames(), and unsubscribes on destruction.
 */
#pragma once

#include "ui/AccessibleAlert.h"

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

// Records the alerts the app announces to screen readers while it lives (source, its role and its
// name at that moment).
class AccessibilityEvents
{
public:
    struct Alert
    {
        // Turns null once the source is destroyed, so check it before use; role and name stay
        // readable.
        QPointer<QObject> object;
        QAccessible::Role role;
        QString name;
    };

    AccessibilityEvents()
    {
        m_connection = QObject::connect(&AccessibleAlert::shared(), &AccessibleAlert::raised,
                                        [this](QObject *source, QAccessible::Role role, const QString &name) {
                                            alerts.append({source, role, name});
                                        });
    }
    // The lambda captures this and has no context object, so without the disconnect a later alert
    // would append to a destroyed recorder.
    ~AccessibilityEvents() { QObject::disconnect(m_connection); }
    AccessibilityEvents(const AccessibilityEvents &) = delete;
    AccessibilityEvents &operator=(const AccessibilityEvents &) = delete;

    QStringList alertNames() const
    {
        QStringList out;
        for (const Alert &a : alerts)
            out.append(a.name);
        return out;
    }

    QList<Alert> alerts;

private:
    QMetaObject::Connection m_connection;
};
