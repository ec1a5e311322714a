#pragma once

#include "TableViewIndexPath.h"

class CollectionView;
class CollectionViewCell;

// What a grid view shows: its sections and items (index paths: section and row = item).
class CollectionViewDataSource
{
public:
    virtual ~CollectionViewDataSource() = default;

    virtual int numberOfSections(CollectionView *) { return 1; }
    virtual int numberOfItems(CollectionView *grid, int section) = 0;
    // A cell for the item, normally from CollectionView::dequeueReusableCell. The grid takes it.
    virtual CollectionViewCell *cellForItem(CollectionView *grid, const TableViewIndexPath &indexPath) = 0;
};
