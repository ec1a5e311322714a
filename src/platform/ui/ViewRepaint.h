#pragma once

#include <functional>

class QAbstractButton;

// Repaints a view would make at once that can wait for the next frame.
namespace ViewRepaint {

// Whether a button looks different while held.
enum class HeldFace { Same, Changes };

// Hands a mouse press or release (deliver calls the button's own handling) to a button without the
// repaint at once it makes before it says it was pressed or released: a whole pass over the window
// and a flush before anyone heard of the tap. What follows (the focus it takes, a tap's work) draws as
// usual. A face that changes while held is painted held or let go with the next frame.
void pressWithoutRepaintAtOnce(QAbstractButton *button, HeldFace face, const std::function<void()> &deliver);

} // namespace ViewRepaint
