#pragma once

#include "FormBaseInfo.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

// The summary of one application form as listed. schList keeps the form's school entries raw, in
// order: objects (the school name under "sch_name") or plain texts; schoolNames() reads them.
class FormInfo : public FormBaseInfo
{
public:
    std::optional<QString> zybId;
    std::optional<QString> title;
    std::optional<QString> mTime;
    std::optional<QString> remarks;
    std::optional<QList<QJsonValue>> schList;
    std::optional<QString> schLoc;
    std::optional<QString> wl;
    qint64 score = 0;

    // The name of each school entry: an object's "sch_name", a text as it is.
    QStringList schoolNames() const;

    void mapFields(ModelReader &reader) override;
};
