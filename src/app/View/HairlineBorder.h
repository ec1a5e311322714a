#pragma once

#include <QColor>
#include <QWidget>

// A border one device pixel wide (half a point at ratio 2) drawn over a view, inside its edges, as a
// layer's border lies: all four sides, or only those asked for (the line under a tab strip). Style
// sheets draw "0.5px" as wide as "1px", so the views that want a hairline paint it through this
// overlay, which follows the view's size, stays over the view's children and lets every touch through.
class HairlineBorder : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal kWidth = 0.5;
    static constexpr Qt::Edges kAllEdges = Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge;

    // A rounded border takes all four edges.
    HairlineBorder(QWidget *target, const QColor &color, qreal cornerRadius = 0, Qt::Edges edges = kAllEdges);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    Qt::Edges edges() const { return m_edges; }
    // Whether the border raises itself over views added to the view later (by default), or keeps its
    // place over the views the view held when it was made (a menu raised over it covers it).
    void setStaysOverNewChildren(bool stays) { m_staysOverNewChildren = stays; }

    // The outline, in points of the view: inside its edges, kWidth wide.
    static void paint(QPainter &painter, const QRectF &frame, const QColor &color, qreal cornerRadius = 0,
                      Qt::Edges edges = kAllEdges);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    qreal m_cornerRadius = 0;
    Qt::Edges m_edges = kAllEdges;
    bool m_staysOverNewChildren = true;
};
