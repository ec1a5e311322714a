#pragma once

// The table view's state, shared by the files that make up its behaviour (laying out and
// recycling rows; deleting rows with their fade and slide).

#include "ImageView.h"
#include "SectionIndexBar.h"
#include "SlidingRowsCover.h"
#include "TableView.h"

#include <QHash>
#include <QPointer>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace TableViewLayout {

struct SectionLayout
{
    qreal top = 0;          // also the header's top
    qreal headerHeight = 0;
    std::vector<qreal> rowTops; // one per row, plus the end of the rows
    qreal footerHeight = 0;
    QString title;

    qreal rowsTop() const { return top + headerHeight; }
    qreal rowsBottom() const { return rowTops.empty() ? rowsTop() : rowTops.back(); }
    qreal bottom() const { return rowsBottom() + footerHeight; }
    int rows() const { return rowTops.empty() ? 0 : int(rowTops.size()) - 1; }
};

inline int roundPt(qreal v)
{
    return int(std::lround(v));
}

} // namespace TableViewLayout

struct TableView::Private
{
    Style style = Style::Plain;
    SeparatorStyle separatorStyle = SeparatorStyle::SingleLine;
    TableViewDataSource *dataSource = nullptr;
    TableViewDelegate *delegate = nullptr;
    qreal rowHeight = 44;
    qreal headerHeight = 28;

    std::vector<TableViewLayout::SectionLayout> sections;
    qreal total = 0;

    QHash<TableViewIndexPath, TableViewCell *> visible;
    QHash<int, QWidget *> headers;
    // The headers shown before a reload, while it lays the table out again: those the delegate
    // finds current stay, the others go.
    QHash<int, QWidget *> reloadedHeaders;
    QHash<QString, QList<TableViewCell *>> pool;
    // Holds the pooled cells and those on their way out, outside the window: a hidden cell left in
    // the viewport would still be one more row to screen readers, a stale copy of one shown.
    std::unique_ptr<QWidget> poolHolder;
    std::optional<TableViewIndexPath> selected;
    std::optional<TableViewIndexPath> keyboardRow;
    SectionIndexBar *indexBar = nullptr;
    // Pictures of deleted rows fading out where the rows stood.
    QList<QPointer<ImageView>> fading;
    // The rows below them, drawn sliding up into the gaps.
    QPointer<SlidingRowsCover> sliding;
    QPointer<QWidget> backdrop;

    void relayout(TableView *table);
};
