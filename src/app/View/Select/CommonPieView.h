#pragma once

#include <QWidget>

// A small pie: a thin circle and, from 12 o'clock clockwise, a filled wedge of `percentage` of the
// circle (0 to 1; nothing below 0, the whole circle above 1).
class CommonPieView : public QWidget
{
    Q_OBJECT

public:
    explicit CommonPieView(QWidget *parent = nullptr);

    double percentage() const { return m_percentage; }
    void setPercentage(double percentage);

    // The wedge's sweep in degrees, clockwise from 12 o'clock.
    double sweepDegrees() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_percentage = 0;
};
