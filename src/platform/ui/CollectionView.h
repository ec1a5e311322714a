#pragma once

#include "CollectionViewFlowLayout.h"
#include "TableViewIndexPath.h"

#include <QAbstractScrollArea>
#include <QColor>

#include <functional>
#include <memory>
#include <optional>

class CollectionViewCell;
class CollectionViewDataSource;
class CollectionViewDelegate;

// A scrolling grid of items laid out by a flow layout. The grid's background colour fills the
// space between items; each cell's background colour fills the cell's exact frame. Cells come
// from a reuse pool per identifier: register a factory for an identifier, then the data source asks
// dequeueReusableCell for each item.
//
// The data source and delegate are not owned and must outlive the grid (or be cleared first).
class CollectionView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    using CellFactory = std::function<CollectionViewCell *()>;

    explicit CollectionView(const CollectionViewFlowLayout &layout = {}, QWidget *parent = nullptr);
    ~CollectionView() override;

    CollectionViewFlowLayout collectionViewLayout() const;
    void setCollectionViewLayout(const CollectionViewFlowLayout &layout);

    void setDataSource(CollectionViewDataSource *dataSource);
    CollectionViewDataSource *dataSource() const;
    void setDelegate(CollectionViewDelegate *delegate);
    CollectionViewDelegate *delegate() const;

    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);

    void registerCell(const QString &identifier, CellFactory factory);
    // A cell of that identifier: one from the pool (prepared for reuse) or a new one from its
    // factory; null when the identifier was never registered.
    CollectionViewCell *dequeueReusableCell(const QString &identifier);

    // Asks the data source again for every item and lays them out.
    void reloadData();

    int numberOfSections() const;
    int numberOfItems(int section) const;
    CollectionViewCell *cellForItem(const TableViewIndexPath &indexPath) const;
    QList<CollectionViewCell *> visibleCells() const;
    std::optional<TableViewIndexPath> indexPathForCell(const CollectionViewCell *cell) const;
    QRectF frameForItem(const TableViewIndexPath &indexPath) const;
    qreal contentHeight() const;

    int contentOffset() const;
    void setContentOffset(int y); // clamped to the scrollable range

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;

private:
    friend class CollectionViewCell;
    void cellTapped(CollectionViewCell *cell);
    void relayout();
    void placeCells();
    void recycle(CollectionViewCell *cell);

    struct Private;
    std::unique_ptr<Private> d;
};
