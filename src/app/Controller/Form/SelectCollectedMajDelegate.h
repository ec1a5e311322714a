#pragma once

class MajorInfo;

// Takes the major chosen among the collected majors, before the pickers leave the stack.
class SelectCollectedMajDelegate
{
public:
    virtual ~SelectCollectedMajDelegate() = default;
    virtual void didFinishSelectCollectedMajor(const MajorInfo &major) = 0;
};
