#include "ExactPlacement.h"

#include "ShiftedDrawingEffect.h"

#include <QPainter>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

const char *const kPlacedFrame = "exactFrame";
// The whole points the view was given for that frame: a frame is only trusted while they hold.
const char *const kPlacedCover = "exactCover";

void remember(QWidget *view, const QRectF &frame, const QRect &cover)
{
    view->setProperty(kPlacedFrame, frame);
    view->setProperty(kPlacedCover, cover);
    view->setGeometry(cover);
    view->update();
}

} // namespace

void ExactPlacement::place(QWidget *view, const QRectF &frame)
{
    remember(view, frame, frame.toAlignedRect());
}

void ExactPlacement::placeDrawingAt(QWidget *view, const QRectF &frame)
{
    const QPointF whole(std::floor(frame.left()), std::floor(frame.top()));
    remember(view, frame, QRect(whole.toPoint(), frame.size().toSize()));
    auto *effect = qobject_cast<ShiftedDrawingEffect *>(view->graphicsEffect());
    if (frame.topLeft() == whole) {
        // On whole points nothing is to be moved: drawn as any view, with no picture taken of it.
        if (effect)
            view->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new ShiftedDrawingEffect(view);
        view->setGraphicsEffect(effect);
    }
    effect->setShift(frame.topLeft() - whole);
}

bool ExactPlacement::isPlaced(const QWidget *view)
{
    const QVariant cover = view->property(kPlacedCover);
    return cover.isValid() && cover.toRect().size() == view->geometry().size();
}

QRectF ExactPlacement::frame(const QWidget *view)
{
    if (!isPlaced(view))
        return QRectF(view->geometry());
    // Moved since by whole points (a row scrolled, a group shifted): the frame moves with it and
    // keeps its fraction.
    const QPoint moved = view->geometry().topLeft() - view->property(kPlacedCover).toRect().topLeft();
    return view->property(kPlacedFrame).toRectF().translated(moved);
}

QRectF ExactPlacement::drawnRect(const QWidget *view)
{
    if (qobject_cast<ShiftedDrawingEffect *>(view->graphicsEffect()))
        return QRectF(view->rect());
    return shownRect(view);
}

QRectF ExactPlacement::shownRect(const QWidget *view)
{
    // geometry(), not pos(): a window's pos() counts its frame, which its frame in points does not.
    return frame(view).translated(-QPointF(view->geometry().topLeft()));
}

QPixmap ExactPlacement::imageAt(const QPixmap &image, const QRectF &frame)
{
    const qreal ratio = std::max<qreal>(2.0, image.devicePixelRatio());
    const QRect covered = frame.toAlignedRect();
    QPixmap out(covered.size() * ratio);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(frame.translated(-QPointF(covered.topLeft())), image, QRectF(image.rect()));
    return out;
}
