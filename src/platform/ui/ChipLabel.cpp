#include "ChipLabel.h"

#include "PaintCache.h"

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
        const QString key = QStringLiteral("chip:%1:%2:%3")
                                .arg(m_fill.isValid() ? m_fill.rgba() : 0u, 0, 16)
                                .arg(m_outline.isValid() ? m_outline.rgba() : 0u, 0, 16)
                                .arg(m_radius);
        PaintCache::draw(p, rect(), key, [this, size = QSizeF(size())](QPainter &pill) {
            pill.setRenderHint(QPainter::Antialiasing);
            const QRectF area(QPointF(0, 0), size);
            if (m_fill.isValid()) {
                pill.setPen(Qt::NoPen);
                pill.setBrush(m_fill);
                pill.drawRoundedRect(area, m_radius, m_radius);
            }
            if (m_outline.isValid()) {
                pill.setPen(QPen(m_outline, 1));
                pill.setBrush(Qt::NoBrush);
                pill.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
            }
        });
    }
    QLabel::paintEvent(event);
}
