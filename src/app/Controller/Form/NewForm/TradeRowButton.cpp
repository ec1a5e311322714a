#include "TradeRowButton.h"

#include <QPainter>

const QColor TradeRowButton::kPressedColor(217, 217, 217);

TradeRowButton::TradeRowButton(bool highlights, QWidget *parent)
    : QPushButton(parent)
    , m_highlights(highlights)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

void TradeRowButton::paintEvent(QPaintEvent *)
{
    // The keyboard's focus ring is drawn over the row by the window, so no state but "held" shows here.
    QPainter p(this);
    p.fillRect(rect(), m_highlights && isDown() ? kPressedColor : QColor(Qt::white));
}
