#include "PlacedImageView.h"

#include <QPainter>

PlacedImageView::PlacedImageView(const QPixmap &image, QWidget *parent) : QWidget(parent), m_image(image)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PlacedImageView::setOrigin(const QPointF &origin)
{
    m_frame = QRectF(origin, imageSize());
    setGeometry(m_frame.toAlignedRect());
    update();
}

void PlacedImageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(m_frame.translated(-QPointF(pos())), m_image, QRectF(m_image.rect()));
}
