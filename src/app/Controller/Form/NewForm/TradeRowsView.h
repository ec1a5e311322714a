#pragma once

#include "TradeRow.h"
#include "ui/PaintedItems.h"

#include <QWidget>

#include <functional>
#include <vector>

class PaintedItemInput;

// The wizard's industry or job list: one view paints all its rows, as wide as itself; it is as high as
// its rows and at least its room. A widget per row cost its making, showing and dispatching at every
// open. Screen readers still meet a button per row, with its name, place and press action; the pointer
// presses a row as it pressed its button (a job row shows the pressed colour at once, an industry row
// repaints nothing), the list takes the keyboard once (Tab and Backtab walk its rows, each brought into
// sight, Space, Enter and Return press the one the keyboard is on).
class TradeRowsView : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    explicit TradeRowsView(QWidget *parent = nullptr);

    // The rows in place of those before; `press` is what a tap on row i does.
    void setRows(std::vector<TradeRow> rows, std::function<void(int)> press);
    int rowCount() const { return int(m_rows.size()); }
    const TradeRow &row(int index) const { return m_rows.at(size_t(index)); }
    // Where the row is hit, drawn and announced, in the view.
    QRect rowRect(int index) const;
    // The bottom of the last row, 0 for none.
    int rowsHeight() const;
    // What a tap on the row does.
    void pressRow(int index);
    // The row a press holds now, -1 for none.
    int heldRow() const { return m_held; }

    // PaintedItemSource
    int paintedItemCount() const override { return rowCount(); }
    QRect paintedItemRect(int index) const override { return rowRect(index); }
    QString paintedItemName(int index) const override;
    QString paintedItemDescription(int index) const override;
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::Button; }
    int paintedItemFocus() const override;
    QStringList paintedItemActions(int index) const override;
    void doPaintedItemAction(int index, const QString &action) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void hold(int index);

    std::vector<TradeRow> m_rows;
    std::function<void(int)> m_press;
    PaintedItemInput *m_input = nullptr;
    int m_held = -1;
};
