#pragma once

#include <QColor>

class QAbstractScrollArea;
class QWidget;

// A view painted in one colour behind its content, as the phone's background colour.
class ViewBackground
{
public:
    ViewBackground() = delete;

    // The colour becomes the view's window colour, painted behind its children.
    static void fill(QWidget *view, const QColor &color);
    // A list's viewport (its window and base colour) painted in the colour behind the rows.
    static void fillList(QAbstractScrollArea *list, const QColor &color);
    // A new child of parent, filled with the colour (a divider, a marker, a band).
    static QWidget *filledView(QWidget *parent, const QColor &color);
};
