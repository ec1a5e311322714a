#pragma once

// What the edit bar of a major row asks of its owner.
class FormEditViewDelegate
{
public:
    virtual ~FormEditViewDelegate() = default;
    virtual void clickChange() = 0;   // "修改专业"
    virtual void clickUp() = 0;       // "上移"
    virtual void clickDown() = 0;     // "下移"
    virtual void clickDelegate() = 0; // "删除"
};
