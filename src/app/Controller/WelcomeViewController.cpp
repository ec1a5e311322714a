#include "WelcomeViewController.h"

#include "foundation/Strings.h"

#include "AppDelegate.h"
#include "Controller/Form/NewForm/AINewFormViewController.h"
#include "Controller/Form/NewForm/FirstNewFormView.h"
#include "Controller/HomePage/WellViewController.h"
#include "Controller/User/UserMainViewController.h"
#include "Util/ToolsUtil.h"
#include "foundation/Dispatch.h"
#include "ui/AppWindow.h"
#include "ui/FadingNavigationController.h"
#include "ui/Images.h"
#include "ui/ProgressHUD.h"
#include "ui/TabBar.h"
#include "ui/TabBarController.h"
#include "ui/TabBarItem.h"

#include <QWidget>

namespace {

void configureTabItem(TabBarItem *item, int tag, const QString &image, const QString &selectedImage,
                      const QString &spokenName)
{
    item->setTitle(QString(""));
    item->setTag(tag);
    item->setImage(Images::named(image));
    item->setSelectedImage(Images::named(selectedImage));
    item->setImageInsets(QMargins(0, 5, 0, -5)); // left, top, right, bottom
    item->setAccessibilityLabel(spokenName);
}

} // namespace

WelcomeViewController::WelcomeViewController(QObject *parent)
    : ViewController(parent)
{
}

QString WelcomeViewController::errorMessage() const
{
    return m_errorMessage;
}

void WelcomeViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    initLogic();
}

void WelcomeViewController::initLogic()
{
    if (ToolsUtil::isAppUpdated())
        initFirstNewFormView();
    else
        openSplash();
}

void WelcomeViewController::initFirstNewFormView()
{
    auto *panel = new FirstNewFormView(view()->rect());
    panel->loadSubviews();
    panel->setDelegate(this);
    setView(panel);
}

void WelcomeViewController::gotoNewForm()
{
    auto *wizard = new AINewFormViewController;
    auto *nav = new NavigationController(wizard);
    wizard->setDelegate(this);
    presentViewController(nav, true);
}

void WelcomeViewController::openHome()
{
    ToolsUtil::setIsNotFirstOpenApp(true);
    ToolsUtil::setAppVersion();
    showNewMainPage();
}

void WelcomeViewController::newFormLoseJumpBack(const QString &message)
{
    m_errorMessage = message;
    openHome();
}

void WelcomeViewController::openSplash()
{
    showNewMainPage();
}

void WelcomeViewController::showNewMainPage()
{
    auto *tab = new TabBarController;
    auto *home = new FadingNavigationController(new WellViewController);
    auto *me = new FadingNavigationController(new UserMainViewController);
    configureTabItem(home->tabBarItem(), 0, QStringLiteral("icon_home_home"), QStringLiteral("icon_home_home_blue"),
                     Strings::localized(QStringLiteral("tab_home")));
    configureTabItem(me->tabBarItem(), 1, QStringLiteral("icon_home_people"),
                     QStringLiteral("icon_home_people_blue"), Strings::localized(QStringLiteral("tab_me")));

    TabBar *bar = tab->tabBar();
    bar->setBackgroundColor(Qt::white);
    bar->setShadowImage(createImageWithColor(QColor(231, 231, 231)));
    bar->setBackgroundImage(QPixmap());

    tab->setViewControllers({home, me});
    AppWindow *window = AppDelegate::shared() ? AppDelegate::shared()->window() : nullptr;
    if (!window)
        window = this->window() ? this->window() : AppWindow::keyWindow();
    if (window)
        window->setRootViewController(tab);
    else
        tab->deleteLater();

    // Shown once the root is up: the wizard takes its own screen down right after this call, and
    // with it any display still on screen.
    if (!m_errorMessage.isEmpty()) {
        const QString message = m_errorMessage;
        Dispatch::mainAsync([message] { ProgressHUD::showInfo(message); });
    }
}

QPixmap WelcomeViewController::createImageWithColor(const QColor &color)
{
    return Images::imageWithColor(color, QSizeF(1, 1));
}
