#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QAbstractScrollArea;
class QVariantAnimation;

// The phone's scroll indicator: a thin dark bar with round ends over the content, near the area's
// right edge (or its bottom edge, for the horizontal one), as long as the part of the content in
// view and where that part lies. Shown while the content moves; a short while after it stops it
// fades out (at once with animations off). It takes no touches and is not announced.
class ScrollIndicator : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal kThickness = 2.5;
    static constexpr qreal kInset = 3;
    static constexpr qreal kMinLength = 36;
    static constexpr int kFadeDelayMs = 500;
    static constexpr int kFadeMs = 300;

    ScrollIndicator(Qt::Orientation orientation, QAbstractScrollArea *area);

    Qt::Orientation orientation() const;
    // Placed for the content's offset (overshoot shortens it, as a pull squeezes the bar) and shown.
    void showAt(const QPoint &offset, const QPoint &overshoot);
    // Fades out after the delay.
    void fadeOut();
    bool isFading() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation m_orientation;
    QPointer<QAbstractScrollArea> m_area;
    QTimer m_delay;
    QPointer<QVariantAnimation> m_fade;
    qreal m_opacity = 1;
    QRectF m_bar; // in the widget
};
