#pragma once

#include "ui/CellNode.h"

class DropdownCellView;

// A major under an open category of a school's open majors: name, average score and admitted count.
class SchoolMajorRowNode : public CellNode
{
    Q_OBJECT

public:
    SchoolMajorRowNode(const QString &title, const QString &subTitle, const QString &tagText, QWidget *parent = nullptr);

    DropdownCellView *cellView() const { return m_cellView; }

signals:
    // Enter or space while the row has the keyboard (a pointer tap goes through the table).
    void activated();

protected:
    void layout() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    DropdownCellView *m_cellView;
};
