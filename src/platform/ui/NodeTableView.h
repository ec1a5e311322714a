#pragma once

#include <QList>
#include <QPointer>
#include <QScrollArea>

class CellNode;

// A list of cell nodes stacked top to bottom, each as wide as the list and as high as it measures
// itself. A node that reports a size change is measured again and the rows below it move. With
// scrolling off the list is as high as its content (a page around it scrolls instead). Selectable
// nodes are rows the keyboard and screen readers press as well as the pointer; a row that takes the
// keyboard focus is scrolled into view.
class NodeTableView : public QScrollArea
{
    Q_OBJECT

public:
    explicit NodeTableView(QWidget *parent = nullptr);

    // Takes ownership of the node.
    void appendNode(CellNode *node);
    void insertNode(int row, CellNode *node);
    // Removes and deletes every node.
    void clear();
    int count() const { return int(m_nodes.size()); }
    CellNode *nodeAt(int row) const;
    int rowOf(const CellNode *node) const;
    QRect rectForRow(int row) const; // content coordinates

    // Measures every node again.
    void reloadData();

    // Rows inserted between the two calls are placed together at the end (and the content height
    // reported once), instead of the whole list being laid out again after each one. Calls nest.
    void beginUpdates();
    void endUpdates();
    int contentHeight() const { return m_contentHeight; }

    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);

    QSize sizeHint() const override;

signals:
    void contentHeightChanged(int height);
    // A press and release on the same row, or a selectable row pressed by the keyboard or a screen reader.
    void didSelectRow(int row);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void relayout();
    void ensureRowVisible(CellNode *node);

    QWidget *m_content;
    QList<QPointer<CellNode>> m_nodes;
    int m_contentHeight = 0;
    bool m_scrollEnabled = true;
    int m_pressedRow = -1;
    int m_updateDepth = 0;
    bool m_relayoutDeferred = false;
    QList<QPointer<CellNode>> m_insertedInUpdates;
};
