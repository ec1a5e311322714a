/*
 * Puts widgets and pictures at places between whole points. placeDrawingAt() keeps the widget's
 * geometry whole and shifts its drawing by the rest through a ShiftedDrawingEffect, while
 * imageAt() works the shift into the pixels of a new pixmap.
 */
#include "ExactFrame.h"

#include "ShiftedDrawingEffect.h"
#include "ui/ExactPlacement.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

void ExactFrame::place(QWidget *view, const QRectF &frame)
{
    ExactPlacement::place(view, frame);
}

void ExactFrame::placeDrawingAt(QWidget *view, const QRectF &frame)
{
    // floor() keeps the shift from 0 up to 1 for negative places too: -15.5 gives -16 and a shift
    // of 0.5.
    const QPointF whole(std::floor(frame.left()), std::floor(frame.top()));
    view->setGeometry(QRect(whole.toPoint(), frame.size().toSize()));
    auto *effect = qobject_cast<ShiftedDrawingEffect *>(view->graphicsEffect());
    if (!effect) {
        effect = new ShiftedDrawingEffect(view);
        // The view takes the effect over and deletes any other it had; later calls find this one
        // and only change its shift.
        view->setGraphicsEffect(effect);
    }
    effect->setShift(frame.topLeft() - whole);
}

QRectF ExactFrame::frame(const QWidget *view)
{
    return ExactPlacement::frame(view);
}

QRectF ExactFrame::drawnRect(const QWidget *view)
{
    return ExactPlacement::drawnRect(view);
}

QPixmap ExactFrame::imageAt(const QPixmap &image, const QRectF &frame)
{
    // At least the phone's ratio 2, so the half point stays a whole pixel.
    const qreal kRatio = std::max<qreal>(2.0, image.devicePixelRatio());
    // A frame 10 wide at x 0.5 covers 0 to 11, so at ratio 2 the pixmap is 22 pixels wide and the
    // image starts at pixel 1.
    const QRect covered = frame.toAlignedRect();
    QPixmap out(covered.size() * kRatio);
    out.setDevicePixelRatio(kRatio);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(frame.translated(-QPointF(covered.topLeft())), image, QRectF(image.rect()));
    return out;
}
