/*
 * Paints one list row as a flat button. The setters only store a piece with its place and ask for
 * a repaint; paintEvent then lays spot, rule and name over the background, skipping a piece that
 * is unset.
 */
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

void TradeRowButton::setSpot(const QPixmap &spot, const QPointF &origin)
{
    m_spot = spot;
    // The frame takes the pixmap's size divided by its pixel ratio: 40x40 pixels at ratio 2 fill
    // 20x20 here, while painting still reads the full 40x40.
    m_spotFrame = QRectF(origin, spot.deviceIndependentSize());
    update();
}

void TradeRowButton::setRule(const QRectF &rule, const QColor &color)
{
    m_rule = rule;
    m_ruleColor = color;
    update();
}

void TradeRowButton::setName(const AttributedString &name, const QRectF &box)
{
    m_name = name;
    m_nameBox = box;
    update();
}

void TradeRowButton::paintEvent(QPaintEvent *)
{
    // The keyboard's focus ring is drawn over the row by the window, so no state but "held" shows here.
    QPainter p(this);
    p.fillRect(rect(), m_highlights && isDown() ? kPressedColor : QColor(Qt::white));
    if (!m_spot.isNull())
        p.drawPixmap(m_spotFrame, m_spot, QRectF(m_spot.rect()));
    if (!m_rule.isEmpty())
        p.fillRect(m_rule, m_ruleColor);
    if (m_name) {
        p.setRenderHint(QPainter::Antialiasing);
        m_name->draw(&p, m_nameBox, Qt::AlignLeft | Qt::AlignVCenter, 1);
    }
}
