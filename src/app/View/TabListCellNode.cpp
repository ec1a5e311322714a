#include "TabListCellNode.h"

#include "TabListCellView.h"
#include "ui/Screen.h"

TabListCellNode::TabListCellNode(QWidget *parent) : CellNode(parent)
{
    setPreferredHeight(kHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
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
