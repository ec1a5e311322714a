#pragma once

#include <QSize>

class QWidget;
class ViewController;

// Where a screen's view will be shown, known before the view is made: screens lay themselves out when
// their view loads, so the view is made at the size of its place, never a bare widget's 640 x 480.
namespace ViewPlace {

// Marks host as the widget a container puts its children's views in (forgotten when host goes).
void setChildHost(ViewController *container, QWidget *host);
// Where controller's view will be shown: its container's place for children, or the window's content
// area for the window's root and the screens it presents; null when it has none.
QWidget *hostFor(const ViewController *controller);
// The size a view made now for controller takes: its container's place for children, else the
// container's own view, else the key window's content area, else the phone's content size.
QSize initialSize(const ViewController *controller);
// A new, hidden view for controller, already in its host when it has one: a container that builds its
// first screen's views inside its own view (while loading it) has them built where they will be shown,
// their fonts, colours and screen resolved once, not again when the whole tree moves in.
QWidget *newViewInPlace(const ViewController *controller);

} // namespace ViewPlace
