#include "OutlineButton.h"

#include "ui/ExactPlacement.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

OutlineButton::OutlineButton(const QString &title, const QColor &colour, qreal cornerRadius, QWidget *parent)
    : QPushButton(title, parent), m_colour(colour), m_cornerRadius(cornerRadius)
{
    setFlat(true);
}

void OutlineButton::paintEvent(QPaintEvent *)
{
    const QRectF r = ExactPlacement::drawnRect(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The hairline lies inside the frame: its middle a quarter point in from each edge.
    p.setPen(QPen(m_colour, 0.5));
    p.drawRoundedRect(r.adjusted(0.25, 0.25, -0.25, -0.25), m_cornerRadius, m_cornerRadius);
    p.setFont(font());
    m_titleLine.draw(p, r, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    if (hasFocus()) { // where the keyboard is
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
