/*
 * Keeps a fractional line rectangle and paints it inside a widget rounded outwards to whole
 * points.
 */
#include "HairlineView.h"

#include <QPainter>

HairlineView::HairlineView(const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HairlineView::setLine(const QRectF &line)
{
    m_line = line;
    setGeometry(line.toAlignedRect());
    update();
}

void HairlineView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // From parent to widget coordinates: a line at y 10.5 paints at 0.5.
    painter.fillRect(m_line.translated(-QPointF(pos())), m_color);
}
