#include "SearchPageLinks.h"

#include "Controller/HomePage/StandInViewController.h"
#include "Controller/School/SchoolViewController.h"
#include "foundation/Strings.h"
#include "ui/NavigationController.h"

void SearchPageLinks::openSchool(NavigationController *nav, const QString &schId)
{
    if (!nav)
        return;
    auto *page = new SchoolViewController;
    page->schId = schId;
    nav->pushViewController(page, true);
}

void SearchPageLinks::openMajor(NavigationController *nav, const QString &majorId, const QString &diplomaType,
                                const QString &majorName)
{
    if (!nav)
        return;
    // Stand-in until the major page exists.
    auto *page = new StandInViewController(majorName.isEmpty() ? Strings::localized(QStringLiteral("major")) : majorName);
    page->setObjectName(QStringLiteral("majorPage:%1:%2").arg(majorId, diplomaType));
    nav->pushViewController(page, true);
}
