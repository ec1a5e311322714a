#include "ChipLabel.h"

#include <QPainter>

ChipLabel::ChipLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
}

void ChipLabel::setChip(const QColor &fill, const QColor &outline, qreal radius, int padding)
{
    m_fill = fill;
    m_outline = outline;
    m_radius = radius;
    const int border = outline.isValid() ? 1 : 0;
    setContentsMargins(border + padding, border, border + padding, border);
    update();
}

void ChipLabel::setTextColor(const QColor &color)
{
    QPalette palette = this->palette();
    if (palette.color(QPalette::WindowText) == color)
        return;
    palette.setColor(QPalette::WindowText, color);
    setPalette(palette);
}

void ChipLabel::paintEvent(QPaintEvent *event)
{
    if (m_fill.isValid() || m_outline.isValid()) {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_fill.isValid()) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_fill);
            p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
        }
        if (m_outline.isValid()) {
            p.setPen(QPen(m_outline, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
        }
    }
    QLabel::paintEvent(event);
}
