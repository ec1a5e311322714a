/*
 * Reads and rewrites a view's frame in its parent's coordinates. Edges, centres and the add
 * helpers are all derived from position and size, and their writes end in move() or resize(), so
 * one call changes either the place or the size, not both. Sizes therefore stay within the
 * widget's minimum and maximum. No pointer is checked, so v must not be null.
 */
#include "ViewExtension.h"

#include <QWidget>
#include <QtMath>

int ViewExtension::x(const QWidget *v) { return v->geometry().x(); }
void ViewExtension::setX(QWidget *v, int x) { v->move(x, v->geometry().y()); }
int ViewExtension::y(const QWidget *v) { return v->geometry().y(); }
void ViewExtension::setY(QWidget *v, int y) { v->move(v->geometry().x(), y); }
int ViewExtension::width(const QWidget *v) { return v->geometry().width(); }
void ViewExtension::setWidth(QWidget *v, int width) { v->resize(width, v->geometry().height()); }
int ViewExtension::height(const QWidget *v) { return v->geometry().height(); }
void ViewExtension::setHeight(QWidget *v, int height) { v->resize(v->geometry().width(), height); }
QSize ViewExtension::size(const QWidget *v) { return v->geometry().size(); }
void ViewExtension::setSize(QWidget *v, const QSize &size) { v->resize(size); }
QPoint ViewExtension::origin(const QWidget *v) { return v->geometry().topLeft(); }
void ViewExtension::setOrigin(QWidget *v, const QPoint &origin) { v->move(origin); }

double ViewExtension::centerX(const QWidget *v)
{
    const QRect g = v->geometry();
    return g.x() + g.width() / 2.0;
}

// Rounds to whole pixels: centre 100 with width 45 gives x = 77.5, stored as 78, and centerX()
// then reads 100.5.
void ViewExtension::setCenterX(QWidget *v, double centerX)
{
    setX(v, qRound(centerX - v->geometry().width() / 2.0));
}

double ViewExtension::centerY(const QWidget *v)
{
    const QRect g = v->geometry();
    return g.y() + g.height() / 2.0;
}

void ViewExtension::setCenterY(QWidget *v, double centerY)
{
    setY(v, qRound(centerY - v->geometry().height() / 2.0));
}

// One past the last pixel, unlike QRect::right(): x 10 and width 20 give 30, not 29.
int ViewExtension::right(const QWidget *v) { return v->geometry().x() + v->geometry().width(); }
void ViewExtension::setRight(QWidget *v, int right) { setX(v, right - v->geometry().width()); }
int ViewExtension::bottom(const QWidget *v) { return v->geometry().y() + v->geometry().height(); }
void ViewExtension::setBottom(QWidget *v, int bottom) { setY(v, bottom - v->geometry().height()); }

void ViewExtension::leftAdd(QWidget *v, int amount) { setX(v, x(v) + amount); }
void ViewExtension::topAdd(QWidget *v, int amount) { setY(v, y(v) + amount); }
// The left edge stays put, so the right edge moves by amount.
void ViewExtension::widthAdd(QWidget *v, int amount) { setWidth(v, width(v) + amount); }
void ViewExtension::heightAdd(QWidget *v, int amount) { setHeight(v, height(v) + amount); }
