#pragma once

#include <QtGlobal>

// Hears which option of the single-choice picker was chosen.
class PickerTableViewDelegate
{
public:
    virtual ~PickerTableViewDelegate() = default;
    virtual void didSelectIndex(qint64 index) = 0;
};
