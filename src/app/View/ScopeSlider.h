#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QWidget>

class ScopeSliderHandle;

// A bar with two handles that choose a stretch [minSelectedValue, maxSelectedValue] of a fixed range
// [minValue, maxValue]. A handle's centre x along the bar (0 .. sliderBarWidth) maps linearly onto the
// range; a handle within 1 % of the span from its end reports the exact end. Dragged, the handles stay
// more than kGap points apart and inside the bar. Every change is reported by valueChanged().
//
// The handles hang half outside the bar, so the widget is larger than the bar by kMargin on every side;
// positions (touch points, handle centres, frame()) are in the bar's own coordinates.
// Pointer, keyboard (arrow keys on a focused handle) and screen readers (each handle a named value)
// move the handles under the same rules.
class ScopeSlider : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal kGap = 10;
    static constexpr qreal kMargin = 12;
    static constexpr double kEndSnap = 0.01;

    // The range's ends are put in order; enabled = false draws the selected stretch grey and takes no
    // touches.
    ScopeSlider(const QRectF &frame, float minValue, float maxValue, qreal barHeight, bool enabled = true,
                QWidget *parent = nullptr);
    // A 0 to 100 slider of 225.5 x 40 with a bar 10 high.
    static ScopeSlider *doubleSlider(QWidget *parent = nullptr);

    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    float valueSpan() const { return m_valueSpan; }
    float sliderBarWidth() const { return m_sliderBarWidth; }
    float sliderBarHeight() const { return m_sliderBarHeight; }
    float minSelectedValue() const { return m_minSelectedValue; }
    float maxSelectedValue() const { return m_maxSelectedValue; }
    void setMinSelectedValue(float value) { m_minSelectedValue = value; }
    void setMaxSelectedValue(float value) { m_maxSelectedValue = value; }
    bool latchMin() const { return m_latchMin; }
    bool latchMax() const { return m_latchMax; }
    QColor bgColor() const { return m_bgColor; }
    ScopeSliderHandle *minHandle() const { return m_minHandle; }
    ScopeSliderHandle *maxHandle() const { return m_maxHandle; }

    // The bar's frame in the parent (the widget's geometry without its margins).
    QRectF frame() const;
    void setFrame(const QRectF &frame);

    // Handle centres in bar coordinates.
    qreal minHandleX() const { return m_minX; }
    qreal maxHandleX() const { return m_maxX; }
    QRectF minHandleFrame() const;
    QRectF maxHandleFrame() const;

    // Puts the handles at left and right percent of the bar (fractions dropped), unchecked, and reports
    // once before returning.
    void moveSlidersToPosition(double left, double right, bool animated);

    // The touch hooks, in bar coordinates (the pointer events call them).
    bool beginTrackingWithTouch(const QPointF &p);
    bool continueTrackingWithTouch(const QPointF &p);
    void endTrackingWithTouch();

    // Moves one handle toward targetX as far as the rules let it (inside the bar, more than the gap
    // from the other handle) and reports; a move that the rules forbid leaves the handle where it is.
    // Used by the keyboard and by screen readers.
    void stepHandleTo(bool lower, qreal targetX);
    // The x that stands for a value (the inverse of the value update, without the end snap).
    qreal xForValue(double value) const;
    // The value a handle centre at x reports.
    float valueForX(qreal x, bool lower) const;

    void updateValues();
    void updateHandleImages();

signals:
    void valueChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointF toBar(const QPointF &widgetPoint) const;
    // Where the bar's top left lies in the widget's own points.
    QPointF barOrigin() const;
    void placeHandles();
    void report();

    float m_minValue = 0;
    float m_maxValue = 0;
    bool m_latchMin = false;
    bool m_latchMax = false;
    float m_valueSpan = 0;
    float m_sliderBarHeight = 0;
    float m_sliderBarWidth = 0;
    QColor m_bgColor;
    float m_minSelectedValue = 0;
    float m_maxSelectedValue = 0;
    qreal m_minX = 0;
    qreal m_maxX = 0;
    ScopeSliderHandle *m_minHandle = nullptr;
    ScopeSliderHandle *m_maxHandle = nullptr;
};
