/*
 * Computes column frames from a row's measures, the text alignment for a column position, and the
 * rounding of a frame to whole points.
 */
#include "ColumnGeometry.h"

QList<QRectF> ColumnGeometry::frames(int n, qreal w, qreal h, bool noArrow, qreal firstLeft, qreal firstTextWidth,
                                     qreal cellRight)
{
    QList<QRectF> out;
    switch (n) {
    case 2: {
        const QRectF c0(firstLeft, 0, firstTextWidth, h);
        // A long first text leaves this column zero wide, not negative.
        out << c0 << QRectF(c0.right(), 0, std::max(0.0, w - 35.5 - c0.right()), h);
        break;
    }
    case 3: {
        const QRectF c0(kLeft, 0, 30, h);
        const QRectF c2((cellRight < 0 ? w : cellRight) - 100, 0, 100, h);
        out << c0 << QRectF(c0.right(), 0, std::max(0.0, c2.left() - c0.right()), h) << c2;
        break;
    }
    case 4: {
        const QRectF c0(kLeft, 0, noArrow ? w / 2 - 30 : w / 2 - kLeft, h);
        // With w = 375 and an arrow, column 0 ends at 187.5 and three columns of about 50.67 end
        // at 339.5, 35.5 before the right edge; without one they start at 167.5 and end at 375.
        const qreal each = noArrow ? (w / 2 + 20) / 3 : (w / 2 - 35.5) / 3;
        out << c0;
        qreal x = c0.right();
        for (int i = 1; i < 4; ++i, x += each)
            out << QRectF(x, 0, each, h);
        break;
    }
    default:
        for (int i = 0; i < n; ++i)
            out << QRectF(kLeft, 0, std::max(0.0, w - kLeft), h);
    }
    return out;
}

Qt::Alignment ColumnGeometry::alignment(int column, int count)
{
    if (count == 2 && column == 1)
        return Qt::AlignRight | Qt::AlignVCenter;
    if (count == 4 && column > 0)
        return Qt::AlignCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QRect ColumnGeometry::pixelFrame(const QRectF &f)
{
    // QRect's corner constructor includes the second corner, hence the -1: an edge shared at 187.5
    // rounds to 188, so the left column ends on 187.
    return QRect(QPoint(qRound(f.left()), qRound(f.top())), QPoint(qRound(f.right()) - 1, qRound(f.bottom()) - 1));
}
