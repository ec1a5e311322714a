/*
 * Ties each banner member to its key in the answer, which may differ, as with theId and "id"; mask
 * is read as an integer, the others as text.
 */
#include "BannerInfo.h"

#include "foundation/ModelReader.h"

void BannerInfo::mapFields(ModelReader &r)
{
    r.text("title", "title", title);
    r.text("pic", "pic", pic);
    r.text("hPic", "h_pic", hPic);
    r.text("action", "action", action);
    r.text("theId", "id", theId);
    r.text("webUrl", "web_url", webUrl);
    r.text("dataUrl", "data_url", dataUrl);
    r.integer("mask", "mask", mask);
    r.text("source", "source", source);
}
