#pragma once

#include <QColor>
#include <QWidget>

// A backdrop that dims the views under it within its parent (a drop-down panel's): its colour (black
// unless set) painted at an alpha that owners animate, 0 (clear) to 1.
class BackdropView : public QWidget
{
    Q_OBJECT

public:
    explicit BackdropView(QWidget *parent = nullptr);

    qreal dimAlpha() const;
    void setDimAlpha(qreal alpha);
    QColor dimColor() const;
    void setDimColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_alpha = 0;
    QColor m_color = Qt::black;
};
