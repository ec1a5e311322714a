#include "ExactImageView.h"

#include <QPainter>

#include <algorithm>

ExactImageView::ExactImageView(const QPixmap &image, QWidget *parent) : ImageView(image, parent) {}

void ExactImageView::setFrame(const QRectF &frame)
{
    m_frame = frame;
    const qreal side = std::max(frame.width(), frame.height());
    QRectF square(0, 0, side, side);
    square.moveCenter(frame.center());
    setGeometry(square.toAlignedRect());
    update();
}

void ExactImageView::paintEvent(QPaintEvent *)
{
    if (image().isNull())
        return;
    const QRectF r = m_frame.isNull() ? QRectF(rect()) : m_frame.translated(-QPointF(pos()));
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(r.center());
    p.rotate(rotation());
    p.translate(-r.center());
    p.drawPixmap(r, image(), QRectF(image().rect()));
}
