#pragma once

#include <QtGlobal>

class QWidget;

// The alpha of a view as the phone platform keeps it: 0 hides the view (it takes no touches and is
// skipped by accessibility), values between 0 and 1 draw it see-through (a view holding other views is
// drawn plainly until it reaches 0), 1 draws it plainly.
namespace ViewAlpha {

qreal alpha(const QWidget *view);
void setAlpha(QWidget *view, qreal alpha);
// Runs the alpha from its current value to `to` over durationMs (at once with animations off).
void fade(QWidget *view, qreal to, int durationMs);

} // namespace ViewAlpha
