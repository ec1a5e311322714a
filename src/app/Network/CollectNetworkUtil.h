#pragma once

#include "BaseNetworkUtil.h"
#include "BaseRequestInfo.h"

// Collected majors and school-majors, and adding or removing a collected item.
class CollectNetworkUtil : public BaseNetworkUtil
{
public:
    void getCollectMajor(const BaseRequestInfo &info, RequestCallback callback = {});
    void getCollectMajor(const BaseRequestInfo &info, RequestSuccess success, RequestFailure failure);
    void getCollectSchMaj(const BaseRequestInfo &info, RequestCallback callback = {});
    void getCollectSchMaj(const BaseRequestInfo &info, RequestSuccess success, RequestFailure failure);
    // POST at the API base: "token", "target", "operate", "ids" (and "wl" on removal from the list)
    void operateCollect(const QVariantMap &params, RequestCallback callback = {});
};
