#include "TabListCellNode.h"

#include "TabListCellView.h"
#include "ui/Screen.h"

TabListCellNode::TabListCellNode(QWidget *parent) : CellNode(parent)
{
    // No background of its own: the cell view, always as large as the row, fills it white.
    setPreferredHeight(kHeight);
}

TabListCellNode *TabListCellNode::initWithParam(const QStringList &titleArr, qint64 index, bool isShouldShowIndex)
{
    auto *node = new TabListCellNode(nullptr);
    node->titleArr = titleArr;
    node->m_cellView = new TabListCellView(node);
    node->m_cellView->index = index;
    node->m_cellView->isShouldShowIndex = isShouldShowIndex;
    node->resizeAndLayout(Screen::width(), int(kHeight));
    return node;
}

void TabListCellNode::setSelectable(bool selectable)
{
    CellNode::setSelectable(selectable);
    // The row paints its texts, so a screen reader cannot gather its name from labels: it is given,
    // unless the screen named the row itself.
    if (!accessibleName().isEmpty() && !m_spokenNameGiven)
        return;
    m_spokenNameGiven = selectable;
    setAccessibleName(selectable ? TabListCellView::spokenText(titleArr, m_cellView->index, m_cellView->isShouldShowIndex) : QString());
}

NodeTableView::LazyNode TabListCellNode::lazyRow(const QStringList &titleArr, qint64 index, bool isShouldShowIndex, bool selectable)
{
    NodeTableView::LazyNode lazy;
    lazy.make = [titleArr, index, isShouldShowIndex, selectable]() -> CellNode * {
        TabListCellNode *node = initWithParam(titleArr, index, isShouldShowIndex);
        node->setSelectable(selectable);
        return node;
    };
    lazy.height = int(kHeight);
    lazy.selectable = selectable;
    lazy.accessibleName = [titleArr, index, isShouldShowIndex] { return TabListCellView::spokenText(titleArr, index, isShouldShowIndex); };
    return lazy;
}

TabListCellNode *TabListCellNode::initWithParam(const QStringList &titleArr, qint64 index)
{
    return initWithParam(titleArr, index, false);
}

TabListCellNode *TabListCellNode::initWithParam(const QStringList &titleArr)
{
    return initWithParam(titleArr, 0, false);
}

void TabListCellNode::layout()
{
    m_cellView->setGeometry(rect());
    m_cellView->titleArr = titleArr;
    m_cellView->isShouldNotShowArrow = isShouldNotShowArrow;
    m_cellView->loadSubviews();
}
