#pragma once

#include <QtGlobal>

// A position in the filter drop-down menu: the column, which panel (0 the left table, 1 the right
// table, -1 a grid item), the left row in force (-1 for a grid) and the row or item.
class JSIndexPath
{
public:
    JSIndexPath() = default;
    JSIndexPath(qint64 column, qint64 leftOrRight, qint64 leftRow, qint64 row);

    static JSIndexPath initWithColumn(qint64 column, qint64 leftOrRight, qint64 leftRow, qint64 row);
    static JSIndexPath indexPathWithCol(qint64 column, qint64 leftOrRight, qint64 leftRow, qint64 row);

    qint64 column = 0;
    qint64 leftOrRight = 0;
    qint64 leftRow = 0;
    qint64 row = 0;

    friend bool operator==(const JSIndexPath &a, const JSIndexPath &b)
    {
        return a.column == b.column && a.leftOrRight == b.leftOrRight && a.leftRow == b.leftRow && a.row == b.row;
    }
};
