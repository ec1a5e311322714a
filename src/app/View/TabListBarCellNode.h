#pragma once

#include "ui/CellNode.h"

#include <QVariantMap>

class TabListBarCellView;

// A 60-point row of a name, a ratio bar and its percentage.
class TabListBarCellNode : public CellNode
{
    Q_OBJECT

public:
    static constexpr qreal kHeight = 60;

    // "text" and "value" (a ratio 0 to 1).
    static TabListBarCellNode *initWithParam(const QVariantMap &paramDict);

    TabListBarCellView *cellView() const { return m_cellView; }

protected:
    void layout() override;

private:
    TabListBarCellNode();
    TabListBarCellView *m_cellView = nullptr;
};
