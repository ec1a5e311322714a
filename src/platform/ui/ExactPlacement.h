#pragma once

#include <QRectF>

class QWidget;

// A view's frame in points that may fall between pixels: the view covers the whole points its frame
// touches and remembers the frame, so it can draw exactly there (drawnRect()) rather than into its
// rounded rectangle.
namespace ExactPlacement {

// Places the view at the frame (in its parent's coordinates).
void place(QWidget *view, const QRectF &frame);
// The frame the view was placed at, or its geometry when it was moved or resized another way since.
QRectF frame(const QWidget *view);
// That frame in the view's own coordinates.
QRectF drawnRect(const QWidget *view);

} // namespace ExactPlacement
