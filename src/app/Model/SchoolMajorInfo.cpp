/*
 * Reads one pair from a flat object; the base table is not called, so schMajorList and count keep
 * their defaults.
 */
#include "SchoolMajorInfo.h"

#include "foundation/ModelReader.h"

void SchoolMajorInfo::mapFields(ModelReader &r)
{
    r.text("schId", "sch_id", schId);
    r.text("schName", "sch_name", schName);
    r.integer("avgScore", "avg_score", avgScore);
    r.text("majorId", "major_id", majorId);
    r.text("majorName", "major_name", majorName);
    r.integer("salary5", "salary5", salary5);
    r.text("url", "url", url);
}
