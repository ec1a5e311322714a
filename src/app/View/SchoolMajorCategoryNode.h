#pragma once

#include "ui/CellNode.h"

class ImageView;
class QLabel;
class QPushButton;

// A category row of a school's open majors: its name and count beside an arrow that points down
// while the category is open. The whole row is one button.
class SchoolMajorCategoryNode : public CellNode
{
    Q_OBJECT

public:
    SchoolMajorCategoryNode(const QString &text, bool expanded, QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    QPushButton *button() const { return m_button; }
    QLabel *textLabel() const { return m_label; }

signals:
    void toggled();

protected:
    void layout() override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_expanded;
    ImageView *m_arrow;
    QLabel *m_label;
    QPushButton *m_button;
};
