#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class CellNode;
class NodeTableContent;
class QScrollArea;
class QScrollBar;
class QTimer;

// A list of cell nodes stacked top to bottom, each as wide as the list and as high as it measures
// itself. A node that reports a size change is measured again and the rows below it move. With
// scrolling off the list is as high as its content (a page around it scrolls instead). Selectable
// nodes are rows the keyboard and screen readers press as well as the pointer; a row that takes the
// keyboard focus is scrolled into view.
//
// Rows of many alike can be given as lazy rows: the list builds a lazy row's node only while the row
// is in view (with a margin), by its own scrolling or that of the pages around it, and drops it once
// it is far out of view again. Until then the row costs its height and what screen readers read of
// it: its name, role and press action, as a built row answers them. When rows are added or the list
// shows, the rows in view are built at once and those in the margin a while after the frame that
// shows them (once the page around has settled); scrolling and the keyboard build the margin at once.
//
// Only a list that scrolls by itself holds a scroll area (made when first needed); a list that a page
// scrolls carries its rows directly, without the area's viewport, bars and their holders.
class NodeTableView : public QWidget
{
    Q_OBJECT

public:
    struct LazyNode
    {
        std::function<CellNode *()> make; // builds the row's node (the list takes it)
        int height = 44;                  // the row's height at any width
        // What the built node reads as: asked only when a screen reader reads the row, as most rows
        // are never read before they are built.
        std::function<QString()> accessibleName;
        bool selectable = false;          // as the built node is
    };

    explicit NodeTableView(QWidget *parent = nullptr);
    ~NodeTableView() override;

    // Takes ownership of the node.
    void appendNode(CellNode *node);
    void insertNode(int row, CellNode *node);
    void appendLazyNode(LazyNode lazy);
    void insertLazyNode(int row, LazyNode lazy);
    // Removes and deletes every node.
    void clear();
    int count() const { return int(m_rows.size()); }
    // The row's node; a lazy row out of view is built for the caller and kept from then on.
    CellNode *nodeAt(int row) const;
    // Whether the row has its node now (always for rows given as nodes).
    bool isRowBuilt(int row) const;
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
    // While scrolling is on: the list's scroll area and what it has. Without scrolling the list shows
    // its rows in itself (viewport() is the list) and has no bars.
    QScrollArea *scrollArea() const;
    QWidget *viewport() const;
    QScrollBar *verticalScrollBar() const;
    // The widget that carries the rows.
    QWidget *contentWidget() const;

    QSize sizeHint() const override;

signals:
    void contentHeightChanged(int height);
    // A press and release on the same row, or a selectable row pressed by the keyboard or a screen reader.
    void didSelectRow(int row);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class NodeTableContent;
    struct Row
    {
        QPointer<CellNode> node;
        std::shared_ptr<const LazyNode> lazy; // null for a row given as a node
        int top = 0;
        int height = 0;
        bool kept = false; // built for a caller: stays
    };

    void insertRow(int row, Row entry, CellNode *node);
    void adopt(CellNode *node, int row);
    CellNode *build(int row, bool kept);
    void relayout();
    // Builds the lazy rows in view and drops those far out of it; whether any changed. The rows in
    // the margin around the view are built now too, or, without withMargin, a while later, so that
    // a list's first frame waits for the rows it shows alone.
    bool updateBuiltRows(bool withMargin = true);
    // The part of the content the window shows, in content coordinates (empty while hidden).
    QRect shownContentRect() const;
    void watchScrollingAncestors();
    // Puts the content in a scroll area of its own, or takes it out, as scrolling is on or off.
    void placeContent();
    void ensureRowVisible(CellNode *node);
    void lazyRowsChanged();

    NodeTableContent *m_content;
    QScrollArea *m_area = nullptr;
    QList<Row> m_rows;
    QList<QMetaObject::Connection> m_ancestorWatches;
    int m_contentHeight = 0;
    bool m_scrollEnabled = true;
    int m_pressedRow = -1;
    int m_updateDepth = 0;
    bool m_relayoutDeferred = false;
    QList<QPointer<CellNode>> m_insertedInUpdates;
    QTimer *m_marginTimer = nullptr;
};
