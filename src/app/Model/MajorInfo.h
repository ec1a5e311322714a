/*
 * Holds the values of one major, filled by mapFields. Deriving from the list model also makes it a
 * BaseInfo, which lets the inherited list carry it and listMajors() cast it back.
 */
#pragma once

#include "MajorBaseInfo.h"

// One major as the server sends it; its own table replaces the list model's.
class MajorInfo : public MajorBaseInfo
{
public:
    std::optional<QString> majorId;
    std::optional<QString> majorName;
    std::optional<QString> majorCate;
    std::optional<QString> majorSecondCate;
    // 0 also stands for a salary that was not sent.
    qint64 salary = 0;
    std::optional<QString> diplomaType;
    std::optional<QString> jobWide;
    std::optional<QString> url;
    qint64 salary5 = 0;
    std::optional<QString> matchSchName;
    qint64 matchSchCnt = 0;
    std::optional<QString> jobSecondCate;
    bool isCollected = false;
    qint64 avgScore = 0;
    qint64 avgYear = 0;
    qint64 peopleCnt = 0;
    qint64 enrollYear = 0;
    bool isRecommend = false;
    bool isStandard = false;

    void mapFields(ModelReader &reader) override;
};
