#pragma once

#include <QColor>
#include <QRectF>
#include <QSlider>

// A horizontal slider whose track is a 10-point band along the top of its bounds (not a thin centred
// line); thumb, values and events are the ordinary slider's, with the phone's two release events: a
// drag ends with touchUpInside when the pointer is lifted over the slider and touchUpOutside when it
// is lifted elsewhere. A change made without a drag (arrow keys, a screen reader setting the value)
// is a whole gesture of its own: valueChanged, then touchUpInside. Values set in code emit
// valueChanged as a QSlider does; owners that set values block signals, as the phone sends no event.
class CustomUISlider : public QSlider
{
    Q_OBJECT

public:
    static constexpr qreal kTrackHeight = 10;
    static constexpr qreal kThumbSize = 20;

    explicit CustomUISlider(QWidget *parent = nullptr);

    QRectF trackRectForBounds(const QRectF &bounds) const;
    // Where the thumb is drawn for the current value.
    QRectF thumbRect() const;
    // The value a pointer at x (in the slider) stands for.
    int valueForX(qreal x) const;

    QColor minimumTrackTintColor() const { return m_minimumTint; }
    void setMinimumTrackTintColor(const QColor &color);
    QColor maximumTrackTintColor() const { return m_maximumTint; }
    void setMaximumTrackTintColor(const QColor &color);

signals:
    void touchUpInside();
    void touchUpOutside();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void sliderChange(SliderChange change) override;

private:
    qreal travel() const;

    QColor m_minimumTint = QColor(0, 170, 240);
    QColor m_maximumTint = QColor(220, 245, 255);
    bool m_dragging = false;
    bool m_keyChange = false;
};
