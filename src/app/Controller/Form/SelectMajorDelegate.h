#pragma once

class MajorInfo;

// Takes the major chosen in the major picker, before the picker leaves the navigation stack.
class SelectMajorDelegate
{
public:
    virtual ~SelectMajorDelegate() = default;
    virtual void didFinishSelectMajor(const MajorInfo &major) = 0;
};
