#pragma once

class ChoiceDetailMajorView;

// What a major row of the slot detail asks of the screen; the argument is always the calling row.
class ChoiceDetailMajorViewDelegate
{
public:
    virtual ~ChoiceDetailMajorViewDelegate() = default;
    virtual void didSelectMajor(ChoiceDetailMajorView *view) = 0;
    virtual void clickChange(ChoiceDetailMajorView *view) = 0;
    virtual void clickUp(ChoiceDetailMajorView *view) = 0;
    virtual void clickDown(ChoiceDetailMajorView *view) = 0;
    virtual void clickDelegate(ChoiceDetailMajorView *view) = 0;
    virtual void didSelectShowDetail(ChoiceDetailMajorView *view) = 0;
};
