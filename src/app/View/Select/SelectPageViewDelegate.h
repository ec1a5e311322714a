#pragma once

#include <QString>

// What a result page of the select screen asks of its screen: every tap on it goes here.
class SelectPageViewDelegate
{
public:
    virtual ~SelectPageViewDelegate() = default;

    virtual void gotoSelectCondition() = 0;
    virtual void gotoLeftSort() = 0;
    virtual void gotoMiddleSort() = 0;
    virtual void gotoRightSort() = 0;
    // The address of the tapped row.
    virtual void openURL(const QString &address) = 0;
    // Pull-down: the list again from its first page.
    virtual void loadData() = 0;
    // Pull-up: the list's next page.
    virtual void loadMoreData() = 0;
};
