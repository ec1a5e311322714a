#pragma once

#include "CollectCountColumn.h"
#include "ui/PaintedItems.h"
#include "ui/TableViewCell.h"

#include <QList>
#include <QRectF>

class PaintedItemInput;

// The me tab's counter row: four columns side by side, each followed by a thin separator, all at
// their exact places (a column is a quarter of the row less 3 wide; the separators are half points).
// The row paints the columns and the separators itself: a view for each cost its making, polish,
// show and paint at every open. A screen reader reaches each column as a button named by its title
// and count, pressed to open its collection. The row takes the keyboard once: Tab and Backtab walk
// through its columns before leaving it, Left and Right move too, Space, Enter and Return press the
// column the keyboard is on.
class UserCollectCell : public TableViewCell, public PaintedItemSource
{
    Q_OBJECT

public:
    static const QColor kSeparatorColor;

    explicit UserCollectCell(const QList<CollectCountColumn> &columns, QWidget *parent = nullptr);

    int columnCount() const { return int(m_columns.size()); }
    // Null for no such column.
    const CollectCountColumn *column(int index) const;
    void setCount(int index, const QString &count);
    void setCountsHidden(bool hidden);
    // The column the keyboard is on (-1 before the row has the keyboard).
    int keyboardColumn() const;
    // A press of the column (nothing for an index that is no column).
    void pressColumn(int index);

    // Where each separator is drawn, in the row's points.
    QList<QRectF> separatorFrames() const { return m_separatorFrames; }

    // PaintedItemSource
    int paintedItemCount() const override { return columnCount(); }
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::Button; }
    int paintedItemFocus() const override { return keyboardColumn(); }
    QStringList paintedItemActions(int index) const override;
    void doPaintedItemAction(int index, const QString &action) override;
    // The row itself reads as the table's other rows do.
    QAccessible::Role paintedViewRole() const override { return QAccessible::ListItem; }

signals:
    void columnPressed(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateColumn(int index);

    QList<CollectCountColumn> m_columns;
    QList<QRectF> m_separatorFrames;
    PaintedItemInput *m_input = nullptr; // taps and the keyboard
};
