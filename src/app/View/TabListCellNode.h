#pragma once

#include "ui/CellNode.h"
#include "ui/NodeTableView.h"

#include <QStringList>

class TabListCellView;

// A 60-point value row of 2, 3 or 4 columns, with an optional rank badge and a grey arrow on the
// last column, all painted by its one view.
class TabListCellNode : public CellNode
{
    Q_OBJECT

public:
    static constexpr qreal kHeight = 60;

    // The node gets its parent from the table it is added to.
    static TabListCellNode *initWithParam(const QStringList &titleArr, qint64 index, bool isShouldShowIndex);
    static TabListCellNode *initWithParam(const QStringList &titleArr, qint64 index); // no badge
    static TabListCellNode *initWithParam(const QStringList &titleArr);              // no badge, index 0
    // The same row for a node table that builds it only while it is in view; a selectable row is one
    // a person presses.
    static NodeTableView::LazyNode lazyRow(const QStringList &titleArr, qint64 index, bool isShouldShowIndex, bool selectable);

    TabListCellView *cellView() const { return m_cellView; }
    // A selectable row is named after the texts it paints (a screen reader hears the row as one).
    void setSelectable(bool selectable);
    QStringList titleArr;
    bool isShouldNotShowArrow = false;

protected:
    void layout() override;

private:
    explicit TabListCellNode(QWidget *parent);
    TabListCellView *m_cellView = nullptr;
    bool m_spokenNameGiven = false; // the name below is ours, not one a screen gave the row
};
