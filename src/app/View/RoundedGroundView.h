#pragma once

#include <QColor>
#include <QPainterPath>
#include <QWidget>

// A view whose ground is one colour with rounded corners, drawn as a style sheet's background with a
// border radius and no border draws it, under its children. It stands where such a sheet was set,
// which sent the view and every view inside it through the style-sheet machinery at each polish and
// paint.
class RoundedGroundView : public QWidget
{
    Q_OBJECT

public:
    RoundedGroundView(const QColor &color, qreal cornerRadius, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    qreal cornerRadius() const { return m_cornerRadius; }

    // The outline a sheet's rounded background takes: each corner's arc in a square twice the radius,
    // joined by the straight edges.
    static QPainterPath outline(const QRectF &rect, qreal rx, qreal ry);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    qreal m_cornerRadius;
};
