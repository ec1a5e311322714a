#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// A two-colour bar: light blue over leftRatio of the width, pink for all the rest, whatever the
// other share says (so both shares 0 give an all-pink bar).
namespace RatioBar {

extern const QColor kMaleColor;
extern const QColor kFemaleColor;

// Draws the bar in the rectangle, which may lie between pixels.
void paint(QPainter &p, const QRectF &rect, double leftRatio);

} // namespace RatioBar
