/*
 * Fills the view with a colour and paints a picture over it, letting mouse events through to what
 * lies beneath.
 */
#include "IntroBackgroundView.h"

#include <QPainter>

IntroBackgroundView::IntroBackgroundView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IntroBackgroundView::setImage(const QPixmap &image)
{
    m_image = image;
    update();
}

void IntroBackgroundView::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void IntroBackgroundView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_color.isValid())
        p.fillRect(rect(), m_color);
    if (m_image.isNull())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Aspect fill: scaled to cover the view, centred, cut where it overhangs.
    const QSizeF source = m_image.deviceIndependentSize();
    // A 200 by 100 picture in a 300 by 300 view grows to 600 by 300; its left edge is then (300 -
    // 600) / 2 = -150, cutting 150 from each side.
    const QSizeF covered = source.scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
    const QRectF target((width() - covered.width()) / 2, (height() - covered.height()) / 2, covered.width(),
                        covered.height());
    p.setClipRect(rect());
    p.drawPixmap(target, m_image, QRectF(m_image.rect()));
}
