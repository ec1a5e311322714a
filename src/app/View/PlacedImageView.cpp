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
    // Unsmoothed: at its own size the image's pixels land on whole device pixels, half points too.
    QPainter p(this);
    p.drawPixmap(m_frame.translated(-QPointF(pos())), m_image, QRectF(m_image.rect()));
}
