#pragma once

#include "BaseNetworkUtil.h"
#include "BaseRequestInfo.h"

// Banner entries and ranking sections of the earlier home screens. The record is accepted and
// never read (callers pass nullptr).
class BannerNetworkUtil : public BaseNetworkUtil
{
public:
    void getBanner(const BaseRequestInfo *info, RequestCallback callback = {});
    void getRanks(const BaseRequestInfo *info, RequestCallback callback = {});
};
