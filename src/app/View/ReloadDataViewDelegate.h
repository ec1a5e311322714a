#pragma once

// The owner of a reload view: asked to load its data again when the person presses "reload".
class ReloadDataViewDelegate
{
public:
    virtual ~ReloadDataViewDelegate() = default;
    virtual void reloadCurrentViewData() = 0;
};
