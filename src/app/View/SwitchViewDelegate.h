#pragma once

#include <QtGlobal>

// Hears every tap on a tab of the tab strip, with the tab's index.
class SwitchViewDelegate
{
public:
    virtual ~SwitchViewDelegate() = default;
    virtual void didSelectItem(qint64 index) = 0;
};
