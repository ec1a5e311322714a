#pragma once

#include <QColor>
#include <QSize>

class QPainter;

// How a table's row is drawn, for the table's cells and for views that paint rows of their own that
// must look the same.
namespace TableRowPainting {
// The ground (grey while highlighted, else `ground`) and the half-point separator along the bottom
// from `separatorInset` to the right edge (none when negative; the light grey unless a colour is given).
void paintGround(QPainter &painter, const QSize &size, bool highlighted, const QColor &ground, int separatorInset,
                 const QColor &separator = {});
// The grey arrow at the right edge that says the row leads on, drawn at the painter's opacity.
void paintDisclosure(QPainter &painter, const QSize &size);
} // namespace TableRowPainting
