#pragma once

class SchoolInfo;

// Takes the school chosen in the school picker, before the picker leaves the navigation stack.
class SelectSchoolDelegate
{
public:
    virtual ~SelectSchoolDelegate() = default;
    virtual void didFinishSelectSchool(const SchoolInfo &school) = 0;
};
