#pragma once

class MajorInfo;

// Takes the major chosen in the keyword search, before the pickers leave the stack.
class SelectSearchMajorDelegate
{
public:
    virtual ~SelectSearchMajorDelegate() = default;
    virtual void didFinishSelectSearchMajor(const MajorInfo &major) = 0;
};
