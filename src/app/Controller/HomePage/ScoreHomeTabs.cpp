#include "ScoreHomeTabs.h"

#include "Controller/HomePage/HomeV2ViewController.h"
#include "Controller/Select/SelectMainViewController.h"
#include "foundation/Strings.h"
#include "ui/FadingNavigationController.h"
#include "ui/Images.h"
#include "ui/TabBarController.h"
#include "ui/TabBarItem.h"

namespace ScoreHomeTabs {

namespace {

FadingNavigationController *tab(ViewController *screen, const char *titleKey, int tag, const char *image,
                                const char *selectedImage)
{
    auto *nav = new FadingNavigationController(screen);
    TabBarItem *item = nav->tabBarItem();
    const QString title = Strings::localized(QString::fromLatin1(titleKey));
    item->setTitle(title);
    item->setTag(tag);
    item->setImage(Images::named(QString::fromLatin1(image)));
    item->setSelectedImage(Images::named(QString::fromLatin1(selectedImage)));
    item->setAccessibilityLabel(title);
    return nav;
}

} // namespace

TabBarController *make()
{
    auto *home = new HomeV2ViewController;
    home->setTitle(Strings::localized(QStringLiteral("tabbar_score_home")));
    auto *tabs = new TabBarController;
    tabs->setViewControllers({tab(home, "tabbar_score_home", 0, "icon_home_home", "icon_home_home_blue"),
                              tab(new SelectMainViewController, "tabbar_select", 1, "wish",
                                  "wish_selected")});
    return tabs;
}

} // namespace ScoreHomeTabs
