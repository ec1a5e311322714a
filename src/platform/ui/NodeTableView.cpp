#include "NodeTableView.h"

#include "AccessibleScrollArea.h"
#include "CellNode.h"
#include "PaintedItems.h"
#include "ViewBackground.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <utility>
#include <vector>

namespace {
// How long after a list shows the rows in its margin are built.
constexpr int kMarginDelayMs = 500;
} // namespace

// The widget that carries the rows. The lazy rows not built are its painted items: screen readers
// reach them where they stand among the built rows, with the name, role and action of their nodes.
class NodeTableContent : public QWidget, public PaintedItemSource
{
public:
    explicit NodeTableContent(NodeTableView *table) : QWidget(table), m_table(table) {}

    // Call when rows were added, removed, built or dropped: screen readers are told when the rows not
    // built are other rows than before.
    void rowsChanged()
    {
        const std::vector<int> before = std::exchange(m_unbuilt, {});
        m_builtBefore.clear();
        int built = 0;
        for (int i = 0; i < m_table->count(); ++i) {
            const NodeTableView::Row &row = m_table->m_rows.at(i);
            if (row.node) {
                ++built;
            } else if (row.lazy) {
                m_unbuilt.push_back(i);
                m_builtBefore.push_back(built);
            }
        }
        if (before != m_unbuilt)
            paintedItemsChanged(this);
    }

    int paintedItemCount() const override { return int(m_unbuilt.size()); }
    QRect paintedItemRect(int index) const override { return m_table->rectForRow(rowOfItem(index)); }
    QString paintedItemName(int index) const override
    {
        const NodeTableView::LazyNode *lazy = lazyOf(index);
        return lazy->accessibleName ? lazy->accessibleName() : QString();
    }
    QAccessible::Role paintedItemRole(int index) const override
    {
        return lazyOf(index)->selectable ? QAccessible::ListItem : QAccessible::Grouping;
    }
    QAccessible::State paintedItemState(int index) const override
    {
        QAccessible::State state;
        state.focusable = lazyOf(index)->selectable;
        return state;
    }
    QStringList paintedItemActions(int index) const override
    {
        return lazyOf(index)->selectable ? QStringList{QAccessibleActionInterface::pressAction()} : QStringList();
    }
    void doPaintedItemAction(int index, const QString &action) override
    {
        if (action == QAccessibleActionInterface::pressAction() && lazyOf(index)->selectable)
            emit m_table->didSelectRow(rowOfItem(index));
    }
    int paintedItemWidgetsBefore(int index) const override { return m_builtBefore.at(size_t(index)); }

private:
    int rowOfItem(int index) const { return m_unbuilt.at(size_t(index)); }
    const NodeTableView::LazyNode *lazyOf(int index) const { return m_table->m_rows.at(rowOfItem(index)).lazy.get(); }

    NodeTableView *m_table;
    std::vector<int> m_unbuilt;     // rows, top to bottom
    std::vector<int> m_builtBefore; // built rows above each of them
};

NodeTableView::NodeTableView(QWidget *parent) : QWidget(parent), m_content(new NodeTableContent(this))
{
    // The scroll area, if scrolling stays on, is made when first needed: most lists are told at once
    // that their page scrolls them.
    ViewBackground::fill(this, Qt::white);
}

void NodeTableView::placeContent()
{
    if (m_scrollEnabled && !m_area) {
        m_area = new QScrollArea(this);
        AccessibleScrollArea::setUpListScrolling(m_area);
        m_area->setWidgetResizable(false);
        ViewBackground::fill(m_area->viewport(), Qt::white);
        m_area->setGeometry(rect());
        m_area->setWidget(m_content);
        m_area->show();
        if (isVisible())
            watchScrollingAncestors();
    } else if (!m_scrollEnabled && m_area) {
        QScrollArea *area = std::exchange(m_area, nullptr);
        area->takeWidget();
        m_content->setParent(this);
        m_content->move(0, 0);
        m_content->show();
        delete area;
        if (isVisible())
            watchScrollingAncestors();
    }
}

QScrollArea *NodeTableView::scrollArea() const
{
    const_cast<NodeTableView *>(this)->placeContent();
    return m_area;
}

QWidget *NodeTableView::viewport() const
{
    QScrollArea *area = scrollArea();
    return area ? area->viewport() : const_cast<NodeTableView *>(this);
}

QWidget *NodeTableView::contentWidget() const
{
    return m_content;
}

QScrollBar *NodeTableView::verticalScrollBar() const
{
    QScrollArea *area = scrollArea();
    return area ? area->verticalScrollBar() : nullptr;
}

NodeTableView::~NodeTableView() = default;

void NodeTableView::appendNode(CellNode *node)
{
    insertNode(count(), node);
}

void NodeTableView::insertNode(int row, CellNode *node)
{
    if (!node)
        return;
    insertRow(row, Row{}, node);
}

void NodeTableView::appendLazyNode(LazyNode lazy)
{
    insertLazyNode(count(), std::move(lazy));
}

void NodeTableView::insertLazyNode(int row, LazyNode lazy)
{
    if (!lazy.make)
        return;
    Row entry;
    entry.lazy = std::make_shared<const LazyNode>(std::move(lazy));
    insertRow(row, std::move(entry), nullptr);
}

void NodeTableView::insertRow(int row, Row entry, CellNode *node)
{
    row = qBound(0, row, count());
    m_rows.insert(row, std::move(entry));
    if (node)
        adopt(node, row);
    if (m_updateDepth > 0) {
        if (node)
            m_insertedInUpdates.append(node);
        m_relayoutDeferred = true;
        return;
    }
    relayout();
    // Fields set after the node was built take effect now, even when its size did not change.
    if (node)
        node->resizeAndLayout(node->width(), node->height());
}

void NodeTableView::adopt(CellNode *node, int row)
{
    m_rows[row].node = node;
    node->setParent(m_content);
    // Screen readers and the keyboard take the rows in the list's order, also rows built later.
    CellNode *above = nullptr;
    CellNode *below = nullptr;
    for (int i = row - 1; i >= 0 && !above; --i)
        above = m_rows.at(i).node;
    for (int i = row + 1; i < count() && !below; ++i)
        below = m_rows.at(i).node;
    if (below)
        node->stackUnder(below);
    if (node->focusPolicy() != Qt::NoFocus) {
        if (above)
            QWidget::setTabOrder(above, node);
        else if (below && below->previousInFocusChain() && below->previousInFocusChain() != node)
            QWidget::setTabOrder(below->previousInFocusChain(), node);
    }
    node->installEventFilter(this);
    connect(node, &CellNode::sizeMayHaveChanged, this, [this] { relayout(); });
    connect(node, &CellNode::tapped, this, [this](CellNode *tapped) {
        const int row = rowOf(tapped);
        if (row >= 0)
            emit didSelectRow(row);
    });
    node->show();
}

CellNode *NodeTableView::build(int row, bool kept)
{
    Row &entry = m_rows[row];
    if (entry.node || !entry.lazy)
        return entry.node;
    CellNode *node = entry.lazy->make();
    if (!node)
        return nullptr;
    entry.kept = kept;
    node->setGeometry(0, entry.top, m_content->width(), entry.height);
    adopt(node, row);
    node->resizeAndLayout(node->width(), node->height());
    return node;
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
    const auto rows = std::exchange(m_rows, {});
    for (const Row &r : rows)
        delete r.node.data();
    relayout();
}

CellNode *NodeTableView::nodeAt(int row) const
{
    if (row < 0 || row >= count())
        return nullptr;
    auto *self = const_cast<NodeTableView *>(this);
    Row &entry = self->m_rows[row];
    if (entry.node || !entry.lazy)
        return entry.node;
    CellNode *node = self->build(row, true);
    self->lazyRowsChanged();
    return node;
}

bool NodeTableView::isRowBuilt(int row) const
{
    return row >= 0 && row < count() && m_rows.at(row).node;
}

int NodeTableView::rowOf(const CellNode *node) const
{
    if (!node)
        return -1;
    for (int i = 0; i < count(); ++i)
        if (m_rows.at(i).node.data() == node)
            return i;
    return -1;
}

QRect NodeTableView::rectForRow(int row) const
{
    if (row < 0 || row >= count())
        return {};
    const Row &entry = m_rows.at(row);
    // The area has no frame and shows no bars: its viewport is as wide as the list.
    return QRect(0, entry.top, width(), entry.height);
}

void NodeTableView::reloadData()
{
    relayout();
}

void NodeTableView::setScrollEnabled(bool enabled)
{
    if (enabled == m_scrollEnabled)
        return;
    m_scrollEnabled = enabled;
    if (!enabled || m_area || isVisible())
        placeContent();
    relayout();
}

QSize NodeTableView::sizeHint() const
{
    if (QScrollArea *area = scrollArea())
        return area->sizeHint();
    return QSize(m_content->width(), m_contentHeight);
}

void NodeTableView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_area)
        m_area->setGeometry(rect());
    else
        placeContent();
    relayout();
}

void NodeTableView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeContent();
    watchScrollingAncestors();
    if (updateBuiltRows(false))
        lazyRowsChanged();
}

bool NodeTableView::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange && isVisible())
        watchScrollingAncestors();
    return QWidget::event(event);
}

void NodeTableView::relayout()
{
    if (m_updateDepth > 0) {
        m_relayoutDeferred = true;
        return;
    }
    // A node deleted by someone else leaves its row.
    m_rows.removeIf([](const Row &r) { return !r.lazy && !r.node; });
    const int width = this->width();
    int y = 0;
    for (Row &row : m_rows) {
        row.top = y;
        row.height = row.lazy ? row.lazy->height : row.node->heightForWidth(width);
        if (row.node)
            row.node->setGeometry(0, y, width, row.height);
        y += row.height;
    }
    m_content->resize(width, y);
    if (y != m_contentHeight) {
        m_contentHeight = y;
        updateGeometry();
        emit contentHeightChanged(y);
    }
    updateBuiltRows(false);
    lazyRowsChanged();
}

QRect NodeTableView::shownContentRect() const
{
    if (!m_content->isVisible())
        return {};
    QRect shown = m_content->rect();
    QPoint origin; // the origin of w's parent, in content coordinates
    for (const QWidget *w = m_content; w->parentWidget() && !w->isWindow(); w = w->parentWidget()) {
        origin -= w->pos();
        shown &= QRect(origin, w->parentWidget()->size());
    }
    return shown;
}

bool NodeTableView::updateBuiltRows(bool withMargin)
{
    if (m_updateDepth > 0)
        return false;
    const QRect shown = shownContentRect();
    if (shown.isEmpty())
        return false; // out of sight: what is built stays until the list shows again
    // Half a view's margin is built ahead of the scrolling; rows are dropped only beyond twice that,
    // so that scrolling back and forth does not build the same rows again and again.
    const int margin = std::max(shown.height(), 200) / 2;
    const int ahead = withMargin ? margin : 0;
    bool changed = false;
    bool marginLeft = false;
    for (int i = 0; i < count(); ++i) {
        const Row &row = m_rows.at(i);
        if (!row.lazy)
            continue;
        const int bottom = row.top + row.height;
        if (!row.node && bottom > shown.top() - margin && row.top < shown.bottom() + margin) {
            if (bottom > shown.top() - ahead && row.top <= shown.bottom() + ahead)
                changed |= build(i, false) != nullptr;
            else
                marginLeft = true;
        } else if (row.node && !row.kept && (bottom < shown.top() - 2 * margin || row.top > shown.bottom() + 2 * margin)
                   && !row.node->hasFocus() && i != m_pressedRow) {
            CellNode *node = row.node;
            m_rows[i].node = nullptr;
            node->hide();
            node->setParent(nullptr); // leaves the list's children now
            node->deleteLater();
            changed = true;
        }
    }
    if (marginLeft) {
        if (!m_marginTimer) {
            // Long after the frame that shows the rows in view, and after the answers a page still
            // waits for then: a person's first drag comes later, and a drag sooner builds the margin
            // itself at once.
            m_marginTimer = new QTimer(this);
            m_marginTimer->setSingleShot(true);
            m_marginTimer->setInterval(kMarginDelayMs);
            connect(m_marginTimer, &QTimer::timeout, this, [this] {
                if (updateBuiltRows())
                    lazyRowsChanged();
            });
        }
        if (!m_marginTimer->isActive())
            m_marginTimer->start();
    } else if (withMargin && m_marginTimer) {
        m_marginTimer->stop();
    }
    return changed;
}

void NodeTableView::lazyRowsChanged()
{
    m_content->rowsChanged();
}

void NodeTableView::watchScrollingAncestors()
{
    for (const QMetaObject::Connection &c : std::as_const(m_ancestorWatches))
        disconnect(c);
    m_ancestorWatches.clear();
    // Its own scrolling and that of every scroll area around it bring rows into view.
    for (QWidget *w = m_area ? static_cast<QWidget *>(m_area) : this; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
            for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
                m_ancestorWatches << connect(bar, &QScrollBar::valueChanged, this, [this] {
                    if (updateBuiltRows())
                        lazyRowsChanged();
                });
        }
    }
}

bool NodeTableView::eventFilter(QObject *watched, QEvent *event)
{
    auto *node = qobject_cast<CellNode *>(watched);
    if (node && event->type() == QEvent::FocusIn) {
        ensureRowVisible(node);
        // The next row must be there for the next Tab.
        if (updateBuiltRows())
            lazyRowsChanged();
    } else if (node && event->type() == QEvent::MouseButtonPress) {
        m_pressedRow = rowOf(node);
    } else if (node && event->type() == QEvent::MouseButtonRelease) {
        const int row = rowOf(node);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (row >= 0 && row == m_pressedRow && node->rect().contains(mouse->position().toPoint()))
            emit didSelectRow(row);
        m_pressedRow = -1;
    }
    return QWidget::eventFilter(watched, event);
}

void NodeTableView::ensureRowVisible(CellNode *node)
{
    // Without scrolling of its own, the nearest scroll area around the list scrolls instead.
    QWidget *area = scrollArea();
    if (!area) {
        area = parentWidget();
        while (area && !qobject_cast<QScrollArea *>(area))
            area = area->parentWidget();
    }
    if (auto *scroll = qobject_cast<QScrollArea *>(area))
        scroll->ensureWidgetVisible(node, 0, 0);
}
