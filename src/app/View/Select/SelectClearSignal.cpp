/*
 * Sends a panel's clear through the notification centre and lets a receiver tell whether it is
 * meant.
 */
#include "SelectClearSignal.h"

#include "foundation/NotificationCenter.h"

#include <QWidget>

const QString SelectClearSignal::kName = QStringLiteral("Notification_Clear_Select");

void SelectClearSignal::post(QWidget *panel)
{
    // Wrapped as a QObject pointer, the type concerns() reads back.
    NotificationCenter::defaultCenter().post(kName, QVariant::fromValue<QObject *>(panel));
}

bool SelectClearSignal::concerns(const QVariant &object, const QWidget *view)
{
    if (!object.isValid() || object.isNull())
        return true;
    const QObject *sender = object.value<QObject *>();
    if (!sender)
        return true;
    // The walk starts at the view itself, so a panel also matches its own clear.
    for (const QObject *o = view; o; o = o->parent())
        if (o == sender)
            return true;
    return false;
}
