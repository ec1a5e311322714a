/*
 * Waits on a timer after loading, then builds a three-tab root and installs it as a window's root
 * controller. Each tab's screen goes through the local helper, which derives the selected image's
 * name and leaves the wrapping to TabRoot::make.
 */
#include "SplashViewController.h"

#include "AppDelegate.h"
#include "Controller/HomePage/TabRoot.h"
#include "Controller/HomePage/ToolsMainViewController.h"
#include "Controller/User/UserMainViewController.h"
#include "Controller/V3/HomeV3ViewController.h"
#include "foundation/StepClock.h"
#include "foundation/Strings.h"
#include "ui/AppWindow.h"
#include "ui/FadingNavigationController.h"
#include "ui/TabBarController.h"

namespace {

// Tab images are drawn in their own colours; the chosen tab's is the image named "<name>_selected".
FadingNavigationController *tab(ViewController *screen, const char *titleKey, int tag, const char *image)
{
    const QString name = QString::fromLatin1(image);
    return TabRoot::make(screen, titleKey, tag, name, name + QStringLiteral("_selected"));
}

} // namespace

SplashViewController::SplashViewController(QObject *parent)
    : BaseViewController(parent)
{
}

void SplashViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    StepClock::after(kShowMainPageMs, this, [this] { showMainPage(); });
}

TabBarController *SplashViewController::makeMainPage()
{
    auto *tools = new ToolsMainViewController;
    tools->setTitle(Strings::localized(QStringLiteral("tools_main_title")));
    auto *me = new UserMainViewController;
    me->setTitle(Strings::localized(QStringLiteral("user_main_title")));
    auto *tabs = new TabBarController;
    // Tags are not positions: the tools tab stands at index 1 but carries tag 3.
    tabs->setViewControllers({tab(new HomeV3ViewController, "tabbar_home", 0, "wish"),
                              tab(tools, "tabbar_tools", 3, "tools"), tab(me, "tabbar_me", 4, "me")});
    return tabs;
}

void SplashViewController::showMainPage()
{
    // The app delegate's window comes first, then the window this screen is in, then the key
    // window. With none of them, nothing takes the new tabs, so they are released below.
    AppWindow *window = AppDelegate::shared() ? AppDelegate::shared()->window() : nullptr;
    if (!window)
        window = this->window() ? this->window() : AppWindow::keyWindow();
    TabBarController *tabs = makeMainPage();
    if (window)
        window->setRootViewController(tabs);
    else
        tabs->deleteLater();
}
