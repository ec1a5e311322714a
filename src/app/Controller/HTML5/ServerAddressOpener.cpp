/*
 * Sorts an address into one of three destinations and acts on the result. destinationOf decides
 * without side effects, open carries the decision out, and openFrom adds a message on the screen
 * when the answer is a refusal. Parsing goes through one trimming, strict helper, so the address
 * judged is the address opened.
 */
#include "ServerAddressOpener.h"

#include "Network/WebHostPolicy.h"
#include "WebContentViewController.h"
#include "Controller/BaseViewController.h"
#include "foundation/Logger.h"
#include "foundation/SystemURLOpener.h"
#include "ui/NavigationController.h"

#include <QUrl>

namespace ServerAddressOpener {

namespace {
QUrl parsed(const QString &address) { return QUrl(address.trimmed(), QUrl::StrictMode); }
} // namespace

Destination destinationOf(const QString &address)
{
    const QUrl url = parsed(address);
    // Text such as "page/1" is relative, and "tel:123" has a scheme but no host, so both are
    // refused before the scheme is compared.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return Destination::Refused;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return Destination::Refused;
    return WebHostPolicy::isOnWebHost(url) ? Destination::InAppPage : Destination::SystemBrowser;
}

Destination open(const QString &address, NavigationController *nav, const PageFactory &makePage)
{
    Destination where = destinationOf(address);
    if (where == Destination::InAppPage && !nav)
        where = Destination::Refused;
    switch (where) {
    case Destination::InAppPage: {
        ViewController *page = nullptr;
        if (makePage) {
            page = makePage(address.trimmed());
        } else {
            auto *web = new WebContentViewController;
            web->url = address.trimmed();
            page = web;
        }
        // A factory may return null. Leaving here keeps the navigation stack as it was and reports
        // Refused, without the log line that the other refusals write.
        if (!page)
            return Destination::Refused;
        page->setHidesBottomBarWhenPushed(true);
        nav->pushViewController(page, true);
        break;
    }
    case Destination::SystemBrowser:
        // Another site: it gets neither the student's details nor the session, and no page bridge.
        SystemURLOpener::openURL(parsed(address));
        break;
    case Destination::Refused:
        // The log gets the scheme alone, which keeps the rest of the address, query included, out
        // of it.
        LOG_WARN(QStringLiteral("an address of scheme \"%1\" handed over by the server is not opened")
                     .arg(parsed(address).scheme()));
        break;
    }
    return where;
}

Destination openFrom(BaseViewController *from, const QString &address, const QString &refusedText)
{
    // No factory is passed, so a page opened this way is a WebContentViewController.
    const Destination where = open(address, from ? from->navigationController() : nullptr);
    if (where == Destination::Refused && from && !refusedText.isEmpty())
        from->showHudInfo(refusedText);
    return where;
}

} // namespace ServerAddressOpener
