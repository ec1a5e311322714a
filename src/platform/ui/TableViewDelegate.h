#pragma once

#include "TableViewIndexPath.h"

class QWidget;
class TableView;

// How a table view lays out its rows and what happens when a row is tapped. Heights are in points;
// a negative height means "the table's default" (TableView::rowHeight, sectionHeaderHeight, 0 for
// footers).
class TableViewDelegate
{
public:
    virtual ~TableViewDelegate() = default;

    virtual qreal heightForRow(TableView *, const TableViewIndexPath &) { return -1; }
    virtual qreal heightForHeader(TableView *, int) { return -1; }
    virtual qreal heightForFooter(TableView *, int) { return -1; }
    // A header view of the owner's (the table takes it); null: the default header with the title.
    virtual QWidget *viewForHeader(TableView *, int) { return nullptr; }
    // Whether a header the table shows for the section (one viewForHeader made) still shows what
    // viewForHeader would make for it now: a reload then keeps it where it is (not made, styled and
    // painted again) instead of asking for a new one. By default every reload makes its headers anew.
    virtual bool headerIsCurrent(TableView *, int /*section*/, QWidget * /*header*/) { return false; }

    // The row was tapped (it is selected now).
    virtual void didSelectRow(TableView *, const TableViewIndexPath &) {}
};
