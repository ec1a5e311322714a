/*
 * Reads one school from a flat object, choosing the reader call by the type of the member to fill.
 * The base table is not called, and the table here has no list, so mapping a school does not
 * depend on the inherited makeItem.
 */
#include "SchoolInfo.h"

#include "foundation/ModelReader.h"

void SchoolInfo::mapFields(ModelReader &r)
{
    // The first text is the member's name, the second the key in the school's object; the key must
    // stay as the server spells it.
    r.text("schId", "sch_id", schId);
    r.text("schName", "sch_name", schName);
    r.text("schLogo", "sch_logo", schLogo);
    r.text("cityId", "city_id", cityId);
    r.text("schRankName", "sch_rank_name", schRankName);
    r.integer("schRankIndex", "sch_rank_index", schRankIndex);
    r.flag("is985", "is_985", is985);
    r.flag("is211", "is_211", is211);
    r.text("schType", "sch_type", schType);
    r.integer("avgScoreWen", "avg_score_wen", avgScoreWen);
    r.integer("scoreYearWen", "score_year_wen", scoreYearWen);
    r.integer("avgScoreLi", "avg_score_li", avgScoreLi);
    r.integer("scoreYearLi", "score_year_li", scoreYearLi);
    // Member and key differ here by more than spelling style: the key is just "diploma".
    r.text("diplomaType", "diploma", diplomaType);
    r.text("url", "url", url);
    r.integer("avgScore", "avg_score", avgScore);
    r.integer("toudangScore", "toudang_score", toudangScore);
    r.integer("toudangYear", "toudang_year", toudangYear);
    r.flag("isPredict", "is_predict", isPredict);
    // The ratios go through real into doubles, so a fraction such as 0.35 is not cut to a whole
    // number.
    r.real("safeRatio", "safe_ratio", safeRatio);
    r.real("schRankRatio", "sch_rank_ratio", schRankRatio);
    r.text("difficultLevel", "difficult_level", difficultLevel);
    r.real("femaleRatio", "female_ratio", femaleRatio);
    r.real("toMasterRatio", "to_master_ratio", toMasterRatio);
    r.text("schProvince", "sch_province", schProvince);
    r.text("schCity", "sch_city", schCity);
    r.text("schLoc", "sch_loc", schLoc);
    r.text("schLocProvince", "sch_loc_province", schLocProvince);
    r.integer("year", "year", year);
    r.real("salaryRatio", "salary_ratio", salaryRatio);
    r.text("matchMajorName", "match_major_name", matchMajorName);
    r.integer("matchMajorCnt", "match_major_cnt", matchMajorCnt);
    r.flag("isCollected", "is_collected", isCollected);
    r.integer("avgYear", "avg_year", avgYear);
    r.flag("adjust", "adjust", adjust);
    r.flag("isRecommend", "is_recommend", isRecommend);
}
