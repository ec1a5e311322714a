/*
 * Marks a screen to hide the bottom bar before pushing it, or schedules its deletion without a
 * navigation stack.
 */
#include "TabBarPush.h"

#include "ui/NavigationController.h"
#include "ui/ViewController.h"

void TabBarPush::pushHidingBottomBar(ViewController *from, ViewController *screen, bool animated)
{
    screen->setHidesBottomBarWhenPushed(true);
    if (NavigationController *nav = from->navigationController())
        nav->pushViewController(screen, animated);
    else
        screen->deleteLater();
}
