#pragma once

#include <QVariantMap>

// How a filter panel of the select screen hands its conditions back and asks to be closed. The
// select screen implements it; a panel holds it without owning it. A panel's OK calls gotoSelect and
// then gotoHiddeCoverView; a touch on the panel outside its controls calls gotoHiddeCoverView alone.
class SelectCoverViewDelegate
{
public:
    virtual ~SelectCoverViewDelegate() = default;

    // The panel's conditions (request field -> text). selectInfoType: 0 from the school panel, 1 from
    // the major panel. conditionCount: how many conditions are in force, as the panel counts them.
    virtual void gotoSelect(const QVariantMap &conditions, int selectInfoType, int conditionCount) = 0;
    // Close the panel that is open.
    virtual void gotoHiddeCoverView() = 0;
};
