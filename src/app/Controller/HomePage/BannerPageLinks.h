#pragma once

#include "Network/BaseNetworkUtil.h"

#include <QJsonObject>
#include <QString>

#include <optional>

class BaseViewController;

// What the banner home, the rankings list and the score-line look-up share: how a banner or ranking
// answer is judged, and where an address from the server opens.
class BannerPageLinks
{
public:
    BannerPageLinks() = delete;

    // (0, "") for an answer that can be shown: a success code and a "data" list. Otherwise the code
    // and why: the error table's text, or for a success without "data" that the answer was incomplete.
    static BaseNetworkUtil::ErrorCode checkAnswer(const std::optional<QJsonObject> &answer);

    enum class Opened { InApp, SystemBrowser, Refused };
    // Pages of the configured web host (http or https) open in the in-app page, pushed on the screen's
    // stack with the tab bar hidden; other web addresses go to the system browser, and anything else
    // is refused with an info text. The in-app page carries the session and obeys page commands, so
    // nothing from elsewhere may load in it.
    static Opened openURLOnWebView(BaseViewController *from, const QString &address);
};
