#pragma once

class SchoolInfo;

// Takes the school chosen in the keyword search, before the pickers leave the stack.
class SelectSearchSchoolDelegate
{
public:
    virtual ~SelectSearchSchoolDelegate() = default;
    virtual void didFinishSelectSearchSchool(const SchoolInfo &school) = 0;
};
