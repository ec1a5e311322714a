/*
 * Splits a parent's width or height evenly among its views and does so again at each resize.
 * apply() adopts the views and makes the layout object, frames() does the arithmetic alone, and
 * relayout() rounds its result to whole points and sets it. The event filter on the parent leads
 * back to relayout().
 */
#include "EqualSizeLayout.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

EqualSizeLayout::EqualSizeLayout(QWidget *receiver, const QList<QWidget *> &views, Axis axis, const Margins &margins)
    : QObject(receiver), m_receiver(receiver), m_axis(axis), m_margins(margins)
{
    for (QWidget *view : views)
        m_views.append(view);
    receiver->installEventFilter(this);
}

EqualSizeLayout *EqualSizeLayout::apply(QWidget *receiver, const QList<QWidget *> &views, Axis axis, const Margins &margins)
{
    if (!receiver || views.isEmpty())
        return nullptr;
    for (QWidget *view : views) {
        // setParent() hides a widget, so each view has to be shown again.
        view->setParent(receiver);
        view->show();
    }
    auto *layout = new EqualSizeLayout(receiver, views, axis, margins);
    layout->relayout();
    return layout;
}

QList<QRectF> EqualSizeLayout::frames(const QSizeF &receiver, int count, Axis axis, const Margins &m)
{
    QList<QRectF> out;
    if (count <= 0)
        return out;
    const bool row = axis == Axis::Row;
    const qreal along = row ? receiver.width() - m.left - m.right : receiver.height() - m.top - m.bottom;
    // There is one gap fewer than views: 320 wide with side margins of 10, a gap of 10 and 3 views
    // gives (300 - 20) / 3 = 93.33 each.
    const qreal size = std::max<qreal>(0, (along - (count - 1) * m.gap) / count);
    for (int i = 0; i < count; ++i) {
        if (row)
            out.append(QRectF(m.left + i * (size + m.gap), m.top, size,
                              std::max<qreal>(0, receiver.height() - m.top - m.bottom)));
        else
            out.append(QRectF(m.left, m.top + i * (size + m.gap), std::max<qreal>(0, receiver.width() - m.left - m.right),
                              size));
    }
    return out;
}

void EqualSizeLayout::relayout()
{
    if (!m_receiver)
        return;
    QList<QWidget *> views;
    // Views deleted or moved to another parent since are passed over, and the rest share the whole
    // length.
    for (const auto &view : m_views)
        if (view && view->parentWidget() == m_receiver)
            views.append(view);
    const QList<QRectF> rects = frames(m_receiver->size(), int(views.size()), m_axis, m_margins);
    for (int i = 0; i < views.size(); ++i) {
        const QRectF &r = rects[i];
        // Whole points, with each edge rounded on its own, so neighbours meet without a seam.
        const int x = int(std::lround(r.left())), y = int(std::lround(r.top()));
        // Three views of 93.33 from x 10 with gaps of 10 come out 93, 94 and 93 wide, and the last
        // edge lands on 310.
        views[i]->setGeometry(x, y, int(std::lround(r.right())) - x, int(std::lround(r.bottom())) - y);
    }
}

bool EqualSizeLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_receiver && event->type() == QEvent::Resize)
        relayout();
    return false;
}
