#pragma once

#include "Controller/HomePage/WellViewController.h"
#include "Util/ToolsUtil.h"
#include "View/HomeItemCell.h"
#include "ui/CollectionView.h"

#include <QVariantMap>

// Reaching screens from the home tab as a person does: its tool grid, and the exam profile without
// which the tab opens score entry first.
namespace HomeTab {

// Grid items, in grid order.
enum Item {
    SchoolFinder = 0,
    SchoolRanking = 1,
    SameScore = 2,
    MajorCatalogue = 3,
    MajorRanking = 4,
    Careers = 5,
    FormWizard = 6,
    ManualForm = 7,
    Dashboard = 8,
};

inline HomeItemCell *item(WellViewController *home, int index)
{
    if (!home || !home->collectionView())
        return nullptr;
    return qobject_cast<HomeItemCell *>(home->collectionView()->cellForItem({0, index}));
}

// Taps the item as a person does; false when the grid has no such item.
inline bool tapItem(WellViewController *home, int index)
{
    HomeItemCell *cell = item(home, index);
    if (!cell)
        return false;
    cell->tap();
    return true;
}

// A stored score and track: the home tab then opens on itself, not on score entry.
inline void storeProfile(const QString &score = QStringLiteral("600"), const QString &wenli = QStringLiteral("li"))
{
    QVariantMap user = ToolsUtil::getUserConfig();
    user.insert(QStringLiteral("user_last_score"), score);
    user.insert(QStringLiteral("user_wenli"), wenli);
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
}

} // namespace HomeTab
