/*
 * Keeps one cell and one frame per item and moves the cells as the grid scrolls. reloadData
 * recycles the old cells, asks the data source for new ones, then calls relayout, which gets the
 * frames and scroll range from the flow layout and hands on to placeCells. A new layout or size
 * starts at relayout and scrolling at placeCells, so neither asks the data source again. A tap
 * travels back from the cell through cellTapped to the delegate. The backgrounds of grid and cells
 * are painted by the viewport, beneath the cells.
 */
#include "CollectionView.h"

#include "AccessibleScrollArea.h"
#include "CellBirthplace.h"
#include "CollectionViewCell.h"
#include "CollectionViewDataSource.h"
#include "CollectionViewDelegate.h"
#include "ExactPlacement.h"

#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>
#include <vector>

struct CollectionView::Private
{
    CollectionViewFlowLayout layout;
    CollectionViewDataSource *dataSource = nullptr;
    CollectionViewDelegate *delegate = nullptr;
    QColor background = Qt::white;
    QHash<QString, CellFactory> factories;
    // Pooled cells stay hidden children of the viewport, which deletes them with the grid.
    QHash<QString, QList<CollectionViewCell *>> pool;
    // An item for which the data source gave no cell keeps a null here, so positions still match
    // its item numbers.
    std::vector<std::vector<CollectionViewCell *>> cells; // per section, per item
    // Same shape as cells after a relayout, in content coordinates: scrolling does not change
    // them.
    std::vector<std::vector<QRectF>> frames;
    qreal contentHeight = 0;
};

CollectionView::CollectionView(const CollectionViewFlowLayout &layout, QWidget *parent)
    : QAbstractScrollArea(parent), d(std::make_unique<Private>())
{
    d->layout = layout;
    AccessibleScrollArea::setUpListScrolling(this);
    viewport()->setAutoFillBackground(false);
}

// Defined here, where Private is complete, as its unique_ptr needs in order to delete it.
CollectionView::~CollectionView() = default;

CollectionViewFlowLayout CollectionView::collectionViewLayout() const
{
    return d->layout;
}

void CollectionView::setCollectionViewLayout(const CollectionViewFlowLayout &layout)
{
    d->layout = layout;
    relayout();
}

void CollectionView::setDataSource(CollectionViewDataSource *dataSource)
{
    // A null data source is allowed: the reload then recycles the cells and leaves the grid empty.
    d->dataSource = dataSource;
    reloadData();
}

CollectionViewDataSource *CollectionView::dataSource() const
{
    return d->dataSource;
}

void CollectionView::setDelegate(CollectionViewDelegate *delegate)
{
    d->delegate = delegate;
}

CollectionViewDelegate *CollectionView::delegate() const
{
    return d->delegate;
}

QColor CollectionView::backgroundColor() const
{
    return d->background;
}

void CollectionView::setBackgroundColor(const QColor &color)
{
    d->background = color;
    viewport()->update();
}

void CollectionView::registerCell(const QString &identifier, CellFactory factory)
{
    // A second factory for an identifier replaces the first, but cells already pooled under it are
    // still handed out.
    d->factories.insert(identifier, std::move(factory));
}

CollectionViewCell *CollectionView::dequeueReusableCell(const QString &identifier)
{
    QList<CollectionViewCell *> &pooled = d->pool[identifier];
    if (!pooled.isEmpty()) {
        CollectionViewCell *cell = pooled.takeLast();
        cell->prepareForReuse();
        return cell;
    }
    const auto it = d->factories.constFind(identifier);
    // An empty factory counts as unregistered, since calling an empty std::function throws.
    if (it == d->factories.constEnd() || !*it)
        return nullptr;
    return (*it)();
}

void CollectionView::recycle(CollectionViewCell *cell)
{
    cell->hide();
    // A recycled cell no longer knows the grid, so a late tap on it reaches no delegate.
    cell->m_grid = nullptr;
    const QString id = cell->reuseIdentifier();
    // At most 64 cells wait per identifier. The rest, and those no factory is registered for, are
    // deleted later rather than at once, because a tap's delegate may reload the grid while that
    // cell is still handling its event.
    if (!id.isEmpty() && d->factories.contains(id) && d->pool[id].size() < 64)
        d->pool[id] << cell;
    else
        cell->deleteLater();
}

void CollectionView::reloadData()
{
    // Recycling comes before the data source is asked, so this same reload can dequeue the cells
    // it has just given up.
    for (auto &section : d->cells)
        for (CollectionViewCell *cell : section)
            if (cell)
                recycle(cell);
    d->cells.clear();
    if (d->dataSource) {
        const int sections = std::max(0, d->dataSource->numberOfSections(this));
        for (int s = 0; s < sections; ++s) {
            // While a section is being asked for it is not in cells yet, so a data source that
            // calls cellForItem for it gets null.
            const int items = std::max(0, d->dataSource->numberOfItems(this, s));
            std::vector<CollectionViewCell *> row;
            row.reserve(items);
            for (int i = 0; i < items; ++i) {
                CollectionViewCell *cell = nullptr;
                {
                    // The birthplace holds only for this one call; a cell made with no parent
                    // during it is born in the viewport and needs no move below.
                    const CellBirthplace inView(viewport());
                    cell = d->dataSource->cellForItem(this, TableViewIndexPath{s, i});
                }
                if (cell) {
                    if (cell->parentWidget() != viewport())
                        cell->setParent(viewport());
                    cell->m_grid = this;
                }
                row.push_back(cell);
            }
            d->cells.push_back(std::move(row));
        }
    }
    relayout();
}

void CollectionView::relayout()
{
    std::vector<int> counts;
    for (const auto &section : d->cells)
        counts.push_back(int(section.size()));
    // The frame's inside, not the viewport: a hidden grid's viewport learns its size only when shown.
    const QRect inside = contentsRect();
    // The frames must match the counts section by section and item by item, as placeCells indexes
    // them unchecked.
    const CollectionViewFlowLayout::Result r = d->layout.layout(inside.width(), counts);
    d->frames = r.frames;
    d->contentHeight = r.contentHeight;
    verticalScrollBar()->setPageStep(inside.height());
    // Content 1000.3 high in a grid 600 high scrolls 1001 - 600 = 401; shorter content gives 0.
    // The frames are set before this, because a smaller range can pull the offset back and place
    // the cells at once through scrollContentsBy.
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(d->contentHeight)) - inside.height()));
    placeCells();
}

void CollectionView::placeCells()
{
    const int offset = contentOffset();
    // Cells out of view are placed and shown as well: an item at 100 with an offset of 130 lies at
    // -30.
    for (size_t s = 0; s < d->cells.size(); ++s)
        for (size_t i = 0; i < d->cells[s].size(); ++i) {
            CollectionViewCell *cell = d->cells[s][i];
            if (!cell)
                continue;
            const QRectF f = d->frames[s][i];
            cell->m_frame = f;
            // Frames may fall between pixels (a third of an odd width): the cell covers the points
            // around its frame and paints where its frame lies.
            ExactPlacement::place(cell, f.translated(0, -offset));
            cell->show();
        }
    // The cells' backgrounds are painted by the viewport, so it must be repainted whenever they
    // move.
    viewport()->update();
}

int CollectionView::numberOfSections() const
{
    return int(d->cells.size());
}

int CollectionView::numberOfItems(int section) const
{
    if (section < 0 || section >= int(d->cells.size()))
        return 0;
    return int(d->cells[section].size());
}

CollectionViewCell *CollectionView::cellForItem(const TableViewIndexPath &p) const
{
    if (p.section < 0 || p.section >= int(d->cells.size()) || p.row < 0 || p.row >= int(d->cells[p.section].size()))
        return nullptr;
    return d->cells[p.section][p.row];
}

QList<CollectionViewCell *> CollectionView::visibleCells() const
{
    QList<CollectionViewCell *> out;
    // In content coordinates, like the frames. A cell that only touches the edge does not count:
    // with an offset of 100, one ending at 100 is left out.
    const QRectF view(0, contentOffset(), contentsRect().width(), contentsRect().height());
    for (const auto &section : d->cells)
        for (CollectionViewCell *cell : section)
            if (cell && view.intersects(cell->frame()))
                out << cell;
    return out;
}

std::optional<TableViewIndexPath> CollectionView::indexPathForCell(const CollectionViewCell *cell) const
{
    for (size_t s = 0; s < d->cells.size(); ++s)
        for (size_t i = 0; i < d->cells[s].size(); ++i)
            if (d->cells[s][i] == cell)
                return TableViewIndexPath{int(s), int(i)};
    return std::nullopt;
}

QRectF CollectionView::frameForItem(const TableViewIndexPath &p) const
{
    if (p.section < 0 || p.section >= int(d->frames.size()) || p.row < 0 || p.row >= int(d->frames[p.section].size()))
        return {};
    return d->frames[p.section][p.row];
}

qreal CollectionView::contentHeight() const
{
    return d->contentHeight;
}

int CollectionView::contentOffset() const
{
    return verticalScrollBar()->value();
}

void CollectionView::setContentOffset(int y)
{
    verticalScrollBar()->setValue(y);
}

void CollectionView::cellTapped(CollectionViewCell *cell)
{
    // The path is looked up at the moment of the tap, so it is right after a reload too; a cell
    // the grid no longer holds finds none.
    const std::optional<TableViewIndexPath> path = indexPathForCell(cell);
    if (path && d->delegate)
        d->delegate->didSelectItem(this, *path);
}

void CollectionView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void CollectionView::scrollContentsBy(int, int)
{
    // The distances are not needed: positions are worked out anew from the offset, so rounding
    // does not add up over many scrolls.
    placeCells();
}

bool CollectionView::viewportEvent(QEvent *event)
{
    // Qt paints a parent before its children, so these fills lie under the cells' contents.
    // Returning true keeps the base class from handling the paint event again.
    if (event->type() == QEvent::Paint) {
        QPainter p(viewport());
        p.fillRect(viewport()->rect(), d->background);
        const int offset = contentOffset();
        for (const auto &section : d->cells)
            for (CollectionViewCell *cell : section)
                if (cell)
                    p.fillRect(cell->frame().translated(0, -offset), cell->backgroundColor());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}
