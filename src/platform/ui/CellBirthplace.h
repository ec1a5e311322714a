#pragma once

#include <QPointer>
#include <QWidget>

// Where the cells made now are made. A list asking its data source for a row makes the row's cell
// inside the view that shows its rows: a cell built outside and moved in afterwards has its whole
// tree restyled (its own style sheet is applied again to every child) and its fonts and colours
// resolved again on the move, where a cell built in place is styled once, when it is first shown.
// A cell made there stays hidden until its list places and shows it.
class CellBirthplace
{
public:
    // Cells made with no parent while this lives are made in host.
    explicit CellBirthplace(QWidget *host);
    ~CellBirthplace();
    CellBirthplace(const CellBirthplace &) = delete;
    CellBirthplace &operator=(const CellBirthplace &) = delete;

    // The parent a cell made with parent takes: parent when given, else the birthplace in force (null
    // when no list is asking).
    static QWidget *parentFor(QWidget *parent);

private:
    QPointer<QWidget> m_previous;
};
