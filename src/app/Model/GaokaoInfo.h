#pragma once

#include "BaseInfo.h"

#include <QMetaType>

#include <memory>

// The exam profile a student reports after the exam. The real-score form builds one from its own
// values (province, track, score) and hands it on with "Notification_Submit_Gaokao_Info".
class GaokaoInfo : public BaseInfo
{
public:
    std::optional<QString> gaokaoLocName;
    std::optional<QString> wenli;
    std::optional<QString> batch;
    std::optional<QString> minScoreDiff;
    std::optional<QString> realScore;

    void mapFields(ModelReader &reader) override;
};

Q_DECLARE_METATYPE(std::shared_ptr<GaokaoInfo>)
