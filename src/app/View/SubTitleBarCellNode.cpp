/*
 * Puts a title bar view into a table row of fixed height, built at once or on demand; each layout
 * pass hands the row's fields to the bar.
 */
#include "SubTitleBarCellNode.h"

#include "ui/ExactPlacement.h"
#include "SubTitleBarView.h"
#include "ui/Screen.h"

SubTitleBarCellNode::SubTitleBarCellNode(QWidget *parent) : CellNode(parent)
{
    setPreferredHeight(kHeight);
}

NodeTableView::LazyNode SubTitleBarCellNode::lazyRow(const QStringList &titleArr)
{
    NodeTableView::LazyNode lazy;
    lazy.make = [titleArr]() -> CellNode * { return initWithParam(titleArr); };
    lazy.height = int(kHeight);
    return lazy;
}

SubTitleBarCellNode *SubTitleBarCellNode::initWithParam(const QStringList &titleArr, QWidget *parent)
{
    auto *node = new SubTitleBarCellNode(parent);
    node->titleArr = titleArr;
    node->m_cellView = new SubTitleBarView(node);
    // The titles and the bar must be set by now, as layout() uses both.
    node->resizeAndLayout(Screen::width(), int(kHeight));
    return node;
}

void SubTitleBarCellNode::layout()
{
    // Placed before loadSubviews(), which works out the columns from this frame; a 375 wide row
    // gives a 364 wide bar.
    ExactPlacement::place(m_cellView, QRectF(5.5, 0, width() - 11, height()));
    m_cellView->titleArr = titleArr;
    m_cellView->isShouldNotShowArrow = isShouldNotShowArrow;
    m_cellView->loadSubviews();
}
