/*
 * Reads the five exam fields from the answer's "data" object; realScore is kept as text, not a
 * number.
 */
#include "GaokaoInfo.h"

#include "foundation/ModelReader.h"

void GaokaoInfo::mapFields(ModelReader &r)
{
    r.text("gaokaoLocName", "data.gaokao_loc_name", gaokaoLocName);
    r.text("wenli", "data.wenli", wenli);
    r.text("batch", "data.batch", batch);
    r.text("minScoreDiff", "data.min_score_diff", minScoreDiff);
    r.text("realScore", "data.real_score", realScore);
}
