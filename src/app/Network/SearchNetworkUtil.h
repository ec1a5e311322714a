#pragma once

#include "BaseNetworkUtil.h"
#include "BaseRequestInfo.h"

// Search of schools and majors by keyword, suggestions while typing, and dream-school candidates.
class SearchNetworkUtil : public BaseNetworkUtil
{
public:
    void searchSchool(const BaseRequestInfo &info, RequestCallback callback = {});
    void searchMajor(const BaseRequestInfo &info, RequestCallback callback = {});
    void searchAdvise(const BaseRequestInfo &info, RequestCallback callback = {});
    void searchDreamSchool(const BaseRequestInfo &info, RequestCallback callback = {});
};
