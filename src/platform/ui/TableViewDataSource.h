#pragma once

#include "TableViewIndexPath.h"

#include <QString>
#include <QStringList>

class TableView;
class TableViewCell;

// What a table view shows: its sections, rows and cells, section titles and the index bar's titles.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSections(TableView *) { return 1; }
    virtual int numberOfRows(TableView *table, int section) = 0;
    // A cell for the row: a new one, or one from TableView::dequeueReusableCell. The table takes it.
    virtual TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) = 0;

    // A title shown in the section's default header (no header when empty).
    virtual QString titleForHeader(TableView *, int) { return {}; }

    // Titles of the index bar at the right edge (no bar when empty), and the section that index
    // title i leads to.
    virtual QStringList sectionIndexTitles(TableView *) { return {}; }
    virtual int sectionForSectionIndexTitle(TableView *, const QString &, int index) { return index; }
};
