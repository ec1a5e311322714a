#include "ScrollView.h"

#include "AccessibleScrollArea.h"
#include "PointerScroller.h"

ScrollView::ScrollView(QWidget *parent) : QScrollArea(parent)
{
    AccessibleScrollArea::setUpListScrolling(this);
    m_scroller = PointerScroller::of(this);
}

PointerScroller *ScrollView::scroller() const
{
    return m_scroller;
}

QPoint ScrollView::contentOrigin() const
{
    const QPoint inViewport = widget() ? widget()->pos() : QPoint();
    return viewport()->pos() + inViewport;
}
