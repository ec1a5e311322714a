#pragma once

#include "BaseCustomView.h"

#include <QColor>

// A dashed circle (dashes of 2, gaps of 2) around the centre of where the view draws (its exact frame
// when placed between pixels), radius half that height - 2.
class SpringCircle : public BaseCustomView
{
    Q_OBJECT

public:
    explicit SpringCircle(QWidget *parent = nullptr);

    QColor bgColor() const;
    void setBgColor(const QColor &color);
    qreal circleRadius() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_bgColor = Qt::black;
};
