#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;

// The alpha of a view as the phone platform keeps it: 0 hides the view (it takes no touches and is
// skipped by accessibility), values between 0 and 1 draw it see-through (a view holding other views is
// drawn plainly until it reaches 0), 1 draws it plainly.
namespace ViewAlpha {

qreal alpha(const QWidget *view);
void setAlpha(QWidget *view, qreal alpha);
// Runs the alpha from its current value to `to` over durationMs, then calls done (all at once with
// animations off). A fade started while another runs on the view replaces it: the earlier one stops
// where it is and its done is never called.
void fade(QWidget *view, qreal to, int durationMs, std::function<void()> done = {});

} // namespace ViewAlpha
