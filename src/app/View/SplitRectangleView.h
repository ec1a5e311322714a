#pragma once

#include <QColor>
#include <QWidget>

// Two blocks side by side, the left over leftPercent of the width and the right from 14 after it,
// with a dashed divider 5 after the left block, in the right colour.
class SplitRectangleView : public QWidget
{
    Q_OBJECT

public:
    explicit SplitRectangleView(QWidget *parent = nullptr);

    double leftPercent = 0;
    double rightPercent = 0;
    QColor leftColor = QColor(187, 187, 187);
    QColor rightColor = QColor(0, 175, 240);
    // A border inside the edges, drawn over the blocks.
    QColor borderColor = Qt::white;
    qreal borderWidth = 0;

protected:
    void paintEvent(QPaintEvent *event) override;
};
