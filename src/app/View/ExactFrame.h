#pragma once

#include <QPixmap>
#include <QRectF>

class QWidget;

// Frames in points that may fall between pixels (a bar centred on a screen of odd width, an arrow
// 5.5 points wide): a view placed here covers the whole points its frame touches and remembers the
// frame, and draws into drawnRect() rather than into its rounded rectangle, so the drawing lies
// exactly where it was placed.
namespace ExactFrame {

// Places the view at the frame (in its parent's coordinates).
void place(QWidget *view, const QRectF &frame);
// For a view whose children are laid out in whole points and are not to be rebuilt (a list and its
// rows): places it at the whole point at or before the frame's origin, at the frame's size rounded,
// and draws it, children included, moved by the frame's fraction, so the drawing lies at the frame.
// Taps, focus and screen-reader rectangles stay on its whole-point geometry.
void placeDrawingAt(QWidget *view, const QRectF &frame);
// The frame the view was placed at, or its geometry when it was placed another way since.
QRectF frame(const QWidget *view);
// That frame in the view's own coordinates.
QRectF drawnRect(const QWidget *view);
// A picture for a label placed at frame.toAlignedRect(): the image drawn at the frame's exact place
// inside it, at the screen's pixel ratio.
QPixmap imageAt(const QPixmap &image, const QRectF &frame);

} // namespace ExactFrame
