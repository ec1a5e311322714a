#pragma once

#include "ui/TableViewCell.h"

#include <QList>

class CollectCountColumn;

// The me tab's counter row: four columns side by side, each followed by a thin separator.
class UserCollectCell : public TableViewCell
{
    Q_OBJECT

public:
    explicit UserCollectCell(const QList<CollectCountColumn *> &columns, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<CollectCountColumn *> m_columns;
    QList<QWidget *> m_separators;
};
