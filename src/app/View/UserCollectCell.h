#pragma once

#include "ui/TableViewCell.h"

#include <QList>
#include <QRectF>

class CollectCountColumn;

// The me tab's counter row: four columns side by side, each followed by a thin separator, all at
// their exact places (a column is a quarter of the row less 3 wide; the separators are half points).
// The row paints the separators itself, under the columns, which paint nothing at their edges: a
// view for each cost its making, polish and paint at every open.
class UserCollectCell : public TableViewCell
{
    Q_OBJECT

public:
    static const QColor kSeparatorColor;

    explicit UserCollectCell(const QList<CollectCountColumn *> &columns, QWidget *parent = nullptr);

    // Where each separator is drawn, in the row's points.
    QList<QRectF> separatorFrames() const { return m_separatorFrames; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QList<CollectCountColumn *> m_columns;
    QList<QRectF> m_separatorFrames;
};
