/*
 * Keeps an image's unturned size apart from the widget's placement, which may be larger to hold
 * the image as turned. Both share one centre, so frame() and imageRect() rebuild the image's rect
 * from m_size around the centre of the placement. m_ownSize tells the two modes apart: setFrame()
 * clears it for an image that scales and turns, setOrigin() sets it for one drawn as it is.
 */
#include "ExactImageView.h"

#include "ui/ExactPlacement.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

ExactImageView::ExactImageView(const QPixmap &image, QWidget *parent) : ImageView(image, parent) {}

QRectF ExactImageView::frame() const
{
    if (m_size.isEmpty() || !ExactPlacement::isPlaced(this))
        return QRectF();
    QRectF r(QPointF(), m_size);
    r.moveCenter(ExactPlacement::frame(this).center());
    return r;
}

void ExactImageView::setFrame(const QRectF &frame)
{
    m_size = frame.size();
    m_ownSize = false;
    placeTurned(frame);
}

void ExactImageView::setOrigin(const QPointF &origin)
{
    m_size = imageSize();
    m_ownSize = true;
    ExactPlacement::place(this, QRectF(origin, m_size));
}

// A 5.5 by 10 image at 90 degrees takes 10 by 5.5 about the same centre.
void ExactImageView::placeTurned(const QRectF &frame)
{
    // The frame as turned about its centre; sizes kept to 1/1024 point, so a quarter turn's rounding
    // does not reach into the next point.
    const QRectF turned = QTransform().rotate(rotation()).mapRect(QRectF(QPointF(), frame.size()));
    const QSizeF size(std::round(turned.width() * 1024) / 1024, std::round(turned.height() * 1024) / 1024);
    QRectF around(QPointF(), size);
    around.moveCenter(frame.center());
    ExactPlacement::place(this, around);
}

void ExactImageView::rotationChanged()
{
    // An angle set before the first placement needs no work here, as setFrame() reads rotation()
    // itself.
    if (!m_ownSize && !m_size.isEmpty() && ExactPlacement::isPlaced(this))
        placeTurned(frame());
}

QRectF ExactImageView::imageRect() const
{
    const QRectF drawn = ExactPlacement::drawnRect(this);
    if (m_size.isEmpty())
        return drawn;
    QRectF r(QPointF(), m_size);
    r.moveCenter(drawn.center());
    return r;
}

void ExactImageView::paintEvent(QPaintEvent *)
{
    if (image().isNull())
        return;
    const QRectF r = imageRect();
    QPainter p(this);
    if (m_ownSize) {
        p.drawPixmap(r, image(), QRectF(image().rect()));
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    // Moves the turning point from the view's corner to the centre of the image.
    p.translate(r.center());
    p.rotate(rotation());
    p.translate(-r.center());
    p.drawPixmap(r, image(), QRectF(image().rect()));
}
