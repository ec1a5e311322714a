#include "RecommendCardView.h"

#include <QPainter>

const QColor RecommendCardView::kBorderColor(238, 238, 238);
const QColor RecommendCardView::kSeparatorColor(220, 220, 220);

namespace {

constexpr qreal kHairline = 0.5;

} // namespace

RecommendCardView::RecommendCardView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("card"));
}

void RecommendCardView::setSeparator(qreal x, qreal y, qreal width)
{
    m_separator = QRectF(x, y, std::max<qreal>(0, width), kHairline);
    update();
}

void RecommendCardView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF r(QPointF(0, 0), size()); // right() and bottom() are the far edges
    painter.fillRect(r, Qt::white);
    // The border lies inside the card, as a layer's border does.
    painter.fillRect(QRectF(r.left(), r.top(), r.width(), kHairline), kBorderColor);
    painter.fillRect(QRectF(r.left(), r.bottom() - kHairline, r.width(), kHairline), kBorderColor);
    painter.fillRect(QRectF(r.left(), r.top(), kHairline, r.height()), kBorderColor);
    painter.fillRect(QRectF(r.right() - kHairline, r.top(), kHairline, r.height()), kBorderColor);
    if (!m_separator.isEmpty())
        painter.fillRect(m_separator, kSeparatorColor);
}
