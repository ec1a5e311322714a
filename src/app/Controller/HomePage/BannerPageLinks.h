#pragma once

#include "Network/BaseNetworkUtil.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// What the banner home and the rankings list share: how a banner or ranking answer is judged. Where an
// address from the server opens is ServerAddressOpener's to say.
class BannerPageLinks
{
public:
    BannerPageLinks() = delete;

    // (0, "") for an answer that can be shown: a success code and a "data" list. Otherwise the code
    // and why: the error table's text, or for a success without "data" that the answer was incomplete.
    static BaseNetworkUtil::ErrorCode checkAnswer(const std::optional<QJsonObject> &answer);
};
