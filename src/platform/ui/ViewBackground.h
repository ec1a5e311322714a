#pragma once

#include <QColor>

class QWidget;

// A view painted in one colour behind its content, as the phone's background colour: the colour is
// its window colour and its own background role's (the base colour of a scroll area's viewport).
class ViewBackground
{
public:
    ViewBackground() = delete;

    static void fill(QWidget *view, const QColor &color);
    // A new child of parent, filled with the colour (a divider, a marker, a band).
    static QWidget *filledView(QWidget *parent, const QColor &color);
};
