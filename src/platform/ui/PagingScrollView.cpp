#include "PagingScrollView.h"

#include "PointerScroller.h"

#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

PagingScrollView::PagingScrollView(QWidget *parent)
    : ScrollView(parent)
    , m_content(new QWidget)
{
    // The pager draws no ground of its own: what lies behind it shows through its pages, and beside
    // them while they are pulled past an end.
    viewport()->setAutoFillBackground(false);
    setWidget(m_content);
    m_content->setAutoFillBackground(false);
    m_content->setAttribute(Qt::WA_NoSystemBackground);

    PointerScroller *pages = scroller();
    pages->setPagingEnabled(true);
    pages->setShowsIndicators(false);
    connect(pages, &PointerScroller::contentOffsetChanged, this,
            [this](const QPoint &offset) { emit scrolled(offset.x()); });
    connect(pages, &PointerScroller::willBeginDragging, this, &PagingScrollView::willBeginDragging);
    const auto rested = [this] {
        if (width() > 0)
            m_page = qreal(contentOffset()) / width();
        emit didEndDecelerating();
    };
    connect(pages, &PointerScroller::didEndDragging, this, [this, rested](const QPoint &, bool willDecelerate) {
        emit didEndDragging();
        // Let go right on a page: the move is over.
        if (!willDecelerate)
            rested();
    });
    connect(pages, &PointerScroller::didEndDecelerating, this, rested);
    // The pager's width or the pages' changed: the range follows, and the page shown stays.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { keepPage(); });
}

void PagingScrollView::addPage(QWidget *page)
{
    page->setParent(m_content);
    m_pages.append(page);
    layoutPages();
    page->show();
}

QList<QWidget *> PagingScrollView::pages() const
{
    QList<QWidget *> list;
    for (const auto &p : m_pages)
        if (p)
            list.append(p);
    return list;
}

int PagingScrollView::pageCount() const
{
    return int(pages().size());
}

int PagingScrollView::contentOffset() const
{
    return scroller()->contentOffset().x();
}

void PagingScrollView::setContentOffset(int x, bool animated)
{
    // A hidden pager hears of its new size only when shown: the pages follow it now, so the offset is
    // measured against them.
    if (m_content->size() != QSize(contentWidth(), height()))
        layoutPages();
    const int w = width();
    m_page = w > 0 ? std::clamp(qreal(x) / w, qreal(0), qreal(std::max(0, pageCount() - 1))) : 0;
    scroller()->scrollTo(QPoint(x, 0), animated);
}

int PagingScrollView::contentWidth() const
{
    return width() * std::max(1, pageCount());
}

int PagingScrollView::currentPage() const
{
    return width() > 0 ? contentOffset() / width() : 0;
}

bool PagingScrollView::isScrollEnabled() const
{
    return scroller()->isScrollEnabled();
}

void PagingScrollView::setScrollEnabled(bool enabled)
{
    scroller()->setScrollEnabled(enabled);
}

void PagingScrollView::layoutPages()
{
    const QList<QWidget *> list = pages();
    m_content->resize(contentWidth(), height());
    for (int i = 0; i < list.size(); ++i)
        list[i]->setGeometry(i * width(), 0, width(), height());
    // The range the scroll area sets once the sizes reach it (the view has no frame and no bars), set
    // at once: until then the pager is never held to an older one.
    QScrollBar *bar = horizontalScrollBar();
    bar->setPageStep(width());
    bar->setRange(0, contentWidth() - width());
}

void PagingScrollView::keepPage()
{
    const PointerScroller *pages = scroller();
    if (pages->isDragging() || pages->isDecelerating())
        return;
    const int x = std::clamp(int(std::lround(m_page * width())), 0, horizontalScrollBar()->maximum());
    if (x != contentOffset())
        scroller()->setContentOffset(QPoint(x, 0));
}

void PagingScrollView::resizeEvent(QResizeEvent *event)
{
    // The pages first, so that the area never sees the new width with the old pages.
    layoutPages();
    ScrollView::resizeEvent(event);
    keepPage();
}

void PagingScrollView::keyPressEvent(QKeyEvent *event)
{
    if (!isScrollEnabled()) {
        event->ignore();
        return;
    }
    // A key turns a page, as a screen reader's scroll action does; up and down belong to the page's rows.
    QScrollBar *bar = horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

bool PagingScrollView::focusNextPrevChild(bool next)
{
    // The keyboard's focus walks the pages' controls without scrolling the pages by itself (a scroll
    // area would bring the control into view, leaving the pages between two).
    return QWidget::focusNextPrevChild(next);
}
