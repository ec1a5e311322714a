#pragma once

#include "BaseCustomView.h"

#include <QColor>

// A horizontal bar: a blue fill from the left edge over the share `ratio` (0 to 1) of the width, as
// thick as the view, over an optional rounded track.
class BarView : public BaseCustomView
{
    Q_OBJECT

public:
    static const QColor kBarColor;

    explicit BarView(QWidget *parent = nullptr);

    double ratio() const;
    void setRatio(double ratio); // redraws

    QColor trackColor() const;
    void setTrackColor(const QColor &color); // transparent by default
    void setCornerRadius(qreal radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_ratio = 0;
    QColor m_trackColor = Qt::transparent;
    qreal m_cornerRadius = 0;
};
