/*
 * Builds menu positions; both factories simply forward to the constructor in the same argument
 * order, and no value is range-checked, so -1 passes through unchanged.
 */
#include "JSIndexPath.h"

JSIndexPath::JSIndexPath(qint64 column, qint64 leftOrRight, qint64 leftRow, qint64 row)
    : column(column), leftOrRight(leftOrRight), leftRow(leftRow), row(row)
{
}

JSIndexPath JSIndexPath::initWithColumn(qint64 column, qint64 leftOrRight, qint64 leftRow, qint64 row)
{
    return JSIndexPath(column, leftOrRight, leftRow, row);
}

JSIndexPath JSIndexPath::indexPathWithCol(qint64 column, qint64 leftOrRight, qint64 leftRow, qint64 row)
{
    return JSIndexPath(column, leftOrRight, leftRow, row);
}
