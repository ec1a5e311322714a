/*
 * Carries the values of one school as plain members that mapFields fills. Texts are optional, so a
 * missing one can be told from an empty one, whereas numbers and flags start at 0 or false and
 * look the same when missing. Deriving from SchoolBaseInfo makes a school a BaseInfo, so the
 * inherited list can hold it.
 */
#pragma once

#include "SchoolBaseInfo.h"

// One school as the server sends it. Its own table replaces the list model's: an item never fills
// the inherited envelope or list fields.
class SchoolInfo : public SchoolBaseInfo
{
public:
    std::optional<QString> schId;
    std::optional<QString> schName;
    std::optional<QString> schLogo;
    std::optional<QString> cityId;
    std::optional<QString> schRankName;
    qint64 schRankIndex = 0;
    bool is985 = false;
    bool is211 = false;
    std::optional<QString> schType;
    qint64 avgScoreWen = 0;
    qint64 scoreYearWen = 0;
    qint64 avgScoreLi = 0;
    qint64 scoreYearLi = 0;
    std::optional<QString> diplomaType;
    std::optional<QString> url;
    // Read from its own key, "avg_score"; it is not computed from avgScoreWen and avgScoreLi.
    qint64 avgScore = 0;
    qint64 toudangScore = 0;
    qint64 toudangYear = 0;
    bool isPredict = false;
    double safeRatio = 0.0;
    double schRankRatio = 0.0;
    std::optional<QString> difficultLevel;
    double femaleRatio = 0.0;
    double toMasterRatio = 0.0;
    std::optional<QString> schProvince;
    std::optional<QString> schCity;
    std::optional<QString> schLoc;
    std::optional<QString> schLocProvince;
    qint64 year = 0;
    double salaryRatio = 0.0;
    std::optional<QString> matchMajorName;
    qint64 matchMajorCnt = 0;
    bool isCollected = false;
    qint64 avgYear = 0;
    bool adjust = false;
    bool isRecommend = false;

    void mapFields(ModelReader &reader) override;
};
