#pragma once

#include <QColor>
#include <QWidget>

// A hairline edge laid over a view: half a point wide inside the view's bounds (one device pixel at
// ratio 2), as a layer's 0.5 border draws; a style sheet's border would be a whole point. It keeps
// the size of the view it is made on, takes no taps and is nothing to screen readers.
class HairlineFrame : public QWidget
{
    Q_OBJECT

public:
    HairlineFrame(const QColor &color, QWidget *framed);

    QColor color() const { return m_color; }
    static constexpr qreal kWidth = 0.5;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};
