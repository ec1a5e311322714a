#pragma once

#include "View/ScoreColumnView.h"
#include "ui/PaintedItems.h"

#include <QWidget>

#include <memory>
#include <vector>

// The content of the score graph's scroll area: every column, painted in one view. Only the columns
// that meet the part being painted are drawn, so a long history costs no more per frame than a short
// one. Each column's box is a toggle button for screen readers (named by its date, rank and score,
// checked while selected, pressed to select it); a tap on a box, or Space or Enter on the column the
// arrow keys are on, selects it.
class ScoreColumnStrip : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    explicit ScoreColumnStrip(QWidget *parent = nullptr);

    int count() const { return int(m_columns.size()); }
    ScoreColumnView *column(int index) const;
    // Adds a column at the right end and returns it; its place is set by the graph.
    ScoreColumnView *appendColumn(const QVariantMap &row);
    // Adds a column for every row at the right end, told to screen readers once.
    void appendColumns(const QList<QVariantMap> &rows);
    void appendColumns(const QList<DBUtil::ScorePoint> &points);
    void clearColumns();
    // The place of every column changed: paints anew.
    void columnsMoved();

    // Announces the column ("Notification_Select_Score"), whose observers deselect every column, then
    // marks it selected.
    void selectButton(int index);
    void deselectAll();

    // PaintedItemSource
    int paintedItemCount() const override { return count(); }
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int index) const override;
    QAccessible::State paintedItemState(int index) const override;
    int paintedItemFocus() const override { return m_focus; }
    QStringList paintedItemActions(int index) const override;
    void doPaintedItemAction(int index, const QString &action) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    int boxAt(const QPointF &point) const;
    void setSelected(int index, bool selected);
    void moveFocus(int index);
    void ensureFocusIndex();
    ScoreColumnView &addColumn();
    template<class Rows>
    void appendAll(const Rows &rows);

    std::vector<std::unique_ptr<ScoreColumnView>> m_columns;
    int m_pressed = -1;
    int m_focus = -1;
};
