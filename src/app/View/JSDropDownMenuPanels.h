#pragma once

#include "ui/CollectionViewDataSource.h"
#include "ui/CollectionViewDelegate.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QColor>
#include <QFont>

class CollectionView;
class JSDropDownMenu;
class QLabel;
class QPushButton;
class TableView;
class TableViewCell;

// The panels of the filter bar's open column: the category and value tables and the grid of items.
// It makes them and answers for them from the menu's data source and the menu's choices; a choice
// goes back to the menu, which records it, retitles its column and tells its delegate.
class JSDropDownMenuPanels : public TableViewDataSource,
                             public TableViewDelegate,
                             public CollectionViewDataSource,
                             public CollectionViewDelegate
{
public:
    // The height of a line of the grid.
    static constexpr qreal kGridRowHeight = 38;

    explicit JSDropDownMenuPanels(JSDropDownMenu *menu) : m_menu(menu) {}

    // A table of the given row height at x, under the bar, not open yet.
    TableView *makeTable(int x, int top, qreal rowHeight);
    // The grid of two items a line, as wide as the bar, not open yet.
    CollectionView *makeGrid(const QRectF &bar);

    // A button of the compound filter, hidden, painted where it is placed: the two stand about the
    // bar's centre, on half points when its width is odd.
    static QPushButton *makeActionButton(const QString &key, const QColor &background);
    // The font of the column titles and the rows.
    static QFont titleFont();
    static void setLabelColor(QLabel *label, const QColor &color);

    // Shows a chosen row in the chosen colour (and, on the right, with its tick) without reloading.
    void decorateChosenRow(TableView *table, qint64 row);

    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForHeader(TableView *, int) override;
    qreal heightForFooter(TableView *, int) override;
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;
    int numberOfItems(CollectionView *grid, int section) override;
    CollectionViewCell *cellForItem(CollectionView *grid, const TableViewIndexPath &indexPath) override;
    void didSelectItem(CollectionView *grid, const TableViewIndexPath &indexPath) override;

private:
    void addTick(TableViewCell *cell, const QLabel *label) const;

    JSDropDownMenu *m_menu;
};
