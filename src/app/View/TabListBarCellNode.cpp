/*
 * Wraps one bar view in a fixed-height row; paramDict is set before the first layout, since each
 * layout() has the view rebuild its children from it at the row's current size.
 */
#include "TabListBarCellNode.h"

#include "TabListBarCellView.h"
#include "ui/Screen.h"

TabListBarCellNode::TabListBarCellNode() : CellNode(nullptr)
{
    setPreferredHeight(kHeight);
}

TabListBarCellNode *TabListBarCellNode::initWithParam(const QVariantMap &paramDict)
{
    auto *node = new TabListBarCellNode;
    node->m_cellView = new TabListBarCellView(node);
    node->m_cellView->paramDict = paramDict;
    node->resizeAndLayout(Screen::width(), int(kHeight));
    return node;
}

void TabListBarCellNode::layout()
{
    m_cellView->setGeometry(rect());
    m_cellView->loadSubviews();
}
