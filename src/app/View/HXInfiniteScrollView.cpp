/*
 * Shows a ring of pages through three containers and keeps the middle one in view. setupViews
 * builds the scroll view, containers and dots once; from then on setupContentViews refills the
 * containers around m_currentPageIndex and puts the offset back to one width. Drags and timed
 * moves both end in applyWrapRule, which reads the offset, steps the index and refills. Two timers
 * drive the timed moves: one repeats while the carousel is shown, the other waits once after a
 * drag and then hands back to the first.
 */
#include "HXInfiniteScrollView.h"

#include "foundation/Logger.h"
#include "foundation/RepeatingTimer.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/PageControl.h"
#include "ui/PagingScrollView.h"

#include <QLabel>
#include <QEvent>
#include <QVariantAnimation>

#include <cfloat>
#include <climits>
#include <cmath>

namespace {
// Well under the 1000 ms that setAutoScrollInterval allows at the least, so a move has time to end
// before the next tick.
constexpr int kStepMs = 400;
} // namespace

// Makes an empty shell: the init functions set the views and then call setupViews, which must come
// before any resize because resizeEvent uses the scroll view and the dots unchecked.
HXInfiniteScrollView::HXInfiniteScrollView(QWidget *parent) : QWidget(parent) {}

HXInfiniteScrollView::~HXInfiniteScrollView()
{
    LOG_VERBOSE(QStringLiteral("%1").arg(QString::fromLatin1(Q_FUNC_INFO)));
}

HXInfiniteScrollView *HXInfiniteScrollView::initWithDataSource(const QVariantList &items, const PageFactory &factory,
                                                               QWidget *parent)
{
    auto *carousel = new HXInfiniteScrollView(parent);
    carousel->m_numberOfPages = int(items.size());
    QVariantList repeated = items;
    // Repeated so that the three containers get distinct widgets: with two items A, B at index 0
    // they show B, A, B, which takes two widgets for B.
    if (items.size() == 1)
        repeated = {items[0], items[0], items[0]};
    else if (items.size() == 2)
        repeated = {items[0], items[1], items[0], items[1]};
    for (const QVariant &item : std::as_const(repeated)) {
        // A missing factory or a null page becomes a blank widget, since setupViews reads each
        // view's parent without a check.
        QWidget *view = factory ? factory(item) : nullptr;
        carousel->m_views.append(view ? view : new QWidget);
    }
    carousel->m_autoScrollInterval = kDefaultInterval;
    carousel->m_shouldAutoScroll = true;
    carousel->m_shouldStartAutoScrollAfterDragging = true;
    carousel->setupViews();
    return carousel;
}

HXInfiniteScrollView *HXInfiniteScrollView::initWithViews(const QList<QWidget *> &views, bool autoScroll, QWidget *parent)
{
    auto *carousel = new HXInfiniteScrollView(parent);
    // m_numberOfPages stays 0 on this path, so the single-page lock on dragging does not apply,
    // whatever the number of views.
    carousel->m_views = views;
    carousel->m_shouldAutoScroll = autoScroll;
    carousel->m_autoScrollInterval = kDefaultInterval;
    carousel->setupViews();
    return carousel;
}

QList<QWidget *> HXInfiniteScrollView::contentContainerViews() const
{
    return m_containers;
}

void HXInfiniteScrollView::setupViews()
{
    m_currentPageIndex = 0;
    // Views held elsewhere are taken here; new ones (no parent yet) go straight into their containers,
    // and only those left over are kept here, so no page is moved twice while the carousel is built.
    for (QWidget *view : std::as_const(m_views)) {
        if (view->parentWidget() && view->parentWidget() != this) {
            view->setParent(this);
            view->hide();
        }
    }

    m_scrollView = new PagingScrollView(this);
    m_scrollView->setScrollEnabled(m_numberOfPages != 1);
    for (int i = 0; i < kContainerCount; ++i) {
        // Its page fills it, kept so on each resize here rather than by a layout of its own, which
        // every open made, activated and laid out for each of the three.
        auto *container = new QWidget;
        container->installEventFilter(this);
        m_scrollView->addPage(container);
        m_containers.append(container);
    }
    connect(m_scrollView, &PagingScrollView::willBeginDragging, this, &HXInfiniteScrollView::scrollViewWillBeginDragging);
    connect(m_scrollView, &PagingScrollView::didEndDragging, this, &HXInfiniteScrollView::scrollViewDidEndDragging);
    connect(m_scrollView, &PagingScrollView::didEndDecelerating, this, &HXInfiniteScrollView::applyWrapRule);
    connect(m_scrollView, &PagingScrollView::scrolled, this, [this](int x) {
        // The neighbours are shown only while the pages move, so at rest a screen reader or the Tab key
        // meets the page in view alone.
        if (x != m_scrollView->width() && m_containers.size() == kContainerCount) {
            m_containers[0]->show();
            m_containers[2]->show();
        }
    });

    m_pageControl = new PageControl(this);
    m_pageControl->setPageIndicatorTintColor(QColor(255, 255, 255, int(0.3 * 255)));
    m_pageControl->setCurrentPageIndicatorTintColor(Qt::white);
    m_pageControl->setHidesForSinglePage(true);
    m_pageControl->setNumberOfPages(m_numberOfPages);
    m_pageControl->setCurrentPage(0);
    m_pageControl->raise();

    setupContentViews();
    // Views that got no container become hidden children of the carousel, which
    // addContentViewAtIndex accepts as free and Qt deletes with it.
    for (QWidget *view : std::as_const(m_views)) {
        if (!view->parentWidget()) {
            view->setParent(this);
            view->hide();
        }
    }
}

void HXInfiniteScrollView::setupContentViews()
{
    if (m_views.isEmpty())
        return;
    const int c = m_currentPageIndex;
    // Two items have four views, so the index runs from 0 to 3 while the dots count to two: index
    // 3 lights dot 1.
    m_pageControl->setCurrentPage(m_numberOfPages == 2 ? c % 2 : c);
    if (m_numberOfPages > 0)
        m_pageControl->setAccessibleName(Strings::localizedFormat(QStringLiteral("page_control_value"),
                                                                  {m_pageControl->currentPage() + 1, m_numberOfPages}));
    // Take every page out first: with few views the same view moves from one container to another.
    for (QWidget *container : std::as_const(m_containers)) {
        for (QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            child->hide();
            child->setParent(this);
        }
    }
    addContentViewAtIndex(0, m_views.value(getValidNextPageIndexWithPageIndex(c - 1)));
    addContentViewAtIndex(1, m_views.value(c));
    addContentViewAtIndex(2, m_views.value(getValidNextPageIndexWithPageIndex(c + 1)));
    m_containers[0]->hide();
    m_containers[2]->hide();
    // One width in lies the middle container (offset 300 when 300 wide). The scrolled handler
    // shows the neighbours at other offsets only, so they stay hidden here.
    m_scrollView->setContentOffset(m_scrollView->width(), false);
    // Sent after each refill, so also when the index is unchanged, as when applyWrapRule only
    // brings the middle page back.
    emit currentPageChanged(c);
}

void HXInfiniteScrollView::addContentViewAtIndex(int containerIndex, QWidget *view)
{
    if (!view || (view->parentWidget() && view->parentWidget() != this))
        return; // already shown in another container (fewer than three distinct views)
    QWidget *container = m_containers.value(containerIndex);
    // The page fills its container whatever size it would take by itself.
    view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // setParent hides a widget, so show comes last, once the page has its size.
    view->setParent(container);
    view->setGeometry(container->rect());
    view->show();
}

// Wraps a single step past either end, which is enough as callers move by one: with four views -1
// gives 3 and 4 gives 0.
int HXInfiniteScrollView::getValidNextPageIndexWithPageIndex(int index) const
{
    const int n = int(m_views.size());
    if (index == -1)
        return n - 1;
    if (index == n)
        return 0;
    return index;
}

QWidget *HXInfiniteScrollView::currentView() const
{
    return m_views.value(m_currentPageIndex);
}

// Turns the resting offset into a page step. With containers 300 wide and 900 in all, offset 0
// steps back, 600 steps on (600 + 300 reaches 900), and 300 is the middle and needs no refill.
void HXInfiniteScrollView::applyWrapRule()
{
    const int w = m_scrollView->width();
    // Nothing settles during a drag: scrollViewDidEndDragging must clear the flag before
    // didEndDecelerating arrives, or the turn is not counted.
    if (w <= 0 || m_dragging)
        return;
    const int x = m_scrollView->contentOffset();
    bool moved = false;
    if (x <= 0) {
        m_currentPageIndex = getValidNextPageIndexWithPageIndex(m_currentPageIndex - 1);
        moved = true;
    }
    if (x + w >= m_scrollView->contentWidth()) {
        m_currentPageIndex = getValidNextPageIndexWithPageIndex(m_currentPageIndex + 1);
        moved = true;
    }
    // An offset between pages steps no index but still refills, which puts the middle page back in
    // place.
    if (moved || x != w) {
        setupContentViews();
    } else {
        m_containers[0]->hide();
        m_containers[2]->hide();
    }
}

void HXInfiniteScrollView::autoScrollToNextPage()
{
    const int w = m_scrollView->width();
    if (!m_shouldAutoScroll || w <= 0 || m_dragging || m_views.isEmpty())
        return;
    const int from = m_scrollView->contentOffset();
    // The callbacks go through a guarded pointer, so one that runs after the carousel is gone does
    // nothing.
    QPointer<HXInfiniteScrollView> self(this);
    Animations::run(
        this, kStepMs, [self, from, w](qreal t) {
            // Moves from wherever the pages are to the right-hand container: from 300 at width
            // 300, halfway gives 300 + (600 - 300) * 0.5 = 450. The index changes only afterwards,
            // in applyWrapRule.
            if (self)
                self->m_scrollView->setContentOffset(int(std::lround(from + (2 * w - from) * t)), false);
        },
        [self] {
            if (self)
                self->applyWrapRule();
        });
}

void HXInfiniteScrollView::startAutoScroll()
{
    m_shouldAutoScroll = true;
    // A timer still ticking is left alone, so a repeated call does not put off the next move.
    if (isVisible() && (!m_autoTimer || !m_autoTimer->isActive()))
        restartTimer();
}

void HXInfiniteScrollView::stopAutoScroll()
{
    // Only the flag changes: the timer may keep ticking, and autoScrollToNextPage returns early at
    // each tick.
    m_shouldAutoScroll = false;
}

void HXInfiniteScrollView::setAutoScrollInterval(double seconds)
{
    if (seconds <= 0) {
        m_shouldAutoScroll = false;
        // So long an interval makes canRun false, and restartTimer then stops the timer instead of
        // starting it.
        seconds = double(FLT_MAX);
    }
    m_autoScrollInterval = std::max(seconds, 1.0);
    if (m_autoTimer && m_autoTimer->isActive())
        restartTimer();
}

void HXInfiniteScrollView::setScrollableForSinglePage(bool scrollable)
{
    m_scrollableForSinglePage = scrollable;
    if (m_numberOfPages == 1)
        m_scrollView->setScrollEnabled(scrollable);
}

void HXInfiniteScrollView::scrollToFirstPage()
{
    m_currentPageIndex = 0;
    setupContentViews();
}

void HXInfiniteScrollView::addNumberToViews(const QList<QWidget *> &views)
{
    for (int i = 0; i < views.size(); ++i) {
        auto *label = new QLabel(QString::number(i), views[i]);
        label->adjustSize();
        label->move((views[i]->width() - label->width()) / 2, 0);
        label->show();
    }
}

int HXInfiniteScrollView::intervalMs() const
{
    const double ms = m_autoScrollInterval * 1000.0;
    // Capped before rounding, as a huge interval in milliseconds would not fit an int.
    return ms >= double(INT_MAX / 2) ? INT_MAX / 2 : int(std::lround(ms));
}

bool HXInfiniteScrollView::canRun() const
{
    // An interval of "never" runs no timer at all.
    return m_autoScrollInterval * 1000.0 < double(INT_MAX / 2);
}

void HXInfiniteScrollView::restartTimer()
{
    // A pending resume is dropped first, or it would add a move of its own beside the regular
    // ticks.
    if (m_resumeTimer)
        m_resumeTimer->stop();
    if (!canRun()) {
        if (m_autoTimer)
            m_autoTimer->stop();
        return;
    }
    // The timer is made anew only when the interval differs; otherwise the same one is started
    // again.
    if (!m_autoTimer || m_autoTimer->interval() != intervalMs()) {
        delete m_autoTimer;
        m_autoTimer = new RepeatingTimer(intervalMs(), [this] { autoScrollToNextPage(); }, this);
    }
    m_autoTimer->start();
}

void HXInfiniteScrollView::scrollViewWillBeginDragging()
{
    m_dragging = true;
    stopAutoScroll();
    if (m_autoTimer)
        m_autoTimer->stop();
    if (m_resumeTimer)
        m_resumeTimer->stop();
}

void HXInfiniteScrollView::scrollViewDidEndDragging()
{
    m_dragging = false;
    // With the resume flag off, as initWithViews leaves it, a drag ends the automatic moves until
    // startAutoScroll turns them on again.
    if (!m_shouldStartAutoScrollAfterDragging || !canRun() || !isVisible())
        return;
    // Twice the interval, 10000 ms for the default 5 seconds; the test on a quarter of INT_MAX
    // keeps the doubling from overflowing.
    const int resumeMs = intervalMs() >= INT_MAX / 4 ? INT_MAX / 2 : 2 * intervalMs();
    if (!m_resumeTimer || m_resumeTimer->interval() != resumeMs) {
        delete m_resumeTimer;
        m_resumeTimer = new RepeatingTimer(resumeMs, [this] {
            // Stopped at its first tick, so this repeating timer fires once per drag; it then
            // makes the first move itself and leaves the following ones to the regular timer.
            m_resumeTimer->stop();
            m_shouldAutoScroll = true;
            autoScrollToNextPage();
            restartTimer();
        }, this);
    }
    m_resumeTimer->start();
}

int HXInfiniteScrollView::runningTimerCount() const
{
    int running = 0;
    for (const RepeatingTimer *timer : findChildren<RepeatingTimer *>(Qt::FindDirectChildrenOnly))
        running += timer->isActive() ? 1 : 0;
    return running;
}

void HXInfiniteScrollView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Started even when automatic moves are off, since the flag is checked at each tick.
    restartTimer();
}

void HXInfiniteScrollView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_autoTimer)
        m_autoTimer->stop();
    if (m_resumeTimer)
        m_resumeTimer->stop();
}

bool HXInfiniteScrollView::eventFilter(QObject *watched, QEvent *event)
{
    auto *container = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::Resize && container && m_containers.contains(container)) {
        // Pages have no layout, so they take the container's new size here; the event itself is
        // passed on.
        for (QWidget *page : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            page->setGeometry(container->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void HXInfiniteScrollView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Sized before the offset is set, because the offset is the scroll view's new width.
    m_scrollView->setGeometry(rect());
    // The pages keep the one in view; only a move that ended on an outer container is settled here.
    m_scrollView->setContentOffset(m_scrollView->width(), false);
    m_pageControl->setGeometry(0, height() - kIndicatorHeight, width(), kIndicatorHeight);
    m_pageControl->raise();
}
