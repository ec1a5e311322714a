#pragma once

#include <QVariant>

class QObject;

// One object attached to a control (button, label, tap recogniser, any QObject) so a shared handler can
// tell which item was tapped. Each control keeps its own; setting again replaces it; a control that
// never had one reads back an invalid QVariant. The value lives as long as the control.
class CustomData
{
public:
    CustomData() = delete;

    static void setCustomData(QObject *control, const QVariant &data);
    static QVariant customData(const QObject *control);
};
