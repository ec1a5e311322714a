#pragma once

#include <QSizeF>
#include <QWidget>

// A row of a node table: it works out its own size for a width, places its parts in a layout pass
// (run whenever its size changes or a new pass was asked for), paints through its children, and
// tells its owner when its size may have changed so the row is measured again.
//
// A selectable node is a row a person can press: the keyboard reaches it (Tab) and presses it with
// Space or Return, and screen readers see a list item, named after its texts unless named otherwise,
// with a press action. Other nodes take no focus.
class CellNode : public QWidget
{
    Q_OBJECT

public:
    explicit CellNode(QWidget *parent = nullptr);

    // The node's size for the width the table offers; the default keeps the width and the
    // preferred height.
    virtual QSizeF calculateSizeThatFits(qreal width) const;
    qreal preferredHeight() const { return m_preferredHeight; }
    void setPreferredHeight(qreal height) { m_preferredHeight = height; }

    // Asks for a new layout pass and a new measure by the owner.
    void setNeedsLayout();
    // Runs the pending layout pass now.
    void layoutIfNeeded();
    // Resizes the node and runs its layout pass at once, also while it is hidden (Qt holds a hidden
    // widget's resize event back until it is shown).
    void resizeAndLayout(int width, int height);

    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable);
    // Presses a selectable row, as a finger would (nothing for other nodes).
    void tap();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    // The owner measures the node again and gives its row the new height.
    void sizeMayHaveChanged(CellNode *node);
    // A selectable row was pressed by the keyboard or a screen reader.
    void tapped(CellNode *node);

protected:
    // The layout pass: place the parts in the node's current bounds.
    virtual void layout() {}
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    qreal m_preferredHeight = 44;
    bool m_layoutPending = false;
    bool m_selectable = false;
};
