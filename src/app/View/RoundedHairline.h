#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QWidget;

// A rounded outline stroked with a thin pen inside a rectangle (a chip's edge, a field's edge), as
// painter.drawRoundedRect(rect inset by half the pen, radius, radius) with an antialiased pen draws it.
// Stroking it costs more than all else such a view draws, and the same few outlines are drawn at
// every paint and every open: each is stroked once per size, colour, pen, radius, ground and pixel
// ratio over its ground into a picture of the pixels the pen touches, kept and put down again. Put
// down on whole device pixels over that ground, the picture gives the very pixels the stroke gives; a
// painter turned, scaled otherwise, moved by part of a pixel or fading, or an unknown ground, strokes it.
namespace RoundedHairline {

// ground: the one colour the outline lies on (opaque), or an invalid colour when it is not known.
void paint(QPainter &painter, const QRectF &rect, const QColor &color, qreal penWidth, qreal radius,
           const QColor &ground);
// The colour a view without a background of its own lies on: its parent's filled background when the
// parent fills it with one opaque colour; an invalid colour otherwise.
QColor groundUnder(const QWidget *view);

} // namespace RoundedHairline
