/*
 * Decides what the first screen leads to and builds the roots that replace it. viewDidLoad() lets
 * the launch choice call back into one of the builders; the live one, initLogic(), goes either to
 * the form panel and wizard or straight to the two tabs. The wizard and the intros come back
 * through delegate calls or a callback, which record the open and then reach showNewMainPage().
 * The new roots built here go through installRoot(), while the panel and the intros merely replace
 * this screen's view. m_errorMessage has to be set before showNewMainPage(), which reads it.
 */
#include "WelcomeViewController.h"

#include "foundation/Strings.h"

#include "AppDelegate.h"
#include "Launch/LaunchChoice.h"
#include "Controller/Form/NewForm/AINewFormViewController.h"
#include "Controller/Form/NewForm/FirstNewFormView.h"
#include "Controller/HomePage/MarketViewController.h"
#include "Controller/HomePage/WellViewController.h"
#include "Controller/User/UserMainViewController.h"
#include "Model/IntroModel.h"
#include "Util/ToolsUtil.h"
#include "View/AnimatedIntroView.h"
#include "View/IntroControll.h"
#include "foundation/Dispatch.h"
#include "foundation/StepClock.h"
#include "ui/AppWindow.h"
#include "ui/FadingNavigationController.h"
#include "ui/Images.h"
#include "ui/ProgressHUD.h"
#include "ui/TabBar.h"
#include "ui/TabBarController.h"
#include "ui/TabBarItem.h"

#include <QPointer>
#include <QWidget>

namespace {

// With an empty title the tab shows its icon alone, so the spoken name is what a screen reader has
// to go on.
void configureTabItem(TabBarItem *item, int tag, const QString &image, const QString &selectedImage,
                      const QString &spokenName)
{
    item->setTitle(QString(""));
    item->setTag(tag);
    item->setImage(Images::named(image));
    item->setSelectedImage(Images::named(selectedImage));
    // Top 5 and bottom -5 cancel out in height (5 - 5 = 0): the icon moves down by 5 and is not
    // squeezed.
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
    // The base class runs first, because the chosen builder may at once replace this screen's view
    // or the window's root.
    ViewController::viewDidLoad();
    // The live flow (initLogic) unless the launch asked for one of the earlier roots.
    LaunchChoice::buildRoot(*this);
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
    // The panel takes its size from the current view, so it is made before setView() replaces that
    // view.
    auto *panel = new FirstNewFormView(view()->rect());
    panel->loadSubviews();
    panel->setDelegate(this);
    setView(panel);
}

void WelcomeViewController::gotoNewForm()
{
    // The wizard reports back to this object, which therefore stays the delegate while the wizard
    // is presented over it.
    auto *wizard = new AINewFormViewController;
    auto *nav = new NavigationController(wizard);
    wizard->setDelegate(this);
    presentViewController(nav, true);
}

void WelcomeViewController::openHome()
{
    // Both marks are stored before the root changes, so the next launch can find this version
    // already recorded.
    ToolsUtil::setIsNotFirstOpenApp(true);
    ToolsUtil::setAppVersion();
    showNewMainPage();
}

void WelcomeViewController::newFormLoseJumpBack(const QString &message)
{
    // Kept before openHome(), since the message is read while the main page is being built.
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
    // Tags 0 and 1 follow the order in which the two controllers are handed to the tab bar
    // controller below.
    configureTabItem(home->tabBarItem(), 0, QStringLiteral("icon_home_home"), QStringLiteral("icon_home_home_blue"),
                     Strings::localized(QStringLiteral("tab_home")));
    configureTabItem(me->tabBarItem(), 1, QStringLiteral("icon_home_people"),
                     QStringLiteral("icon_home_people_blue"), Strings::localized(QStringLiteral("tab_me")));

    TabBar *bar = tab->tabBar();
    bar->setBackgroundColor(Qt::white);
    bar->setShadowImage(createImageWithColor(QColor(231, 231, 231)));
    bar->setBackgroundImage(QPixmap());

    tab->setViewControllers({home, me});
    installRoot(tab);

    // Shown once the root is up: the wizard takes its own screen down right after this call, and
    // with it any display still on screen.
    if (!m_errorMessage.isEmpty()) {
        // The queued call captures a copy of the text and not this screen, so it can run after the
        // screen has gone.
        const QString message = m_errorMessage;
        Dispatch::mainAsync([message] { ProgressHUD::showInfo(message); });
    }
}

void WelcomeViewController::showMainPage()
{
    installRoot(new FadingNavigationController(new MarketViewController));
}

void WelcomeViewController::initIntrolView()
{
    const QList<IntroModel> pages = {
        IntroModel(QString(), QString(), QStringLiteral("coverflow01_img"), QColor(85, 191, 209)),
        IntroModel(QString(), QString(), QStringLiteral("coverflow02_img"), QColor(60, 92, 150)),
        IntroModel(QString(), QString(), QStringLiteral("coverflow03_img"), QColor(245, 166, 35)),
        IntroModel(QString(), QString(), QStringLiteral("coverflow04_img"), QColor(35, 189, 245)),
        IntroModel(QString(), QString(), QStringLiteral("coverflow05_img"), QColor(255, 255, 255)),
    };
    auto *intro = new IntroControll(view()->rect(), pages);
    intro->setObjectName(QStringLiteral("swipeIntro"));
    intro->setDelegate(this);
    setView(intro);
}

void WelcomeViewController::initAnimationIntrolView()
{
    // The end callback holds a plain pointer to this screen, so the screen has to be alive when
    // the intro finishes.
    auto *intro = new AnimatedIntroView(nullptr, [this] { start(); });
    intro->setObjectName(QStringLiteral("animatedIntro"));
    intro->resize(view()->size());
    setView(intro);
    // The timeline starts once the intro has its place in the window (the blur takes what lies under it).
    QPointer<AnimatedIntroView> guard(intro);
    // The zero delay lets setView() and the current call finish first; the guarded pointer turns
    // the step into nothing if the intro has been destroyed by then.
    StepClock::after(0, intro, [guard] {
        if (guard)
            guard->startTimeline();
    });
}

void WelcomeViewController::start()
{
    ToolsUtil::setIsNotFirstOpenApp(true);
    showNewMainPage();
}

void WelcomeViewController::installRoot(ViewController *root)
{
    // Looks for the window in order: the delegate's, the one this screen is in, then the key
    // window. With none of them the new root has no taker and is deleted later instead of leaking.
    AppWindow *window = AppDelegate::shared() ? AppDelegate::shared()->window() : nullptr;
    if (!window)
        window = this->window() ? this->window() : AppWindow::keyWindow();
    if (window)
        window->setRootViewController(root);
    else
        root->deleteLater();
}

QPixmap WelcomeViewController::createImageWithColor(const QColor &color)
{
    return Images::imageWithColor(color, QSizeF(1, 1));
}
