#pragma once

#include <QString>

#include <optional>

// The parameter record of the GET request operations. Texts start absent (they print as "(null)" in
// a query), integers start at 0. Each operation reads only the fields its query names.
class BaseRequestInfo
{
public:
    std::optional<QString> theId;
    std::optional<QString> vcode;
    std::optional<QString> platform;
    std::optional<QString> channel;
    std::optional<QString> locName;       // "loc_name"
    std::optional<QString> appId;
    qint64 pageCount = 0;                 // "count"
    qint64 pageStart = 0;                 // "start"
    std::optional<QString> keyword;       // "keyword"
    std::optional<QString> token;         // "token"
    std::optional<QString> wenli;         // "wl"
    std::optional<QString> score;         // "score"
    std::optional<QString> scoreId;       // "score_id"
    std::optional<QString> saveId;        // "save_id": the key a saved score is uploaded under
    std::optional<QString> gradeRank;     // "grade_rank"
    std::optional<QString> gradeCount;    // "grade_cnt"
    qint64 year = 0;                      // "year"
    std::optional<QString> vipBkRatio;    // "vip_bk_ratio"
    std::optional<QString> bkRatio;       // "bk_ratio"
    std::optional<QString> diploma;       // "diploma"
    std::optional<QString> majorId;       // "major_id"
    std::optional<QString> schId;         // "sch_id"
    std::optional<QString> reserveField1; // "cp_result" or "zhineng_id", by operation
    std::optional<QString> reserveField2;
    std::optional<QString> reserveField3;
    std::optional<QString> jobCate;       // "job_cate"
    std::optional<QString> jobSort;       // "sort"
    std::optional<QString> jobType;       // "type"
    std::optional<QString> zhinengId;     // "zhineng_id"
    std::optional<QString> batch;         // "zy_batch" or "batch", by operation
};
