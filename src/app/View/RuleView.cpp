#include "RuleView.h"

#include "ui/ExactPlacement.h"

#include <QPainter>

RuleView::RuleView(const QRectF &frame, const QColor &color, QWidget *parent) : RuleView(color, parent)
{
    setFrame(frame);
}

RuleView::RuleView(const QColor &color, QWidget *parent) : QWidget(parent), m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRectF RuleView::frame() const
{
    return ExactPlacement::isPlaced(this) ? ExactPlacement::frame(this) : QRectF();
}

void RuleView::setFrame(const QRectF &frame)
{
    ExactPlacement::place(this, frame);
}

void RuleView::paintEvent(QPaintEvent *)
{
    // Nothing until it is placed: a rule made before its parent lays it out has no place yet.
    if (!ExactPlacement::isPlaced(this))
        return;
    QPainter p(this);
    p.fillRect(ExactPlacement::drawnRect(this), m_color);
}
