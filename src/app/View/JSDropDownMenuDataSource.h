#pragma once

#include "JSIndexPath.h"

#include <QString>

#include <optional>

class JSDropDownMenu;

// What the filter drop-down menu shows: its columns, their titles and the rows of their panels.
// The operations that return an optional are optional: leave them as they are to give no answer
// (one column, a table column, the left row left as it is).
class JSDropDownMenuDataSource
{
public:
    virtual ~JSDropDownMenuDataSource() = default;

    // Rows of a table (leftOrRight 0 or 1, leftRow the left row in force) or items of a grid
    // (leftOrRight and leftRow -1).
    virtual qint64 menuNumberOfRowsInColumn(JSDropDownMenu *menu, qint64 column, qint64 leftOrRight,
                                            qint64 leftRow) = 0;
    virtual QString menuTitleForRowAtIndexPath(JSDropDownMenu *menu, const JSIndexPath &indexPath) = 0;
    virtual QString menuTitleForColumn(JSDropDownMenu *menu, qint64 column) = 0;
    // Share of the bar's width taken by the left table, 0 to 1.
    virtual double widthRatioOfLeftColumn(qint64 column) = 0;
    virtual bool haveRightTableViewInColumn(qint64 column) = 0;
    // The left row to mark when the column opens.
    virtual std::optional<qint64> currentLeftSelectedRow(qint64 column)
    {
        Q_UNUSED(column);
        return std::nullopt;
    }
    virtual std::optional<qint64> numberOfColumnsInMenu(JSDropDownMenu *menu)
    {
        Q_UNUSED(menu);
        return std::nullopt;
    }
    virtual std::optional<bool> displayByCollectionViewInColumn(qint64 column)
    {
        Q_UNUSED(column);
        return std::nullopt;
    }
};
