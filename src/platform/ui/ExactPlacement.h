#pragma once

#include <QPixmap>
#include <QRectF>

class QWidget;

// A view's frame in points that may fall between pixels (a bar centred on a screen of odd width, an
// arrow 5.5 points wide, a card 6.5 from the edge). Every view that lies between pixels is placed
// here and asks here where it draws: the view covers whole points around its frame, takes touches
// and is announced there, and draws into drawnRect() rather than into its rounded rectangle. The
// window audit reads the same frames, so what is drawn, touched and announced stays in one place.
namespace ExactPlacement {

// Places the view at the frame (in its parent's coordinates), covering the whole points it touches.
void place(QWidget *view, const QRectF &frame);
// For a view whose children are laid out in whole points and are not to be rebuilt (a list and its
// rows): places it at the whole point nearest the frame's origin (a half point's goes to the one
// before), at the frame's size rounded, and draws it, children included, moved by what is left (at
// most half a point either way, a device pixel at ratio 2),
// so the drawing lies at the frame while taps, focus and screen-reader rectangles keep its whole points.
void placeDrawingAt(QWidget *view, const QRectF &frame);
// For a view with no views inside that moves its own drawing to drawnRect() (at most half a point):
// placed as placeDrawingAt places it, with no effect over it, which would paint it in a pass of its own.
void placeSelfMovedAt(QWidget *view, const QRectF &frame);
// Whether the view was placed here and has not been resized another way since.
bool isPlaced(const QWidget *view);
// The frame the view was placed at, moved as the view was moved since; its geometry when it was not
// placed here or was resized another way since.
QRectF frame(const QWidget *view);
// Where the view paints, in its own coordinates: its frame, or its whole rectangle when its drawing
// is moved as a whole (placeDrawingAt moves what it paints; painting at the frame would move it twice).
QRectF drawnRect(const QWidget *view);
// Where its drawing shows, in its own coordinates: drawnRect() as moved; the frame.
QRectF shownRect(const QWidget *view);
// The whole points a drawing at frame is touched and announced at, as placeDrawingAt places a view:
// the nearest whole point to its origin (a half point's goes to the one before), at its size rounded.
QRect wholePoints(const QRectF &frame);
// What a drawing in wholePoints(frame) is moved by to lie at the frame, in whole device pixels at ratio
// (a half point is a whole pixel at ratio 2, so nothing is smoothed).
QPointF drawingShift(const QRectF &frame, qreal ratio);
// A picture for a label placed at frame.toAlignedRect(): the image drawn at the frame's exact place
// inside it, at the screen's pixel ratio (at least 2, so a half point stays a whole pixel).
QPixmap imageAt(const QPixmap &image, const QRectF &frame);

} // namespace ExactPlacement
