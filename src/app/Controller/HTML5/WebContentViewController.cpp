/*
 * Hosts a web page and lets it drive the app through command addresses. viewDidLoad subscribes to
 * the sign-in notifications, then builds the web view and loads url, which has to be set by then.
 * Navigations pass through shouldStartLoad: plain addresses go on, commands are cancelled and run
 * in handleCommand. A sign-in command leaves its return address in callbackURLString until
 * handleLoginSuccess loads it or the attempt ends. gotoBack asks the page to step back, and a
 * timer closes the screen unless an updateTitle command comes first.
 */
#include "WebContentViewController.h"

#include "Controller/User/AccountBaseViewController.h"
#include "Controller/User/LoginAndRegisterViewController.h"
#include "Network/WebHostPolicy.h"
#include "Service/WebCookies.h"
#include "Util/ToolsUtil.h"
#include "View/CustomShareView.h"
#include "WebCommand.h"
#include "WebLoadFailure.h"
#include "WebPageDecoration.h"
#include "foundation/Logger.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/ProgressHUD.h"
#include "ui/WebCommandScheme.h"
#include "ui/WebView.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The words match anywhere in the address, path or query, and case counts: "/quiz/3" hides the
// button, "/Quiz/3" does not.
bool hidesShareButton(const QString &address)
{
    for (const char *word : {"same_score_choice", "quiz", "touch_ratio_input"})
        if (address.contains(QLatin1String(word)))
            return true;
    return false;
}
} // namespace

WebContentViewController::WebContentViewController(QObject *parent)
    : BaseViewController(parent)
{
}

WebContentViewController::~WebContentViewController() = default;

void WebContentViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    observe(AccountBaseViewController::kLoginSuccess, [this](const QVariant &) { handleLoginSuccess(); });
    // The notification may concern a sign-in begun elsewhere, so the address is dropped only while
    // this page has a sign-in screen of its own.
    observe(AccountBaseViewController::kLoginGiveup, [this](const QVariant &) {
        if (m_loginScreen)
            callbackURLString.clear();
    });
    initUIForBeforeIOS8();
}

void WebContentViewController::initUIForBeforeIOS8()
{
    showShareButton(true);

    restoreCookieIfNeeded();
    m_webView = new WebView(view());
    m_webView->setObjectName(QStringLiteral("webView"));
    m_webView->setDelegate(this);
    m_webView->setBackgroundColor(QColor(246, 246, 246));
    auto *fill = new QVBoxLayout(view());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_webView);

    // url keeps the decorated form, so reloadCurrentViewData asks for the same address as this
    // first load.
    url = WebPageDecoration::decorate(url);
    m_webView->loadAddress(QUrl(url, QUrl::TolerantMode));
    m_webView->show();
}

void WebContentViewController::restoreCookieIfNeeded() { WebCookies::restoreCookieIfNeeded(); }

void WebContentViewController::showShareButton(bool show)
{
    // The bar deletes the buttons it lets go of, so a button is made each time it comes back.
    if (!show) {
        navigationItem()->setRightBarButtonItems({});
        return;
    }
    // A button still in the bar is kept, so repeated calls neither rebuild it nor connect it
    // twice. The pointer turns null by itself once the bar has deleted the button.
    if (m_shareItem && navigationItem()->rightBarButtonItems().contains(m_shareItem.data()))
        return;
    m_shareItem = new BarButtonItem(QStringLiteral("icon_share_topbar@2x"),
                                    Strings::localized(QStringLiteral("share_action")));
    m_shareItem->setObjectName(QStringLiteral("shareItem"));
    connect(m_shareItem, &QAbstractButton::clicked, this, &WebContentViewController::clickShare);
    navigationItem()->setRightBarButtonItems({m_shareItem.data()});
}

void WebContentViewController::applyShareRule(const QUrl &requested)
{
    // The page on screen and the page asked for can each hide the button; it shows only when
    // neither address matches.
    const bool hide = hidesShareButton(m_webView->currentUrl().toString()) || hidesShareButton(requested.toString());
    showShareButton(!hide);
}

bool WebContentViewController::shouldStartLoad(WebView *, const WebNavigation &navigation)
{
    const QString address = navigation.url.toString();
    if (!WebCommandScheme::isCommandAddress(address)) {
        applyShareRule(navigation.url);
        return true;
    }
    // This test comes before the share rule and the command, so a frame of another origin can
    // change neither the bar nor anything else here.
    if (!WebHostPolicy::isWebHostOrigin(navigation.senderOrigin)) {
        LOG_WARN(QStringLiteral("a page command from %1 is ignored").arg(navigation.senderOrigin));
        return false;
    }
    applyShareRule(navigation.url);
    handleCommand(address);
    return false;
}

// The order is action, script reply, signal, then closing. An unknown name skips the action but is
// still answered and signalled.
void WebContentViewController::handleCommand(const QString &address)
{
    const WebCommand command = WebCommand::parse(address);
    LOG_INFO(QStringLiteral("page command \"%1\"").arg(command.name));
    if (command.name == QLatin1String("loginOrvane")) {
        // There is no callback when the address contains no "http" or when the part from there on
        // is not on the web host.
        const std::optional<QUrl> callback = command.loginCallback();
        if (!callback)
            LOG_WARN(QStringLiteral("a sign-in command without an address of the web host is ignored"));
        else if (m_loginScreen)
            LOG_INFO(QStringLiteral("a sign-in command while the sign-in screen is up is ignored"));
        else {
            callbackURLString = callback->toString(QUrl::FullyEncoded);
            gotoLogin(callbackURLString);
        }
    } else if (command.name == QLatin1String("updateFavState")) {
        showShareButton(true);
    } else if (command.name == QLatin1String("updateTitle")) {
        // The title arrives later through a callback, by which time this screen may be gone; the
        // guarded pointer turns that case into a no-op.
        m_webView->evaluateScript(QStringLiteral("document.title"), [self = QPointer(this)](const QString &title) {
            if (self)
                self->setTitle(title);
        });
        // An updateTitle within the second that gotoBack allows shows that the page has handled
        // the step back, so the pending close is called off. Clearing the pointer makes the next
        // gotoBack build a new timer.
        if (m_handleBackTimer) {
            m_handleBackTimer->stop();
            m_handleBackTimer->deleteLater();
            m_handleBackTimer = nullptr;
        }
    }
    m_webView->evaluateScript(QStringLiteral("mobile_cmd_done();"));
    emit commandHandled(command.name);
    // Closing last: the screen may go away with it.
    if (command.name == QLatin1String("closeWeb"))
        gotoCloseCurrentViewController();
    else if (command.name == QLatin1String("switchToFilterTab"))
        gotoSelectMainViewController();
}

void WebContentViewController::gotoLogin(const QString &callbackURL)
{
    auto *login = new LoginAndRegisterViewController;
    login->isLoginOrRegister = true;
    login->callbackURL = callbackURL;
    auto *nav = new NavigationController(login);
    m_loginScreen = nav;
    // A sign-in screen that goes away without a sign-in was given up: its address is dropped.
    connect(nav, &QObject::destroyed, this, [this] {
        // The guarded pointer is already null when its own screen reports destruction. If it is
        // set, it names a newer sign-in screen, whose address must be kept.
        if (!m_loginScreen)
            callbackURLString.clear();
    });
    presentViewController(nav, true);
}

void WebContentViewController::handleLoginSuccess()
{
    // Only a sign-in this page started loads the page's address, and only once.
    if (!m_loginScreen || callbackURLString.isEmpty())
        return;
    // The address is copied and cleared before the load, so a second success notification finds it
    // empty and returns above.
    const QString address = callbackURLString;
    callbackURLString.clear();
    // Forgetting the screen now lets a later sign-in command open a new one even if the old one is
    // still closing.
    m_loginScreen = nullptr;
    m_webView->loadAddress(QUrl(address));
}

void WebContentViewController::clickShare()
{
    m_shareView = CustomShareView::showOver(view(), m_shareView, m_webView->title(),
                                            m_webView->currentUrl().toString(QUrl::FullyEncoded));
}

// The page gets 1000 ms to react. Another call within that time restarts the same single-shot
// timer, so the wait counts from the last call and the screen closes at most once for them.
void WebContentViewController::gotoBack()
{
    if (!m_handleBackTimer) {
        m_handleBackTimer = new QTimer(this);
        m_handleBackTimer->setSingleShot(true);
        connect(m_handleBackTimer, &QTimer::timeout, this, &WebContentViewController::gotoCloseCurrentViewController);
    }
    m_handleBackTimer->start(1000);
    m_webView->evaluateScript(QStringLiteral("android_jump_back();"));
    showShareButton(true);
}

void WebContentViewController::gotoCloseCurrentViewController()
{
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void WebContentViewController::gotoSelectMainViewController()
{
    // Posted before the pop, while this screen is still on the stack.
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kSelectSchool), 0);
    gotoCloseCurrentViewController();
}

void WebContentViewController::reloadCurrentViewData()
{
    BaseViewController::reloadCurrentViewData();
    m_webView->loadAddress(QUrl(url, QUrl::TolerantMode));
}

void WebContentViewController::didStartLoad(WebView *)
{
    if (isVisible())
        ProgressHUD::show();
}

void WebContentViewController::didFinishLoad(WebView *)
{
    // An empty document title leaves the current title in place here, whereas the updateTitle
    // command applies even an empty one.
    m_webView->evaluateScript(QStringLiteral("document.title"), [self = QPointer(this)](const QString &title) {
        if (self && !title.isEmpty())
            self->setTitle(title);
    });
    dismissProgressHud();
}

void WebContentViewController::didFailLoad(WebView *, const WebLoadError &error)
{
    // The flag keeps the verdict on the latest failure. One that is not to be shown returns at
    // once, so the page, its title and the share button stay as they were; otherwise the reload
    // view comes up and the share button goes.
    isShowErrorFlag = WebLoadFailure::isShown(error);
    if (!isShowErrorFlag)
        return;
    ToolsUtil::setErrorTitleWith(error.code);
    showShareButton(false);
    showReloadDataView();
}
