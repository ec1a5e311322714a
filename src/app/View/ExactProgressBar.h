#pragma once

#include <QColor>
#include <QProgressBar>

// A flat bar progress view: a track with its filled part from the left, both rounded and clipped,
// painted in its exact frame when placed on half points (ExactPlacement). It stays a progress bar for
// screen readers and for whoever reads its value.
class ExactProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    ExactProgressBar(const QColor &track, const QColor &fill, qreal cornerRadius, QWidget *parent = nullptr);

    QColor trackColor() const { return m_track; }
    QColor fillColor() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_track;
    QColor m_fill;
    qreal m_cornerRadius;
};
