#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

// Shorthand for a view's frame (position in its parent, size), as the screens use it: read one value,
// or rewrite it and keep the others.
class ViewExtension
{
public:
    ViewExtension() = delete;

    static int x(const QWidget *v);
    static void setX(QWidget *v, int x);
    static int left(const QWidget *v) { return x(v); }
    static void setLeft(QWidget *v, int value) { setX(v, value); }
    static int y(const QWidget *v);
    static void setY(QWidget *v, int y);
    static int top(const QWidget *v) { return y(v); }
    static void setTop(QWidget *v, int value) { setY(v, value); }
    static int width(const QWidget *v);
    static void setWidth(QWidget *v, int width);
    static int height(const QWidget *v);
    static void setHeight(QWidget *v, int height);
    static QSize size(const QWidget *v);
    static void setSize(QWidget *v, const QSize &size);
    static QPoint origin(const QWidget *v);
    static void setOrigin(QWidget *v, const QPoint &origin);
    static double centerX(const QWidget *v);
    static void setCenterX(QWidget *v, double centerX);
    static double centerY(const QWidget *v);
    static void setCenterY(QWidget *v, double centerY);
    // x + width; writing moves the view (width kept).
    static int right(const QWidget *v);
    static void setRight(QWidget *v, int right);
    // y + height; writing moves the view (height kept).
    static int bottom(const QWidget *v);
    static void setBottom(QWidget *v, int bottom);

    static void leftAdd(QWidget *v, int amount);
    static void topAdd(QWidget *v, int amount);
    static void widthAdd(QWidget *v, int amount);
    static void heightAdd(QWidget *v, int amount);
};
