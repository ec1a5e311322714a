/*
 * Paints a picture over the whole widget, copying it when the sizes match and scaling it smoothly
 * otherwise.
 */
#include "HeaderPictureView.h"

#include <QPaintEvent>
#include <QPainter>

HeaderPictureView::HeaderPictureView(const QColor &flat, QWidget *parent) : QWidget(parent)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, flat);
    setPalette(colours);
    // Every pixel is painted here: nothing below needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void HeaderPictureView::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void HeaderPictureView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Qt clears nothing beforehand for an opaque widget, so the flat colour must lie under a
    // missing or see-through picture.
    if (m_picture.isNull() || m_picture.hasAlphaChannel()) {
        painter.fillRect(event->rect(), palette().window());
        if (m_picture.isNull())
            return;
    }
    const QSizeF logical = m_picture.deviceIndependentSize();
    if (logical == QSizeF(size())) {
        // Only the exposed part is copied, with the source in the picture's own pixels: at ratio
        // 2, x 10 reads from 20.
        painter.drawPixmap(event->rect(), m_picture, QRectF(QPointF(event->rect().topLeft()) * m_picture.devicePixelRatio(),
                                                             QSizeF(event->rect().size()) * m_picture.devicePixelRatio()));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(rect()), m_picture, QRectF(m_picture.rect()));
}
