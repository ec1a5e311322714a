#pragma once

#include "JSIndexPath.h"

#include <QList>

class JSDropDownMenu;

// What the filter drop-down menu tells its host. Both operations are optional: a delegate that
// does not take one of them says so through its responds... answer, and the menu then behaves as
// for a host without it (a row tap only remembers a left row; confirm only closes the panel).
class JSDropDownMenuDelegate
{
public:
    virtual ~JSDropDownMenuDelegate() = default;

    // A row or grid item was chosen.
    virtual void menuDidSelectRowAtIndexPath(JSDropDownMenu *menu, const JSIndexPath &indexPath)
    {
        Q_UNUSED(menu);
        Q_UNUSED(indexPath);
    }
    // The compound filter was confirmed: entry k is the chosen value of category k.
    virtual void menuDidConfirmFilter(JSDropDownMenu *menu, const QList<qint64> &selectedIndexes)
    {
        Q_UNUSED(menu);
        Q_UNUSED(selectedIndexes);
    }

    virtual bool respondsToDidSelectRowAtIndexPath() const { return true; }
    virtual bool respondsToDidConfirmFilter() const { return true; }
};
