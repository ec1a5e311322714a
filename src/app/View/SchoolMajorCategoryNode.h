#pragma once

#include "ui/CellNode.h"

#include <QRectF>

class QLabel;
class QPushButton;

// A category row of a school's open majors: its name and count beside an arrow that points down
// while the category is open (turned there in half a second when the row is built open and `turn`
// says so, as after the tap that opened it). The whole row is one button.
class SchoolMajorCategoryNode : public CellNode
{
    Q_OBJECT

public:
    SchoolMajorCategoryNode(const QString &text, bool expanded, bool turn = false, QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    QPushButton *button() const { return m_button; }
    QLabel *textLabel() const { return m_label; }

    // The arrow's picture, its place (before turning) and its turn in degrees, as drawn.
    static QString arrowName() { return QStringLiteral("right_grey"); }
    QRectF arrowRect() const;
    qreal arrowAngle() const { return m_arrowAngle; }

signals:
    void toggled();

protected:
    void layout() override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_expanded;
    qreal m_arrowAngle = 0;
    QLabel *m_label;
    QPushButton *m_button;
};
