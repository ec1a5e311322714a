#pragma once

// The owner of the score home's edit pop-up: what its two entries lead to.
class EditScoreViewDelegate
{
public:
    virtual ~EditScoreViewDelegate() = default;
    virtual void gotoSetDreamSchool() = 0;
    virtual void gotoAddScore() = 0;
};
