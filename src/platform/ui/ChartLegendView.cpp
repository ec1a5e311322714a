/*
 * Measures the legend once, when it is made, and paints it from the same font metrics, widths and
 * spacing, so the painted lines fall where the size allowed for them. Titles too long for the
 * width are cut with an ellipsis, while the accessible name keeps them whole.
 */
#include "ChartLegendView.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

constexpr qreal kMarkWidth = 20;
constexpr qreal kGap = 6;
constexpr qreal kLineSpacing = 4;

} // namespace

ChartLegendView::ChartLegendView(const QList<Entry> &entries, const QFont &font, const QColor &textColor,
                                 qreal maxWidth, QWidget *parent)
    : QWidget(parent), m_entries(entries), m_font(font), m_textColor(textColor), m_maxWidth(maxWidth)
{
    const QFontMetricsF metrics(m_font);
    qreal width = 0, height = 0;
    QStringList names;
    for (const Entry &e : m_entries) {
        // With a maximum width of 200, a title gets at most 200 - 20 - 6 = 174.
        const qreal textWidth = std::min(metrics.horizontalAdvance(e.title), m_maxWidth - kMarkWidth - kGap);
        width = std::max(width, kMarkWidth + kGap + textWidth);
        height += metrics.height() + (height > 0 ? kLineSpacing : 0);
        names.append(e.title);
    }
    resize(int(std::ceil(std::min(width, m_maxWidth))), int(std::ceil(height)));
    setAccessibleName(names.join(QStringLiteral(", ")));
}

void ChartLegendView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(m_font);
    const QFontMetricsF metrics(m_font);
    qreal y = 0;
    for (const Entry &e : m_entries) {
        const qreal mid = y + metrics.height() / 2;
        p.setPen(QPen(e.color, 2));
        p.drawLine(QPointF(0, mid), QPointF(kMarkWidth, mid));
        // The white filling hides the line behind the circle, so the line must be drawn first.
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(kMarkWidth / 2, mid), 3, 3);
        p.setPen(m_textColor);
        const QRectF textRect(kMarkWidth + kGap, y, width() - kMarkWidth - kGap, metrics.height());
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(e.title, Qt::ElideRight, textRect.width()));
        y += metrics.height() + kLineSpacing;
    }
}
