/*
 * Builds the score home and the select screen, wraps each with TabRoot::make and returns a new tab
 * bar controller holding them as tabs 0 and 1, with no parent set here.
 */
#include "ScoreHomeTabs.h"

#include "Controller/HomePage/HomeV2ViewController.h"
#include "Controller/HomePage/TabRoot.h"
#include "Controller/Select/SelectMainViewController.h"
#include "foundation/Strings.h"
#include "ui/FadingNavigationController.h"
#include "ui/TabBarController.h"

namespace ScoreHomeTabs {

TabBarController *make()
{
    auto *home = new HomeV2ViewController;
    // Titled before it is wrapped, with the same text key that its tab is given.
    home->setTitle(Strings::localized(QStringLiteral("tabbar_score_home")));
    auto *tabs = new TabBarController;
    tabs->setViewControllers({TabRoot::make(home, "tabbar_score_home", 0, QStringLiteral("icon_home_home"),
                                            QStringLiteral("icon_home_home_blue")),
                              TabRoot::make(new SelectMainViewController, "tabbar_select", 1, QStringLiteral("wish"),
                                            QStringLiteral("wish_selected"))});
    return tabs;
}

} // namespace ScoreHomeTabs
