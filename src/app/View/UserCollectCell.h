#pragma once

#include "ui/TableViewCell.h"

#include <QList>

class CollectCountColumn;
class RuleView;

// The me tab's counter row: four columns side by side, each followed by a thin separator, all at
// their exact places (a column is a quarter of the row less 3 wide; the separators are half points).
class UserCollectCell : public TableViewCell
{
    Q_OBJECT

public:
    explicit UserCollectCell(const QList<CollectCountColumn *> &columns, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<CollectCountColumn *> m_columns;
    QList<RuleView *> m_separators;
};
