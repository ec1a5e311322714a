#pragma once

#include <QColor>
#include <QWidget>

// A two-colour bar: light blue over leftRatio of the width, pink for all the rest, whatever rightRatio
// says (so both ratios 0 give an all-pink bar).
class RatioBar : public QWidget
{
    Q_OBJECT

public:
    static const QColor kMaleColor;
    static const QColor kFemaleColor;

    explicit RatioBar(QWidget *parent = nullptr);

    double leftRatio = 0;
    double rightRatio = 0; // kept for the owner; the drawing takes the rest after leftRatio

protected:
    void paintEvent(QPaintEvent *event) override;
};
