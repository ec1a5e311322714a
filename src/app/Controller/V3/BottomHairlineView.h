#pragma once

#include <QColor>
#include <QWidget>

// A half-point line along the bottom edge of the view it is put in, drawn over the children that view
// holds when the line is made, letting every tap through: the line under the tab strip and under the
// menu band.
class BottomHairlineView : public QWidget
{
    Q_OBJECT

public:
    BottomHairlineView(const QColor &color, QWidget *host);

    QColor color() const { return m_color; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    QColor m_color;
};
