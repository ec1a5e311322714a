#pragma once

#include <QColor>
#include <QWidget>

// A thin ring of radius 25 around the view's centre: grey, with a blue arc from the top clockwise
// over the share `percentage` (0 to 1).
class CommonCircleView : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal kRingRadius = 25;
    static const QColor kTrackColor;
    static const QColor kArcColor;

    explicit CommonCircleView(QWidget *parent = nullptr);

    double percentage() const;
    void setPercentage(double percentage);
    // Kept for owners; the ring's radius is fixed.
    double radius() const;
    void setRadius(double radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_percentage = 0;
    double m_radius = 0;
};
