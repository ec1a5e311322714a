#pragma once

class SchoolInfo;

// Takes the school chosen among the collected schools, before the pickers leave the stack.
class SelectCollectedSchoolDelegate
{
public:
    virtual ~SelectCollectedSchoolDelegate() = default;
    virtual void didFinishSelectCollectedSchool(const SchoolInfo &school) = 0;
};
