#include "ExactPlacement.h"

#include <QVariant>
#include <QWidget>

namespace {
const char *const kFrameProperty = "exactFrame";
} // namespace

void ExactPlacement::place(QWidget *view, const QRectF &frame)
{
    view->setProperty(kFrameProperty, frame);
    view->setGeometry(frame.toAlignedRect());
    view->update();
}

QRectF ExactPlacement::frame(const QWidget *view)
{
    const QRectF placed = view->property(kFrameProperty).toRectF();
    if (placed.isNull() || placed.toAlignedRect() != view->geometry())
        return QRectF(view->geometry());
    return placed;
}

QRectF ExactPlacement::drawnRect(const QWidget *view)
{
    // geometry(), not pos(): a window's pos() counts its frame, which its frame in points does not.
    return frame(view).translated(-QPointF(view->geometry().topLeft()));
}
