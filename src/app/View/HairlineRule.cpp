/*
 * Splits a fractional frame into whole-point widget bounds and a rule offset within them.
 */
#include "HairlineRule.h"

#include <QPainter>

HairlineRule::HairlineRule(const QColor &color, QWidget *parent) : QWidget(parent), m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HairlineRule::setFrame(const QRectF &frame)
{
    // A frame at y 10.5, 0.5 high, covers 10 to 11 and is filled from 0.5.
    const QRect covered = frame.toAlignedRect();
    m_rule = frame.translated(-QPointF(covered.topLeft()));
    setGeometry(covered);
    update();
}

QRectF HairlineRule::frame() const
{
    return m_rule.translated(QPointF(pos()));
}

void HairlineRule::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(m_rule, m_color);
}
