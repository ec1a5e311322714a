#pragma once

// The owner of an intro text cell: told how much taller (positive) or shorter (negative) the cell
// became after each show-all / collapse, so it can resize its table and content.
class IntroTextCellNodeDelegate
{
public:
    virtual ~IntroTextCellNodeDelegate() = default;
    virtual void didChangeShowArea(double delta) = 0;
};
