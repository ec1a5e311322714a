/*
 * Keeps a still, blurred picture of the parent's content and paints it scaled to the widget.
 * Painting reuses the last capture, so captureBelow() has to run again when the content below or
 * the size changes.
 */
#include "BlurView.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>

BlurView::BlurView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BlurView::captureBelow()
{
    QWidget *parent = parentWidget();
    if (!parent || width() <= 0 || height() <= 0)
        return;
    // Siblings from this view up are left out of the picture.
    QList<QWidget *> hidden;
    bool above = false;
    // Children are listed in stacking order, lowest first, so those after this view lie above it.
    for (QObject *child : parent->children()) {
        auto *sibling = qobject_cast<QWidget *>(child);
        if (sibling == this)
            above = true;
        // Only siblings not already hidden are remembered, so the loop after the grab reveals none
        // that was hidden before.
        if (above && sibling && sibling->isVisibleTo(parent)) {
            sibling->hide();
            hidden << sibling;
        }
    }
    const QPixmap below = parent->grab(geometry());
    for (QWidget *sibling : hidden)
        sibling->show();

    QGraphicsScene scene;
    auto *item = scene.addPixmap(below);
    auto *blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(kRadius);
    blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
    item->setGraphicsEffect(blur);
    QImage picture(below.size(), QImage::Format_ARGB32_Premultiplied);
    // At ratio 2 a view 100 points wide has 200 pixels, while the painter still works in points.
    picture.setDevicePixelRatio(below.devicePixelRatio());
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        scene.render(&p, QRectF(QPointF(0, 0), below.deviceIndependentSize()), scene.itemsBoundingRect());
        // The light style: a white veil over the blur.
        p.fillRect(QRectF(QPointF(0, 0), below.deviceIndependentSize()), QColor(255, 255, 255, 90));
    }
    m_picture = picture;
    update();
}

void BlurView::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter(this).drawImage(rect(), m_picture);
}
