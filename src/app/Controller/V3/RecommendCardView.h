#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

// The white card of a recommended row, painted with its hairline border (a style sheet's thinnest
// border is a whole point wide at every pixel ratio) and the hairline that parts its match line from
// the rest.
class RecommendCardView : public QWidget
{
    Q_OBJECT

public:
    static const QColor kBorderColor;    // RGB(238, 238, 238)
    static const QColor kSeparatorColor; // RGB(220, 220, 220)

    explicit RecommendCardView(QWidget *parent = nullptr);

    // From x to x + width at y, half a point high.
    void setSeparator(qreal x, qreal y, qreal width);
    QRectF separatorRect() const { return m_separator; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF m_separator;
};
