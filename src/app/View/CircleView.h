#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>

class AttributedLabel;

// A percentage ring: a grey full circle and a blue arc from the top, clockwise over `percentage` of
// the circle, with the value text in the middle (large and blue from 1 up, small and grey below, the
// "%" at half the size). The owner makes the view square, sets percentage and perValue and calls
// loadSubviews; calling it again shows the new values in the same label.
class CircleView : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal kLineWidth = 4;
    static const QColor kTrackColor;
    static const QColor kArcColor;
    static const QColor kZeroColor;

    explicit CircleView(QWidget *parent = nullptr);

    double percentage = 0;
    QString perValue;
    // The caption the owner gives; it is not drawn, a screen reader reads it before the value.
    QString perTitle;

    void loadSubviews();

    // The ring in a view of that size: centre, radius (h/2 - 2), and the arc from the top in degrees,
    // negative for clockwise on screen (0 for a share of 0 or one that is not a number, -360 for 1).
    struct Ring
    {
        QPointF centre;
        qreal radius = 0;
        qreal startDegrees = 90;
        qreal sweepDegrees = 0;
    };
    static Ring ringFor(const QSizeF &size, double percentage);

    AttributedLabel *valueLabel() const { return m_valueLabel; }
    // The integer value of perValue's leading digits (0 when it has none).
    int leadingValue() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    AttributedLabel *m_valueLabel = nullptr;
};
