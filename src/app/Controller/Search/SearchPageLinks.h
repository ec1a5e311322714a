#pragma once

#include <QString>

class NavigationController;

// Where the search, finder and catalogue pages lead: the school page and the major page, pushed
// animated on the given stack.
class SearchPageLinks
{
public:
    SearchPageLinks() = delete;

    static void openSchool(NavigationController *nav, const QString &schId);
    static void openMajor(NavigationController *nav, const QString &majorId, const QString &diplomaType);
};
