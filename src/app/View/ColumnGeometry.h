#pragma once

#include <QList>
#include <QRectF>

// Where the columns of a title bar and of the value rows under it go, so both line up. W is the
// width of the row's own view; columns start at the top and are as high as the row.
//   n = 2: column 0 from `firstLeft` as wide as its text; column 1 from there to 35.5 before the right.
//   n = 3: column 0 at 10, 30 wide; column 2 the last 100 before the right edge of the cell's view
//          (`cellRight`, in the row view's coordinates: W for a row that fills its cell, beyond W
//          for the inset title bar); column 1 between them.
//   n = 4: column 0 at 10, W/2 - 10 wide (W/2 - 30 without arrow); columns 1 to 3 follow, each
//          (W/2 - 35.5)/3 wide ((W/2 + 20)/3 without arrow).
// Other counts: every column at 10, as wide as the row.
class ColumnGeometry
{
public:
    ColumnGeometry() = delete;

    static constexpr qreal kLeft = 10;

    static QList<QRectF> frames(int count, qreal width, qreal height, bool isShouldNotShowArrow,
                                qreal firstLeft = kLeft, qreal firstTextWidth = 0, qreal cellRight = -1);
    // A column's frame on whole points: edges rounded, so neighbours neither overlap nor leave gaps.
    static QRect pixelFrame(const QRectF &frame);
    // How column d of n is aligned.
    static Qt::Alignment alignment(int column, int count);
};
