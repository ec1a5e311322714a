#include "RuleView.h"

#include <QPainter>

RuleView::RuleView(const QRectF &frame, const QColor &color, QWidget *parent) : RuleView(color, parent)
{
    setFrame(frame);
}

RuleView::RuleView(const QColor &color, QWidget *parent) : QWidget(parent), m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RuleView::setFrame(const QRectF &frame)
{
    m_frame = frame;
    setGeometry(frame.toAlignedRect());
    update();
}

void RuleView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(m_frame.translated(-QPointF(pos())), m_color);
}
