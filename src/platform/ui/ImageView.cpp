/*
 * The setters store a value and schedule a repaint, in which paintEvent stretches the pixmap over
 * the widget's whole rectangle, turned by the stored angle.
 */
#include "ImageView.h"

#include <QPainter>

ImageView::ImageView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ImageView::ImageView(const QPixmap &image, QWidget *parent) : ImageView(parent)
{
    setImage(image);
}

QPixmap ImageView::image() const
{
    return m_image;
}

void ImageView::setImage(const QPixmap &image)
{
    m_image = image;
    update();
}

qreal ImageView::rotation() const
{
    return m_rotation;
}

void ImageView::setRotation(qreal degrees)
{
    if (qFuzzyCompare(m_rotation, degrees))
        return;
    m_rotation = degrees;
    // The new angle is already stored, so an override reads it through rotation().
    rotationChanged();
    update();
}

void ImageView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    // Points go through these in reverse: centre to origin, turn, then back.
    p.translate(r.center());
    p.rotate(m_rotation);
    p.translate(-r.center());
    p.drawPixmap(r, m_image, QRectF(m_image.rect()));
}
