#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QWidget>

class QPainter;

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

    // A mark of one colour painted over the ground and under the children (a bar, a hairline rule), at
    // a frame in the view's points that may fall between pixels; a view of its own for each would be
    // made, polished and shown at every open. Returns the mark's index; an empty frame paints nothing.
    int addMark(const QRectF &frame, const QColor &color);
    void setMarkFrame(int index, const QRectF &frame);
    struct Mark
    {
        QRectF frame;
        QColor color;
    };
    QList<Mark> marks() const { return m_marks; }

    // The outline a sheet's rounded background takes: each corner's arc in a square twice the radius,
    // joined by the straight edges.
    static QPainterPath outline(const QRectF &rect, qreal rx, qreal ry);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintGround(QPainter &painter);

    QColor m_color;
    qreal m_cornerRadius;
    QList<Mark> m_marks;
};
