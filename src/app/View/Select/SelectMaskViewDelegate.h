#pragma once

// What the select screen's first-use overlay asks of its screen.
class SelectMaskViewDelegate
{
public:
    virtual ~SelectMaskViewDelegate() = default;

    virtual void gotoSelectSchool() = 0;
    virtual void gotoSelectMajor() = 0;
    virtual void gotoSelectWish() = 0;
    // Offer the guide (shown once).
    virtual void gotoShowGuide() = 0;
};
