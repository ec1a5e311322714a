/*
 * Shows one web page and screens its navigations. openCampaign leaves the choice of destination to
 * ServerAddressOpener and supplies just the page, with url set before initUI reads it. initUI
 * builds the share button and the web view and starts the load. Ordinary navigations go ahead,
 * while command addresses end in shouldStartLoad with a script reply and a signal.
 */
#include "ActivityViewController.h"

#include "Network/WebHostPolicy.h"
#include "ServerAddressOpener.h"
#include "Service/WebCookies.h"
#include "View/CustomShareView.h"
#include "WebCommand.h"
#include "WebLoadFailure.h"
#include "WebPageDecoration.h"
#include "foundation/Logger.h"
#include "foundation/Strings.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/ProgressHUD.h"
#include "ui/WebCommandScheme.h"
#include "ui/WebView.h"

#include <QEvent>
#include <QVBoxLayout>

ActivityViewController::ActivityViewController(QObject *parent)
    : BaseViewController(parent)
{
}

void ActivityViewController::openCampaign(const QString &address, ViewController *host)
{
    // A host that is null or outside a navigation stack ends the request here, before the address
    // is even looked at.
    NavigationController *nav = host ? host->navigationController() : nullptr;
    if (!nav)
        return;
    ServerAddressOpener::open(address, nav, [](const QString &pageAddress) {
        auto *page = new ActivityViewController;
        page->url = pageAddress;
        return page;
    });
}

void ActivityViewController::initUI()
{
    setTitle(Strings::localized(QStringLiteral("activity_detail_title")));
    m_shareItem = new BarButtonItem(QStringLiteral("icon_share_topbar@2x"),
                                    Strings::localized(QStringLiteral("share_action")));
    m_shareItem->setObjectName(QStringLiteral("shareItem"));
    connect(m_shareItem, &QAbstractButton::clicked, this, &ActivityViewController::clickShare);
    navigationItem()->setRightBarButtonItem(m_shareItem);

    // Cookies are restored ahead of the load below, so the first request can already carry them.
    restoreCookieIfNeeded();
    m_webView = new WebView(view());
    m_webView->setObjectName(QStringLiteral("webView"));
    m_webView->setDelegate(this);
    m_webView->setBackgroundColor(Qt::white);
    auto *fill = new QVBoxLayout(view());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_webView);

    // The decorated address replaces url, so the member holds what was really loaded and not what
    // the caller passed in.
    url = WebPageDecoration::decorate(url);
    m_webView->loadAddress(QUrl(url, QUrl::TolerantMode));
}

void ActivityViewController::restoreCookieIfNeeded() { WebCookies::restoreCookieIfNeeded(); }

// Returning false cancels the navigation, since a command address carries a message and not a
// page. The sender's origin is tested before the command is parsed, so a frame of another origin
// gets no script reply and causes no signal.
bool ActivityViewController::shouldStartLoad(WebView *, const WebNavigation &navigation)
{
    const QString address = navigation.url.toString();
    if (!WebCommandScheme::isCommandAddress(address))
        return true;
    if (!WebHostPolicy::isWebHostOrigin(navigation.senderOrigin)) {
        LOG_WARN(QStringLiteral("a page command from %1 is ignored").arg(navigation.senderOrigin));
        return false;
    }
    // Acknowledged only: no command has an effect on this page.
    const WebCommand command = WebCommand::parse(address);
    LOG_INFO(QStringLiteral("page command \"%1\" acknowledged").arg(command.name));
    m_webView->evaluateScript(QStringLiteral("mobile_cmd_done();"));
    emit commandHandled(command.name);
    return false;
}

// A page that loads while its screen is not visible raises no overlay over whatever is showing.
void ActivityViewController::didStartLoad(WebView *)
{
    if (isVisible())
        ProgressHUD::show();
}

void ActivityViewController::didFinishLoad(WebView *) { dismissProgressHud(); }

void ActivityViewController::didFailLoad(WebView *, const WebLoadError &error)
{
    if (!WebLoadFailure::isShown(error)) {
        dismissProgressHud();
        return;
    }
    showHudInfo(error.description);
}

// What is shared is the page now in the web view, with its own title, so after following a link
// the share names the linked page and not url.
void ActivityViewController::clickShare()
{
    m_shareView = CustomShareView::showOver(view(), m_shareView, m_webView->title(),
                                            m_webView->currentUrl().toString(QUrl::FullyEncoded));
}
