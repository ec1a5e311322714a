#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

// Tells screen readers that an alert appeared: Qt's accessibility bridge gets the alert event for the
// source (whose accessible name is what is read out), and observers in the app get the signal, also
// where no bridge runs (headless tests).
class AccessibleAlert : public QObject
{
    Q_OBJECT

public:
    static AccessibleAlert &shared();
    static void raise(QObject *source);

signals:
    void raised(QObject *source, QAccessible::Role role, const QString &name);

private:
    AccessibleAlert() = default;
};
