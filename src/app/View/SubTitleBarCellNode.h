#pragma once

#include "ui/CellNode.h"
#include "ui/NodeTableView.h"

#include <QStringList>

class SubTitleBarView;

// A 30-point bar of column titles (2, 3 or 4) above value rows.
class SubTitleBarCellNode : public CellNode
{
    Q_OBJECT

public:
    static constexpr qreal kHeight = 30;

    static SubTitleBarCellNode *initWithParam(const QStringList &titleArr, QWidget *parent = nullptr);
    // The bar as a row the list builds once it comes into view.
    static NodeTableView::LazyNode lazyRow(const QStringList &titleArr);

    SubTitleBarView *cellView() const { return m_cellView; }
    QStringList titleArr;
    // The rows below have no arrow; set before the node is shown (or ask for a new layout pass).
    bool isShouldNotShowArrow = false;

protected:
    void layout() override;

private:
    explicit SubTitleBarCellNode(QWidget *parent);
    SubTitleBarView *m_cellView = nullptr;
};
