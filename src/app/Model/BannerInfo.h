#pragma once

#include "BannerBaseInfo.h"

// One banner or ranking entry: a title, a picture and the page a tap opens. Maps only its own nine
// keys.
class BannerInfo : public BannerBaseInfo
{
public:
    std::optional<QString> title;
    std::optional<QString> pic;
    std::optional<QString> hPic;
    std::optional<QString> action;
    std::optional<QString> theId;
    std::optional<QString> webUrl;
    std::optional<QString> dataUrl;
    qint64 mask = 0;
    std::optional<QString> source;

    void mapFields(ModelReader &reader) override;
};
