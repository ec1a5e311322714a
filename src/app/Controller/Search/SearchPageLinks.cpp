/*
 * Fills in a page's ids before pushing it, so the page has them by the time it is on the stack.
 */
#include "SearchPageLinks.h"

#include "Controller/School/MajorViewController.h"
#include "Controller/School/SchoolViewController.h"
#include "ui/NavigationController.h"

void SearchPageLinks::openSchool(NavigationController *nav, const QString &schId)
{
    // Checked first, so no page is made without a stack to take it.
    if (!nav)
        return;
    auto *page = new SchoolViewController;
    page->schId = schId;
    nav->pushViewController(page, true);
}

void SearchPageLinks::openMajor(NavigationController *nav, const QString &majorId, const QString &diplomaType)
{
    if (!nav)
        return;
    auto *page = new MajorViewController;
    page->majorId = majorId;
    page->diplomaType = diplomaType;
    nav->pushViewController(page, true);
}
