#include "NodeTableView.h"

#include "AccessibleScrollArea.h"
#include "CellNode.h"
#include "ViewBackground.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScroller>
#include <QWheelEvent>

#include <utility>

NodeTableView::NodeTableView(QWidget *parent) : QScrollArea(parent), m_content(new QWidget)
{
    AccessibleScrollArea::setUpListScrolling(this);
    setWidgetResizable(false);
    m_content->setAutoFillBackground(false);
    setWidget(m_content);
    ViewBackground::fill(viewport(), Qt::white);
}

void NodeTableView::appendNode(CellNode *node)
{
    insertNode(count(), node);
}

void NodeTableView::insertNode(int row, CellNode *node)
{
    if (!node)
        return;
    row = qBound(0, row, count());
    node->setParent(m_content);
    node->installEventFilter(this);
    connect(node, &CellNode::sizeMayHaveChanged, this, [this] { relayout(); });
    connect(node, &CellNode::tapped, this, [this](CellNode *tapped) {
        const int row = rowOf(tapped);
        if (row >= 0)
            emit didSelectRow(row);
    });
    m_nodes.insert(row, node);
    node->show();
    if (m_updateDepth > 0) {
        m_insertedInUpdates.append(node);
        m_relayoutDeferred = true;
        return;
    }
    relayout();
    // Fields set after the node was built take effect now, even when its size did not change.
    node->resizeAndLayout(node->width(), node->height());
}

void NodeTableView::beginUpdates()
{
    ++m_updateDepth;
}

void NodeTableView::endUpdates()
{
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    const auto inserted = std::exchange(m_insertedInUpdates, {});
    if (std::exchange(m_relayoutDeferred, false))
        relayout();
    for (const QPointer<CellNode> &node : inserted)
        if (node)
            node->resizeAndLayout(node->width(), node->height());
}

void NodeTableView::clear()
{
    const auto nodes = m_nodes;
    m_nodes.clear();
    for (const QPointer<CellNode> &n : nodes)
        delete n.data();
    relayout();
}

CellNode *NodeTableView::nodeAt(int row) const
{
    return row >= 0 && row < count() ? m_nodes.at(row).data() : nullptr;
}

int NodeTableView::rowOf(const CellNode *node) const
{
    for (int i = 0; i < count(); ++i)
        if (m_nodes.at(i).data() == node)
            return i;
    return -1;
}

QRect NodeTableView::rectForRow(int row) const
{
    const CellNode *node = nodeAt(row);
    return node ? node->geometry() : QRect();
}

void NodeTableView::reloadData()
{
    relayout();
}

void NodeTableView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    if (enabled)
        QScroller::grabGesture(viewport(), QScroller::TouchGesture);
    else
        QScroller::ungrabGesture(viewport());
    relayout();
}

QSize NodeTableView::sizeHint() const
{
    if (m_scrollEnabled)
        return QScrollArea::sizeHint();
    return QSize(QScrollArea::sizeHint().width(), m_contentHeight);
}

void NodeTableView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    relayout();
}

void NodeTableView::relayout()
{
    if (m_updateDepth > 0) {
        m_relayoutDeferred = true;
        return;
    }
    m_nodes.removeAll(QPointer<CellNode>());
    const int width = viewport()->width();
    int y = 0;
    for (const QPointer<CellNode> &node : std::as_const(m_nodes)) {
        const int h = node->heightForWidth(width);
        node->setGeometry(0, y, width, h);
        y += h;
    }
    m_content->resize(width, y);
    if (y != m_contentHeight) {
        m_contentHeight = y;
        updateGeometry();
        emit contentHeightChanged(y);
    }
}

bool NodeTableView::eventFilter(QObject *watched, QEvent *event)
{
    auto *node = qobject_cast<CellNode *>(watched);
    if (node && event->type() == QEvent::FocusIn)
        ensureRowVisible(node);
    else if (node && event->type() == QEvent::MouseButtonPress)
        m_pressedRow = rowOf(node);
    else if (node && event->type() == QEvent::MouseButtonRelease) {
        const int row = rowOf(node);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (row >= 0 && row == m_pressedRow && node->rect().contains(mouse->position().toPoint()))
            emit didSelectRow(row);
        m_pressedRow = -1;
    }
    return QScrollArea::eventFilter(watched, event);
}

void NodeTableView::ensureRowVisible(CellNode *node)
{
    // Without scrolling of its own, the nearest scroll area around the list scrolls instead.
    QWidget *area = this;
    if (!m_scrollEnabled) {
        area = parentWidget();
        while (area && !qobject_cast<QScrollArea *>(area))
            area = area->parentWidget();
    }
    if (auto *scroll = qobject_cast<QScrollArea *>(area))
        scroll->ensureWidgetVisible(node, 0, 0);
}

void NodeTableView::wheelEvent(QWheelEvent *event)
{
    if (!m_scrollEnabled) { // the page around it scrolls
        event->ignore();
        return;
    }
    QScrollArea::wheelEvent(event);
}
