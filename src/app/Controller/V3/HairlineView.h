#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

// A thin line at a place given in its parent's points, halves included: a half-point divider or
// rule is drawn one device pixel wide at ratio 2, where a widget of its own would be a whole point.
// Every tap goes through it.
class HairlineView : public QWidget
{
    Q_OBJECT

public:
    HairlineView(const QColor &color, QWidget *parent);

    QColor color() const { return m_color; }
    // The line's rectangle in the parent's coordinates.
    QRectF line() const { return m_line; }
    void setLine(const QRectF &line);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    QRectF m_line;
};
