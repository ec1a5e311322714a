#pragma once

#include <QColor>
#include <QWidget>

// A two-colour bar: light blue over leftRatio of the width, pink for the rest. With no split at all
// (both ratios 0: nothing known) it draws an even neutral track.
class RatioBar : public QWidget
{
    Q_OBJECT

public:
    static const QColor kMaleColor;
    static const QColor kFemaleColor;
    static const QColor kNeutralColor;

    explicit RatioBar(QWidget *parent = nullptr);

    double leftRatio = 0;
    double rightRatio = 0; // kept for the owner; the drawing takes the rest after leftRatio

protected:
    void paintEvent(QPaintEvent *event) override;
};
