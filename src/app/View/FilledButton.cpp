#include "FilledButton.h"

#include "ui/ExactPlacement.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

FilledButton::FilledButton(const QColor &colour, qreal cornerRadius, QWidget *parent)
    : QPushButton(parent), m_colour(colour), m_cornerRadius(cornerRadius)
{
    setFlat(true);
}

void FilledButton::paintEvent(QPaintEvent *)
{
    const QRectF r = ExactPlacement::drawnRect(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_colour);
    p.drawRoundedRect(r, m_cornerRadius, m_cornerRadius);
    if (hasFocus()) { // where the keyboard is
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
