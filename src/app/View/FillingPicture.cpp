/*
 * Holds a picture and a copy scaled to the size last drawn. load() asks for the picture and, when
 * it comes, stores it through setPicture() and has the view repainted; draw() then paints the
 * ground and the scaled copy, which it makes on first need.
 */
#include "FillingPicture.h"

#include "ui/ImageLoader.h"

#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <cmath>
#include <utility>

const QColor FillingPicture::kGround(235, 235, 235);

void FillingPicture::load(QWidget *view, const QString &address, std::function<QSize()> shown,
                          std::function<void()> repaint)
{
    QPointer<QWidget> target(view);
    // Its own request, so that a view showing several pictures has each of them come (a later load
    // for the same object supersedes an earlier one).
    if (!m_request)
        m_request = std::make_unique<QObject>();
    ImageLoader::loadImage(
        m_request.get(), address, QPixmap(),
        [target, shown]() -> QSize {
            const QSize points = target && shown ? shown() : QSize();
            if (points.isEmpty())
                return {};
            const qreal ratio = target->devicePixelRatio();
            // Rounded up so that the size asked for is not short of the area: 33 points at ratio
            // 1.5 ask for 50 pixels, not 49.
            return QSize(int(std::ceil(points.width() * ratio)), int(std::ceil(points.height() * ratio)));
        },
        [this, target, repaint = std::move(repaint)](const QPixmap &picture) {
            // A null picture over none changes nothing on screen and needs no repaint; after a
            // real one it does clear the view to the ground.
            if (!target || (picture.isNull() && m_picture.isNull()))
                return;
            setPicture(picture);
            if (repaint)
                repaint();
            else
                target->update();
        });
}

void FillingPicture::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    // Without this a new picture drawn at the same size would still show the old copy, as draw()
    // compares sizes only.
    m_scaled = QImage();
}

void FillingPicture::draw(QPainter &painter, const QRect &rect, qreal ratio)
{
    painter.fillRect(rect, kGround);
    if (m_picture.isNull() || rect.isEmpty())
        return;
    const QSize pixels = rect.size() * ratio;
    if (m_scaled.size() != pixels) {
        m_scaled = m_picture.toImage();
        if (m_scaled.devicePixelRatio() != 1)
            m_scaled.setDevicePixelRatio(1);
        if (m_scaled.size() != pixels)
            m_scaled = m_scaled.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // One image pixel to one device pixel.
    painter.save();
    // Undoes the painter's own scaling, so ratio must be that of the device painted on. At ratio
    // 2, a 40 by 30 rect at 10, 10 takes an 80 by 60 image at 20, 20.
    painter.scale(1 / ratio, 1 / ratio);
    painter.drawImage(QPointF(rect.topLeft()) * ratio, m_scaled);
    painter.restore();
}
