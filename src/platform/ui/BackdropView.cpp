/*
 * Fills the widget with one colour at the current alpha; both setters schedule a repaint.
 */
#include "BackdropView.h"

#include <QPainter>

BackdropView::BackdropView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

qreal BackdropView::dimAlpha() const
{
    return m_alpha;
}

void BackdropView::setDimAlpha(qreal alpha)
{
    m_alpha = qBound<qreal>(0, alpha, 1);
    update();
}

QColor BackdropView::dimColor() const
{
    return m_color;
}

void BackdropView::setDimColor(const QColor &color)
{
    m_color = color;
    update();
}

void BackdropView::paintEvent(QPaintEvent *)
{
    if (m_alpha <= 0)
        return;
    QPainter p(this);
    QColor c = m_color;
    // Replaces the colour's own alpha: a half-transparent colour at a dim of 0.4 is painted at
    // 0.4.
    c.setAlphaF(float(m_alpha));
    p.fillRect(rect(), c);
}
