#include "ExactPlacement.h"

#include "ShiftedDrawingEffect.h"

#include <QHash>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// What a view was placed at. Kept beside the view rather than as a property of it: views read their
// frames on every paint, and a property is found by name through the whole class's list first.
struct Placed
{
    QRectF frame;
    QRect cover; // the whole points the view was given for that frame: the frame holds while they hold
};

QHash<const QWidget *, Placed> &placedViews()
{
    static QHash<const QWidget *, Placed> views;
    return views;
}

void remember(QWidget *view, const QRectF &frame, const QRect &cover)
{
    QHash<const QWidget *, Placed> &views = placedViews();
    auto it = views.find(view);
    if (it == views.end()) {
        it = views.insert(view, {});
        QObject::connect(view, &QObject::destroyed, [view] { placedViews().remove(view); });
    }
    *it = {frame, cover};
    view->setGeometry(cover);
    view->update();
}

const Placed *placedOf(const QWidget *view)
{
    const QHash<const QWidget *, Placed> &views = placedViews();
    const auto it = views.constFind(view);
    if (it == views.cend() || it->cover.size() != view->geometry().size())
        return nullptr;
    return &*it;
}

} // namespace

void ExactPlacement::place(QWidget *view, const QRectF &frame)
{
    remember(view, frame, frame.toAlignedRect());
}

// The drawing moves at most half a point, so the whole points that take touches and are announced lie
// within a device pixel of it.
QRect ExactPlacement::wholePoints(const QRectF &frame)
{
    return QRect(QPoint(int(std::ceil(frame.left() - 0.5)), int(std::ceil(frame.top() - 0.5))), frame.size().toSize());
}

QPointF ExactPlacement::drawingShift(const QRectF &frame, qreal ratio)
{
    const QPointF rest = frame.topLeft() - QPointF(wholePoints(frame).topLeft());
    return QPointF(std::floor(rest.x() * ratio + 0.5) / ratio, std::floor(rest.y() * ratio + 0.5) / ratio);
}

void ExactPlacement::placeDrawingAt(QWidget *view, const QRectF &frame)
{
    const QRect placed = wholePoints(frame);
    const QPointF whole = placed.topLeft();
    remember(view, frame, placed);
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

void ExactPlacement::placeSelfMovedAt(QWidget *view, const QRectF &frame)
{
    if (qobject_cast<ShiftedDrawingEffect *>(view->graphicsEffect()))
        view->setGraphicsEffect(nullptr);
    remember(view, frame, wholePoints(frame));
}

bool ExactPlacement::isPlaced(const QWidget *view)
{
    return placedOf(view) != nullptr;
}

QRectF ExactPlacement::frame(const QWidget *view)
{
    const Placed *placed = placedOf(view);
    if (!placed)
        return QRectF(view->geometry());
    // Moved since by whole points (a row scrolled, a group shifted): the frame moves with it and
    // keeps its fraction.
    const QPoint moved = view->geometry().topLeft() - placed->cover.topLeft();
    return placed->frame.translated(moved);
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
