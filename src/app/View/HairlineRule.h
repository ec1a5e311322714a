#pragma once

#include <QColor>
#include <QWidget>

// A rule at a half-point place, usually half a point high: the widget covers the points around it
// and fills the rule where it lies.
class HairlineRule : public QWidget
{
    Q_OBJECT

public:
    HairlineRule(const QColor &color, QWidget *parent);

    void setFrame(const QRectF &frame);
    // In the parent, in points.
    QRectF frame() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    QRectF m_rule;
};
