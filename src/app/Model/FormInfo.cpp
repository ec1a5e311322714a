#include "FormInfo.h"

#include "foundation/ModelReader.h"

void FormInfo::mapFields(ModelReader &r)
{
    r.text("zybId", "zyb_id", zybId);
    r.text("title", "title", title);
    r.text("mTime", "m_time", mTime);
    r.text("remarks", "remarks", remarks);
    r.objects("schList", "sch_list", schList);
    r.text("schLoc", "sch_loc", schLoc);
    r.text("wl", "wl", wl);
    r.integer("score", "score", score);
}
