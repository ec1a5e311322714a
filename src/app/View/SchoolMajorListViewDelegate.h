#pragma once

#include <QString>

// How the two-list view of collected schools and majors asks its owner for data and tells it of its
// actions.
class SchoolMajorListViewDelegate
{
public:
    virtual ~SchoolMajorListViewDelegate() = default;
    virtual void searchSchoolData() = 0;
    virtual void searchMajorData() = 0;
    virtual void openURL(const QString &address) = 0;
    // Edit mode was ended by the view (a tab tap or a page change).
    virtual void updateEditState() = 0;
};
