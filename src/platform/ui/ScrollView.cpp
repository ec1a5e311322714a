/*
 * A scroll area that ignores wheel and key events while its scroller is switched off, so that they
 * go on to the parent widget.
 */
#include "ScrollView.h"

#include "AccessibleScrollArea.h"
#include "PointerScroller.h"

#include <QKeyEvent>
#include <QWheelEvent>

ScrollView::ScrollView(QWidget *parent) : QScrollArea(parent)
{
    AccessibleScrollArea::setUpListScrolling(this);
    m_scroller = PointerScroller::of(this);
}

PointerScroller *ScrollView::scroller() const
{
    return m_scroller;
}

// Scrolled down by 120 with the viewport at (0, 0), this gives (0, -120); without a content
// widget, the viewport's corner.
QPoint ScrollView::contentOrigin() const
{
    const QPoint inViewport = widget() ? widget()->pos() : QPoint();
    return viewport()->pos() + inViewport;
}

void ScrollView::wheelEvent(QWheelEvent *event)
{
    // Left to what lies around it, as a drag is.
    if (!m_scroller->isScrollEnabled()) {
        event->ignore();
        return;
    }
    QScrollArea::wheelEvent(event);
}

void ScrollView::keyPressEvent(QKeyEvent *event)
{
    if (!m_scroller->isScrollEnabled()) {
        event->ignore();
        return;
    }
    QScrollArea::keyPressEvent(event);
}
