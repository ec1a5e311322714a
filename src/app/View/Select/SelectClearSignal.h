#pragma once

#include <QString>
#include <QVariant>

class QWidget;

// "Notification_Clear_Select", the clear button of a filter panel. The panel names itself as the
// notification's object and only the widgets inside that panel go back to their first state, so a
// clear in one panel leaves the other panel's choices (and the list they filter) as they are. A post
// without an object clears every panel's widgets.
namespace SelectClearSignal {

extern const QString kName;

void post(QWidget *panel);
// Whether a clear posted with this object concerns the view.
bool concerns(const QVariant &object, const QWidget *view);

} // namespace SelectClearSignal
