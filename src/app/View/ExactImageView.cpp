#include "ExactImageView.h"

#include <QPainter>

#include <algorithm>

ExactImageView::ExactImageView(const QPixmap &image, QWidget *parent) : ImageView(image, parent) {}

void ExactImageView::setFrame(const QRectF &frame)
{
    m_frame = frame;
    m_ownSize = false;
    const qreal side = std::max(frame.width(), frame.height());
    QRectF square(0, 0, side, side);
    square.moveCenter(frame.center());
    setGeometry(square.toAlignedRect());
    update();
}

void ExactImageView::setOrigin(const QPointF &origin)
{
    m_frame = QRectF(origin, imageSize());
    m_ownSize = true;
    setGeometry(m_frame.toAlignedRect());
    update();
}

void ExactImageView::paintEvent(QPaintEvent *)
{
    if (image().isNull())
        return;
    const QRectF r = m_frame.isNull() ? QRectF(rect()) : m_frame.translated(-QPointF(pos()));
    QPainter p(this);
    if (m_ownSize) {
        p.drawPixmap(r, image(), QRectF(image().rect()));
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(r.center());
    p.rotate(rotation());
    p.translate(-r.center());
    p.drawPixmap(r, image(), QRectF(image().rect()));
}
