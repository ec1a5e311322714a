#pragma once

#include <QColor>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <functional>

class PlacedLabel;
class QLabel;
class QWidget;

// What the wizard's steps share of their look: the palette, the screen-relative sizes and plain
// labels sized to their text.
namespace NewFormStyle {

inline const QColor kBlue{0, 175, 240};
inline const QColor kDark{57, 57, 74};
inline const QColor kGrey{158, 158, 174};
inline const QColor kPale{202, 200, 212};
inline const QColor kOrange{254, 118, 22};
inline const QColor kMidGrey{110, 110, 110};
inline const QColor kLine{231, 231, 231};

// n points on a screen 375 points wide, scaled by the main screen's width.
qreal w375(qreal n);
// The main screen's width and height in points.
int screenWidth();
int screenHeight();
// The frame the host gives each step: the screen's width, its height less the bars' 64 points. A
// step takes this size as soon as its view loads, so its layout is worked out for it.
QSize stepSize();

// A plain-text label in the system font of that size and colour, sized to its text.
QLabel *label(const QString &text, qreal fontSize, const QColor &color, QWidget *parent);
// Sets a label's text and colour and sizes it to the text again.
void setLabelText(QLabel *label, const QString &text);
// Centres a view horizontally in its parent's width.
void centreX(QWidget *view, int parentWidth);
// The same label for a text whose top falls between whole points: placed with placeCentred.
PlacedLabel *placedLabel(const QString &text, qreal fontSize, const QColor &color, QWidget *parent);
// The box a placed label's text takes, as its size hint gives it, measured with the layout its drawing
// takes so that the text is laid out once for both.
QSizeF placedSize(const PlacedLabel *label);
// Puts a placed label's text at that exact top, centred in its parent's width.
void placeCentred(PlacedLabel *label, qreal top, int parentWidth);
// Moves a placed label to frame over durationMs in fractional points, so it ends exactly there.
void animatePlaced(PlacedLabel *label, const QRectF &frame, int durationMs, std::function<void()> done = {});

// A played picture (an animated GIF of the resources) at half its own size scaled to the screen (n·w/375
// with w the step's width), centred on that point: centre and size may fall between pixels.
QRectF playedPictureFrame(const QString &name, const QPointF &centre, qreal w);

// A group (a result line, a sentence) whose children are laid out in whole points inside it and
// which is placed at a frame that may fall between pixels: placed labels, exact images and rules in it
// are drawn at their place shifted by the frame's fraction; other children keep their geometry.
// Remembers a child's place inside its group and puts it there.
void setPlaceInGroup(QWidget *child, const QRectF &place);
QRectF placeInGroup(const QWidget *child);
void placeGroup(QWidget *group, const QRectF &frame);
// The group's exact frame in its parent.
QRectF groupFrame(const QWidget *group);
// Moves a group to frame over durationMs in fractional points.
void animateGroup(QWidget *group, const QRectF &frame, int durationMs, std::function<void()> done = {});

} // namespace NewFormStyle
