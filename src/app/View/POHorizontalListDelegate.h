#pragma once

class ListItem;

// Receives the item of a horizontal list that was tapped.
class POHorizontalListDelegate
{
public:
    virtual ~POHorizontalListDelegate() = default;
    virtual void didSelectItem(ListItem *item) = 0;
};
