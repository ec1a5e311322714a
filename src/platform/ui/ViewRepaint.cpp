#include "ViewRepaint.h"

#include <QAbstractButton>
#include <QPointer>

namespace ViewRepaint {

void pressWithoutRepaintAtOnce(QAbstractButton *button, HeldFace face, const std::function<void()> &deliver)
{
    // Updates are held off only until the button says it was pressed or released, which it does right
    // after its repaint: whoever hears it draws as usual.
    QPointer<QAbstractButton> held(button);
    const bool wasDown = button->isDown();
    const auto allow = [held, face, wasDown] {
        if (!held || !held->testAttribute(Qt::WA_UpdatesDisabled))
            return;
        held->setAttribute(Qt::WA_UpdatesDisabled, false);
        if (face == HeldFace::Changes && held->isDown() != wasDown)
            held->update();
    };
    const bool wasOff = button->testAttribute(Qt::WA_UpdatesDisabled);
    if (wasOff) {
        deliver();
        return;
    }
    button->setAttribute(Qt::WA_UpdatesDisabled, true);
    const QMetaObject::Connection pressed = QObject::connect(button, &QAbstractButton::pressed, button, allow);
    const QMetaObject::Connection released = QObject::connect(button, &QAbstractButton::released, button, allow);
    deliver();
    QObject::disconnect(pressed);
    QObject::disconnect(released);
    allow();
}

} // namespace ViewRepaint
