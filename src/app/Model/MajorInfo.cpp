/*
 * Reads one major from its own object, with keys at the top level rather than under "data". The
 * base table is not called, so the inherited lists and count keep their defaults.
 */
#include "MajorInfo.h"

#include "foundation/ModelReader.h"

void MajorInfo::mapFields(ModelReader &r)
{
    r.text("majorId", "major_id", majorId);
    r.text("majorName", "major_name", majorName);
    r.text("majorCate", "major_cate", majorCate);
    r.text("majorSecondCate", "major_second_cate", majorSecondCate);
    r.integer("salary", "salary", salary);
    // The key is "diploma", not "diploma_type"; SchoolInfo reads the same key into its own
    // diplomaType.
    r.text("diplomaType", "diploma", diplomaType);
    r.text("jobWide", "job_wide", jobWide);
    r.text("url", "url", url);
    r.integer("salary5", "salary5", salary5);
    r.text("matchSchName", "match_sch_name", matchSchName);
    r.integer("matchSchCnt", "match_sch_cnt", matchSchCnt);
    r.text("jobSecondCate", "job_second_cate", jobSecondCate);
    r.flag("isCollected", "is_collected", isCollected);
    r.integer("avgScore", "avg_score", avgScore);
    r.integer("avgYear", "avg_year", avgYear);
    r.integer("peopleCnt", "people_cnt", peopleCnt);
    r.integer("enrollYear", "enroll_year", enrollYear);
    r.flag("isRecommend", "is_recommend", isRecommend);
    r.flag("isStandard", "is_standard", isStandard);
}
