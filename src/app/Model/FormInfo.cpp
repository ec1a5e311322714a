/*
 * Reads one form's summary from a flat object and turns its raw school entries into names.
 */
#include "FormInfo.h"

#include "foundation/ModelReader.h"

void FormInfo::mapFields(ModelReader &r)
{
    r.text("zybId", "zyb_id", zybId);
    r.text("title", "title", title);
    r.text("mTime", "m_time", mTime);
    r.text("remarks", "remarks", remarks);
    r.values("schList", "sch_list", schList);
    r.text("schLoc", "sch_loc", schLoc);
    r.text("wl", "wl", wl);
    r.integer("score", "score", score);
}

QStringList FormInfo::schoolNames() const
{
    QStringList names;
    // An entry without a readable name still adds an empty text, so the result has as many names
    // as schList has entries; an absent schList gives none.
    for (const QJsonValue &entry : schList.value_or(QList<QJsonValue>())) {
        if (entry.isObject())
            names.append(ModelReader::toText(entry.toObject().value(QStringLiteral("sch_name"))).value_or(QString()));
        else
            names.append(ModelReader::toText(entry).value_or(QString()));
    }
    return names;
}
