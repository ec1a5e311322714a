#pragma once

#include "TableViewIndexPath.h"

class CollectionView;

// What happens when an item of a grid view is tapped.
class CollectionViewDelegate
{
public:
    virtual ~CollectionViewDelegate() = default;

    virtual void didSelectItem(CollectionView *, const TableViewIndexPath &) {}
};
