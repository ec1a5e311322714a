#include "BannerPageLinks.h"

#include "Controller/BaseViewController.h"
#include "Controller/HTML5/WebContentViewController.h"
#include "Controller/HTML5/WebHostPolicy.h"
#include "foundation/Logger.h"
#include "foundation/Strings.h"
#include "foundation/SystemURLOpener.h"
#include "ui/NavigationController.h"

#include <QJsonValue>
#include <QUrl>

BaseNetworkUtil::ErrorCode BannerPageLinks::checkAnswer(const std::optional<QJsonObject> &answer)
{
    BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
    if (error.code == 0 && !answer->value(QStringLiteral("data")).isArray())
        error = {BaseNetworkUtil::kMalformedAnswerCode, Strings::localized(QStringLiteral("answer_missing_data"))};
    return error;
}

BannerPageLinks::Opened BannerPageLinks::openURLOnWebView(BaseViewController *from, const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (WebHostPolicy::isOnWebHost(url)) {
        NavigationController *nav = from ? from->navigationController() : nullptr;
        if (!nav)
            return Opened::Refused;
        auto *page = new WebContentViewController;
        page->url = url.toString();
        page->setHidesBottomBarWhenPushed(true);
        nav->pushViewController(page, true);
        return Opened::InApp;
    }
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty()
        && (scheme == QLatin1String("https") || scheme == QLatin1String("http"))) {
        SystemURLOpener::openURL(url);
        return Opened::SystemBrowser;
    }
    LOG_WARN(QStringLiteral("address not opened: scheme \"%1\"").arg(scheme));
    if (from)
        from->showHudInfo(Strings::localized(QStringLiteral("home_banner_refused_address")));
    return Opened::Refused;
}
