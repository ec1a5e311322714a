#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QWidget>

// The pointer of the score dial: in its own 211 x 57 area, the pointer image at (0, 19, 77, 19) and
// a thin blue ring of radius 28.5 around the area's middle, so the pointer's inner end touches the
// ring. The owner turns the pointer about the centre (rotation, in radians, clockwise on screen: 0
// points left, pi right). A widget cannot draw outside itself, so the owner may make the view larger
// than the area (a square as wide as it, for instance): the area is centred in the view.
class MeterPointerView : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSizeF kAreaSize{211, 57};
    static constexpr QRectF kPointerRect{0, 19, 77, 19};
    static constexpr qreal kRingRadius = 28.5;
    static constexpr qreal kRingLineWidth = 0.5;
    static const QColor kRingColor;

    explicit MeterPointerView(QWidget *parent = nullptr);

    qreal rotation() const { return m_rotation; }
    void setRotation(qreal radians);

    // The drawn area in view coordinates (unturned), and the ring's centre in the area's own terms.
    QRectF areaRect() const;
    static QPointF ringCentre() { return {kAreaSize.width() / 2, kAreaSize.height() / 2}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_rotation = 0;
};
